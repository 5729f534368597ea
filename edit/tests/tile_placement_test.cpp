// Tile placement: the burial rules with CHECK on and off, monster entries,
// automatic trap and clone connections, link removal, counting and cell geometry.
#include "edit/tile_placement.h"

#include "edit/tests/engine_fixture.h"
#include "level/objects.h"

namespace {

constexpr TileCode BUG_N = 0x40;
constexpr TileCode TEETH_S = 0x56;
constexpr TileCode ICE = 0x0C;
constexpr TileCode FIRE = 0x04;

class Placement : public EngineTest {
 protected:
  // A palette choice: the former tile becomes PreviousTile.
  static void Choose(TileCode tile) {
    PreviousTile = CurrentTile;
    CurrentTile = tile;
  }
  static void Click(int x, int y, bool right = false) { PlaceCurrentTile(MapCell(x, y), right); }
};

TEST_F(Placement, BurialRulesRefuseOrPlaceUnderTheTopTile) {
  static const struct {
    int check;
    int showErrors;
    TileCode top;     // what lies on top of (5, 5) before the right-click
    TileCode buried;  // CurrentTile, right-clicked onto (5, 5)
    const char* box;  // nullptr: placed
  } kCases[] = {
      {1, 1, FLOOR, WALL, "Kerbmaze|Tile 'WALL' can't be buried 301"},
      {1, 1, MOVABLE, COMPUTER_CHIP, nullptr},
      {1, 1, WALL, COMPUTER_CHIP, "Kerbmaze|Cannot place objects under 'WALL' 303"},
      {1, 1, MOVABLE, CLONE_MCHN, "Kerbmaze|Tile 'MOVABLE' can't be cloned 302"},
      {1, 1, ICE, FIRE, nullptr},  // a slide tile may cover anything buriable
      {1, 1, CLONE_N, TRAP, nullptr},
      {1, 0, FLOOR, WALL, ""},  // refused, silently
      {0, 1, FLOOR, WALL, nullptr},
      {0, 1, WALL, COMPUTER_CHIP, nullptr},
      {0, 1, MOVABLE, CLONE_MCHN, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "CHECK " << c.check << " " << TileName(c.buried)
                                      << " under " << TileName(c.top));
    SetUp();
    gSettings.CHECK = c.check;
    gSettings.SHOW_ERRDLG = c.showErrors;
    gWorkingLevel.top[MapCell(5, 5)] = c.top;
    const LevelMap before = gWorkingLevel;
    CurrentTile = c.buried;
    Click(5, 5, true);
    if (c.box == nullptr) {
      EXPECT_EQ(c.buried, gWorkingLevel.bottom[MapCell(5, 5)]);
      EXPECT_EQ(c.top, gWorkingLevel.top[MapCell(5, 5)]);
      EXPECT_TRUE(gLevelModified);
      EXPECT_EQ(std::vector<std::string>{}, Boxes());
      continue;
    }
    // A refusal changes nothing and repaints nothing: the box is all there is.
    EXPECT_TRUE(MapsEqual(before, gWorkingLevel));
    EXPECT_FALSE(gLevelModified);
    if (*c.box == '\0') {
      EXPECT_EQ(std::vector<std::string>{}, gFakeUi.Lines());
    } else {
      EXPECT_EQ((std::vector<std::string>{c.box}), Boxes());
      EXPECT_EQ(2u, gFakeUi.calls.size()) << "only the box and the end of the drag";
    }
  }
}

TEST_F(Placement, ATileMarkedMustBuryGoesOnlyUnderAnother) {
  // No tile carries the flag; the rule applies as soon as the table sets it.
  const uint32_t dirt = ReplaceTileAttributes(DIRT, TileAttributes(DIRT) | TILE_MUST_BURY);
  CurrentTile = DIRT;
  Click(5, 5);
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(5, 5)]);
  EXPECT_FALSE(gLevelModified);
  EXPECT_EQ((std::vector<std::string>{"Kerbmaze|Tile 'DIRT' must be buried 300"}), Boxes());
  gFakeUi.Reset();
  gWorkingLevel.top[MapCell(6, 5)] = ICE;
  Click(6, 5, true);
  EXPECT_EQ(DIRT, gWorkingLevel.bottom[MapCell(6, 5)]);
  EXPECT_EQ(std::vector<std::string>{}, Boxes());
  // With CHECK off nothing is refused.
  gSettings.CHECK = 0;
  Click(7, 5);
  EXPECT_EQ(DIRT, gWorkingLevel.top[MapCell(7, 5)]);
  ReplaceTileAttributes(DIRT, dirt);
}

TEST_F(Placement, APlacementMarksTheLevelAndRepaintsTheCellAndInfoPane) {
  // Scale 16, scrolled by (8, 40): cell (2, 3) spans x 24..39, y 8..23.
  gSettings.BITMAP_MULTIPLIER = 16;
  ScrollX = 8;
  ScrollY = 40;
  CurrentTile = WALL;
  Click(2, 3);
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(2, 3)]);
  EXPECT_EQ((std::vector<std::string>{"EnableMenu 33 1", "InvalidateMapRect 24 8 39 23 0",
                                      "InvalidatePane 2 1"}),
            gFakeUi.Lines());
}

TEST_F(Placement, RepeatingWhatTheCellHoldsChangesNothing) {
  gWorkingLevel.top[MapCell(4, 4)] = WALL;
  CurrentTile = WALL;
  Click(4, 4);
  EXPECT_FALSE(gLevelModified);
  EXPECT_EQ(std::vector<std::string>{}, gFakeUi.Lines());
}

TEST_F(Placement, ReadOnlyIgnoresPlacementsWithoutAMessage) {
  gSettings.READONLY = 1;
  CurrentTile = WALL;
  Click(1, 1);
  CurrentTile = WALL;
  Click(2, 2, true);  // would break a rule: still no message
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(1, 1)]);
  EXPECT_EQ(std::vector<std::string>{}, gFakeUi.Lines());
}

TEST_F(Placement, MonsterEntriesFollowWhatTheCellHolds) {
  // Left-clicking a monster lists it last; covering it removes the entry; a
  // right-click puts a monster down without an entry.
  gWorkingLevel.top[MapCell(0, 0)] = BUG_N;
  AddMonster(&gWorkingLevel, 0, 0);
  CurrentTile = TEETH_S;
  Click(7, 2);
  ASSERT_EQ(2, gWorkingLevel.monsterCount);
  EXPECT_EQ(7, gWorkingLevel.monsters[1].x);
  EXPECT_EQ(2, gWorkingLevel.monsters[1].y);
  Click(9, 9, true);
  EXPECT_EQ(TEETH_S, gWorkingLevel.top[MapCell(9, 9)]);
  EXPECT_EQ(2, gWorkingLevel.monsterCount);
  CurrentTile = WALL;
  Click(7, 2);
  ASSERT_EQ(1, gWorkingLevel.monsterCount);
  EXPECT_EQ(0, gWorkingLevel.monsters[0].x);
  // A clone machine buried under a listed monster takes it out of the list.
  CurrentTile = CLONE_MCHN;
  Click(0, 0, true);
  EXPECT_EQ(0, gWorkingLevel.monsterCount);
  EXPECT_EQ(BUG_N, gWorkingLevel.top[MapCell(0, 0)]);
}

TEST_F(Placement, AButtonConnectsToTheTrapOrMachinePlacedJustBefore) {
  struct Step {
    TileCode tile;
    int x, y;
    bool right;
  };
  static const struct {
    const char* name;
    Step steps[3];  // a FLOOR step ends the list
    int traps, clones;  // links expected afterwards, all from the last step's button
    MapPosition target;
  } kCases[] = {
      {"trap then trap button", {{TRAP, 3, 4, false}, {TRAP_BUTTON, 10, 10, false}}, 1, 0, {3, 4}},
      // The machine lies on the top layer: the automatic connection looks only underneath.
      {"machine on top", {{CLONE_MCHN, 3, 4, false}, {CLONE_BUTTON, 10, 10, false}}, 0, 0, {0, 0}},
      {"machine under a bug",
       {{BUG_N, 3, 4, false}, {CLONE_MCHN, 3, 4, true}, {CLONE_BUTTON, 10, 10, false}}, 0, 1, {3, 4}},
      // The previous tile decides: a wall chosen in between breaks the chain.
      {"wall in between", {{TRAP, 3, 4, false}, {WALL, 6, 6, false}, {TRAP_BUTTON, 10, 10, false}},
       0, 0, {0, 0}},
      // The remembered position is not checked for still holding a trap.
      {"trap overwritten", {{TRAP, 3, 4, false}, {TRAP_BUTTON, 3, 4, false}}, 1, 0, {3, 4}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    int buttonX = 0, buttonY = 0;
    for (const Step& step : c.steps) {
      if (step.tile == FLOOR) break;
      Choose(step.tile);
      Click(step.x, step.y, step.right);
      buttonX = step.x;
      buttonY = step.y;
    }
    ASSERT_EQ(c.traps, gWorkingLevel.trapCount);
    ASSERT_EQ(c.clones, gWorkingLevel.cloneCount);
    if (c.traps) {
      const TrapLink& link = gWorkingLevel.traps[0];
      EXPECT_EQ(buttonX, link.buttonX);
      EXPECT_EQ(buttonY, link.buttonY);
      EXPECT_EQ(c.target.x, link.trapX);
      EXPECT_EQ(c.target.y, link.trapY);
    }
    if (c.clones) {
      const CloneLink& link = gWorkingLevel.clones[0];
      EXPECT_EQ(buttonX, link.buttonX);
      EXPECT_EQ(c.target.x, link.machineX);
      EXPECT_EQ(c.target.y, link.machineY);
    }
  }
}

TEST_F(Placement, OverwritingALinkedTileRemovesItsLinks) {
  // Fixture: trap buttons at (1,1) and (2,1) spring the trap at (5,1); the clone
  // button at (1,3) fires the machine under the block at (5,3).
  LevelMap& map = gWorkingLevel;
  map.top[MapCell(1, 1)] = map.top[MapCell(2, 1)] = TRAP_BUTTON;
  map.top[MapCell(5, 1)] = TRAP;
  map.top[MapCell(1, 3)] = CLONE_BUTTON;
  map.top[MapCell(5, 3)] = MOVABLE;
  map.bottom[MapCell(5, 3)] = CLONE_MCHN;
  AddTrap(&map, 1, 1, 5, 1);
  AddTrap(&map, 2, 1, 5, 1);
  AddClone(&map, 1, 3, 5, 3);
  const LevelMap linked = map;
  static const struct {
    int x, y;  // left-clicked with a wall
    int traps, clones;
  } kCases[] = {
      {1, 1, 1, 1},  // one trap button
      {5, 1, 0, 1},  // the trap: both buttons lose their link
      {1, 3, 2, 0},  // the clone button
      {5, 3, 2, 0},  // the block: the left-click also clears the machine beneath
      {8, 8, 2, 1},  // an unlinked cell
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << "," << c.y << ")");
    gWorkingLevel = linked;
    CurrentTile = WALL;
    Click(c.x, c.y);
    EXPECT_EQ(c.traps, gWorkingLevel.trapCount);
    EXPECT_EQ(c.clones, gWorkingLevel.cloneCount);
  }
}

TEST_F(Placement, CountTileCountsBothLayers) {
  LevelMap map = BlankLevel("chips");
  map.top[MapCell(0, 0)] = COMPUTER_CHIP;
  map.top[MapCell(31, 31)] = COMPUTER_CHIP;
  map.top[MapCell(4, 4)] = MOVABLE;
  map.bottom[MapCell(4, 4)] = COMPUTER_CHIP;  // a chip buried under a block
  EXPECT_EQ(3, CountTile(map, COMPUTER_CHIP));
  EXPECT_EQ(1, CountTile(map, MOVABLE));
  EXPECT_EQ(2 * LAYER_CELLS - 4, CountTile(map, FLOOR));
}

TEST_F(Placement, CellGeometryFollowsScaleAndScroll) {
  static const struct {
    int scale, scrollX, scrollY;
    int px, py;
    int cell;
  } kCases[] = {
      {32, 0, 0, 0, 0, 0},
      {32, 0, 0, 31, 31, 0},
      {32, 0, 0, 32, 0, 1},
      {32, 0, 0, 1023, 1023, MapCell(31, 31)},
      {32, 0, 0, 1024, 5, NO_CELL},  // beside the map
      {16, 100, 200, 10, 10, MapCell(6, 13)},
      {4, 0, 0, 127, 128, NO_CELL},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " point " << c.px << "," << c.py);
    gSettings.BITMAP_MULTIPLIER = static_cast<int16_t>(c.scale);
    ScrollX = c.scrollX;
    ScrollY = c.scrollY;
    EXPECT_EQ(c.cell, CellAtPoint(c.px, c.py));
    if (c.cell == NO_CELL) continue;
    // The point lies inside the rectangle of the cell found.
    const UiRect r = CellRect(CellX(c.cell), CellY(c.cell));
    EXPECT_LE(r.left, c.px);
    EXPECT_GE(r.right, c.px);
    EXPECT_LE(r.top, c.py);
    EXPECT_GE(r.bottom, c.py);
    EXPECT_EQ(c.scale - 1, r.right - r.left);
  }
}

}  // namespace
