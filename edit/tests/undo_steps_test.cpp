// Undo and Redo over the gestures that take undo snapshots, with one step
// kept (UNDO_LEVELS 1, Undo as it always was, without redo) and with three:
// after every gesture the level, its modified mark, the changes counted
// toward the autosave and which of Undo and Redo are offered.
#include <cstdio>
#include <string>
#include <vector>

#include "edit/connections.h"
#include "edit/edit_mode.h"
#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "ui/commands.h"

namespace {

enum Gesture {
  PLACE,         // a press and release of the left button placing a wall at (x, 0)
  ERASE,         // Backspace over (x, 0)
  UNDO,          // Edit > Undo, as the menu or Ctrl+Z send it
  REDO,          // Edit > Redo
  BUTTON_CLICK,  // Piece > Connect, then a click on the trap button
  TRAP_CLICK,    // the click on the trap that connects the button to it
  REVERT,        // Edit > Revert, with CONFIRM_REVERT 0
  SAVE,          // a save, which commits the working level
  NEXT,          // Level > Next
  PREV,          // Level > Previous
};

// The trap button and the trap of level 1.
constexpr int kButtonX = 6, kTrapX = 7, kLinkRow = 1;

struct Step {
  Gesture gesture;
  int x;              // the column of PLACE and ERASE
  const char* level;  // "level cells links": the level shown, row 0's cells 1 to 4, its trap links
  bool modified;
  int changes;        // counted toward the autosave since it last ran
  bool undo, redo;    // offered afterwards
};

struct Sequence {
  const char* what;
  int undoLevels;
  std::vector<Step> steps;
};

// Shown levels start with nothing changed and nothing to undo.
const Sequence kSequences[] = {
    // One step kept: the rows of Undo as it always was.
    {"edit, Undo, Undo: the second is not offered; Redo never is", 1,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {UNDO, 0, "1 .... 0", false, 1, false, false},
      {UNDO, 0, "1 .... 0", false, 1, false, false},
      {REDO, 0, "1 .... 0", false, 1, false, false}}},
    {"Undo brings back the mark stored with the snapshot, counting one change", 1,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {UNDO, 0, "1 W... 0", true, 3, false, false},
      {REDO, 0, "1 W... 0", true, 3, false, false}}},
    {"Undo after Revert brings the reverted changes back", 1,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {REVERT, 0, "1 .... 0", false, 2, true, false},
      {UNDO, 0, "1 WW.. 0", true, 3, false, false},
      {UNDO, 0, "1 WW.. 0", true, 3, false, false}}},
    {"three Backspaces are one step; one after that Undo takes no snapshot", 1,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {PLACE, 3, "1 WWW. 0", true, 3, true, false},
      {ERASE, 1, "1 .WW. 0", true, 4, true, false},
      {ERASE, 2, "1 ..W. 0", true, 5, true, false},
      {ERASE, 3, "1 .... 0", true, 6, true, false},
      {UNDO, 0, "1 WWW. 0", true, 7, false, false},
      {ERASE, 1, "1 .WW. 0", true, 8, false, false}}},
    {"each connect click is a snapshot", 1,
     {{BUTTON_CLICK, 0, "1 .... 0", false, 0, true, false},
      {TRAP_CLICK, 0, "1 .... 1", true, 1, true, false},
      {UNDO, 0, "1 .... 0", false, 1, false, false}}},
    {"showing a level withdraws Undo", 1,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {NEXT, 0, "2 .... 0", false, 0, false, false},
      {UNDO, 0, "2 .... 0", false, 0, false, false},
      {PREV, 0, "1 W... 0", false, 0, false, false}}},

    // Three steps kept.
    {"four edits, four Undos: the fourth is not offered", 3,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {PLACE, 3, "1 WWW. 0", true, 3, true, false},
      {PLACE, 4, "1 WWWW 0", true, 4, true, false},
      {UNDO, 0, "1 WWW. 0", true, 5, true, true},
      {UNDO, 0, "1 WW.. 0", true, 6, true, true},
      {UNDO, 0, "1 W... 0", true, 7, false, true},
      {UNDO, 0, "1 W... 0", true, 7, false, true}}},
    {"Redo after two Undos", 3,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {PLACE, 3, "1 WWW. 0", true, 3, true, false},
      {UNDO, 0, "1 WW.. 0", true, 4, true, true},
      {UNDO, 0, "1 W... 0", true, 5, true, true},
      {REDO, 0, "1 WW.. 0", true, 6, true, true},
      {REDO, 0, "1 WWW. 0", true, 7, true, false},
      {REDO, 0, "1 WWW. 0", true, 7, true, false}}},
    {"a new edit after an Undo drops what could be redone", 3,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {UNDO, 0, "1 W... 0", true, 3, true, true},
      {PLACE, 3, "1 W.W. 0", true, 4, true, false},
      {REDO, 0, "1 W.W. 0", true, 4, true, false},
      {UNDO, 0, "1 W... 0", true, 5, true, true},
      {UNDO, 0, "1 .... 0", false, 5, false, true},
      {REDO, 0, "1 W... 0", true, 6, true, true}}},
    {"a run of Backspaces is one step, and an Undo ends the run", 3,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {PLACE, 3, "1 WWW. 0", true, 3, true, false},
      {ERASE, 1, "1 .WW. 0", true, 4, true, false},
      {ERASE, 2, "1 ..W. 0", true, 5, true, false},
      {UNDO, 0, "1 WWW. 0", true, 6, true, true},
      {REDO, 0, "1 ..W. 0", true, 7, true, false},
      {UNDO, 0, "1 WWW. 0", true, 8, true, true},
      {ERASE, 3, "1 WW.. 0", true, 9, true, false},
      {UNDO, 0, "1 WWW. 0", true, 10, true, true},
      {UNDO, 0, "1 WW.. 0", true, 11, true, true}}},
    {"each connect click is a step", 3,
     {{BUTTON_CLICK, 0, "1 .... 0", false, 0, true, false},
      {TRAP_CLICK, 0, "1 .... 1", true, 1, true, false},
      {UNDO, 0, "1 .... 0", false, 1, true, true},
      {UNDO, 0, "1 .... 0", false, 1, false, true},
      {REDO, 0, "1 .... 0", false, 1, true, true},
      {REDO, 0, "1 .... 1", true, 2, true, false}}},
    {"Revert is one step: Undo brings the changes back, Redo reverts again", 3,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {REVERT, 0, "1 .... 0", false, 2, true, false},
      {UNDO, 0, "1 WW.. 0", true, 3, true, true},
      {UNDO, 0, "1 W... 0", true, 4, true, true},
      {REDO, 0, "1 WW.. 0", true, 5, true, true},
      {REDO, 0, "1 .... 0", false, 5, true, false}}},
    {"showing a level clears the history", 3,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {UNDO, 0, "1 W... 0", true, 3, true, true},
      {NEXT, 0, "2 .... 0", false, 0, false, false},
      {UNDO, 0, "2 .... 0", false, 0, false, false},
      {PREV, 0, "1 W... 0", false, 0, false, false},
      {PLACE, 3, "1 W.W. 0", true, 1, true, false},
      {UNDO, 0, "1 W... 0", false, 1, false, true}}},
    {"after a save every step is modified but the level saved", 3,
     {{PLACE, 1, "1 W... 0", true, 1, true, false},
      {PLACE, 2, "1 WW.. 0", true, 2, true, false},
      {SAVE, 0, "1 WW.. 0", false, 0, true, false},
      {UNDO, 0, "1 W... 0", true, 1, true, true},
      {REDO, 0, "1 WW.. 0", false, 1, true, false}}},
};

class UndoSteps : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gSettings.AUTOSAVE_CNT = 1000;  // changes are counted, and no autosave interrupts
    gSettings.CONFIRM_REVERT = 0;
    snprintf(gAutosavePath, sizeof gAutosavePath, "%s", scratch_.File("CHIPSAVE.DAT").c_str());
    LevelMap first = BlankLevel("L1");
    first.top[MapCell(kButtonX, kLinkRow)] = TRAP_BUTTON;
    first.top[MapCell(kTrapX, kLinkRow)] = TRAP;
    AppendLevel(first);
    AppendLevel(BlankLevel("L2"));
    ShowLevel(0);
  }

  static void Perform(const Step& step) {
    switch (step.gesture) {
      case PLACE:
        TakeUndoSnapshot(true);
        CurrentTile = WALL;
        PlaceCurrentTile(MapCell(step.x, 0), false);
        break;
      case ERASE: EraseCell(MapCell(step.x, 0)); break;
      case UNDO: UndoLevel(); break;
      case REDO: RedoLevel(); break;
      case BUTTON_CLICK:
        SetEditMode(MODE_PICK_BUTTON);
        ConnectClick(MapCell(kButtonX, kLinkRow));
        break;
      case TRAP_CLICK: ConnectClick(MapCell(kTrapX, kLinkRow)); break;
      case REVERT: RevertLevel(); break;
      case SAVE: CommitLevel(); break;
      case NEXT:
        CommitLevel();
        ShowLevel(gCurrentLevel + 1);
        break;
      case PREV:
        CommitLevel();
        ShowLevel(gCurrentLevel - 1);
        break;
    }
  }

  // The level shown, its row 0 from column 1 to 4 (W a wall) and its trap links.
  static std::string Shown() {
    std::string cells;
    for (int x = 1; x <= 4; ++x) cells += gWorkingLevel.top[MapCell(x, 0)] == WALL ? 'W' : '.';
    return std::to_string(gCurrentLevel + 1) + " " + cells + " " +
           std::to_string(gWorkingLevel.trapCount);
  }

  ScratchDir scratch_;
};

TEST_F(UndoSteps, EveryGestureAtOneAndThreeSteps) {
  for (const Sequence& sequence : kSequences) {
    SCOPED_TRACE(::testing::Message() << "UNDO_LEVELS " << sequence.undoLevels << ": "
                                      << sequence.what);
    TearDown();
    SetUp();
    gSettings.UNDO_LEVELS = static_cast<int16_t>(sequence.undoLevels);
    ASSERT_EQ("1 .... 0", Shown());
    ASSERT_FALSE(gFakeUi.Enabled(CMD_EDIT_UNDO));
    ASSERT_FALSE(gFakeUi.Enabled(CMD_EDIT_REDO));
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      SCOPED_TRACE(::testing::Message() << "step " << i + 1);
      Perform(step);
      EXPECT_EQ(step.level, Shown());
      EXPECT_EQ(step.modified, gLevelModified);
      EXPECT_EQ(step.modified, gFakeUi.Enabled(CMD_EDIT_REVERT));
      EXPECT_EQ(step.changes, gChangeCount);
      EXPECT_EQ(step.undo, gFakeUi.Enabled(CMD_EDIT_UNDO));
      EXPECT_EQ(step.redo, gFakeUi.Enabled(CMD_EDIT_REDO));
      EXPECT_GE(static_cast<size_t>(sequence.undoLevels), gUndoHistory.Size())
          << "never more levels kept than steps asked for";
    }
  }
}

}  // namespace
