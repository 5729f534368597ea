// The preview's life cycle on the working level: the timer it asks for, the
// ticks, and the level, marks, undo snapshot and set it leaves as they were.
#include "preview/preview.h"

#include "edit/edit_mode.h"
#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "preview/tests/preview_fixture.h"

namespace {

// Runs the preview through SetEditMode, PreviewTick and CommitLevel, and checks both the working
// level and the UI calls that gFakeUi records in order. SetUp stores and shows a small level, then
// clears the recording so that each test starts with no lines. level_ is the expected working
// level, so a test that edits gWorkingLevel and later compares the two must copy the edit into
// level_ before the preview starts.
class Preview : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gSettings.MOVE_MS = 250;
    gSettings.SPEED_FRAC = 3;
    // Monsters that keep moving for ever: a bug round a pillar, balls on ice.
    level_ = DrawMap({"...", ".#.", "...", "===="},
                     {Monster(0, 0, BUG + E), Monster(0, 3, BALL + E, ICE_TILE),
                      Monster(2, 1, BLOB + S)});
    AppendLevel(level_);
    ShowLevel(0);
    gFakeUi.Reset();
  }

  bool WorkingLevelIsTheStart() const {
    // The two tile layers are also compared byte for byte, so a stray tile fails the check
    // whatever MapsEqual counts as equal.
    return MapsEqual(gWorkingLevel, level_) &&
           memcmp(gWorkingLevel.top, level_.top, sizeof level_.top) == 0 &&
           memcmp(gWorkingLevel.bottom, level_.bottom, sizeof level_.bottom) == 0;
  }

  LevelMap level_;
};

TEST_F(Preview, TimerPeriodIsMoveTimeOverTicksPerMove) {
  // The division drops the remainder, 250 / 3 giving 83, and the result is held to at least 1: 2 /
  // 3 would otherwise give a period of 0.
  static const struct {
    int moveMs, speedFrac, period;
  } kCases[] = {{250, 3, 83}, {250, 1, 250}, {100, 7, 14}, {2, 3, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.moveMs);
    gSettings.MOVE_MS = static_cast<int16_t>(c.moveMs);
    gSettings.SPEED_FRAC = static_cast<int16_t>(c.speedFrac);
    gFakeUi.Reset();
    SetEditMode(MODE_PREVIEW);
    EXPECT_EQ((std::vector<std::string>{"EndDrag", "ModePrompt 6", "InvalidatePane 0 0",
                                        "StartTimer " + std::to_string(c.period)}),
              gFakeUi.Lines());
    // Leaves the preview so that the next case enters it afresh; the Reset above drops the lines
    // this records.
    SetEditMode(MODE_PLACE);
  }
}

TEST_F(Preview, EscAfterManyTicksPutsEverythingBack) {
  gWorkingLevel.top[MapCell(2, 2)] = WALL;  // an edit not yet committed
  level_ = gWorkingLevel;
  gLevelModified = true;
  TakeUndoSnapshot(true);
  const LevelMap undo = gUndoHistory.NextUndo()->level;
  const int snapshots = gUndoSnapshotCount;
  SetEditMode(MODE_PREVIEW);
  bool moved = false;
  for (int tick = 0; tick < 200; ++tick) {
    PreviewTick();
    // Checked after every tick, since the bug circles the pillar and a single look at the end
    // could find it back at its start.
    moved = moved || !WorkingLevelIsTheStart();
  }
  EXPECT_TRUE(moved);
  gFakeUi.Reset();
  SetEditMode(MODE_PLACE);
  EXPECT_TRUE(WorkingLevelIsTheStart());
  // The level is put back and the timer stopped before the new mode's own calls.
  EXPECT_EQ((std::vector<std::string>{"InvalidatePane 0 0", "StopTimer", "EndDrag", "ModePrompt 0"}),
            gFakeUi.Lines());
  EXPECT_TRUE(gLevelModified);
  EXPECT_FALSE(gSetModified);
  EXPECT_EQ(snapshots, gUndoSnapshotCount);
  ASSERT_EQ(1u, gUndoHistory.Size());
  EXPECT_TRUE(MapsEqual(undo, gUndoHistory.NextUndo()->level));
  // Drawn again without the wall at (2, 2), because level_ now holds that edit and the stored
  // level must not.
  EXPECT_TRUE(MapsEqual(StoredLevel(0), DrawMap({"...", ".#.", "...", "===="},
                                                {Monster(0, 0, BUG + E),
                                                 Monster(0, 3, BALL + E, ICE_TILE),
                                                 Monster(2, 1, BLOB + S)})));
}

TEST_F(Preview, TimerStopsAfterTheFirstTickWithoutMonsters) {
  // Only the list is emptied; the monster tiles stay on the map.
  gWorkingLevel.monsterCount = 0;
  SetEditMode(MODE_PREVIEW);
  gFakeUi.Reset();
  PreviewTick();
  EXPECT_EQ((std::vector<std::string>{"InvalidatePane 0 0", "StopTimer"}), gFakeUi.Lines());
  EXPECT_EQ(MODE_PREVIEW, EditMode);
}

TEST_F(Preview, CommitStopsThePreviewAndStoresTheLevelAsEdited) {
  gWorkingLevel.top[MapCell(2, 2)] = WALL;
  level_ = gWorkingLevel;
  gLevelModified = true;
  SetEditMode(MODE_PREVIEW);
  for (int tick = 0; tick < 10; ++tick) PreviewTick();
  ASSERT_TRUE(CommitLevel());
  EXPECT_EQ(MODE_PREVIEW, EditMode);
  EXPECT_TRUE(WorkingLevelIsTheStart());
  EXPECT_TRUE(MapsEqual(level_, StoredLevel(0)));
  EXPECT_TRUE(gSetModified);
  // Stopped: the ticks that may still be queued and the Esc change nothing more.
  gFakeUi.Reset();
  PreviewTick();
  SetEditMode(MODE_PLACE);
  EXPECT_TRUE(WorkingLevelIsTheStart());
  // No InvalidatePane or StopTimer here, unlike Esc from a running preview, because CommitLevel
  // has already ended it.
  EXPECT_EQ((std::vector<std::string>{"EndDrag", "ModePrompt 0"}), gFakeUi.Lines());
}

TEST_F(Preview, TicksOutsideThePreviewDoNothing) {
  PreviewTick();
  // With no preview begun there is no saved level to put back, so the stop must leave the working
  // level alone.
  StopPreview();
  EXPECT_TRUE(WorkingLevelIsTheStart());
  EXPECT_EQ(std::vector<std::string>{}, gFakeUi.Lines());
}

}  // namespace
