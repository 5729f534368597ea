// The working level: showing and committing levels, the modified marks, undo
// with its single step, revert, and the read-only state.
#include "edit/working_level.h"

#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "ui/commands.h"

namespace {

class WorkingLevel : public EngineTest {
 protected:
  // A set of count levels titled "L1", "L2", ...; level i has a wall at (i, 0).
  static void MakeSet(int count) {
    for (int i = 0; i < count; ++i) {
      LevelMap map = BlankLevel(("L" + std::to_string(i + 1)).c_str());
      map.top[MapCell(i % MAP_SIZE, 0)] = WALL;
      AppendLevel(map);
    }
  }
  // A press and release with CurrentTile at (x, y): one undo step.
  static void Edit(int x, int y, TileCode tile) {
    TakeUndoSnapshot(true);
    CurrentTile = tile;
    PlaceCurrentTile(MapCell(x, y), false);
  }
};

TEST_F(WorkingLevel, ShowLevelClampsTheIndexAndSetsTitleAndMenu) {
  static const struct {
    int count, index;
    int current;
    const char* title;
    bool next, previous, gotoLevel, newLevel;
  } kCases[] = {
      {3, 1, 1, "2: L2", true, true, true, true},
      {3, 3, 2, "3: L3", false, true, true, true},  // index = count shows the last level
      {3, -4, 0, "1: L1", true, false, true, true},
      {1, 0, 0, "1: L1", false, false, false, true},
      {255, 254, 254, "255: L255", false, true, true, false},  // New Level stops at 255
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.count << " levels, index " << c.index);
    SetUp();
    MakeSet(c.count);
    ShowLevel(c.index);
    EXPECT_EQ(c.current, gCurrentLevel);
    EXPECT_EQ(c.title, gFakeUi.title);
    EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(c.current % MAP_SIZE, 0)]);
    EXPECT_EQ(c.next, gFakeUi.Enabled(CMD_LEVEL_NEXT));
    EXPECT_EQ(c.previous, gFakeUi.Enabled(CMD_LEVEL_PREVIOUS));
    EXPECT_EQ(c.gotoLevel, gFakeUi.Enabled(CMD_LEVEL_GOTO));
    EXPECT_EQ(c.newLevel, gFakeUi.Enabled(CMD_LEVEL_NEW));
    for (int command : {CMD_EDIT_SELECT, CMD_EDIT_CUT_LEVEL, CMD_EDIT_COPY_LEVELS,
                        CMD_LEVEL_DELETE, CMD_LEVEL_PROPERTIES, CMD_LEVEL_ORDER, CMD_PLAYTEST_RUN,
                        CMD_PLAYTEST_TWORLD, CMD_PLAYTEST_TWORLD_LYNX})
      EXPECT_TRUE(gFakeUi.Enabled(command)) << command;
    // The level as shown is the undo snapshot, but Undo is not offered.
    EXPECT_EQ(1, TakeUndoSnapshot(false));
    EXPECT_FALSE(gFakeUi.Enabled(CMD_EDIT_UNDO));
    EXPECT_FALSE(gFakeUi.Enabled(CMD_EDIT_REVERT));
    EXPECT_EQ((std::vector<std::string>{"InvalidatePane 0 0", "InvalidatePane 2 1"}),
              gFakeUi.Lines("InvalidatePane"));
  }
}

TEST_F(WorkingLevel, AnEmptySetKeepsTheMapAndTitlesTheFile) {
  snprintf(gSettings.FILENAME, sizeof gSettings.FILENAME, "%s", "C:\\GAMES\\MINE.DAT");
  gWorkingLevel.top[MapCell(3, 3)] = WALL;
  gCurrentLevel = 7;
  ShowLevel(5);
  EXPECT_EQ("C:\\GAMES\\MINE.DAT: [New]", gFakeUi.title);
  EXPECT_EQ(0, gCurrentLevel);
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(3, 3)]);
  EXPECT_TRUE(gFakeUi.Enabled(CMD_LEVEL_NEW));
  for (int command = CMD_LEVEL_DELETE; command <= CMD_LEVEL_PROPERTIES; ++command)
    EXPECT_FALSE(gFakeUi.Enabled(command)) << command;
  EXPECT_EQ(0u, gFakeUi.menuEnabled.count(CMD_EDIT_SELECT)) << "Select keeps its state";
  gSettings.READONLY = 1;
  ShowLevel(0);
  EXPECT_FALSE(gFakeUi.Enabled(CMD_LEVEL_NEW));
}

TEST_F(WorkingLevel, CommitStoresOnlyAModifiedLevel) {
  MakeSet(2);
  ShowLevel(1);
  const LevelEntry before = gLevelSet.entries[1];
  const std::vector<uint8_t> bytes(before.data, before.data + before.length);
  // Not modified: nothing changes, not even the set-modified mark.
  EXPECT_TRUE(CommitLevel());
  EXPECT_FALSE(gSetModified);
  EXPECT_EQ(bytes, std::vector<uint8_t>(gLevelSet.entries[1].data,
                                        gLevelSet.entries[1].data + gLevelSet.entries[1].length));
  Edit(9, 9, DIRT);
  EXPECT_EQ(FLOOR, StoredLevel(1).top[MapCell(9, 9)]) << "the set holds the committed level";
  EXPECT_TRUE(CommitLevel());
  EXPECT_TRUE(gSetModified);
  EXPECT_FALSE(gLevelModified);
  EXPECT_FALSE(gFakeUi.Enabled(CMD_EDIT_REVERT));
  EXPECT_EQ(DIRT, StoredLevel(1).top[MapCell(9, 9)]);
  EXPECT_TRUE(MapsEqual(gWorkingLevel, StoredLevel(1)));
  // An index beyond the set stores nothing.
  gLevelModified = true;
  gCurrentLevel = 2;
  gSetModified = false;
  EXPECT_TRUE(CommitLevel());
  EXPECT_FALSE(gSetModified);
}

TEST_F(WorkingLevel, UndoIsOneStepWithoutRedo) {
  MakeSet(1);
  ShowLevel(0);
  const LevelMap shown = gWorkingLevel;
  // One gesture of three placements is one step.
  TakeUndoSnapshot(true);
  CurrentTile = DIRT;
  for (int x = 4; x < 7; ++x) PlaceCurrentTile(MapCell(x, 8), false);
  EXPECT_TRUE(gFakeUi.Enabled(CMD_EDIT_UNDO));
  UndoLevel();
  EXPECT_TRUE(MapsEqual(shown, gWorkingLevel));
  EXPECT_FALSE(gLevelModified) << "the mark stored with the snapshot";
  EXPECT_FALSE(gFakeUi.Enabled(CMD_EDIT_UNDO)) << "a second Undo is not offered";
  // A snapshot taken while modified brings the mark back with it.
  Edit(1, 1, DIRT);
  const LevelMap once = gWorkingLevel;
  Edit(2, 2, DIRT);
  UndoLevel();
  EXPECT_TRUE(MapsEqual(once, gWorkingLevel));
  EXPECT_TRUE(gLevelModified);
  EXPECT_TRUE(gFakeUi.Enabled(CMD_EDIT_REVERT));
}

TEST_F(WorkingLevel, UndoAfterACommitLeavesTheLevelModified) {
  // Edit, save (which commits), Undo: the level differs from the stored one.
  MakeSet(1);
  ShowLevel(0);
  const LevelMap shown = gWorkingLevel;
  Edit(4, 4, DIRT);
  ASSERT_TRUE(CommitLevel());
  EXPECT_FALSE(gLevelModified);
  UndoLevel();
  EXPECT_TRUE(MapsEqual(shown, gWorkingLevel));
  EXPECT_TRUE(gLevelModified);
  EXPECT_TRUE(gFakeUi.Enabled(CMD_EDIT_REVERT));
  ASSERT_TRUE(CommitLevel());
  EXPECT_TRUE(MapsEqual(shown, StoredLevel(0))) << "the undone edit reaches the set";
}

TEST_F(WorkingLevel, UndoRestoresTheTablesToo) {
  MakeSet(1);
  ShowLevel(0);
  Edit(3, 3, 0x40);  // BUG - N: a monster entry
  ASSERT_EQ(1, gWorkingLevel.monsterCount);
  UndoLevel();
  EXPECT_EQ(0, gWorkingLevel.monsterCount);
}

TEST_F(WorkingLevel, RevertWithAndWithoutConfirmation) {
  static const struct {
    int confirm;
    int answer;
    bool reverted;
    size_t boxes;
  } kCases[] = {
      {1, UI_IDYES, true, 1},
      {1, UI_IDNO, false, 1},
      {1, UI_IDCANCEL, false, 1},
      {0, UI_IDNO, true, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "CONFIRM_REVERT " << c.confirm << " answer " << c.answer);
    SetUp();
    MakeSet(2);
    ShowLevel(1);
    Edit(10, 10, DIRT);
    const LevelMap edited = gWorkingLevel;
    gFakeUi.Reset();
    gSettings.CONFIRM_REVERT = static_cast<int16_t>(c.confirm);
    gFakeUi.answers = {c.answer};
    EXPECT_EQ(c.reverted, RevertLevel());
    const auto boxes = gFakeUi.Calls("MessageBox");
    ASSERT_EQ(c.boxes, boxes.size());
    if (c.boxes) {
      EXPECT_EQ("Revert!|Revert to original level:\nAre you sure?", boxes[0].text);
      EXPECT_EQ(unsigned{UI_MB_YESNO | UI_MB_ICONEXCLAMATION | UI_MB_DEFBUTTON2}, boxes[0].style);
      // Whatever the answer, the box ends a drag on the map.
      const auto lines = gFakeUi.Lines();
      ASSERT_LT(1u, lines.size());
      EXPECT_EQ("EndDrag", lines[1]);
    }
    if (!c.reverted) {
      EXPECT_TRUE(MapsEqual(edited, gWorkingLevel));
      EXPECT_TRUE(gLevelModified);
      continue;
    }
    EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(10, 10)]);
    EXPECT_FALSE(gLevelModified);
    EXPECT_EQ("2: L2", gFakeUi.title);
    EXPECT_TRUE(gFakeUi.Enabled(CMD_EDIT_UNDO));
    // Undo right after a Revert brings the reverted edits back.
    UndoLevel();
    EXPECT_TRUE(MapsEqual(edited, gWorkingLevel));
    EXPECT_TRUE(gLevelModified);
  }
}

TEST_F(WorkingLevel, SwitchReadOnlyKeepsWasReadOnlyAndTheWriteCommands) {
  static const struct {
    int before, state;
    int readOnly, wasReadOnly;
    bool writable;
  } kCases[] = {
      {0, 1, 1, 0, false},   {1, 2, 0, 2, true},  // turned on, then off by the user
      {-1, 2, 0, 2, true},                        // a write-protected file made writable
      {0, 0, 0, 0, true},    {0, -1, -1, 0, false}, {1, -1, -1, -1, false},
      {-1, 0, 0, 0, true},   {1, 1, 1, 1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.before << " to " << c.state);
    SetUp();
    MakeSet(3);
    gSettings.READONLY = static_cast<int16_t>(c.before);
    SwitchReadOnly(c.state);
    EXPECT_EQ(c.readOnly, gSettings.READONLY);
    EXPECT_EQ(c.wasReadOnly, WasReadOnly);
    for (int command : {CMD_FILE_SAVE, CMD_EDIT_CUT_LEVEL, CMD_EDIT_CUT_LEVELS, CMD_LEVEL_NEW,
                        CMD_LEVEL_DELETE, CMD_PIECE_CONNECT, CMD_PIECE_DISCONNECT})
      EXPECT_EQ(c.writable, gFakeUi.Enabled(command)) << command;
    EXPECT_EQ(!c.writable, gFakeUi.menuChecked.at(CMD_OPTIONS_READ_ONLY));
  }
}

TEST_F(WorkingLevel, SwitchingToWritableKeepsNewAndDeleteLevelToTheCount) {
  static const struct {
    int count, state;
    bool newLevel, deleteLevel;
  } kCases[] = {
      {0, 0, true, false},     {0, 2, true, false},    // nothing to delete in an empty set
      {255, 0, false, true},   {255, 2, false, true},  // no room for one more
      {256, 0, false, true},   {254, 2, true, true},   {1, 0, true, true},
      {255, 1, false, false},  {0, -1, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.count << " levels, state " << c.state);
    SetUp();
    MakeSet(c.count);
    ShowLevel(0);
    SwitchReadOnly(c.state);
    EXPECT_EQ(c.newLevel, gFakeUi.Enabled(CMD_LEVEL_NEW));
    EXPECT_EQ(c.deleteLevel, gFakeUi.Enabled(CMD_LEVEL_DELETE));
    // Save and the piece commands follow the state alone.
    EXPECT_EQ(c.state == 0 || c.state == 2, gFakeUi.Enabled(CMD_FILE_SAVE));
  }
}

TEST_F(WorkingLevel, ShowingALevelWhileReadOnlyKeepsWriteCommandsGrey) {
  MakeSet(3);
  SwitchReadOnly(1);
  ShowLevel(1);
  for (int command : {CMD_EDIT_CUT_LEVEL, CMD_EDIT_CUT_LEVELS, CMD_LEVEL_NEW, CMD_LEVEL_DELETE})
    EXPECT_FALSE(gFakeUi.Enabled(command)) << command;
  // Order browses a read-only set and goes to a level.
  for (int command : {CMD_EDIT_COPY_LEVEL, CMD_LEVEL_NEXT, CMD_LEVEL_PROPERTIES, CMD_LEVEL_ORDER,
                      CMD_PLAYTEST_RUN, CMD_PLAYTEST_TWORLD, CMD_PLAYTEST_TWORLD_LYNX})
    EXPECT_TRUE(gFakeUi.Enabled(command)) << command;
  // Placements are ignored, so nothing is marked.
  Edit(4, 4, WALL);
  EXPECT_FALSE(gLevelModified);
}

}  // namespace
