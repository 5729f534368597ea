// The monster, trap and clone tables: first-match lookups, removals of every
// match in order, capacities and the array helper's refusals.
#include <gtest/gtest.h>

#include "level/objects.h"
#include "level/tests/level_fixture.h"

// Checks the tables of monsters, traps and clones inside a LevelMap, along with the array helper
// DeleteArrayEntry. Each test starts from a blank level and fills the tables through the Add
// functions, so an entry's index follows from the order of the calls. The Find functions return
// that index or OBJ_NOT_FOUND, and the Remove functions return how many entries they deleted. The
// lookups therefore also show whether the remaining entries moved down in order.
TEST(ObjectTables, LookupsFindTheFirstMatch) {
  LevelMap map = BlankLevel();
  EXPECT_EQ(OBJ_NOT_FOUND, FindMonster(map, 0, 0));
  EXPECT_EQ(OBJ_NOT_FOUND, FindTrapButton(map, 0, 0));
  // Two buttons at (1,1) for different traps; one trap (5,5) with two buttons.
  AddTrap(&map, 1, 1, 5, 5);
  AddTrap(&map, 1, 1, 6, 6);
  AddTrap(&map, 2, 2, 5, 5);
  AddClone(&map, 3, 3, 7, 7);
  AddClone(&map, 4, 4, 7, 7);
  AddMonster(&map, 8, 8);
  AddMonster(&map, -1, 9);
  static const struct {
    const char* what;
    int (*find)(const LevelMap&, int, int);
    int x, y, expected;
  } kCases[] = {
      {"trap button shared", FindTrapButton, 1, 1, 0}, {"second button", FindTrapButton, 2, 2, 2},
      {"trap shared", FindTrap, 5, 5, 0},              {"other trap", FindTrap, 6, 6, 1},
      {"button is no trap", FindTrap, 1, 1, OBJ_NOT_FOUND},
      {"clone button", FindCloneButton, 4, 4, 1},      {"machine shared", FindCloneMachine, 7, 7, 0},
      {"monster", FindMonster, 8, 8, 0},               {"signed position", FindMonster, -1, 9, 1},
      {"no monster", FindMonster, 9, 8, OBJ_NOT_FOUND},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, c.find(map, c.x, c.y));
  }
}

TEST(ObjectTables, RemovalsDeleteEveryMatchAndKeepOrder) {
  LevelMap map = BlankLevel();
  // The first two numbers are the button and the last two the trap, so entries 0 and 2 share the
  // button (1, 1).
  AddTrap(&map, 1, 1, 5, 5);
  AddTrap(&map, 2, 2, 6, 6);
  AddTrap(&map, 1, 1, 7, 7);
  AddTrap(&map, 3, 3, 8, 8);
  EXPECT_EQ(2, RemoveTrapButton(&map, 1, 1));
  ASSERT_EQ(2, map.trapCount);
  // With entries 0 and 2 gone, the traps (6, 6) and (8, 8) move from indexes 1 and 3 to 0 and 1.
  EXPECT_EQ(0, FindTrap(map, 6, 6));
  EXPECT_EQ(1, FindTrap(map, 8, 8));
  // Removing something that is no longer listed is no error and returns 0.
  EXPECT_EQ(0, RemoveTrapButton(&map, 1, 1));
  EXPECT_EQ(1, RemoveTrap(&map, 6, 6));
  EXPECT_EQ(0, FindTrap(map, 8, 8));

  for (int i = 0; i < 3; ++i) AddMonster(&map, i, i);
  EXPECT_EQ(1, RemoveMonster(&map, 1, 1));
  ASSERT_EQ(2, map.monsterCount);
  EXPECT_EQ(0, FindMonster(map, 0, 0));
  EXPECT_EQ(1, FindMonster(map, 2, 2));

  AddClone(&map, 1, 1, 4, 4);
  AddClone(&map, 2, 2, 4, 4);
  AddClone(&map, 3, 3, 9, 9);
  // The two matches are neighbours. A loop that moved on after closing the first gap would skip
  // the second.
  EXPECT_EQ(2, RemoveCloneMachine(&map, 4, 4));
  EXPECT_EQ(1, RemoveCloneButton(&map, 3, 3));
  EXPECT_EQ(0, map.cloneCount);
}

TEST(ObjectTables, FullTablesRefuseAndStayUnchanged) {
  LevelMap map = BlankLevel();
  for (int i = 0; i < MAX_TRAPS; ++i) ASSERT_TRUE(AddTrap(&map, i, 0, i, 1));
  for (int i = 0; i < MAX_CLONES; ++i) ASSERT_TRUE(AddClone(&map, i, 2, i, 3));
  // AddMonster refuses a position already listed, so each one must be new: i = 33 gives (1, 1).
  for (int i = 0; i < MAX_MONSTERS; ++i) ASSERT_TRUE(AddMonster(&map, i % 32, i / 32));
  // A copy taken when all three tables are full shows afterwards that a refused addition changed
  // nothing at all.
  const LevelMap full = map;
  EXPECT_FALSE(AddTrap(&map, 9, 9, 9, 9));
  EXPECT_FALSE(AddClone(&map, 9, 9, 9, 9));
  EXPECT_FALSE(AddMonster(&map, 31, 31));
  EXPECT_TRUE(MapsEqual(full, map));
  EXPECT_EQ(MAX_TRAPS, map.trapCount);
  EXPECT_EQ(MAX_CLONES, map.cloneCount);
  EXPECT_EQ(MAX_MONSTERS, map.monsterCount);

  // A position already listed is not listed twice.
  LevelMap one = BlankLevel();
  EXPECT_TRUE(AddMonster(&one, 4, 4));
  EXPECT_FALSE(AddMonster(&one, 4, 4));
  EXPECT_EQ(1, one.monsterCount);
}

TEST(ObjectTables, DeleteArrayEntry) {
  // Later entries move down by one and the last slot keeps its old bytes: deleting entry 1 of
  // "abcd" gives "acdd". Entry and count are in units of size, so deleting the first of two pairs
  // gives "cdcd". Deleting the last entry succeeds without moving anything.
  static const struct {
    const char* what;
    bool useArray;
    int entry, size, numEntries;
    bool ok;
    const char* after;
  } kCases[] = {
      {"middle", true, 1, 1, 4, true, "acdd"},  {"last", true, 3, 1, 4, true, "abcd"},
      {"first", true, 0, 1, 4, true, "bcdd"},   {"pairs", true, 0, 2, 2, true, "cdcd"},
      {"no array", false, 0, 1, 4, false, "abcd"}, {"negative entry", true, -1, 1, 4, false, "abcd"},
      {"entry past the end", true, 4, 1, 4, false, "abcd"},
      {"size 0", true, 0, 0, 4, false, "abcd"},    {"no entries", true, 0, 1, 0, false, "abcd"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh array for each case. Its closing zero lies outside the four entries, so the result
    // can be compared as a string.
    char array[5] = "abcd";
    EXPECT_EQ(c.ok, DeleteArrayEntry(c.useArray ? array : nullptr, c.entry, c.size, c.numEntries));
    EXPECT_STREQ(c.after, array);
  }
}
