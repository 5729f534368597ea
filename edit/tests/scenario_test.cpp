// A session of edits over several levels of a set, made only through the
// engine's operations, then the set written to disk and read back.
#include <filesystem>

#include "edit/cell_rule.h"
#include "edit/connections.h"
#include "edit/edit_mode.h"
#include "edit/region.h"
#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "level/level_set.h"
#include "level/objects.h"

namespace {

namespace fs = std::filesystem;

constexpr TileCode WATER = 0x03;
constexpr TileCode BUG_N = 0x40;
constexpr TileCode TANK_E = 0x4F;

class Scenario : public EngineTest {
 protected:
  // A palette choice followed by one gesture: press (snapshot), then releases.
  static void Choose(TileCode tile) {
    PreviousTile = CurrentTile;
    CurrentTile = tile;
  }
  static void Press() { TakeUndoSnapshot(true); }
  static void Left(int x, int y) { PlaceCurrentTile(MapCell(x, y), false); }
  static void Right(int x, int y) { PlaceCurrentTile(MapCell(x, y), true); }
  static void Next() {
    ASSERT_TRUE(CommitLevel());
    ShowLevel(gCurrentLevel + 1);
  }
  static void Fill(int x1, int y1, int x2, int y2, TileCode tile) {
    SetEditMode(MODE_SELECT_REGION);
    BeginRegion(x1, y1);
    FinishRegion(x2, y2);
    TakeUndoSnapshot(true);
    FillRegion(tile);
    SetEditMode(MODE_PLACE);
  }
};

TEST_F(Scenario, EditSeveralLevelsAndWriteTheSet) {
  // Four levels made from the new-level template: CHIP - S at (0,0), EXIT at (1,0).
  for (unsigned i = 0; i < 4; ++i) ASSERT_TRUE(InsertLevel(gLevelSet.entries, &gLevelSet.count, i));
  ShowLevel(0);

  // Level 1: a painted wall, a trap with its button, a chip buried under a
  // block, a listed bug; then a wall over the chip, taken back with Undo.
  Press();
  Choose(WALL);
  for (int x = 3; x <= 8; ++x) Left(x, 2);
  Press();
  Choose(TRAP);
  Left(4, 6);
  Choose(TRAP_BUTTON);
  Left(10, 6);
  Press();
  Choose(MOVABLE);
  Left(12, 12);
  Choose(COMPUTER_CHIP);
  Right(12, 12);
  Press();
  Choose(BUG_N);
  Left(20, 20);
  Press();
  Choose(WALL);
  Left(12, 12);
  UndoLevel();
  Next();

  // Level 2: a tank standing on a clone machine, connected by hand to a clone
  // button; a field of dirt; then water filled over it and undone.
  Press();
  Choose(CLONE_BUTTON);
  Left(2, 9);
  Choose(TANK_E);
  Left(6, 9);
  Choose(CLONE_MCHN);
  Right(6, 9);
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(2, 9));
  ConnectClick(MapCell(6, 9));
  Fill(10, 10, 14, 12, DIRT);
  Fill(10, 10, 14, 12, WATER);
  UndoLevel();
  Next();

  // Level 3 stays as it is; level 4: two bugs, one erased with a region fill.
  Next();
  Press();
  Choose(BUG_N);
  Left(5, 5);
  Press();
  Left(25, 5);
  Fill(24, 4, 26, 6, FLOOR);
  ASSERT_TRUE(CommitLevel());
  EXPECT_TRUE(gSetModified);
  EXPECT_EQ(std::vector<std::string>{}, Boxes()) << "no edit was refused";

  const fs::path file = fs::temp_directory_path() / "kerb_scenario.dat";
  ASSERT_TRUE(WriteLevelSet(file.string().c_str(), gLevelSet.count, gLevelSet.entries));
  LevelSet read{};
  ASSERT_TRUE(ReadLevelSet(file.string().c_str(), &read));
  fs::remove(file);
  ASSERT_EQ(4, read.count);
  LevelMap levels[4];
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(DecodeLevel(read.entries[i], &levels[i]));
    EXPECT_EQ(i + 1, levels[i].number);
    EXPECT_TRUE(MapsEqual(levels[i], StoredLevel(i)));
    for (int cell = 0; cell < LAYER_CELLS; ++cell)
      EXPECT_TRUE(CellIsValid(levels[i].top[cell], levels[i].bottom[cell])) << "cell " << cell;
  }
  ReleaseLevels(read.entries, read.count);

  const LevelMap& one = levels[0];
  EXPECT_EQ(6, CountTile(one, WALL));
  EXPECT_EQ(MOVABLE, one.top[MapCell(12, 12)]);
  EXPECT_EQ(COMPUTER_CHIP, one.bottom[MapCell(12, 12)]);
  ASSERT_EQ(1, one.trapCount);
  EXPECT_EQ((std::vector<int>{10, 6, 4, 6}), (std::vector<int>{one.traps[0].buttonX, one.traps[0].buttonY,
                                                               one.traps[0].trapX, one.traps[0].trapY}));
  ASSERT_EQ(1, one.monsterCount);
  EXPECT_EQ(20, one.monsters[0].x);

  const LevelMap& two = levels[1];
  ASSERT_EQ(1, two.cloneCount);
  EXPECT_EQ((std::vector<int>{2, 9, 6, 9}), (std::vector<int>{two.clones[0].buttonX, two.clones[0].buttonY,
                                                              two.clones[0].machineX, two.clones[0].machineY}));
  EXPECT_EQ(0, two.monsterCount) << "a tank on a clone machine is not a moving monster";
  EXPECT_EQ(15, CountTile(two, DIRT));
  EXPECT_EQ(0, CountTile(two, WATER));

  EXPECT_EQ(2 * LAYER_CELLS - 2, CountTile(levels[2], FLOOR)) << "only the template's two tiles";

  const LevelMap& four = levels[3];
  ASSERT_EQ(1, four.monsterCount);
  EXPECT_EQ(5, four.monsters[0].x);
  EXPECT_EQ(FLOOR, four.top[MapCell(25, 5)]);
}

}  // namespace
