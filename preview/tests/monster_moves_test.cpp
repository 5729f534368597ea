// The monster rules of the preview on small maps: one monster's moves by its
// kind and the tiles around it, the fast sub-steps, the buttons, traps, clone
// machines and toggle walls, the end of the animation, and level files that
// list what is not there.
#include "preview/monster_moves.h"

#include "level/random.h"
#include "preview/tests/preview_fixture.h"

namespace {

// One monster, the whole moves it makes, and where it ends: dead, or on a
// cell with its tile over a bottom tile; optionally one more cell to look at.
struct OneMonster {
  const char* what;
  std::vector<std::string> rows;
  Figure monster;
  int moves;
  bool alive;
  int x, y;
  TileCode top, bottom;
  int cellX = -1, cellY = -1;
  TileCode cellTop = FLOOR, cellBottom = FLOOR;
  std::vector<Figure> others = {};  // unlisted tiles over buried ones
};

TEST(MonsterMoves, OneMonsterByKindAndTile) {
  const std::vector<std::string> open = {".....", ".....", "....."};
  static const OneMonster kCases[] = {
      {"a bug facing north in the open turns left", open, Monster(2, 1, BUG + N), 1, true, 1, 1,
       BUG + W, FLOOR},
      {"a ball against a wall turns back on the same move", {"...#"}, Monster(2, 0, BALL + E), 1,
       true, 1, 0, BALL + W, FLOOR},
      {"a tank with a wall ahead stays, facing the same way", {"..#"}, Monster(1, 0, TANK + E), 3,
       true, 1, 0, TANK + E, FLOOR},
      {"a fireball walks into fire and lives", {".f."}, Monster(0, 0, FIREBALL + E), 1, true, 1, 0,
       FIREBALL + E, FIRE},
      {"a bug never enters fire: it goes right instead", {"f.."}, Monster(1, 0, BUG + N), 1, true,
       2, 0, BUG + E, FLOOR},
      {"a glider crosses water, which stays", {".~."}, Monster(0, 0, GLIDER + E), 2, true, 2, 0,
       GLIDER + E, FLOOR, 1, 0, WATER},
      {"a ball entering water drowns", {".~"}, Monster(0, 0, BALL + E), 1, false, 0, 0, FLOOR,
       FLOOR, 1, 0, WATER},
      {"a walker is never let into fire", {"f#"}, Monster(0, 1, WALKER + N), 1, true, 0, 1,
       WALKER + N, FLOOR},
      {"a bomb kills and is gone", {".o."}, Monster(0, 0, BALL + E), 1, false, 0, 0, FLOOR, FLOOR,
       1, 0, FLOOR},
      {"the only teleport sends a monster on in its direction", {".T."}, Monster(0, 0, BALL + E),
       1, true, 2, 0, BALL + E, FLOOR, 1, 0, TELEPORT},
      {"a teleport with no way out keeps the monster", {".T#"}, Monster(0, 0, BALL + E), 1, true,
       1, 0, BALL + E, TELEPORT},
      {"teleports in a row that lead back end on the one passed", {".TTT"},
       Monster(0, 0, BALL + E), 2, true, 3, 0, BALL + E, TELEPORT},
      {"teeth three east and one south of Chip go west", {".....", ".@...", "....."},
       Monster(4, 2, TEETH + N), 1, true, 3, 2, TEETH + W, FLOOR},
      {"teeth blocked to the west go north", {".....", ".@...", "...#."},
       Monster(4, 2, TEETH + N), 1, true, 4, 1, TEETH + N, FLOOR},
      {"teeth on a level without Chip stay", open, Monster(4, 2, TEETH + N), 2, true, 4, 2,
       TEETH + N, FLOOR},
      {"a panel under a monster keeps it from leaving through that side", {"..."},
       Monster(1, 0, BALL + E, PANEL_E), 1, true, 0, 0, BALL + W, FLOOR},
      {"a panel's wall stops a monster coming through it", {"..W."}, Monster(1, 0, BALL + E), 1,
       true, 0, 0, BALL + W, FLOOR},
      {"a panel's open side lets a monster in", {"..E."}, Monster(1, 0, BALL + E), 1, true, 2, 0,
       BALL + E, PANEL_E},
      {"a force floor carries a monster whichever way it faces", {"..."},
       Monster(0, 0, BUG + N, FORCE_E), 1, true, 1, 0, BUG + E, FLOOR},
      {"a blocked force floor still turns the monster", {"..#"}, Monster(1, 0, BUG + N, FORCE_E),
       1, true, 1, 0, BUG + E, FORCE_E},
      {"an ice corner sends a monster round it", {"...", "..."}, Monster(1, 1, BALL + N, ICE_SE),
       1, true, 2, 1, BALL + E, FLOOR},
      // Sent back north, it arrives on the corner again, which turns it east.
      {"a blocked ice corner sends the monster back the other way", {"...", ".#."},
       Monster(1, 0, BALL + W, ICE_SE), 1, true, 1, 0, BALL + E, ICE_SE},
      {"arriving on an ice corner turns the monster", {".2"}, Monster(0, 0, BALL + E), 1, true, 1,
       0, BALL + S, ICE_SW},
      {"arriving on a force floor turns the monster", {".^"}, Monster(0, 0, BALL + E), 1, true, 1,
       0, BALL + N, FORCE_N},
      {"ice keeps a monster going, back the way it came when blocked", {"=="},
       Monster(1, 0, BALL + E, ICE_TILE), 1, true, 0, 0, BALL + W, ICE_TILE},
      {"a paramecium tries right first", open, Monster(2, 1, PARAMECIUM + N), 1, true, 3, 1,
       PARAMECIUM + E, FLOOR},
      {"a fireball goes ahead, then right", {"...", "..#", "..."}, Monster(1, 1, FIREBALL + E), 1, true,
       1, 2, FIREBALL + S, FLOOR},
      {"an open toggle wall lets a monster in", {".p"}, Monster(0, 0, BALL + E), 1, true, 1, 0,
       BALL + E, TOGGLE_OPEN},
      {"a trap lets a monster in", {".r"}, Monster(0, 0, BALL + E), 1, true, 1, 0, BALL + E, TRAP},
      {"ice - SW keeps out a monster coming from the east", {".2.."}, Monster(2, 0, BALL + W), 1,
       true, 3, 0, BALL + E, FLOOR},
      {"floor over a buried wall keeps monsters out", {"..."}, Monster(1, 0, BALL + E), 1, true, 0,
       0, BALL + W, FLOOR, -1, -1, FLOOR, FLOOR, {{2, 0, FLOOR, WALL, false}}},
      {"a glider with a wall ahead turns left", {"...", "..#", "..."}, Monster(1, 1, GLIDER + E), 1,
       true, 1, 0, GLIDER + N, FLOOR},
      {"a paramecium with its right side blocked goes ahead", {"...", "...", ".#."},
       Monster(1, 1, PARAMECIUM + E), 1, true, 2, 1, PARAMECIUM + E, FLOOR},
      {"a bug in a dead end turns back", {"..#"}, Monster(1, 0, BUG + E), 1, true, 0, 0, BUG + W,
       FLOOR},
      {"a bug blocked to its left and ahead turns right, not back", {".#.", "#..", "..."},
       Monster(1, 1, BUG + N), 1, true, 2, 1, BUG + E, FLOOR},
      {"teeth as far from Chip across as down try the vertical move first",
       {"....", ".@..", "....", "...."}, Monster(3, 3, TEETH + E), 1, true, 3, 2, TEETH + N, FLOOR},
      {"teeth on a panel whose wall faces Chip go the other way", {"....", "@...", "...."},
       Monster(3, 2, TEETH + S, PANEL_W), 1, true, 3, 1, TEETH + N, FLOOR, 3, 2, PANEL_W},
      {"with two Chips teeth aim at the last in row order", {"....@", "@...."},
       Monster(2, 0, TEETH + S), 1, true, 1, 0, TEETH + W, FLOOR},
      {"ice - SE turns a monster coming north to the east, and it leaves eastwards",
       {"...", ".1.", "..."}, Monster(1, 2, BALL + N), 2, true, 2, 1, BALL + E, FLOOR},
      {"ice - SW turns a monster coming north to the west, and it leaves westwards",
       {"...", ".2.", "..."}, Monster(1, 2, BALL + N), 2, true, 0, 1, BALL + W, FLOOR},
      {"ice - NW turns a monster coming south to the west, and it leaves westwards",
       {"...", ".3.", "..."}, Monster(1, 0, BALL + S), 2, true, 0, 1, BALL + W, FLOOR},
      {"ice - NE turns a monster coming south to the east, and it leaves eastwards",
       {"...", ".4.", "..."}, Monster(1, 0, BALL + S), 2, true, 2, 1, BALL + E, FLOOR},
      {"force - S lets a monster in and carries it south", {".v", ".."}, Monster(0, 0, BALL + E), 2,
       true, 1, 1, BALL + S, FLOOR},
      {"arriving on force - S turns the monster south", {".v", ".."}, Monster(0, 0, BALL + E), 1,
       true, 1, 0, BALL + S, FORCE_S},
      {"a blocked force - S still turns the monster south", {"..."}, Monster(1, 0, BALL + E, FORCE_S),
       1, true, 1, 0, BALL + S, FORCE_S},
      {"ice - NE sends a monster facing west north", {"...", "...", "..."},
       Monster(1, 1, BALL + W, ICE_NE), 1, true, 1, 0, BALL + N, FLOOR},
      {"arriving on ice - NE from the east turns the monster north", {"...", ".4."},
       Monster(2, 1, BALL + W), 1, true, 1, 1, BALL + N, ICE_NE},
      {"a bomb over a buried key goes off and leaves the key over floor", {"..."},
       Monster(0, 0, BALL + E), 1, false, 0, 0, FLOOR, FLOOR, 1, 0, KEY_BLUE, FLOOR,
       {{1, 0, BOMB, KEY_BLUE, false}}},
  };
  for (const OneMonster& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<Figure> figures = {c.monster};
    figures.insert(figures.end(), c.others.begin(), c.others.end());
    const Animation a = Animate(DrawMap(c.rows, figures), c.moves);
    if (c.alive) {
      ASSERT_EQ(1, a.level.monsterCount);
      EXPECT_EQ(c.x, a.level.monsters[0].x);
      EXPECT_EQ(c.y, a.level.monsters[0].y);
      EXPECT_EQ(c.top, Top(a.level, c.x, c.y));
      EXPECT_EQ(c.bottom, Bottom(a.level, c.x, c.y));
    } else {
      EXPECT_EQ(0, a.level.monsterCount);
      EXPECT_TRUE(a.over);
      EXPECT_EQ(FLOOR, Top(a.level, c.monster.x, c.monster.y));
    }
    if (c.cellX >= 0) {
      EXPECT_EQ(c.cellTop, Top(a.level, c.cellX, c.cellY));
      EXPECT_EQ(c.cellBottom, Bottom(a.level, c.cellX, c.cellY));
    }
  }
}

TEST(MonsterMoves, MonstersOnIceAndForceFloorsMoveEveryTickOthersEveryMove) {
  // Balls heading east on floor, on ice and on force floors; three ticks a
  // move. On the last row a tank stands over a block, which slides as ice
  // does: the tank ahead of it holds it on the first move and is gone by the
  // next tick, when the first tank leaves the block.
  const LevelMap level = DrawMap({"........", "========", ">>>>>>>>", "........"},
                                 {Monster(0, 0, BALL + E), Monster(0, 1, BALL + E, ICE_TILE),
                                  Monster(0, 2, BALL + N, FORCE_E), Monster(0, 3, TANK + E, MOVABLE),
                                  Monster(1, 3, TANK + E)});
  static const struct {
    int ticks, floorX, slideX, overBlockX;
  } kCases[] = {{1, 1, 1, 0}, {2, 1, 2, 1}, {3, 1, 3, 1}, {4, 2, 4, 1}, {7, 3, 7, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.ticks);
    const Animation a = Animate(level, c.ticks, 3);
    EXPECT_EQ(c.floorX, a.level.monsters[0].x);
    EXPECT_EQ(c.slideX, a.level.monsters[1].x);
    EXPECT_EQ(c.slideX, a.level.monsters[2].x);
    EXPECT_EQ(c.overBlockX, a.level.monsters[3].x);
  }
}

TEST(MonsterMoves, TanksAndToggleWallsAnswerAnOddNumberOfButtonArrivalsAtTheEndOfAMove) {
  // A tank held by a wall, or a toggle wall; balls run onto the buttons.
  static const struct {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Figure> figures;
    int speedFrac, ticks;
    int x, y;  // the tank or the toggle wall
    TileCode top;
  } kCases[] = {
      {"one arrival turns a tank", {"..#", "...", ".j#"},
       {Monster(1, 0, TANK + E), Monster(0, 2, BALL + E)}, 1, 1, 1, 0, TANK + W},
      {"two arrivals cancel out", {"..#.", "j..j"},
       {Monster(1, 0, TANK + E), Monster(1, 1, BALL + W), Monster(2, 1, BALL + E)}, 1, 1, 1, 0,
       TANK + E},
      // The ball lands on the button on a sub-step and leaves it, back onto
      // ice, on the next whole move: a count kept from the sub-step would act
      // then. So also for the toggle wall below.
      {"an arrival on a sub-step is lost", {"..#", "==j"},
       {Monster(1, 0, TANK + E), Monster(0, 1, BALL + E, ICE_TILE)}, 3, 4, 1, 0, TANK + E},
      {"a tank facing north turns", {".#.", "...", ".j#"},
       {Monster(1, 1, TANK + N), Monster(0, 2, BALL + E)}, 1, 1, 1, 1, TANK + S},
      {"two toggle-button arrivals cancel out", {"q...", "G..G"},
       {Monster(1, 1, BALL + W), Monster(2, 1, BALL + E)}, 1, 1, 0, 0, TOGGLE_CLOSED},
      {"a toggle-button arrival on a sub-step is lost", {"q..", "==G"},
       {Monster(0, 1, BALL + E, ICE_TILE)}, 3, 4, 0, 0, TOGGLE_CLOSED},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Animation a = Animate(DrawMap(c.rows, c.figures), c.ticks, c.speedFrac);
    EXPECT_EQ(c.top, Top(a.level, c.x, c.y));
  }
}

TEST(MonsterMoves, TurnedTankDrivesOffOnTheNextMove) {
  const LevelMap level =
      DrawMap({"..#", "...", ".j#"}, {Monster(1, 0, TANK + E), Monster(0, 2, BALL + E)});
  const Animation a = Animate(level, 2);
  EXPECT_EQ(0, a.level.monsters[0].x);
  EXPECT_EQ(TANK + W, Top(a.level, 0, 0));
  EXPECT_EQ(FLOOR, Top(a.level, 1, 0));
}

TEST(MonsterMoves, TrapHoldsItsMonsterUntilSomethingStandsOnItsButton) {
  static const struct {
    const char* what;
    bool linked, covered;
    int buttonX, buttonY;  // the button the link names
    int moves;
    int x;  // where the ball is then
  } kCases[] = {
      {"linked, button free: held", true, false, 0, 1, 5, 1},
      {"linked, button covered: released", true, true, 0, 1, 1, 2},
      {"no link: held for ever", false, true, 0, 1, 5, 1},
      {"a link to a button off the map: held for ever", true, true, 40, -2, 5, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<Figure> figures = {Monster(1, 0, BALL + E, TRAP)};
    if (c.covered) figures.push_back(Cover(0, 1, TRAP_BUTTON));
    LevelMap level = DrawMap({"...#", "t###"}, figures);
    if (c.linked) AddTrap(&level, c.buttonX, c.buttonY, 1, 0);
    const Animation a = Animate(level, c.moves);
    EXPECT_EQ(c.x, a.level.monsters[0].x);
    if (c.x == 1) {
      EXPECT_EQ(BALL + E, Top(a.level, 1, 0));
    }
    // The trap stays where it was, under the monster or bare.
    EXPECT_EQ(TRAP, c.x == 1 ? Bottom(a.level, 1, 0) : Top(a.level, 1, 0));
  }
}

TEST(MonsterMoves, CloneMachineCopiesOnlyAListedMonsterWhileItsButtonIsCovered) {
  static const struct {
    const char* what;
    bool listed, covered;
    int count;  // listed monsters after one move
  } kCases[] = {
      {"listed and pressed: a copy leaves, the pattern stays listed", true, true, 2},
      {"button free: nothing", true, false, 1},
      {"the usual unlisted pattern: never copied", false, true, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<Figure> figures = {{1, 0, FIREBALL + E, CLONE_MCHN, c.listed}};
    if (c.covered) figures.push_back(Cover(0, 1, CLONE_BUTTON));
    LevelMap level = DrawMap({"....", "C###"}, figures);
    AddClone(&level, 0, 1, 1, 0);
    const Animation a = Animate(level, 1);
    ASSERT_EQ(c.count, a.level.monsterCount);
    EXPECT_EQ(FIREBALL + E, Top(a.level, 1, 0));
    EXPECT_EQ(CLONE_MCHN, Bottom(a.level, 1, 0));
    EXPECT_EQ(c.count == 2 ? FIREBALL + E : FLOOR, Top(a.level, 2, 0));
    if (c.count == 2) {
      EXPECT_EQ(2, a.level.monsters[0].x);
      EXPECT_EQ(1, a.level.monsters[1].x);
    }
  }
}

TEST(MonsterMoves, MonsterStuckOnADoorToggleSwitchesTheWallsEveryMove) {
  // A tank held by a wall on a door toggle; toggle walls on both layers.
  const LevelMap level = DrawMap({"G#", "q.", "p."}, {Monster(0, 0, TANK + E, DOOR_TOGGLE),
                                                      Cover(1, 1, TOGGLE_CLOSED)});
  static const struct {
    int moves;
    TileCode first, second, buried;
  } kCases[] = {
      {1, TOGGLE_OPEN, TOGGLE_CLOSED, TOGGLE_OPEN},
      {2, TOGGLE_CLOSED, TOGGLE_OPEN, TOGGLE_CLOSED},
      {3, TOGGLE_OPEN, TOGGLE_CLOSED, TOGGLE_OPEN},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.moves);
    const Animation a = Animate(level, c.moves);
    EXPECT_EQ(c.first, Top(a.level, 0, 1));
    EXPECT_EQ(c.second, Top(a.level, 0, 2));
    EXPECT_EQ(c.buried, Bottom(a.level, 1, 1));
    EXPECT_EQ(TANK + E, Top(a.level, 0, 0));
    EXPECT_EQ(DOOR_TOGGLE, Bottom(a.level, 0, 0));
  }
}

TEST(MonsterMoves, AnimationEndsWithoutMonstersOrWhenOneReachesChip) {
  Animation a = Animate(DrawMap({"..."}, {}), 1);
  EXPECT_TRUE(a.over);
  for (TileCode chip : {CHIP_N, CHIP_W, TileCode{CHIP_S}, CHIP_E}) {
    SCOPED_TRACE(static_cast<int>(chip));
    a = Animate(DrawMap({"..."}, {Monster(0, 0, BALL + E), {1, 0, chip, FLOOR, false}}), 1);
    EXPECT_TRUE(a.over);
    EXPECT_EQ(BALL + E, Top(a.level, 1, 0));
    EXPECT_EQ(chip, Bottom(a.level, 1, 0));
  }
  a = Animate(DrawMap({"...."}, {Monster(0, 0, BALL + E)}), 1);
  EXPECT_FALSE(a.over);
}

TEST(MonsterMoves, DyingMonsterLeavesTheListAndTheNextOneStillMovesWithItsUnderTile) {
  // Entry 0 drowns on the second move. Entry 1, a glider, entered water with
  // a key buried under it on the first move and leaves it on the second: the
  // key must come back from the under-tile slot that moved down with it.
  const LevelMap level = DrawMap({"..~", "...."}, {Monster(0, 0, BALL + E), Monster(0, 1, GLIDER + E),
                                                   {1, 1, WATER, KEY_BLUE, false}});
  const Animation a = Animate(level, 2);
  ASSERT_EQ(1, a.level.monsterCount);
  EXPECT_EQ(2, a.level.monsters[0].x);
  EXPECT_EQ(1, a.level.monsters[0].y);
  EXPECT_EQ(WATER, Top(a.level, 1, 1));
  EXPECT_EQ(KEY_BLUE, Bottom(a.level, 1, 1));
  EXPECT_EQ(WATER, Top(a.level, 2, 0));
}

TEST(MonsterMoves, MonsterListedTwiceTakesBothEntriesWhenItDies) {
  // A level file may list a cell twice. The ball drowns on its first move;
  // an entry left behind would name the empty floor and keep the animation
  // going for ever.
  Animation a = Animate(DrawMap({".~"}, {Monster(0, 0, BALL + E), Monster(0, 0, BALL + E)}), 1);
  EXPECT_EQ(0, a.level.monsterCount);
  EXPECT_TRUE(a.over);
  EXPECT_EQ(FLOOR, Top(a.level, 0, 0));
  EXPECT_EQ(WATER, Top(a.level, 1, 0));

  // Listed twice before a glider that stands in water over a key: both
  // entries go with their own under-tile slots, so the glider's slot, which
  // holds the key, moves down with it and the key stays under the water.
  a.level = DrawMap({".~", ".."}, {Monster(0, 0, BALL + E), Monster(0, 0, BALL + E),
                                    Monster(0, 1, GLIDER + E, WATER)});
  BeginMoves(&a.state, a.level, 1);
  a.state.UnderTiles[2] = KEY_BLUE;
  EXPECT_FALSE(AdvanceMoves(&a.state, &a.level));
  ASSERT_EQ(1, a.level.monsterCount);
  EXPECT_EQ(1, a.level.monsters[0].x);
  EXPECT_EQ(1, a.level.monsters[0].y);
  EXPECT_EQ(WATER, Top(a.level, 0, 1));
  EXPECT_EQ(KEY_BLUE, Bottom(a.level, 0, 1));

  // The first entry of the ball has had its turn, held by the glider, when
  // the second drives it into the water the glider left: the entry after
  // the second still moves in this tick.
  a = Animate(DrawMap({"...", ".."}, {Monster(0, 0, BALL + E), Monster(1, 0, GLIDER + E, WATER),
                                      Monster(0, 0, BALL + E), Monster(0, 1, BALL + E)}),
              1);
  ASSERT_EQ(2, a.level.monsterCount);
  EXPECT_EQ(2, a.level.monsters[0].x);
  EXPECT_EQ(1, a.level.monsters[1].x);
  EXPECT_EQ(1, a.level.monsters[1].y);
  EXPECT_EQ(WATER, Top(a.level, 1, 0));
  EXPECT_EQ(FLOOR, Top(a.level, 0, 0));
}

TEST(MonsterMoves, EntriesThatNameNoMonsterAreLeftUnmoved) {
  LevelMap level = DrawMap({"...", "..."}, {Monster(1, 1, BALL + E)});
  level.top[MapCell(0, 0)] = KEY_BLUE;  // a key: no monster kind
  level.monsters[level.monsterCount++] = {0, 0};
  level.monsters[level.monsterCount++] = {40, -3};  // off the map
  level.monsters[level.monsterCount++] = {2, 0};    // bare floor
  level.top[MapCell(2, 1)] = 0x7F;                  // a code outside the tile set
  const Animation a = Animate(level, 30);
  ASSERT_EQ(4, a.level.monsterCount);
  EXPECT_EQ(KEY_BLUE, Top(a.level, 0, 0));
  EXPECT_EQ(40, a.level.monsters[2].x);
  EXPECT_EQ(-3, a.level.monsters[2].y);
  EXPECT_EQ(2, a.level.monsters[3].x);
  EXPECT_EQ(0x7F, Top(a.level, 2, 1));
}

TEST(MonsterMoves, ArrivalForAnIndexOutsideTheListLandsNothing) {
  // The under-tile slots outnumber the list's entries: an index past the list
  // must neither land the monster nor write an entry.
  const LevelMap level = DrawMap({"..."}, {Monster(0, 0, BALL + E)});
  for (int i : {-1, MAX_MONSTERS, UNDER_TILE_SLOTS - 1, UNDER_TILE_SLOTS}) {
    SCOPED_TRACE(i);
    LevelMap after = level;
    PreviewState state;
    BeginMoves(&state, after, 1);
    EXPECT_EQ(MOVE_NONE, ArriveAt(&state, &after, 1, 0, BALL + E, i));
    EXPECT_TRUE(MapsEqual(level, after));
    EXPECT_EQ(FLOOR, Top(after, 1, 0));
  }
}

TEST(MonsterMoves, RandomDirectionsAreTheLowTwoBitsOfTheNextValue) {
  // A blob in the open goes the first random way; a walker only when blocked.
  // A pocket open only on the last side a blob tries lets it out; on a random
  // force floor, with three tries, the monster stays and arrives on the force
  // floor again. A monster arriving on one faces the way drawn.
  for (unsigned seed : {1u, 2u, 7u, 1234u, 99999u}) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    const int first = RandomValue();
    const int second = RandomValue();
    const int direction = first & 3;
    static const int kDx[4] = {0, -1, 0, 1}, kDy[4] = {-1, 0, 1, 0};
    const int last = (direction + 3) & 3;
    std::vector<std::string> pocket = {"###", "#.#", "###"};
    pocket[1 + kDy[last]][1 + kDx[last]] = '.';
    SeedRandom(seed);
    Animation a = Animate(DrawMap({"...", "...", "..."}, {Monster(1, 1, BLOB + S)}), 1);
    EXPECT_EQ(1 + kDx[direction], a.level.monsters[0].x);
    EXPECT_EQ(1 + kDy[direction], a.level.monsters[0].y);
    EXPECT_EQ(BLOB + direction, Top(a.level, a.level.monsters[0].x, a.level.monsters[0].y));
    SeedRandom(seed);
    a = Animate(DrawMap({"...", "...", "..."}, {Monster(1, 1, WALKER + S)}), 1);
    EXPECT_EQ(2, a.level.monsters[0].y);
    EXPECT_EQ(first, RandomValue());  // ahead was free: no value drawn
    SeedRandom(seed);
    a = Animate(DrawMap(pocket, {Monster(1, 1, BLOB + S)}), 1);
    EXPECT_EQ(1 + kDx[last], a.level.monsters[0].x);
    EXPECT_EQ(1 + kDy[last], a.level.monsters[0].y);
    SeedRandom(seed);
    a = Animate(DrawMap(pocket, {Monster(1, 1, BALL + S, FORCE_RANDOM)}), 1);
    EXPECT_EQ(1, a.level.monsters[0].x);
    EXPECT_EQ(1, a.level.monsters[0].y);
    EXPECT_EQ(BALL + (second & 3), Top(a.level, 1, 1));
    EXPECT_EQ(FORCE_RANDOM, Bottom(a.level, 1, 1));
    SeedRandom(seed);
    a = Animate(DrawMap({".?"}, {Monster(0, 0, BALL + E)}), 1);
    EXPECT_EQ(BALL + direction, Top(a.level, 1, 0));
  }
}

TEST(MonsterMoves, SameSeedSameAnimation) {
  const LevelMap level = DrawMap({"..?..", ".....", "..?.."},
                                 {Monster(0, 0, BLOB + E), Monster(4, 2, WALKER + W),
                                  Monster(2, 1, BLOB + N)});
  SeedRandom(42);
  const Animation first = Animate(level, 60, 3);
  SeedRandom(42);
  const Animation second = Animate(level, 60, 3);
  EXPECT_TRUE(MapsEqual(first.level, second.level));
  EXPECT_FALSE(MapsEqual(first.level, level));
}

TEST(MonsterMoves, CanEnterAndStepFrom) {
  const LevelMap level = DrawMap({".W~f"}, {});
  static const struct {
    int x, y, kind, direction;
    bool can;
  } kCases[] = {
      {0, 0, KIND_BUG, DIR_EAST, true},
      {1, 0, KIND_BUG, DIR_EAST, false},      // through the panel's west wall
      {1, 0, KIND_BUG, DIR_WEST, true},       // from the east: open
      {2, 0, KIND_BALL, DIR_EAST, true},      // water lets everything in
      {3, 0, KIND_BUG, DIR_EAST, false},      // fire keeps bugs out
      {3, 0, KIND_WALKER, DIR_EAST, false},   // and walkers
      {3, 0, KIND_FIREBALL, DIR_EAST, true},
      {4, 0, KIND_BALL, DIR_EAST, false},     // a wall
      {-1, 0, KIND_BALL, DIR_EAST, false},    // off the map
      {0, 0, KIND_COUNT, DIR_EAST, false},    // no kind
      {0, 0, NO_KIND, DIR_EAST, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " kind " << c.kind);
    EXPECT_EQ(c.can, CanEnter(level, c.x, c.y, c.kind, c.direction));
  }
  static const struct {
    int x, y, direction;
    bool on;
    int nx, ny;
  } kSteps[] = {
      {5, 5, DIR_NORTH, true, 5, 4}, {5, 5, DIR_WEST, true, 4, 5}, {5, 5, DIR_SOUTH, true, 5, 6},
      {5, 5, DIR_EAST, true, 6, 5},  {0, 3, DIR_WEST, false, 0, 0}, {3, 0, DIR_NORTH, false, 0, 0},
      {31, 3, DIR_EAST, false, 0, 0}, {3, 31, DIR_SOUTH, false, 0, 0},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << s.x << "," << s.y << " dir " << s.direction);
    int nx = 0, ny = 0;
    EXPECT_EQ(s.on, StepFrom(s.x, s.y, s.direction, &nx, &ny));
    EXPECT_EQ(s.nx, nx);
    EXPECT_EQ(s.ny, ny);
  }
}

}  // namespace
