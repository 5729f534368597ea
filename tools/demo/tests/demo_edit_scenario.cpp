// A session of edits over several levels of the demo set, made only through
// the engine's operations; the set written to disk is read back and checked
// with kerbmaze-tool's check.
#include "edit/connections.h"
#include "edit/edit_mode.h"
#include "edit/region.h"
#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "level/level_set.h"
#include "level/objects.h"
#include "settings/level_options.h"
#include "tools/demo/demo_set.h"
#include "tools/kerbmaze-tool/tool_commands.h"

namespace {

constexpr TileCode WATER = 0x03;
constexpr TileCode BUG_N = 0x40;
constexpr TileCode TANK_E = 0x4F;

std::vector<int> Link(const TrapLink& t) { return {t.buttonX, t.buttonY, t.trapX, t.trapY}; }
std::vector<int> Link(const CloneLink& c) { return {c.buttonX, c.buttonY, c.machineX, c.machineY}; }

class DemoScenario : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(BuildDemoSet(&gLevelSet));
    ASSERT_GE(gLevelSet.count, 6);
    for (int i = 0; i < 6; ++i) demo_[i] = StoredLevel(i);
  }
  static void Choose(TileCode tile) {
    PreviousTile = CurrentTile;
    CurrentTile = tile;
  }
  // The press of a gesture: the placements that follow are one undo step.
  static void Press() { TakeUndoSnapshot(true); }
  static void Left(int x, int y) { PlaceCurrentTile(MapCell(x, y), false); }
  static void Right(int x, int y) { PlaceCurrentTile(MapCell(x, y), true); }
  static void Next() {
    ASSERT_TRUE(CommitLevel());
    ShowLevel(gCurrentLevel + 1);
  }
  // Select, then the Fill command: snapshot, fill, back to placing.
  static void Fill(int x1, int y1, int x2, int y2, TileCode tile) {
    SetEditMode(MODE_SELECT_REGION);
    BeginRegion(x1, y1);
    FinishRegion(x2, y2);
    TakeUndoSnapshot(true);
    FillRegion(tile);
    SetEditMode(MODE_PLACE);
  }
  LevelMap demo_[6];
};

TEST_F(DemoScenario, EditSeveralLevelsThenWriteReadAndCheck) {
  // Every demo map is drawn inside 26 x 21 cells with walls around it, so the
  // corner (26..31, 22..31) is solid wall: each edited level gets a room there.
  ShowLevel(0);
  ASSERT_EQ(WALL, gWorkingLevel.top[MapCell(26, 22)]);

  // Level 1: a trap with its button connected automatically, a chip buried
  // under a block, a listed bug; a wall over the block taken back with Undo;
  // a chip refused under a wall.
  Fill(26, 22, 31, 31, FLOOR);
  Press();
  Choose(TRAP);
  Left(27, 23);
  Choose(TRAP_BUTTON);
  Left(30, 23);
  Press();
  Choose(MOVABLE);
  Left(28, 26);
  Choose(COMPUTER_CHIP);
  Right(28, 26);
  Press();
  Choose(BUG_N);
  Left(29, 29);
  Press();
  Choose(WALL);
  Left(28, 26);
  UndoLevel();
  Press();
  Choose(COMPUTER_CHIP);
  Right(25, 25);
  EXPECT_EQ((std::vector<std::string>{"Kerbmaze|Cannot place objects under 'WALL' 303"}), Boxes());
  Next();

  // Level 2: a tank standing on a clone machine, connected by hand to a clone
  // button; dirt filled, then water filled over it and undone.
  Fill(26, 22, 31, 31, FLOOR);
  Press();
  Choose(CLONE_BUTTON);
  Left(27, 23);
  Choose(TANK_E);
  Left(30, 27);
  Choose(CLONE_MCHN);
  Right(30, 27);
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(27, 23));
  ConnectClick(MapCell(30, 27));
  Fill(27, 29, 29, 31, DIRT);
  Fill(27, 29, 29, 31, WATER);
  UndoLevel();
  Next();

  // Level 3 is left alone. Level 4: its trap button overwritten, a new button
  // connected by hand to the level's trap.
  Next();
  const TrapLink oldTrap = demo_[3].traps[0];
  Press();
  Choose(FLOOR);
  Left(oldTrap.buttonX, oldTrap.buttonY);
  Fill(26, 22, 31, 31, FLOOR);
  Press();
  Choose(TRAP_BUTTON);
  Left(28, 24);
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(28, 24));
  ConnectClick(MapCell(oldTrap.trapX, oldTrap.trapY));
  Next();

  // Level 5: the machine under the fireball disconnected from its buttons.
  const CloneLink oldClone = demo_[4].clones[0];
  SetEditMode(MODE_DISCONNECT);
  DisconnectClick(MapCell(oldClone.machineX, oldClone.machineY));
  SetEditMode(MODE_PLACE);
  ASSERT_TRUE(CommitLevel());
  EXPECT_TRUE(gSetModified);
  EXPECT_EQ(1u, Boxes().size()) << "only the refused chip";

  ScratchDir dir;
  const std::string path = dir.File("edited.dat");
  ASSERT_TRUE(WriteLevelSet(path.c_str(), gLevelSet.count, gLevelSet.entries));
  LevelSet read{};
  ASSERT_TRUE(ReadLevelSet(path.c_str(), &read));
  ASSERT_EQ(gLevelSet.count, read.count);
  std::vector<LevelMap> levels(read.count);
  for (unsigned i = 0; i < read.count; ++i) {
    ASSERT_TRUE(DecodeLevel(read.entries[i], &levels[i]));
    EXPECT_TRUE(MapsEqual(levels[i], StoredLevel(i))) << "level " << i + 1;
  }
  ReleaseLevels(read.entries, read.count);
  const char* argv[] = {"kerbmaze-tool", "check", path.c_str()};
  std::string out, err;
  EXPECT_EQ(0, RunTool(3, argv, &out, &err)) << out << err;

  const LevelMap& one = levels[0];
  EXPECT_EQ(MOVABLE, one.top[MapCell(28, 26)]);
  EXPECT_EQ(COMPUTER_CHIP, one.bottom[MapCell(28, 26)]);
  EXPECT_EQ(CountTile(demo_[0], COMPUTER_CHIP) + 1, CountTile(one, COMPUTER_CHIP));
  ASSERT_EQ(demo_[0].trapCount + 1, one.trapCount);
  EXPECT_EQ((std::vector<int>{30, 23, 27, 23}), Link(one.traps[one.trapCount - 1]));
  ASSERT_EQ(demo_[0].monsterCount + 1, one.monsterCount);
  EXPECT_EQ(29, one.monsters[one.monsterCount - 1].x);

  const LevelMap& two = levels[1];
  ASSERT_EQ(demo_[1].cloneCount + 1, two.cloneCount);
  EXPECT_EQ((std::vector<int>{27, 23, 30, 27}), Link(two.clones[two.cloneCount - 1]));
  EXPECT_EQ(OBJ_NOT_FOUND, FindMonster(two, 30, 27)) << "a tank on a clone machine is a pattern";
  EXPECT_EQ(9, CountTile(two, DIRT) - CountTile(demo_[1], DIRT));
  EXPECT_EQ(CountTile(demo_[1], WATER), CountTile(two, WATER));

  // The levels not edited come back as they were, apart from the stamped numbers.
  for (int i : {2, 5}) {
    LevelMap untouched = levels[i];
    untouched.number = demo_[i].number;
    EXPECT_TRUE(MapsEqual(untouched, demo_[i])) << "level " << i + 1;
  }

  const LevelMap& four = levels[3];
  ASSERT_EQ(demo_[3].trapCount, four.trapCount);
  EXPECT_EQ(OBJ_NOT_FOUND, FindTrapButton(four, oldTrap.buttonX, oldTrap.buttonY));
  EXPECT_EQ((std::vector<int>{28, 24, oldTrap.trapX, oldTrap.trapY}),
            Link(four.traps[FindTrapButton(four, 28, 24)]));

  EXPECT_EQ(OBJ_NOT_FOUND, FindCloneMachine(levels[4], oldClone.machineX, oldClone.machineY));
  EXPECT_EQ(demo_[4].cloneCount - 1, levels[4].cloneCount);
}

}  // namespace
