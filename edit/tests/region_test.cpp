// The region: corners and anchor, the menu items it makes available, what it
// repaints, and the fill with its column-by-column order.
#include "edit/region.h"

#include "edit/edit_mode.h"
#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "level/objects.h"
#include "ui/commands.h"

namespace {

constexpr TileCode BUG_N = 0x40;
constexpr TileCode TEETH_S = 0x56;

class Regions : public EngineTest {
 protected:
  static std::vector<int> Corners() {
    return {Region.active, Region.anchorX, Region.anchorY, Region.x1, Region.y1, Region.x2, Region.y2};
  }
  static std::vector<bool> RegionCommands() {
    std::vector<bool> states;
    for (int command = CMD_EDIT_CUT; command <= CMD_EDIT_FILL; ++command)
      states.push_back(gFakeUi.Enabled(command));
    return states;
  }
};

TEST_F(Regions, CornersFollowTheAnchor) {
  struct Op {
    char kind;  // 'B' begin, 'E' extend, 'F' finish, 'C' clear
    int column, row;
  };
  static const struct {
    const char* name;
    Op ops[3];
    std::vector<int> corners;  // active, anchor, (x1, y1), (x2, y2)
  } kCases[] = {
      {"press (10,12), release (4,3)", {{'B', 10, 12}, {'F', 4, 3}}, {1, 10, 12, 4, 3, 10, 12}},
      {"then shift-press (20,5)", {{'B', 10, 12}, {'F', 4, 3}, {'E', 20, 5}},
       {1, 10, 12, 10, 5, 20, 12}},
      {"click without moving", {{'B', 7, 7}, {'F', 7, 7}}, {1, 7, 7, 7, 7, 7, 7}},
      {"a new press starts again", {{'B', 1, 1}, {'F', 9, 9}, {'B', 30, 31}},
       {1, 30, 31, 30, 31, 30, 31}},
      {"cleared", {{'B', 1, 1}, {'F', 9, 9}, {'C', 0, 0}}, {0, 32, 32, 32, 32, 32, 32}},
      {"extend with no region", {{'E', 5, 5}, {'F', 6, 6}}, {0, 32, 32, 32, 32, 32, 32}},
      {"extend beside the map", {{'B', 3, 3}, {'E', 32, 3}, {'F', -1, 0}}, {1, 3, 3, 3, 3, 3, 3}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case 'B': BeginRegion(op.column, op.row); break;
        case 'E': ExtendRegion(op.column, op.row); break;
        case 'F': FinishRegion(op.column, op.row); break;
        case 'C': ClearRegion(); break;
      }
    }
    EXPECT_EQ(c.corners, Corners());
  }
}

TEST_F(Regions, OnlyAFinishedRegionOffersItsCommands) {
  BeginRegion(7, 7);
  EXPECT_EQ(0u, gFakeUi.menuEnabled.count(CMD_EDIT_CUT)) << "a begun region leaves them as they were";
  FinishRegion(7, 7);
  EXPECT_EQ((std::vector<bool>{true, true, true, true}), RegionCommands());
  // A new press ends the finished region first.
  BeginRegion(9, 9);
  EXPECT_EQ((std::vector<bool>{false, false, false, false}), RegionCommands());
  FinishRegion(9, 9);
  ClearRegion();
  EXPECT_EQ((std::vector<bool>{false, false, false, false}), RegionCommands());
  // Read-only: the region is drawn and copied, but Cut, Erase and Fill stay grey.
  gSettings.READONLY = 1;
  BeginRegion(2, 2);
  FinishRegion(4, 4);
  EXPECT_EQ((std::vector<bool>{false, true, false, false}), RegionCommands());
}

TEST_F(Regions, RepaintsTheOldAndTheNewRectangle) {
  // Scale 10, scrolled by (5, 0): cell (c, r) spans x 10c-5 .. 10c+4, y 10r .. 10r+9.
  gSettings.BITMAP_MULTIPLIER = 10;
  ScrollX = 5;
  BeginRegion(2, 2);
  FinishRegion(3, 4);
  ExtendRegion(1, 1);
  ClearRegion();
  EXPECT_EQ((std::vector<std::string>{
                "InvalidateMapRect 15 20 24 29 0",  // begin: the cell
                "InvalidateMapRect 15 20 24 29 0",  // finish: old (2,2)-(2,2)
                "InvalidateMapRect 15 20 34 49 0",  //         new (2,2)-(3,4)
                "InvalidateMapRect 15 20 34 49 0",  // extend: old
                "InvalidateMapRect 5 10 24 29 0",   //         new (1,1)-(2,2)
                "InvalidateMapRect 5 10 24 29 0",   // clear
            }),
            gFakeUi.Lines("InvalidateMapRect"));
}

TEST_F(Regions, InRegionIncludesEveryEdge) {
  static const struct {
    int column, row;
    bool inside;
  } kCases[] = {
      {4, 3, true}, {10, 12, true}, {4, 12, true}, {7, 7, true},
      {3, 3, false}, {11, 12, false}, {4, 2, false}, {10, 13, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
    EXPECT_EQ(c.inside, InRegion(c.column, c.row, 4, 3, 10, 12));
  }
}

TEST_F(Regions, FillPutsTheTileOnTopWithoutMonsterEntries) {
  // A listed teeth stands at (2,2), inside the region; a bug at (9,9), outside.
  LevelMap& map = gWorkingLevel;
  map.top[MapCell(2, 2)] = TEETH_S;
  map.top[MapCell(9, 9)] = BUG_N;
  AddMonster(&map, 2, 2);
  AddMonster(&map, 9, 9);
  map.top[MapCell(3, 3)] = MOVABLE;
  map.bottom[MapCell(3, 3)] = COMPUTER_CHIP;
  BeginRegion(1, 1);
  FinishRegion(3, 3);
  FillRegion(BUG_N);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) {
      EXPECT_EQ(BUG_N, map.top[MapCell(x, y)]);
      EXPECT_EQ(FLOOR, map.bottom[MapCell(x, y)]);
    }
  ASSERT_EQ(1, map.monsterCount);
  EXPECT_EQ(9, map.monsters[0].x);
}

TEST_F(Regions, EraseOverATrapButtonLeavesTheTrapUnlinked) {
  LevelMap& map = gWorkingLevel;
  map.top[MapCell(2, 2)] = TRAP_BUTTON;
  map.top[MapCell(20, 20)] = TRAP;
  AddTrap(&map, 2, 2, 20, 20);
  BeginRegion(0, 0);
  FinishRegion(4, 4);
  FillRegion(FLOOR);
  EXPECT_EQ(0, map.trapCount);
  EXPECT_EQ(TRAP, map.top[MapCell(20, 20)]);
}

TEST_F(Regions, FillVisitsColumnByColumnSoTheLastCellIsTheBottomRight) {
  // Region (2,2)-(3,4) filled with traps; (2,3) already holds a trap, linked to
  // a button outside, and is left alone. The cell repaints show the order:
  // (2,2) (2,4), then (3,2) (3,3) (3,4); the last trap remembered is (x2, y2).
  gSettings.BITMAP_MULTIPLIER = 10;
  gWorkingLevel.top[MapCell(2, 3)] = TRAP;
  gWorkingLevel.top[MapCell(9, 9)] = TRAP_BUTTON;
  AddTrap(&gWorkingLevel, 9, 9, 2, 3);
  BeginRegion(3, 4);
  FinishRegion(2, 2);
  gFakeUi.Reset();
  FillRegion(TRAP);
  EXPECT_EQ(3, gRememberedMachine.x);
  EXPECT_EQ(4, gRememberedMachine.y);
  EXPECT_EQ(1, gWorkingLevel.trapCount);
  EXPECT_EQ((std::vector<std::string>{"InvalidateMapRect 20 20 29 29 0",
                                      "InvalidateMapRect 20 40 29 49 0",
                                      "InvalidateMapRect 30 20 39 29 0",
                                      "InvalidateMapRect 30 30 39 39 0",
                                      "InvalidateMapRect 30 40 39 49 0"}),
            gFakeUi.Lines("InvalidateMapRect"));
}

TEST_F(Regions, TheFillCommandEndsTheRegion) {
  // Fill as the Edit menu runs it: snapshot, fill, back to placing.
  SetEditMode(MODE_SELECT_REGION);
  BeginRegion(5, 5);
  FinishRegion(6, 6);
  CurrentTile = DIRT;
  TakeUndoSnapshot(true);
  FillRegion(CurrentTile);
  SetEditMode(MODE_PLACE);
  EXPECT_EQ(0, Region.active);
  EXPECT_EQ((std::vector<bool>{false, false, false, false}), RegionCommands());
  EXPECT_EQ(DIRT, gWorkingLevel.top[MapCell(6, 6)]);
  UndoLevel();
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(6, 6)]);
}

TEST_F(Regions, FillWithNoRegionPlacesNothing) {
  FillRegion(WALL);
  EXPECT_EQ(0, CountTile(gWorkingLevel, WALL));
  EXPECT_EQ(std::vector<std::string>{}, gFakeUi.Lines());
}

}  // namespace
