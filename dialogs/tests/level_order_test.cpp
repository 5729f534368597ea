// The level order dialog's model: the tracked level through sequences of
// operations, the lines and their renumbering, the button states, Properties
// on a scratch level, and what the exits leave in the set and its marks.
#include "dialogs/level_order.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/level_properties.h"
#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "ui/commands.h"

namespace {

// Step codes that let the tables below store a sequence of operations as data; Run turns each one
// into a call on the dialog's model.
enum Op { UP, DOWN, INSERT, DELETE, CLONE, RENUMBER };

// Tests that loop over a table call SetUp and TearDown for each row, on top of the calls
// googletest makes around the test, so both have to stand being run repeatedly on the same object.
class LevelOrderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The baseline for every row. A test that needs another value sets it after SetUp, as the
    // renumber test does with AUTORENAME.
    gSettings.AUTORENAME = 1;
    gSettings.RANDOM_PASSWORD = 1;
  }
  // A set of levels with these titles, the one at shown in the editor, and
  // the dialog opened on it.
  void Open(std::vector<std::string> titles, int shown) {
    for (const std::string& title : titles) AppendLevel(BlankLevel(title.c_str()));
    ShowLevel(shown);
    // Drops the calls recorded while the set was built, so later checks on LevelsChanged and the
    // title see only what the dialog causes.
    gFakeUi.Reset();
    // A fatal assertion needs a function returning void, and on failure it leaves Open only; the
    // calling test goes on.
    ASSERT_TRUE(OpenLevelOrder(order_.get()));
  }
  // Returns the line to select after the operation, as the model reports it. RENUMBER ignores s,
  // since it works on the whole list.
  int Run(Op op, int s) {
    switch (op) {
      case UP: return MoveOrderLevelUp(order_.get(), s);
      case DOWN: return MoveOrderLevelDown(order_.get(), s);
      case INSERT: return InsertOrderLevel(order_.get(), s);
      case DELETE: return DeleteOrderLevel(order_.get(), s);
      case CLONE: return CloneOrderLevel(order_.get(), s);
      case RENUMBER: return RenumberLevelOrder(order_.get());
    }
    // Reached only by a value outside the enum; no test expects a selection of -1, so it shows up
    // as a failure.
    return -1;
  }
  // Copies the first count lines only, so text left beyond the end of the list plays no part in a
  // comparison. The strings compare by content.
  std::vector<std::string> Lines() const {
    return std::vector<std::string>(order_->lines, order_->lines + order_->count);
  }
  // Decodes the stored entry rather than reading the line, so a test can tell a level that was
  // really retitled from one whose line alone changed.
  std::string TitleAt(int i) const {
    LevelMap map;
    DecodeLevel(order_->entries[i], &map);
    return map.title;
  }
  // Gives back the entries the dialog holds before the base fixture closes down. The count goes to
  // zero because googletest calls this once more after a loop's own last call, and the entries
  // must not be released twice.
  void TearDown() override {
    ReleaseLevels(order_->entries, order_->count);
    order_->count = 0;
    EngineTest::TearDown();
  }
  std::unique_ptr<LevelOrder> order_{new LevelOrder()};
};

// Line numbers and places differ until a renumber. In the first row B starts at 1; DOWN 1 gives A
// C B D E and selects 2, DOWN 2 gives A C D B E and selects 3. Its line still reads "2: B", while
// the editor's title after OK counts from the new place: "4: B".
TEST_F(LevelOrderTest, TheTrackedLevelFollowsEveryOperationAndOkShowsIt) {
  static const struct {
    const char* name;
    int shown;
    std::vector<std::pair<Op, int>> steps;  // operation and selection
    int selected;                           // the line selected after the last step
    int tracked;
    std::vector<std::string> lines;
    std::string title;  // the editor's title after OK
  } kCases[] = {
      {"the shown level two down", 1, {{DOWN, 1}, {DOWN, 2}}, 3, 3,
       {"1: A", "3: C", "4: D", "2: B", "5: E"}, "4: B"},
      {"up from the second line", 1, {{UP, 1}}, 0, 0, {"2: B", "1: A", "3: C", "4: D", "5: E"},
       "1: B"},
      {"a move past the shown level", 2, {{UP, 1}}, 0, 2, {"2: B", "1: A", "3: C", "4: D", "5: E"},
       "3: C"},
      {"delete the last level while it is shown", 4, {{DELETE, 4}}, 4, 3,
       {"1: A", "2: B", "3: C", "4: D"}, "4: D"},
      {"delete a level before the shown one", 3, {{DELETE, 0}}, 0, 2, {"2: B", "3: C", "4: D", "5: E"},
       "3: D"},
      {"insert at <end>", 4, {{INSERT, 5}}, 5, 4,
       {"1: A", "2: B", "3: C", "4: D", "5: E", "<UNTITLED>"}, "5: E"},
      {"insert before the shown level", 0, {{INSERT, 0}}, 0, 1,
       {"<UNTITLED>", "1: A", "2: B", "3: C", "4: D", "5: E"}, "2: A"},
      {"clone then renumber", 3, {{CLONE, 1}, {RENUMBER, 0}}, 4, 4,
       {"1: A", "2: B", "3: B", "4: C", "5: D", "6: E"}, "5: D"},
      {"delete every level", 0, {{DELETE, 0}, {DELETE, 0}, {DELETE, 0}, {DELETE, 0}, {DELETE, 0}}, 0,
       0, {}, ": [New]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Open({"A", "B", "C", "D", "E"}, c.shown);
    int s = -1;
    // Only the last step's result is kept; each step takes its selection from the table, not from
    // the step before.
    for (const auto& step : c.steps) s = Run(step.first, step.second);
    EXPECT_EQ(c.selected, s);
    EXPECT_EQ(c.tracked, order_->current);
    EXPECT_EQ(c.lines, Lines());
    EXPECT_TRUE(order_->changed);
    EXPECT_EQ(5, gLevelSet.count);  // nothing reaches the set before an exit
    EXPECT_TRUE(gFakeUi.Calls("LevelsChanged").empty());
    // The second argument is the level to show on leaving; passing the tracked one is what OK
    // does.
    KeepLevelOrder(order_.get(), order_->current);
    EXPECT_EQ(1u, gFakeUi.Calls("LevelsChanged").size());  // a list of findings is out of date
    EXPECT_EQ(c.title, gFakeUi.title);
    EXPECT_TRUE(gSetModified);
    EXPECT_FALSE(gLevelModified);
    EXPECT_EQ(c.lines.size(), gLevelSet.count);
    TearDown();
  }
}

// Only a title made up of the word and a number from 1 up is rewritten, whatever its case: "Level
// 7", moved to the third place, becomes "LEVEL 3". "LEVEL 0" and titles with further words stay.
// The last title already matches its place, 7. With AUTORENAME off the line numbers change and the
// titles do not.
TEST_F(LevelOrderTest, RenumberRetitlesLevelNTitlesAfterTheirPlacesOnly) {
  static const struct {
    int autorename;
    std::vector<std::string> titles;  // after Renumber, the levels in order
  } kCases[] = {
      {1, {"X", "Y", "LEVEL 3", "LEVEL 0", "LEVEL 7 B", "MY LEVEL 7", "LEVEL 7"}},
      {0, {"X", "Y", "Level 7", "LEVEL 0", "LEVEL 7 B", "MY LEVEL 7", "LEVEL 7"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.autorename);
    SetUp();
    gSettings.AUTORENAME = static_cast<int16_t>(c.autorename);
    Open({"Level 7", "X", "Y", "LEVEL 0", "LEVEL 7 B", "MY LEVEL 7", "LEVEL 7"}, 0);
    EXPECT_STREQ("1: Level 7", order_->lines[0]);  // opening never renames
    // Two moves take the level from index 0 to 2, the tracked level going along with it.
    Run(DOWN, 0);
    EXPECT_EQ(2, Run(DOWN, 1));
    EXPECT_STREQ("1: Level 7", order_->lines[2]);  // a moved line keeps its number
    EXPECT_TRUE(order_->renumber);
    EXPECT_EQ(2, Run(RENUMBER, 0));  // the tracked level is selected
    EXPECT_FALSE(order_->renumber);
    // Entry and line must agree: at index 2 with renaming on, the title is "LEVEL 3" and the line
    // "3: LEVEL 3".
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(c.titles[i], TitleAt(i)) << i;
      EXPECT_EQ(std::to_string(i + 1) + ": " + c.titles[i], order_->lines[i]);
    }
    TearDown();
  }
}

TEST_F(LevelOrderTest, ButtonStatesFollowTheSelectionTheCountAndReadOnly) {
  struct Case {
    int count, s;
    bool writable, renumber;
    OrderButtons buttons;  // up, down, insert, delete, clone, renumber, properties, goto
  };
  static const Case kCases[] = {
      {3, -1, true, false, {false, false, false, false, false, false, false, false}},
      {3, -1, true, true, {false, false, false, false, false, true, false, false}},
      {3, 0, true, false, {false, true, true, true, true, false, true, true}},
      {3, 1, true, false, {true, true, true, true, true, false, true, true}},
      {3, 2, true, false, {true, false, true, true, true, false, true, true}},
      {3, 3, true, false, {false, false, true, false, false, false, false, false}},  // "<end>"
      {3, 1, false, true, {false, false, false, false, false, true, true, true}},
      {0, 0, true, false, {false, false, true, false, false, false, false, false}},
      {255, 10, true, false, {true, true, false, true, false, false, true, true}},
      {254, 10, true, false, {true, true, true, true, true, false, true, true}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.count) + " levels, selection " + std::to_string(c.s));
    // Only the count is set and no entries are filled in, which is enough for working out the
    // button states.
    order_->count = static_cast<uint16_t>(c.count);
    order_->renumber = c.renumber;
    const OrderButtons b = OrderButtonStates(*order_, c.s, c.writable);
    EXPECT_EQ(c.buttons.moveUp, b.moveUp);
    EXPECT_EQ(c.buttons.moveDown, b.moveDown);
    EXPECT_EQ(c.buttons.insert, b.insert);
    EXPECT_EQ(c.buttons.remove, b.remove);
    EXPECT_EQ(c.buttons.clone, b.clone);
    EXPECT_EQ(c.buttons.renumber, b.renumber);
    EXPECT_EQ(c.buttons.properties, b.properties);
    EXPECT_EQ(c.buttons.go, b.go);
  }
  // TearDown releases count entries, and the last row left 254 that were never filled in, so the
  // count has to be cleared first.
  order_->count = 0;
}

// A refused operation returns the selection it was given. For UP and DOWN that alone shows the
// refusal, as a real move from 1 would give 0 or 2; insert and clone keep the selection even when
// they succeed, so the lines and the count are checked too.
TEST_F(LevelOrderTest, ReadOnlyRefusesEveryStructuralOperation) {
  Open({"A", "B", "C"}, 1);
  gSettings.READONLY = 1;
  for (Op op : {UP, DOWN, INSERT, DELETE, CLONE}) {
    SCOPED_TRACE(op);
    EXPECT_EQ(1, Run(op, 1));
  }
  EXPECT_EQ((std::vector<std::string>{"1: A", "2: B", "3: C"}), Lines());
  EXPECT_EQ(3, order_->count);
  EXPECT_FALSE(order_->changed);
  EXPECT_FALSE(order_->renumber);
}

TEST_F(LevelOrderTest, CloneCopiesTheLevelWithANewPasswordAndStopsAt255) {
  Open({"A", "B"}, 0);
  EXPECT_EQ(0, Run(CLONE, 0));
  // The clone goes right after its source and carries the same line number until a renumber.
  EXPECT_EQ((std::vector<std::string>{"1: A", "1: A", "2: B"}), Lines());
  LevelMap original, clone;
  DecodeLevel(order_->entries[0], &original);
  DecodeLevel(order_->entries[1], &clone);
  EXPECT_STREQ("A", clone.title);
  EXPECT_STRNE(original.password, clone.password);
  EXPECT_EQ(0, order_->current);

  while (order_->count < ORDER_LEVEL_LIMIT) Run(INSERT, order_->count);
  // The list is full, so both calls hand back their selection. Success would return the same
  // values, so the count below is what proves that nothing was added.
  EXPECT_EQ(1, Run(CLONE, 1));
  EXPECT_EQ(0, Run(INSERT, 0));
  EXPECT_EQ(ORDER_LEVEL_LIMIT, order_->count);
}

TEST_F(LevelOrderTest, OpeningTakesTheWorkingLevelsUnsavedEditsAndCancelLeavesEverything) {
  for (bool edited : {true, false}) {
    SCOPED_TRACE(edited);
    SetUp();
    for (const char* title : {"A", "B", "C"}) AppendLevel(BlankLevel(title));
    ShowLevel(1);
    if (edited) {
      gWorkingLevel.top[MapCell(5, 5)] = WALL;
      MarkLevelModified(true);
    }
    // Taken before the dialog opens. In the edited case the set's entry for B does not hold the
    // wall yet, and it must still lack it after the cancel, although the dialog's own copy has it.
    const std::vector<Bytes> before = {EntryBytes(gLevelSet.entries[0]),
                                       EntryBytes(gLevelSet.entries[1]),
                                       EntryBytes(gLevelSet.entries[2])};
    // Opened directly instead of through Open, because the edit has to fall between showing the
    // level and opening the dialog.
    ASSERT_TRUE(OpenLevelOrder(order_.get()));
    LevelMap copied;
    DecodeLevel(order_->entries[1], &copied);
    EXPECT_EQ(edited ? WALL : FLOOR, copied.top[MapCell(5, 5)]);

    gFakeUi.properties = [](LevelMap* level) {
      AcceptProperties(level, ReadPropertyTexts("NEW B", "QQQQ", "", "0", "0"));
    };
    int s = Run(DELETE, 0);
    s = Run(CLONE, s);
    s = Run(INSERT, 3);
    Run(UP, 2);
    s = EditOrderLevelProperties(order_.get(), 0, nullptr);  // the shown level, now first
    // The properties step raises this flag even where the level was clean at the opening, so the
    // cancel has to put back the value from before, as checked below.
    EXPECT_TRUE(gLevelModified);
    Run(RENUMBER, s);
    DiscardLevelOrder(order_.get());

    ASSERT_EQ(3, gLevelSet.count);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(before[i], EntryBytes(gLevelSet.entries[i])) << i;
    EXPECT_EQ(1, gCurrentLevel);
    EXPECT_EQ(edited ? WALL : FLOOR, gWorkingLevel.top[MapCell(5, 5)]);
    EXPECT_STREQ("B", gWorkingLevel.title);
    EXPECT_EQ(edited, gLevelModified);
    EXPECT_EQ(edited, gFakeUi.Enabled(CMD_EDIT_REVERT));
    EXPECT_FALSE(gSetModified);
    TearDown();
  }
}

// The dialog edits a decoded copy, so the editor's level keeps its old title until an exit. The
// rows vary whether the edited line is the tracked one and whether the exit shows the tracked
// level or another.
TEST_F(LevelOrderTest, PropertiesWorkOnAScratchLevelAndItsChangeMarksTheSetOnOk) {
  static const struct {
    const char* name;
    int edited;      // the line whose properties are edited
    int exit;        // the line shown on leaving
    bool change;     // the user changes the title
    std::string line;
    std::string editorTitle;
    bool setModified;
    int changes;  // counted toward the autosave from the opening on
    const char* stored;  // the edited level's title in the set afterwards
  } kCases[] = {
      {"a new title on another level", 4, 1, true, "5: FIVE", "2: B", true, 2, "FIVE"},
      {"a new title on the shown level", 1, 1, true, "2: FIVE", "2: FIVE", true, 3, "FIVE"},
      {"goto the level just edited", 4, 4, true, "5: FIVE", "5: FIVE", true, 2, "FIVE"},
      {"nothing changed", 4, 1, false, "5: E", "2: B", false, 0, "E"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // An interval far above the 3 changes a row makes at most, so the count can be read before an
    // autosave falls due.
    gSettings.AUTOSAVE_CNT = 100;
    Open({"A", "B", "C", "D", "E"}, 1);
    const bool change = c.change;
    // The flag is captured by value, since the handler stays stored in the fake after this row's
    // locals are gone.
    gFakeUi.properties = [change](LevelMap* level) {
      EXPECT_FALSE(gLevelModified);  // cleared for the scratch level
      // Without a change the level's own texts are handed back, so accepting equal values must not
      // count as an edit.
      AcceptProperties(level, ReadPropertyTexts(change ? "FIVE" : level->title, level->password,
                                                level->hint, "0", "0"));
    };
    const int before = gChangeCount;
    EXPECT_EQ(c.edited, EditOrderLevelProperties(order_.get(), c.edited, nullptr));
    EXPECT_EQ(c.line, order_->lines[c.edited]);
    EXPECT_EQ(c.change, order_->renumber);
    EXPECT_EQ(c.change && c.edited == order_->current, gLevelModified);
    EXPECT_STREQ("B", gWorkingLevel.title);  // the editor's level waits for the exit
    // A new title is no change of order; it shows in renumber instead.
    EXPECT_FALSE(order_->changed);
    KeepLevelOrder(order_.get(), c.exit);
    EXPECT_EQ(c.editorTitle, gFakeUi.title);
    EXPECT_EQ(c.setModified, gSetModified);
    EXPECT_EQ(c.changes, gChangeCount - before);
    EXPECT_STREQ(c.stored, StoredLevel(c.edited).title);
    TearDown();
  }
}

TEST_F(LevelOrderTest, OkWithoutChangesKeepsTheWorkingLevelsEditsInAModifiedSet) {
  static const struct {
    bool edited;  // the working level held unsaved edits when the dialog opened
    bool setModified;
  } kCases[] = {{true, true}, {false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.edited);
    SetUp();
    Open({"A", "B"}, 0);
    // Open has already filled the dialog from the unedited level. Those entries are released so
    // that the second opening, after the edit, can fill it again.
    ReleaseLevels(order_->entries, order_->count);
    if (c.edited) {
      gWorkingLevel.top[MapCell(2, 2)] = WALL;
      MarkLevelModified(true);
    }
    ASSERT_TRUE(OpenLevelOrder(order_.get()));
    KeepLevelOrder(order_.get(), order_->current);
    // The wall reaches the set through the dialog's copy of the working level; nothing else in the
    // test commits it.
    EXPECT_EQ(c.edited ? WALL : FLOOR, StoredLevel(0).top[MapCell(2, 2)]);
    EXPECT_EQ(c.setModified, gSetModified);
    EXPECT_FALSE(gLevelModified);
    EXPECT_TRUE(gFakeUi.Calls("LevelsChanged").empty());  // no level moved
    TearDown();
  }
}

}  // namespace
