// The level list: the current index following its level, new-level titles and
// passwords, independent copies, the random sequence and the name list.
#include <gtest/gtest.h>

#include <string>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/random.h"
#include "level/tests/level_fixture.h"

namespace {

// Checks the operations on an array of encoded levels: each test builds a small list, calls one
// operation and reads the list back in decoded form. Fill encodes levels into entries_ and sets
// count_, and Titles decodes them again, so that a whole expected list fits in one string. The
// tables reuse the same array, so each round calls ReleaseLevels before it fills the slots anew.
// SetUp seeds the shared random generator, which makes drawn passwords repeat from run to run.
class LevelList : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(1);
    memset(entries_, 0, sizeof entries_);
  }
  // Releases all the slots and not just the first count_, because NameListAndRenumbering fills
  // slots without setting count_.
  void TearDown() override { ReleaseLevels(entries_, MAX_LEVELS); }

  // Fills the first n slots with levels titled "A", "B", ...
  void Fill(unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
      const char title[2] = {static_cast<char>('A' + i % 26), 0};
      ASSERT_TRUE(EncodeLevel(&entries_[i], BlankLevel(title)));
    }
    count_ = static_cast<uint16_t>(n);
  }

  LevelMap Level(unsigned i) {
    LevelMap map;
    DecodeLevel(entries_[i], &map);
    return map;
  }

  // Each title is followed by a comma, the last one too: "" is an empty list and "A,B," holds two
  // levels.
  std::string Titles() {
    std::string titles;
    for (unsigned i = 0; i < count_; ++i) titles += std::string(Level(i).title) + ",";
    return titles;
  }

  LevelEntry entries_[MAX_LEVELS];
  uint16_t count_ = 0;
  LevelListOptions options_ = {true, true};
};

}  // namespace

TEST_F(LevelList, InsertKeepsTheCurrentLevel) {
  // With renaming off the new level is "<UNTITLED>" wherever it goes, so the expected titles do
  // not depend on the position.
  options_.autoRename = false;
  static const struct {
    unsigned count, index, current;
    bool ok;
    unsigned currentAfter;
    const char* titles;
  } kCases[] = {
      {3, 0, 0, true, 1, "<UNTITLED>,A,B,C,"},
      {3, 3, 2, true, 2, "A,B,C,<UNTITLED>,"},  // appending leaves current alone
      {3, 1, 1, true, 2, "A,<UNTITLED>,B,C,"},
      {0, 0, 0, true, 1, "<UNTITLED>,"},
      {3, 4, 1, false, 1, "A,B,C,"},  // beyond the count
  };
  // An insertion at or before the current index moves that index up by one, a later one does not.
  // In the third case B is current at 1, the new level takes slot 1 and B is found at 2.
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "insert at " << c.index << " of " << c.count);
    ReleaseLevels(entries_, MAX_LEVELS);
    Fill(c.count);
    uint16_t current = static_cast<uint16_t>(c.current);
    EXPECT_EQ(c.ok, InsertLevel(entries_, &count_, c.index, options_, &current));
    EXPECT_EQ(c.currentAfter, current);
    EXPECT_EQ(c.titles, Titles());
  }
  ReleaseLevels(entries_, MAX_LEVELS);
  Fill(MAX_LEVELS);
  EXPECT_FALSE(InsertLevel(entries_, &count_, 0, options_));
  EXPECT_EQ(MAX_LEVELS, count_);
}

TEST_F(LevelList, DeleteKeepsTheCurrentLevel) {
  static const struct {
    unsigned count, index, current;
    bool ok;
    unsigned currentAfter;
    const char* titles;
  } kCases[] = {
      {1, 0, 0, true, 0, ""},          // the only level
      {3, 2, 2, true, 1, "A,B,"},      // the last, while current
      {3, 0, 2, true, 1, "B,C,"},      // one before the current
      {3, 2, 0, true, 0, "A,B,"},      // one after the current
      {3, 1, 1, true, 1, "A,C,"},      // the current: its successor takes its place
      {3, 3, 1, false, 1, "A,B,C,"},   // not in use
  };
  // The index drops by one when an earlier level goes: deleting slot 0 with C current at 2 leaves
  // C at 1. Deleting the current level keeps the index, unless that level was the last of several,
  // where 2 becomes 1 to stay inside the two levels left.
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "delete " << c.index << " of " << c.count);
    ReleaseLevels(entries_, MAX_LEVELS);
    Fill(c.count);
    uint16_t current = static_cast<uint16_t>(c.current);
    EXPECT_EQ(c.ok, DeleteLevel(entries_, &count_, c.index, &current));
    EXPECT_EQ(c.currentAfter, current);
    EXPECT_EQ(c.titles, Titles());
  }
}

TEST_F(LevelList, SwapFollowsTheCurrentLevel) {
  static const struct {
    unsigned i, j, current, currentAfter;
  } kCases[] = {{0, 2, 0, 2}, {0, 2, 2, 0}, {0, 2, 1, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.i << "<->" << c.j << " current " << c.current);
    ReleaseLevels(entries_, MAX_LEVELS);
    Fill(3);
    uint16_t current = static_cast<uint16_t>(c.current);
    EXPECT_TRUE(SwapLevels(entries_, c.i, c.j, &current));
    EXPECT_EQ(c.currentAfter, current);
    EXPECT_EQ("C,B,A,", Titles());
  }
  // SwapLevels gets no count, so the bound tested here is the array's: MAX_LEVELS is one past the
  // last slot.
  EXPECT_FALSE(SwapLevels(entries_, 0, MAX_LEVELS));
}

TEST_F(LevelList, NewLevelTitleAndPassword) {
  static const struct {
    int autorename, randomPassword;
    const char* title;
    bool placeholder;
  } kCases[] = {
      {1, 1, "LEVEL 5", false},
      {0, 1, "<UNTITLED>", false},
      {1, 0, "LEVEL 5", true},
      {0, 0, "<UNTITLED>", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "AUTORENAME " << c.autorename << " RANDOM_PASSWORD "
                                    << c.randomPassword);
    options_.autoRename = c.autorename != 0;
    options_.randomPassword = c.randomPassword != 0;
    ReleaseLevels(entries_, MAX_LEVELS);
    Fill(4);
    // Index 4 is the fifth place, hence "LEVEL 5". The second insertion shows that the number is
    // given once, when the level is made.
    ASSERT_TRUE(InsertLevel(entries_, &count_, 4, options_));
    ASSERT_TRUE(InsertLevel(entries_, &count_, 0, options_));  // moves it to position 6, keeping its title
    const LevelMap map = Level(5);
    EXPECT_STREQ(c.title, map.title);
    EXPECT_EQ(c.placeholder, std::string(TEMPLATE_PASSWORD) == map.password) << map.password;
    EXPECT_EQ(CHIP_S, map.top[0]);
  }
}

TEST_F(LevelList, CopiesAreIndependent) {
  Fill(2);
  LevelEntry copies[2] = {};
  ASSERT_TRUE(CopyLevels(copies, entries_, 2));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(entries_[i].data, copies[i].data);
    EXPECT_EQ(EntryBytes(entries_[i]), EntryBytes(copies[i]));  // no new password
  }
  const Bytes before = EntryBytes(copies[0]);
  entries_[0].data[2] ^= 0xFF;
  EXPECT_EQ(before, EntryBytes(copies[0]));
  ReleaseLevels(copies, 2);
  EXPECT_EQ(nullptr, copies[0].data);
  EXPECT_EQ(0, copies[1].length);

  // A copy asked for a new password gets one only while RANDOM_PASSWORD is on.
  LevelEntry copy = {0, nullptr};
  options_.randomPassword = false;
  ASSERT_TRUE(CopyEntry(&copy, entries_[1], 1, true, options_));
  EXPECT_EQ(EntryBytes(entries_[1]), EntryBytes(copy));
  ReleaseEntry(&copy);
  options_.randomPassword = true;
  ASSERT_TRUE(CopyEntry(&copy, entries_[1], 1, true, options_));
  LevelMap map;
  DecodeLevel(copy, &map);
  EXPECT_STRNE("ABCD", map.password);
  EXPECT_STREQ("B", map.title);
  ReleaseEntry(&copy);
}

TEST_F(LevelList, RandomSequenceIsTheRunTimeLibrarys) {
  // The C run-time library of Windows gives 41, 18467, 6334, 26500, 19169 after seed 1.
  SeedRandom(1);
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(expected, RandomValue());
  SeedRandom(1);
  char password[PASSWORD_SIZE];
  RandomPassword(password);
  // Each letter is 'A' plus value * 26 / 32768, rounded down: 18467 * 26 / 32768 = 14.65 gives 14,
  // the letter O.
  EXPECT_STREQ("AOFV", password);  // 41, 18467, 6334, 26500 times 26 / 32768
  for (int i = 0; i < 2000; ++i) {
    RandomPassword(password);
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(password[k] >= 'A' && password[k] <= 'Z') << password;
    ASSERT_EQ(0, password[4]);
  }
}

TEST_F(LevelList, NameListAndRenumbering) {
  // By these rows a title is renumbered when it is the word LEVEL in upper or lower case and then
  // a number above 0, with extra spaces allowed. Letters joined to the number are accepted, a
  // further word is not. The row's place gives the new number: row 0, "LEVEL 12", becomes "LEVEL
  // 1".
  static const struct {
    const char* title;
    bool renumbered;
  } kCases[] = {
      {"LEVEL 12", true},   {"level 3", true},     {"  LeVeL   9  ", true}, {"LEVEL 4th", true},
      {"LEVEL 0", false},   {"LEVEL", false},      {"LEVEL 3 B", false},   {"MY LEVEL 3", false},
      {"LEVELS 3", false},  {"LEVEL x3", false},
  };
  const unsigned n = sizeof kCases / sizeof kCases[0];
  for (unsigned i = 0; i < n; ++i) ASSERT_TRUE(EncodeLevel(&entries_[i], BlankLevel(kCases[i].title)));

  // Renaming needs both the argument and the option. Each is left out once, and both of those
  // calls come before the one that renames, because that one rewrites the levels themselves.
  char** plain = BuildLevelNames(entries_, "%d: %s", n, false, options_);
  ASSERT_NE(nullptr, plain);
  EXPECT_STREQ("1: LEVEL 12", plain[0]);
  FreeLevelNames(plain);

  options_.autoRename = false;
  char** off = BuildLevelNames(entries_, "%d: %s", n, true, options_);
  ASSERT_NE(nullptr, off);
  EXPECT_STREQ("1: LEVEL 12", off[0]);
  FreeLevelNames(off);

  options_.autoRename = true;
  char** names = BuildLevelNames(entries_, "%d: %s", n, true, options_);
  ASSERT_NE(nullptr, names);
  for (unsigned i = 0; i < n; ++i) {
    SCOPED_TRACE(kCases[i].title);
    const std::string title = kCases[i].renumbered ? "LEVEL " + std::to_string(i + 1) : kCases[i].title;
    EXPECT_EQ(std::to_string(i + 1) + ": " + title, names[i]);
    // The new title must be in the stored level too, not only in the list of names.
    EXPECT_EQ(title, Level(i).title);
  }
  for (unsigned i = n; i < LEVEL_NAME_SLOTS; ++i) EXPECT_EQ(nullptr, names[i]);
  FreeLevelNames(names);

  ReleaseLevels(entries_, MAX_LEVELS);
  Fill(MAX_LEVELS);
  char** full = BuildLevelNames(entries_, "%d: %s", MAX_LEVELS, false, options_);
  ASSERT_NE(nullptr, full);
  // Slot 255 has position 256 and the letter 255 % 26 = 21, V. Even a full list has null slots
  // behind it.
  EXPECT_STREQ("256: V", full[255]);
  EXPECT_EQ(nullptr, full[256]);
  EXPECT_EQ(nullptr, full[257]);
  FreeLevelNames(full);
}
