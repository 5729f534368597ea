// The cell rule over pairs of top and bottom tiles.
#include <gtest/gtest.h>

#include "edit/cell_rule.h"
#include "level/tests/level_fixture.h"

// Validity belongs to the pair, not to one tile: COMPUTER_CHIP passes under MOVABLE but fails
// under WALL, and CLONE_MCHN takes CLONE_E but not MOVABLE.
TEST(CellRule, Pairs) {
  static const struct {
    const char* what;
    TileCode top, bottom;
    bool valid;
  } kCases[] = {
      {"empty cell", FLOOR, FLOOR, true},
      {"wall alone", WALL, FLOOR, true},
      {"socket alone", 0x22, FLOOR, true},
      {"wall buried", FLOOR, WALL, false},
      {"bug on a clone machine", 0x40, CLONE_MCHN, true},
      {"clone block on a clone machine", CLONE_E, CLONE_MCHN, true},
      {"block on a clone machine", MOVABLE, CLONE_MCHN, false},
      {"chip under a block", MOVABLE, COMPUTER_CHIP, true},
      {"chip under a wall", WALL, COMPUTER_CHIP, false},
      {"anything under ice's neighbour, the teleport", TELEPORT, 0x69, true},
      {"Chip on a trap", CHIP_S, TRAP, true},
      {"splash on top", 0x33, FLOOR, false},
      {"swimming Chip", 0x3C, FLOOR, false},
      {"exit 2 on top", 0x39, FLOOR, false},
      {"code outside the table on top", 0x70, FLOOR, false},
      {"code outside the table below", MOVABLE, 0xFF, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.valid, CellIsValid(c.top, c.bottom));
  }
}

// The bad pair sits at (31, 31), the last column and row, while (0, 0) stays valid, so the
// coordinates must pick the cell. Column 32 and row -1 are outside and must give false.
TEST(CellRule, MapCells) {
  LevelMap map = BlankLevel();
  map.top[MapCell(31, 31)] = WALL;
  map.bottom[MapCell(31, 31)] = COMPUTER_CHIP;
  EXPECT_TRUE(CellIsValid(map, 0, 0));
  EXPECT_FALSE(CellIsValid(map, 31, 31));
  EXPECT_FALSE(CellIsValid(map, 32, 0));
  EXPECT_FALSE(CellIsValid(map, 0, -1));
}

TEST(CellRule, ATileMarkedMustBuryIsValidOnlyUnderAnother) {
  // No tile carries the flag; the rule applies as soon as the table sets it.
  const uint32_t dirt = ReplaceTileAttributes(DIRT, TileAttributes(DIRT) | TILE_MUST_BURY);
  EXPECT_FALSE(CellIsValid(DIRT, FLOOR));
  EXPECT_TRUE(CellIsValid(MOVABLE, DIRT));
  // The attributes are shared by the whole program, so the old value goes back before the test
  // ends. EXPECT doesn't leave the test on failure, so this line still runs.
  ReplaceTileAttributes(DIRT, dirt);
  EXPECT_TRUE(CellIsValid(DIRT, FLOOR));
}
