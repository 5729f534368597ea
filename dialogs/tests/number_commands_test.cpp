// Goto Level, Scale, Autosave and Undo Steps: the requests they make and
// what they do with the number given or with a cancel.
#include "dialogs/number_commands.h"

#include <gtest/gtest.h>

#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "ui/commands.h"

namespace {

// Starts at index 3 of ten levels, neither first nor last, so a jump to either end is a visible
// move.
class NumberCommands : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int i = 1; i <= 10; ++i) AppendLevel(BlankLevel(("LEVEL " + std::to_string(i)).c_str()));
    ShowLevel(3);
    gFakeUi.Reset();
  }
};

// Numbers in the request count from 1 and indexes from 0: index 3 is offered as 4, and the answer
// 10 shows index 9. After a cancel the title is still empty, as Reset left it, so no level was
// shown again.
TEST_F(NumberCommands, GotoAsksFromOneToTheCountAndShowsTheLevelGiven) {
  static const struct {
    int answer;  // -1: cancelled
    int shown;   // index shown afterwards
    const char* title;
  } kCases[] = {{10, 9, "10: LEVEL 10"}, {1, 0, "1: LEVEL 1"}, {-1, 3, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    // The row before may have moved to another level, so each row returns to index 3 before the
    // request is checked.
    ShowLevel(3);
    gFakeUi.Reset();
    gFakeUi.numbers.push_back(c.answer);
    GotoLevelCommand();
    EXPECT_EQ((std::vector<std::string>{"AskNumber GOTO 4 1 10 134"}), gFakeUi.Lines("AskNumber"));
    EXPECT_EQ(c.shown, gCurrentLevel);
    EXPECT_EQ(c.title, gFakeUi.title);
  }
}

TEST_F(NumberCommands, GotoCommitsTheEditedLevelFirst) {
  gWorkingLevel.top[0] = WALL;
  MarkLevelModified(true);
  gFakeUi.numbers.push_back(1);
  GotoLevelCommand();
  // The edit must reach entry 3 before level 1 replaces the working level, or it would be lost.
  EXPECT_EQ(WALL, StoredLevel(3).top[0]);
  EXPECT_TRUE(gSetModified);
  EXPECT_EQ(0, gCurrentLevel);
}

TEST_F(NumberCommands, GotoOnAnEmptySetAsksNothing) {
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
  // The answer is queued but must stay unused; the command has to stop before asking, as the range
  // 1 to 0 would hold no number.
  gFakeUi.numbers.push_back(1);
  GotoLevelCommand();
  EXPECT_TRUE(gFakeUi.Calls("AskNumber").empty());
}

TEST_F(NumberCommands, ScaleAsksFromFourTo255StartingAtTheCurrentScale) {
  gSettings.BITMAP_MULTIPLIER = 20;
  // Answers are used up in order, the second being a cancel. Both requests start at 20, which
  // shows that the first answer, 100, was not stored.
  gFakeUi.numbers = {100, -1};
  EXPECT_EQ(100, AskMapScale());
  EXPECT_EQ(-1, AskMapScale());
  EXPECT_EQ((std::vector<std::string>{"AskNumber SCALE 20 4 255 165", "AskNumber SCALE 20 4 255 165"}),
            gFakeUi.Lines("AskNumber"));
  EXPECT_EQ(20, gSettings.BITMAP_MULTIPLIER);  // the caller sets the scale
}

// Zero turns the item's check mark off and any interval above it turns it on. The upper limit of
// 32000 fits the 16-bit setting.
TEST_F(NumberCommands, AutosaveStoresTheIntervalAndChecksTheItemAboveZero) {
  static const struct {
    int16_t before;
    int answer;
    int16_t after;
    bool checked;
  } kCases[] = {{100, 0, 0, false}, {0, 5, 5, true}, {100, -1, 100, true}, {0, -1, 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.answer);
    gFakeUi.Reset();
    gSettings.AUTOSAVE_CNT = c.before;
    gFakeUi.numbers.push_back(c.answer);
    AutosaveCommand();
    EXPECT_EQ((std::vector<std::string>{"AskNumber AUTOSAVE " + std::to_string(c.before) +
                                        " 0 32000 168"}),
              gFakeUi.Lines("AskNumber"));
    EXPECT_EQ(c.after, gSettings.AUTOSAVE_CNT);
    // Expected after a cancel too, with the mark following the unchanged setting.
    EXPECT_EQ((std::vector<std::string>{std::string("CheckMenu 104 ") + (c.checked ? "1" : "0")}),
              gFakeUi.Lines("CheckMenu"));
  }
}

// Three snapshots and one undo leave two undo steps and one redo step. A limit of 5 keeps all
// three, a limit of 2 keeps both undo steps and drops the redo step, and a limit of 1 keeps a
// single undo step.
TEST_F(NumberCommands, UndoStepsStoresTheNumberAndKeepsTheNewestSteps) {
  static const struct {
    int16_t before;
    int answer;
    int16_t after;
    size_t kept;  // of the three steps taken before, with one of them undone
    bool undo, redo;
  } kCases[] = {
      {3, 5, 5, 3, true, true},
      {3, 2, 2, 2, true, false}, // the undo steps stay first: the redo step goes
      {3, 1, 1, 1, true, false}, // one step, and no redo
      {3, -1, 3, 3, true, true}, // cancelled: nothing changes
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.answer);
    SetUp();
    gSettings.UNDO_LEVELS = c.before;
    CurrentTile = WALL;
    for (int x = 0; x < 3; ++x) {
      // The snapshot comes before the tile is placed, so that undoing brings back the state
      // without it.
      TakeUndoSnapshot(true);
      PlaceCurrentTile(MapCell(x, 5), false);
    }
    UndoLevel();
    gFakeUi.Reset();
    gFakeUi.numbers.push_back(c.answer);
    UndoStepsCommand();
    EXPECT_EQ((std::vector<std::string>{"AskNumber UNDOSTEPS " + std::to_string(c.before) +
                                        " 1 100 169"}),
              gFakeUi.Lines("AskNumber"));
    EXPECT_EQ(c.after, gSettings.UNDO_LEVELS);
    EXPECT_EQ(c.kept, gUndoHistory.Size());
    EXPECT_EQ(c.undo, gUndoHistory.CanUndo());
    EXPECT_EQ(c.redo, gUndoHistory.CanRedo());
    // The menu items are checked only when a number was given; after a cancel the history checks
    // above stand alone.
    if (c.answer != -1) {
      EXPECT_EQ(c.undo, gFakeUi.Enabled(CMD_EDIT_UNDO));
      EXPECT_EQ(c.redo, gFakeUi.Enabled(CMD_EDIT_REDO));
    }
  }
}

}  // namespace
