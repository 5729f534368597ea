// The summary text of a level set and the file it is written to.
#include "reports/summary.h"

#include <cstdio>

#include "level/level_codec.h"
#include "level/safe_file.h"

namespace {

// The decoded level at index of set.
LevelMap LevelAt(const LevelSet& set, unsigned index) {
  LevelMap map;
  DecodeLevel(set.entries[index], &map);
  return map;
}

}  // namespace

std::string SummaryBlock(unsigned position, const LevelMap& map) {
  // The title is cut or padded to 32 characters; numbers of four or more
  // digits widen their fields.
  char line[LEVEL_TEXT_SIZE + 64];
  snprintf(line, sizeof line, "%3u: %-32.32s %s\n", position, map.title, map.password);
  std::string block = line;
  if (map.hint[0] != '\0') block += "Hint: " + std::string(map.hint) + "\n";
  snprintf(line, sizeof line, "Time limit:      %3u\nChips Required:  %3u\n\n",
           static_cast<unsigned>(map.timeLimit), static_cast<unsigned>(map.chipsRequired));
  return block + line;
}

std::string SummaryText(const LevelSet& set) {
  std::string text;
  for (unsigned i = 0; i < set.count; ++i) text += SummaryBlock(i + 1, LevelAt(set, i));
  return text;
}

SummaryResult WriteSummaryFile(const char* path, const LevelSet& set) {
  SafeFile safe;
  if (!BeginSafeFile(path, true, &safe)) return SUMMARY_NOT_CREATED;
  bool ok = true;
  for (unsigned i = 0; ok && i < set.count; ++i) {
    const std::string block = SummaryBlock(i + 1, LevelAt(set, i));
    ok = fputs(block.c_str(), safe.file) >= 0;
  }
  return FinishSafeFile(&safe, path, ok) ? SUMMARY_WRITTEN : SUMMARY_WRITE_FAILED;
}
