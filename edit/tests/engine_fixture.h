// A test fixture for the editing engine: the engine's program-wide state put
// back to start-up values, settings as shipped, and a set built level by level.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "edit/finding_mark.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "tests/fake_ui.h"
#include "ui/messages.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = Settings{};
    gHelpButton = false;
    gSettings.BITMAP_MULTIPLIER = 32;
    gSettings.SHOW_ERRDLG = 1;
    gSettings.CHECK = 1;
    gSettings.CONFIRM_REVERT = 1;
    gSettings.AUTOSAVE_CNT = 0;  // the autosave tests turn it on
    gSettings.SIGNATURE = 0x0002AAAC;
    gSettings.PALETTE_SCALE = 20;
    gSettings.PALWIDTH = 148;
    gSettings.UNDO_LEVELS = 1;
    ReleaseLevels(gLevelSet.entries, gLevelSet.count);
    gLevelSet.count = 0;
    EditMode = MODE_PLACE;
    CurrentTile = PreviousTile = FLOOR;
    gWorkingLevel = BlankLevel("");
    gUndoHistory.Clear();
    gCurrentLevel = 0;
    gLevelModified = gSetModified = false;
    gUndoSnapshotCount = 0;
    gBackspaceSnapshot = -1;
    WasReadOnly = 0;
    gRememberedMachine = gChosenButton = {0, 0};
    Region = {0, 32, 32, 32, 32, 32, 32};
    ScrollX = ScrollY = 0;
    FindingMark = NO_CELL;
    gChangeCount = 0;
    gAutosavePath[0] = '\0';
    HelpContext = 0;
    gFakeUi.Reset();
  }

  void TearDown() override {
    ReleaseLevels(gLevelSet.entries, gLevelSet.count);
    gLevelSet.count = 0;
  }

  // Appends map to the set as an encoded record.
  static void AppendLevel(const LevelMap& map) {
    LevelEntry& entry = gLevelSet.entries[gLevelSet.count];
    entry = LevelEntry{0, nullptr};
    ASSERT_TRUE(EncodeLevel(&entry, map));
    ++gLevelSet.count;
  }

  // The level stored at index, decoded.
  static LevelMap StoredLevel(int index) {
    LevelMap map;
    EXPECT_TRUE(DecodeLevel(gLevelSet.entries[index], &map));
    return map;
  }

  // The message boxes shown so far, as "caption|text topic".
  static std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (const FakeUiCall& call : gFakeUi.Calls("MessageBox"))
      boxes.push_back(call.text + " " + std::to_string(call.topic));
    return boxes;
  }
};
