// What a set and the clipboard hold, read as any other program of the session
// reads them: shared by the clipboard tests in-process and end to end.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip/clip_blocks.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "tests/wine/editor_driver_win.h"

// The titles of the levels of set, in order.
inline std::vector<std::string> LevelTitles(const LevelSet& set) {
  std::vector<std::string> titles;
  for (unsigned i = 0; i < set.count; ++i) {
    LevelMap map;
    DecodeLevel(set.entries[i], &map);
    titles.push_back(map.title);
  }
  return titles;
}

// The titles of the levels in the clipboard's "KERBMAZE LEVELS" block, in
// block order; empty when it holds none, and with a failure when the
// clipboard cannot be opened.
inline std::vector<std::string> ClipboardLevelTitles() {
  std::vector<std::string> titles;
  const UINT format = RegisterClipboardFormatA("KERBMAZE LEVELS");
  const std::string failure = OpenClipboardWithin();
  if (!failure.empty()) {
    ADD_FAILURE() << failure;
    return titles;
  }
  if (HANDLE block = GetClipboardData(format)) {
    std::vector<LevelEntry> records;
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    if (bytes && ParseLevelsBlock(bytes, GlobalSize(block), &records)) {
      for (const LevelEntry& record : records) {
        LevelMap map;
        DecodeLevel(record, &map);
        titles.push_back(map.title);
      }
      ReleaseLevels(records.data(), static_cast<unsigned>(records.size()));
    }
    if (bytes) GlobalUnlock(block);
  }
  CloseClipboard();
  return titles;
}
