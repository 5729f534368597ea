// The monster order dialog's model: the four moves and the lines they leave,
// the button states, the map mark, and OK's undo snapshot.
#include "dialogs/monster_order.h"

#include <gtest/gtest.h>

#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "ui/commands.h"
#include "level/objects.h"

namespace {

// OpenMonsterOrder copies the working level's monster list, MoveMonster rearranges that copy and
// sets its changed flag, and KeepMonsterOrder writes it back, while DiscardMonsterOrder leaves the
// level alone. The button states, the text lines and the map mark are worked out from the copy and
// an index, where -1 or an index at the count means no selection. Keeping and discarding both also
// clear the mark, which lives in the global Region. Monsters stand on the diagonal, so x alone
// tells which one an entry is.
class MonsterOrderTest : public EngineTest {
 protected:
  // The shown level holds five bugs at (1,1) ... (5,5), listed in that order.
  void SetUp() override {
    EngineTest::SetUp();
    LevelMap level = BlankLevel("BUGS");
    for (int i = 1; i <= 5; ++i) {
      // The map tile and the list entry are separate data. Later tests change one without the
      // other.
      level.top[MapCell(i, i)] = 0x40;  // BUG - N
      AddMonster(&level, i, i);
    }
    AppendLevel(level);
    ShowLevel(0);
    gFakeUi.Reset();
  }
  // The x of each entry, which names the monster here.
  static std::vector<int> Order(const MonsterOrder& order) {
    // Only the first count entries are read, so leftovers or zeros behind them never show in a
    // comparison.
    std::vector<int> xs;
    for (int i = 0; i < order.count; ++i) xs.push_back(order.monsters[i].x);
    return xs;
  }
};

TEST_F(MonsterOrderTest, EachMoveTakesTheEntryToItsPlaceAndSelectsItThere) {
  // A move takes the entry out and closes the gap; it does not swap. Move First at index 2 turns 1
  // 2 3 4 5 into 3 1 2 4 5, where a swap would give 3 2 1 4 5. A refused move returns the index it
  // was given, even -1 or 5.
  static const struct {
    MonsterMove move;
    int s;
    int selected;
    std::vector<int> order;
  } kCases[] = {
      {MOVE_FIRST, 2, 0, {3, 1, 2, 4, 5}}, {MOVE_UP, 2, 1, {1, 3, 2, 4, 5}},
      {MOVE_DOWN, 2, 3, {1, 2, 4, 3, 5}},  {MOVE_LAST, 2, 4, {1, 2, 4, 5, 3}},
      {MOVE_FIRST, 4, 0, {5, 1, 2, 3, 4}}, {MOVE_LAST, 0, 4, {2, 3, 4, 5, 1}},
      {MOVE_UP, 1, 0, {2, 1, 3, 4, 5}},    {MOVE_DOWN, 3, 4, {1, 2, 3, 5, 4}},
      // Refused: nowhere to go, no selection, past the end.
      {MOVE_FIRST, 0, 0, {1, 2, 3, 4, 5}}, {MOVE_UP, 0, 0, {1, 2, 3, 4, 5}},
      {MOVE_DOWN, 4, 4, {1, 2, 3, 4, 5}},  {MOVE_LAST, 4, 4, {1, 2, 3, 4, 5}},
      {MOVE_DOWN, -1, -1, {1, 2, 3, 4, 5}}, {MOVE_UP, 5, 5, {1, 2, 3, 4, 5}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.move) + " at " + std::to_string(c.s));
    // Each row opens a new copy. Earlier rows never kept theirs, so it starts at 1 2 3 4 5 again.
    MonsterOrder order = OpenMonsterOrder();
    EXPECT_EQ(c.selected, MoveMonster(&order, c.move, c.s));
    EXPECT_EQ(c.order, Order(order));
    EXPECT_EQ(c.order != std::vector<int>({1, 2, 3, 4, 5}), order.changed);
    // Both coordinates must travel together; an entry with x unlike y would be a mix of two
    // monsters.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(order.monsters[i].x, order.monsters[i].y);
  }
}

TEST_F(MonsterOrderTest, ButtonStatesFollowTheSelectionAndReadOnly) {
  // With five entries, index 0 cannot go up and index 4 cannot go down, while -1 and 5 select
  // nothing. Without write access all four buttons are off, whatever is selected.
  static const struct {
    int s;
    bool writable;
    bool up, down;  // Move First and Move Up; Move Down and Move Last
  } kCases[] = {
      {-1, true, false, false}, {0, true, false, true}, {2, true, true, true},
      {4, true, true, false},   {5, true, false, false}, {2, false, false, false},
  };
  const MonsterOrder order = OpenMonsterOrder();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.s);
    const MonsterButtons b = MonsterButtonStates(order, c.s, c.writable);
    EXPECT_EQ(c.up, b.moveFirst);
    EXPECT_EQ(c.up, b.moveUp);
    EXPECT_EQ(c.down, b.moveDown);
    EXPECT_EQ(c.down, b.moveLast);
  }
  // MoveMonster looks at the read-only setting itself, so a move is refused even if a button were
  // left enabled.
  gSettings.READONLY = 1;
  MonsterOrder readOnly = OpenMonsterOrder();
  EXPECT_EQ(2, MoveMonster(&readOnly, MOVE_FIRST, 2));
  EXPECT_FALSE(readOnly.changed);
}

TEST_F(MonsterOrderTest, LinesShowPlaceColumnRowAndTheTileThere) {
  // A line names whatever tile lies at the entry's position now, since the entry holds no tile of
  // its own.
  gWorkingLevel.top[MapCell(2, 2)] = 0x04;  // FIRE, no monster: still named
  // This must be set before the order is opened, because opening copies the list.
  gWorkingLevel.monsters[4] = {-3, 40};     // from a broken file: off the map
  MonsterOrder order = OpenMonsterOrder();
  MoveMonster(&order, MOVE_FIRST, 2);
  // The place counts from 1 and follows the new order, so the monster at (3,3) is now number 1.
  // Place, column and row are each padded to two characters, which -3 and 40 just fill. A position
  // off the map gives UNKNOWN.
  static const char* const kLines[] = {" 1 -  3: 3 BUG - N", " 2 -  1: 1 BUG - N",
                                       " 3 -  2: 2 FIRE", " 4 -  4: 4 BUG - N",
                                       " 5 - -3:40 UNKNOWN"};
  for (int i = 0; i < 5; ++i) {
    char line[MONSTER_LINE_SIZE];
    MonsterLine(order, i, line, sizeof line);
    EXPECT_STREQ(kLines[i], line);
  }
}

TEST_F(MonsterOrderTest, TheSelectedMonsterIsMarkedAndTheMarkGoesOnLeaving) {
  MonsterOrder order = OpenMonsterOrder();
  MarkMonster(order, 2);
  EXPECT_EQ(1, Region.active);
  EXPECT_EQ((std::vector<int>{3, 3, 3, 3}), (std::vector<int>{Region.x1, Region.y1, Region.x2, Region.y2}));
  // Marking another monster replaces the mark: both corners move to the new cell, so it stays one
  // cell in size.
  MarkMonster(order, 4);
  EXPECT_EQ((std::vector<int>{5, 5, 5, 5}), (std::vector<int>{Region.x1, Region.y1, Region.x2, Region.y2}));
  EXPECT_FALSE(gFakeUi.Enabled(CMD_EDIT_COPY));  // a mark, not a finished region
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    MarkMonster(order, 1);
    // The order is unmoved, so keeping it stores nothing here, yet the mark must go all the same.
    if (ok)
      KeepMonsterOrder(order);
    else
      DiscardMonsterOrder();
    EXPECT_EQ(0, Region.active);
    EXPECT_EQ(32, Region.x1);
  }
}

TEST_F(MonsterOrderTest, OkStoresAMovedOrderWithAnUndoSnapshotAndNothingOtherwise) {
  const int snapshots = TakeUndoSnapshot(false);
  KeepMonsterOrder(OpenMonsterOrder());  // nothing moved
  EXPECT_EQ(snapshots, TakeUndoSnapshot(false));
  EXPECT_FALSE(gLevelModified);

  MonsterOrder order = OpenMonsterOrder();
  MoveMonster(&order, MOVE_LAST, 0);
  // Discarding takes no order and leaves the local copy as it was, so the same moved order can be
  // kept below.
  DiscardMonsterOrder();  // Cancel
  EXPECT_EQ(1, gWorkingLevel.monsters[0].x);
  EXPECT_FALSE(gLevelModified);

  KeepMonsterOrder(order);
  EXPECT_EQ(snapshots + 1, TakeUndoSnapshot(false));
  // Opening again reads the working level, which proves the new order was written there and not
  // just held in the copy.
  EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 1}), Order(OpenMonsterOrder()));
  EXPECT_EQ(5, gWorkingLevel.monsterCount);
  EXPECT_EQ(0, gWorkingLevel.monsters[5].x);  // beyond the count: zeros
  EXPECT_TRUE(gLevelModified);

  UndoLevel();
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), Order(OpenMonsterOrder()));
  EXPECT_FALSE(gLevelModified);
}

TEST_F(MonsterOrderTest, ALevelWithoutMonstersHasNothingToMove) {
  // The five entries stay in the array, but the count decides. Index 0 is then already past the
  // end, so no button is enabled, the move is refused and keeping stores nothing.
  gWorkingLevel.monsterCount = 0;
  MonsterOrder order = OpenMonsterOrder();
  EXPECT_EQ(0, order.count);
  const MonsterButtons b = MonsterButtonStates(order, 0, true);
  EXPECT_FALSE(b.moveFirst || b.moveUp || b.moveDown || b.moveLast);
  EXPECT_EQ(0, MoveMonster(&order, MOVE_LAST, 0));
  KeepMonsterOrder(order);
  EXPECT_FALSE(gLevelModified);
}

}  // namespace
