// Level-set files made and read by the end-to-end tests through the core's own
// encoder and reader, so that what the editor saved can be checked level by level.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "settings/level_options.h"

// Writes levels to path as a level-set file (with the SIGNATURE setting).
inline void WriteSet(const std::string& path, const std::vector<LevelMap>& levels) {
  std::vector<LevelEntry> entries(levels.size(), LevelEntry{0, nullptr});
  for (size_t i = 0; i < levels.size(); ++i) ASSERT_TRUE(EncodeLevel(&entries[i], levels[i]));
  ASSERT_TRUE(WriteLevelSet(path.c_str(), static_cast<unsigned>(entries.size()), entries.data()));
  ReleaseLevels(entries.data(), static_cast<unsigned>(entries.size()));
}

// The levels of the file at path; none when it cannot be read.
inline std::vector<LevelMap> ReadSet(const std::string& path) {
  std::vector<LevelMap> levels;
  LevelSet* set = new LevelSet;
  if (ReadLevelSet(path.c_str(), set)) {
    for (unsigned i = 0; i < set->count; ++i) {
      LevelMap level;
      if (DecodeLevel(set->entries[i], &level)) levels.push_back(level);
    }
    ReleaseLevels(set->entries, set->count);
  }
  delete set;
  return levels;
}
