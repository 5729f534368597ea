// Copy, cut and paste of levels and map sections over the recording fake's
// clipboard: the order of the levels, what a cut removes and when, the paste
// limit and passwords, clipped sections with their links and monsters, and
// foreign blocks that must change nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "clip/clip_blocks.h"
#include "clip/clipboard_commands.h"
#include "clip/clipboard_transfer.h"
#include "edit/region.h"
#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "ui/commands.h"

namespace {

// The tests drive the copy, cut and paste commands against global state: MakeSet fills gLevelSet
// and shows a level, a command runs, and the set, the working level and what gFakeUi recorded are
// compared with the expected outcome. Blocks reach the fake clipboard either through a copy
// command or straight from the Build functions, so that a paste can be checked apart from a copy.
// Tests with a table call SetUp and TearDown around each row, within the pair that the framework
// runs itself, so that no row sees the set or clipboard of the one before.
constexpr TileCode BUG_N = 0x40;
constexpr TileCode BUG_E = 0x41;

class ClipboardTest : public EngineTest {
 protected:
  // A set of count levels titled "L0", "L1", ... and the level at current shown.
  static void MakeSet(int count, int current = 0) {
    // Titles count from 0 while the program numbers levels from 1, so "L6" shown at index 3 gives
    // the window title "4: L6".
    for (int i = 0; i < count; ++i) AppendLevel(BlankLevel(("L" + std::to_string(i)).c_str()));
    ShowLevel(current);
  }
  // Reads the stored records, not gWorkingLevel, so an edit that has not been committed does not
  // appear here.
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (int i = 0; i < gLevelSet.count; ++i) titles.push_back(StoredLevel(i).title);
    return titles;
  }
  // The titles of the levels in the clipboard's LevelsBlock, in block order.
  static std::vector<std::string> ClipboardTitles() {
    std::vector<std::string> titles;
    const Bytes& block = gFakeUi.clipboard[UI_CLIP_LEVELS];
    std::vector<LevelEntry> records;
    // An absent or malformed block gives an empty list instead of a failure, so callers must
    // compare the result with the titles or the count they expect.
    if (!ParseLevelsBlock(block.data(), block.size(), &records)) return titles;
    for (const LevelEntry& record : records) {
      LevelMap map;
      DecodeLevel(record, &map);
      titles.push_back(map.title);
    }
    // The parsed records are released here; the block in the fake clipboard stays as it was and
    // can be parsed again.
    ReleaseLevels(records.data(), static_cast<unsigned>(records.size()));
    return titles;
  }
  static void PutSection(const LevelMap& map, int x1, int y1, int x2, int y2) {
    LevelEntry record = {0, nullptr};
    // Both corners belong to the section, hence the + 1 in the sizes below: (10, 10)-(12, 11) is 3
    // wide and 2 high. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(SectionToRecord(&record, map, x1, y1, x2, y2));
    gFakeUi.clipboard[UI_CLIP_SECTION] = BuildSectionBlock(x2 - x1 + 1, y2 - y1 + 1, record);
    ReleaseEntry(&record);
  }
  static void Select(int x1, int y1, int x2, int y2) {
    BeginRegion(x1, y1);
    FinishRegion(x2, y2);
  }
};

// Lets an expected list be written as plain literals and compared with a vector of strings;
// Strings({}) stands for "none".
std::vector<std::string> Strings(std::initializer_list<const char*> texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

TEST_F(ClipboardTest, CopiedLevelsGoLastFirstAndPasteInTheirOrderAtTheCurrentIndex) {
  MakeSet(12, 2);
  ASSERT_TRUE(CopyLevelsToClipboard({3, 8, 5}, false, false));
  // The indices were given as 3, 8, 5, yet the block runs in descending order, whatever order the
  // caller used. Levels inserted one by one at the same index push each other down, so L8, L5, L3
  // end up as L3, L5, L8 in the set below.
  EXPECT_EQ(Strings({"L8", "L5", "L3"}), ClipboardTitles());
  EXPECT_EQ(12, gLevelSet.count);
  EXPECT_FALSE(gSetModified);

  // Into another set, current index 10.
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  // ReleaseLevels gets the count by value and cannot reset it, so the set is emptied by hand
  // before new levels are appended.
  gLevelSet.count = 0;
  for (int i = 0; i < 11; ++i) AppendLevel(BlankLevel(("M" + std::to_string(i)).c_str()));
  ShowLevel(10);
  // The clipboard holds no section here, so the cell plays no part and the levels go in at the
  // current index, 10: M10 moves to 13 behind the three pasted ones.
  PasteAtCell(MapCell(4, 4));
  EXPECT_EQ(Strings({"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "L3", "L5", "L8", "M10"}),
            Titles());
  EXPECT_EQ(10, gCurrentLevel);
  EXPECT_STREQ("L3", gWorkingLevel.title);
  EXPECT_EQ("11: L3", gFakeUi.title);
  EXPECT_TRUE(gSetModified);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ClipboardTest, TheCurrentLevelTravelsWithItsUnsavedEdits) {
  MakeSet(2, 1);
  gWorkingLevel.top[MapCell(7, 7)] = WALL;
  snprintf(gWorkingLevel.title, sizeof gWorkingLevel.title, "EDITED");
  // Writing to gWorkingLevel directly does not mark it as modified; the flag has to be set as an
  // editing command would leave it.
  MarkLevelModified(true);
  ASSERT_TRUE(CopyLevelsToClipboard({1}, false, false));
  std::vector<LevelEntry> records;
  const Bytes& block = gFakeUi.clipboard[UI_CLIP_LEVELS];
  ASSERT_TRUE(ParseLevelsBlock(block.data(), block.size(), &records));
  LevelMap copied;
  DecodeLevel(records[0], &copied);
  ReleaseLevels(records.data(), 1);
  // The whole map is compared, so the wall and the new title must both have gone into the block,
  // although the stored record still has the old title.
  EXPECT_TRUE(MapsEqual(gWorkingLevel, copied));
  // The set keeps the record it had, and the list of the dialog shows the edit.
  EXPECT_STREQ("L1", StoredLevel(1).title);
  EXPECT_TRUE(gLevelModified);
  char** names = ClipboardLevelNames();
  ASSERT_NE(nullptr, names);
  EXPECT_STREQ("1: L0", names[0]);
  EXPECT_STREQ("2: EDITED", names[1]);
  // The list ends with a null pointer, which is how the dialog's loop finds its end.
  EXPECT_EQ(nullptr, names[2]);
  FreeLevelNames(names);
}

// The shown level is L1 at index 1. The paste takes that index, so the edit would be lost with the
// working level if it were not stored first; afterwards it must be found at index 2.
TEST_F(ClipboardTest, PastingLevelsCommitsTheWorkingLevelsEditsFirst) {
  MakeSet(2, 1);
  gWorkingLevel.top[MapCell(7, 7)] = WALL;
  MarkLevelModified(true);
  LevelEntry pasted = {0, nullptr};
  ASSERT_TRUE(EncodeLevel(&pasted, BlankLevel("PASTED")));
  gFakeUi.clipboard[UI_CLIP_LEVELS] = BuildLevelsBlock(&pasted, 1);
  ReleaseEntry(&pasted);
  PasteLevels();
  EXPECT_EQ(Strings({"L0", "PASTED", "L1"}), Titles());
  EXPECT_STREQ("PASTED", gWorkingLevel.title);
  // The level that was shown moved down one place with its edit.
  EXPECT_EQ(WALL, StoredLevel(2).top[MapCell(7, 7)]);
  EXPECT_TRUE(gSetModified);
  EXPECT_EQ(1u, gFakeUi.Calls("LevelsChanged").size());  // a list of findings is out of date
}

// The new index of a surviving current level is its old one less the number of cut levels before
// it: at 6 with 0, 2 and 4 cut, 6 - 3 = 3. When the current level itself goes, the next one takes
// its index, or the one before it if it was the last: cutting 3 of 4 shows index 2. Such a level
// is loaded from its record, so the unsaved edit at (9, 9) is gone.
TEST_F(ClipboardTest, CutRemovesTheLevelsAfterTheCopyAndKeepsTheRightLevelShown) {
  static const struct {
    const char* name;
    int count, current;
    std::vector<unsigned> cut;
    std::vector<std::string> left;
    int shown;             // the current index afterwards
    const char* title;     // the main window title afterwards
    bool edited;           // the working level still holds its unsaved edit
    bool previous;         // Previous is enabled afterwards
  } kCases[] = {
      // A level that stays current is not reloaded, so its edit stays.
      {"three before the current one", 8, 6, {0, 2, 4}, {"L1", "L3", "L5", "L6", "L7"}, 3, "4: L6", true, true},
      {"all before the current one", 4, 3, {2, 0, 1}, {"L3"}, 0, "1: L3", true, false},
      {"the current one", 4, 1, {1}, {"L0", "L2", "L3"}, 1, "2: L2", false, true},
      {"the current one, last", 4, 3, {3}, {"L0", "L1", "L2"}, 2, "3: L2", false, true},
      // The empty set is shown; the working level keeps what it held.
      {"every level", 3, 1, {2, 0, 1}, {}, 0, ": [New]", true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeSet(c.count, c.current);
    gWorkingLevel.top[MapCell(9, 9)] = DIRT;  // an edit not yet committed
    MarkLevelModified(true);
    // Clears what MakeSet caused the fake to record, so that the single LevelsChanged expected
    // below belongs to the cut.
    gFakeUi.Reset();
    ASSERT_TRUE(CopyLevelsToClipboard(c.cut, true, false));
    EXPECT_EQ(c.cut.size(), ClipboardTitles().size());
    EXPECT_EQ(c.left, Titles());
    EXPECT_EQ(c.shown, gCurrentLevel);
    EXPECT_EQ(c.title, gFakeUi.title);
    EXPECT_EQ(c.edited, gWorkingLevel.top[MapCell(9, 9)] == DIRT);
    // Previous depends on the index after the cut: it is disabled at 0, which covers both the row
    // where the current level moves to the front and the row that empties the set.
    EXPECT_EQ(c.previous, gFakeUi.Enabled(CMD_LEVEL_PREVIOUS));
    EXPECT_TRUE(gSetModified);
    EXPECT_EQ(1u, gFakeUi.Calls("LevelsChanged").size());
    TearDown();
  }
}

// Another program keeps the clipboard open: each command says so once, and
// nothing is cut or pasted.
TEST_F(ClipboardTest, NothingIsCutOrPastedWhileAnotherProgramHoldsTheClipboard) {
  MakeSet(3, 1);
  // A valid block is in place, so that a paste which got past the held clipboard would visibly add
  // levels.
  gFakeUi.clipboard[UI_CLIP_LEVELS] = BuildLevelsBlock(gLevelSet.entries, 3);
  Select(0, 0, 2, 2);
  // The wall lies inside the region (0, 0)-(2, 2). A section cut that erased despite the failed
  // copy would turn it into floor, which the check near the end would catch.
  gWorkingLevel.top[MapCell(1, 1)] = WALL;
  gFakeUi.clipboardBusy = true;
  const std::string copied =
      "Kerbmaze|Another program is using the clipboard, so nothing was copied.\nTry again in a moment. 351";
  const std::string pasted =
      "Kerbmaze|Another program is using the clipboard, so nothing was pasted.\nTry again in a moment. 351";
  EXPECT_FALSE(CopyLevelsToClipboard({1}, true, false));
  EXPECT_FALSE(CopySectionToClipboard(true));
  EXPECT_EQ((std::vector<std::string>{copied, copied}), Boxes());
  PasteAtCell(MapCell(0, 0));
  EXPECT_EQ((std::vector<std::string>{copied, copied, pasted}), Boxes());
  // PasteAtCell asks for the section first and stops when the clipboard is held. Going on to the
  // levels would mean a second wait and a second message for one command.
  EXPECT_EQ(1u, gFakeUi.Calls("GetClipboard").size());  // held, so levels are not looked for
  PasteLevels();
  EXPECT_FALSE(PasteSection(0, 0));
  EXPECT_EQ((std::vector<std::string>{copied, copied, pasted, pasted, pasted}), Boxes());
  EXPECT_EQ(Strings({"L0", "L1", "L2"}), Titles());
  EXPECT_EQ(1, gCurrentLevel);
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(1, 1)]);
  EXPECT_FALSE(gSetModified);
  EXPECT_TRUE(gFakeUi.Calls("LevelsChanged").empty());
}

TEST_F(ClipboardTest, CopyRefusesIndicesThatAreNotDistinctLevelsOfTheSet) {
  MakeSet(3);
  // The rows are no index at all, an index equal to the count, a duplicate, and a good index
  // beside a bad one. The last shows that one bad index refuses the whole request instead of
  // dropping out of it.
  for (const std::vector<unsigned>& indices : {std::vector<unsigned>{}, {3}, {1, 1}, {0, 7}}) {
    EXPECT_FALSE(CopyLevelsToClipboard(indices, true, false));
    EXPECT_TRUE(gFakeUi.clipboard.empty());
    EXPECT_EQ(3, gLevelSet.count);
  }
}

// The limit is checked on the total: 250 + 6 = 256 is refused as a whole, without pasting the five
// that would fit, while 250 + 5 = 255 is accepted.
TEST_F(ClipboardTest, APasteMayFillTheSetTo255Levels) {
  static const struct {
    int pasted;
    int count;  // afterwards
    bool refused;
  } kCases[] = {{6, 250, true}, {5, 255, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pasted);
    SetUp();
    MakeSet(c.pasted);
    std::vector<unsigned> all;
    for (int i = 0; i < c.pasted; ++i) all.push_back(i);
    ASSERT_TRUE(CopyLevelsToClipboard(all, false, false));
    // Taken by value, since the fake is set up again before the paste; the block is then put back
    // into the new clipboard.
    const Bytes block = gFakeUi.clipboard[UI_CLIP_LEVELS];
    TearDown();
    SetUp();
    gFakeUi.clipboard[UI_CLIP_LEVELS] = block;
    MakeSet(250, 7);
    PasteLevels();
    EXPECT_EQ(c.count, gLevelSet.count);
    EXPECT_EQ(c.refused ? Strings({"Kerbmaze|Can't paste: too many levels 0"}) : Strings({}), Boxes());
    EXPECT_EQ(!c.refused, gSetModified);
    TearDown();
  }
}

TEST_F(ClipboardTest, PastedLevelsGetNewPasswordsOnlyWithBothSettingsOn) {
  static const struct {
    int newPass, randomPassword;
    bool kept;
  } kCases[] = {{0, 1, true}, {1, 0, true}, {1, 1, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.newPass << c.randomPassword);
    SetUp();
    MakeSet(2);
    ASSERT_TRUE(CopyLevelsToClipboard({0, 1}, false, false));
    gSettings.CB_NEWPASS = static_cast<int16_t>(c.newPass);
    gSettings.RANDOM_PASSWORD = static_cast<int16_t>(c.randomPassword);
    PasteLevels();
    ASSERT_EQ(4, gLevelSet.count);
    // MakeSet shows index 0, so the pasted levels are 0 and 1 and the original ones follow at 2
    // and 3. The check after this loop makes sure that a level already in the set keeps its
    // password.
    for (int i : {0, 1}) EXPECT_EQ(c.kept, std::string("ABCD") == StoredLevel(i).password) << i;
    EXPECT_STREQ("ABCD", StoredLevel(2).password);
    TearDown();
  }
}

// The source of the section tests: a 3 x 2 section at (10, 10)-(12, 11) with a
// trap link inside its first two columns, one to its third column, a clone
// link, and two monsters listed third column first.
LevelMap SectionSource() {
  LevelMap map = BlankLevel("SOURCE");
  map.top[MapCell(10, 10)] = TRAP_BUTTON;
  map.top[MapCell(11, 10)] = TRAP;
  map.top[MapCell(10, 11)] = TRAP_BUTTON;
  map.top[MapCell(12, 11)] = TRAP;
  map.top[MapCell(11, 11)] = CLONE_BUTTON;
  map.top[MapCell(12, 10)] = BUG_E;
  map.bottom[MapCell(12, 10)] = CLONE_MCHN;
  // The only monster entry of this map belongs to this tile at (13, 13), beyond the section's
  // corner (12, 11), so it must not travel with the section.
  map.top[MapCell(13, 13)] = BUG_N;  // outside the section
  map.traps[map.trapCount++] = {10, 10, 11, 10};
  // Its ends are in the first and third columns of the second row, so it is lost when either that
  // column or that row falls off the map. The clone link below crosses both rows and also ends in
  // the third column.
  map.traps[map.trapCount++] = {10, 11, 12, 11};
  map.clones[map.cloneCount++] = {11, 11, 12, 10};
  map.monsters[map.monsterCount++] = {13, 13};
  return map;
}

// Links move by the same offset as the cells: at (2, 3) a button from (10, 10) lands on (2, 3) and
// its trap from (11, 10) on (3, 3). At column 30 the third column would be 32, past the last one,
// 31; at row 31 the second row is lost. Only the first trap link keeps both ends in either case,
// and no clone link does.
TEST_F(ClipboardTest, APastedSectionIsClippedAtTheEdgeWithTheLinksThatLandWhole) {
  static const struct {
    const char* name;
    int column, row;
    std::vector<TrapLink> traps;
    std::vector<CloneLink> clones;
  } kCases[] = {
      {"whole, at (2, 3)", 2, 3, {{2, 3, 3, 3}, {2, 4, 4, 4}}, {{3, 4, 4, 3}}},
      {"at column 30", 30, 3, {{30, 3, 31, 3}}, {}},
      {"at row 31", 0, 31, {{0, 31, 1, 31}}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeSet(1);
    PutSection(SectionSource(), 10, 10, 12, 11);
    // What stood there goes: a wall, and a monster with its entry.
    gWorkingLevel.top[MapCell(c.column, c.row)] = BUG_N;
    gWorkingLevel.monsters[gWorkingLevel.monsterCount++] = {static_cast<int8_t>(c.column),
                                                            static_cast<int8_t>(c.row)};
    PreviousTile = TRAP;  // must not tie the pasted buttons to the remembered trap
    ASSERT_TRUE(PasteSection(c.column, c.row));
    for (int r = 0; r < 2; ++r) {
      for (int col = 0; col < 3; ++col) {
        const int cell = MapCell(c.column + col, c.row + r);
        // Cells beyond the edge have nothing to compare, and NO_CELL must not be used as an index
        // into the map.
        if (cell == NO_CELL) continue;
        const int from = MapCell(10 + col, 10 + r);
        EXPECT_EQ(SectionSource().top[from], gWorkingLevel.top[cell]) << col << "," << r;
        EXPECT_EQ(SectionSource().bottom[from], gWorkingLevel.bottom[cell]) << col << "," << r;
      }
    }
    // ASSERT rather than EXPECT, because the loop below indexes the expected links and the level's
    // links together.
    ASSERT_EQ(c.traps.size(), gWorkingLevel.trapCount);
    for (size_t i = 0; i < c.traps.size(); ++i) {
      const TrapLink& t = gWorkingLevel.traps[i];
      EXPECT_EQ(c.traps[i].buttonX, t.buttonX) << i;
      EXPECT_EQ(c.traps[i].buttonY, t.buttonY) << i;
      EXPECT_EQ(c.traps[i].trapX, t.trapX) << i;
      EXPECT_EQ(c.traps[i].trapY, t.trapY) << i;
    }
    ASSERT_EQ(c.clones.size(), gWorkingLevel.cloneCount);
    for (size_t i = 0; i < c.clones.size(); ++i) {
      EXPECT_EQ(c.clones[i].buttonX, gWorkingLevel.clones[i].buttonX);
      EXPECT_EQ(c.clones[i].machineX, gWorkingLevel.clones[i].machineX);
    }
    // The monster on a clone machine has no entry; the old monster lost its own.
    EXPECT_EQ(0, gWorkingLevel.monsterCount);
    EXPECT_EQ(TRAP, PreviousTile);
    EXPECT_TRUE(gLevelModified);
    TearDown();
  }
}

TEST_F(ClipboardTest, CopiedSectionPastesWithItsMonstersInOrder) {
  MakeSet(1);
  // A reference, not a copy: the checks after the paste read the changed working level through it.
  LevelMap& level = gWorkingLevel;
  for (int x : {20, 22, 21}) {
    level.top[MapCell(x, 5)] = BUG_N;
    level.monsters[level.monsterCount++] = {static_cast<int8_t>(x), 5};
  }
  level.top[MapCell(23, 6)] = WALL;
  // The corners are given from bottom right to top left, so the region has to be put in order
  // before it is copied as 4 by 2 cells from (20, 5).
  Select(23, 6, 20, 5);
  ASSERT_TRUE(CopySectionToClipboard(false));
  EXPECT_TRUE(Region.active);
  ASSERT_TRUE(PasteSection(0, 0));
  ASSERT_EQ(6, level.monsterCount);
  // The pasted entries come after the existing three and keep the listed order 20, 22, 21 rather
  // than the order of the columns: less the corner (20, 5), they become (0, 0), (2, 0), (1, 0).
  const int expected[][2] = {{20, 5}, {22, 5}, {21, 5}, {0, 0}, {2, 0}, {1, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(expected[i][0], level.monsters[i].x) << i;
    EXPECT_EQ(expected[i][1], level.monsters[i].y) << i;
  }
  EXPECT_EQ(WALL, level.top[MapCell(3, 1)]);
}

TEST_F(ClipboardTest, CutErasesTheRegionOnlyOnceTheSectionIsOnTheClipboard) {
  MakeSet(1);
  gWorkingLevel.top[MapCell(4, 4)] = WALL;
  gWorkingLevel.top[MapCell(5, 4)] = DIRT;
  Select(4, 4, 5, 4);
  ASSERT_TRUE(CopySectionToClipboard(true));
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(4, 4)]);
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(5, 4)]);
  ClipSection section;
  const Bytes& block = gFakeUi.clipboard[UI_CLIP_SECTION];
  ASSERT_TRUE(ParseSectionBlock(block.data(), block.size(), &section));
  EXPECT_EQ(2, section.width);
  EXPECT_EQ(1, section.height);
  // A parsed section starts at the top-left cell of its own map, wherever it was copied from: (4,
  // 4) becomes cell 0 and (5, 4) cell 1.
  EXPECT_EQ(WALL, section.map.top[0]);
  EXPECT_EQ(DIRT, section.map.top[1]);
  // Without a region nothing is copied.
  ClearRegion();
  // The section of the cut above is removed first, so that an empty clipboard afterwards proves
  // that the refused copy put nothing there.
  gFakeUi.clipboard.clear();
  EXPECT_FALSE(CopySectionToClipboard(false));
  EXPECT_TRUE(gFakeUi.clipboard.empty());
}

TEST_F(ClipboardTest, APictureGoesBesideSectionsAndTheCurrentLevelButNotBesideChosenLevels) {
  enum Copy { SECTION, CUT_SECTION, THIS_LEVEL, CUT_THIS_LEVEL, CHOSEN_LEVELS };
  static const struct {
    const char* what;
    Copy copy;
    bool pictureFails;
    const char* picture;  // what the fake drew and put beside the block; "" for none
  } kCases[] = {
      {"a section", SECTION, false, "picture 3,4-6,9 at 20"},
      {"a section cut", CUT_SECTION, false, "picture 3,4-6,9 at 20"},
      {"Copy This Level: the whole map", THIS_LEVEL, false, "picture 0,0-31,31 at 20"},
      {"Cut This Level", CUT_THIS_LEVEL, false, "picture 0,0-31,31 at 20"},
      {"Copy Levels, even of the current level alone", CHOSEN_LEVELS, false, ""},
      {"a section whose picture cannot be drawn still goes", SECTION, true, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    MakeSet(3, 1);
    gSettings.BITMAP_MULTIPLIER = 20;
    gFakeUi.pictureFails = c.pictureFails;
    // The region is active in the level rows too, which shows that a level's picture covers the
    // whole map, 0,0-31,31, and not just the selection.
    Select(3, 4, 6, 9);
    switch (c.copy) {
      case SECTION: ASSERT_TRUE(CopySectionToClipboard(false)); break;
      case CUT_SECTION: ASSERT_TRUE(CopySectionToClipboard(true)); break;
      case THIS_LEVEL: ThisLevelCommand(false); break;
      case CUT_THIS_LEVEL: ThisLevelCommand(true); break;
      case CHOSEN_LEVELS: ASSERT_TRUE(CopyLevelsToClipboard({1}, false, false)); break;
    }
    const bool section = c.copy == SECTION || c.copy == CUT_SECTION;
    EXPECT_EQ(1u, gFakeUi.clipboard.count(section ? UI_CLIP_SECTION : UI_CLIP_LEVELS));
    const Bytes& picture = gFakeUi.clipboardPicture;
    // The fake's text ends at the first zero byte. With no picture both ends of the range are
    // equal and the result is "".
    EXPECT_EQ(c.picture, std::string(picture.begin(), std::find(picture.begin(), picture.end(), 0)));
    // The picture is drawn before the block goes, so a cut has erased nothing yet.
    const std::vector<std::string> lines = gFakeUi.Lines();
    // Gives the position of the first recorded line that starts with the given text, or the number
    // of lines when there is none; the check for chosen levels uses that to show that nothing was
    // drawn.
    const auto first = [&](const char* what) {
      return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(what, 0) == 0; }) -
             lines.begin();
    };
    if (c.copy == CHOSEN_LEVELS)
      EXPECT_EQ(static_cast<long>(lines.size()), first("DrawMapPicture"));
    else
      EXPECT_LT(first("DrawMapPicture"), first("PutClipboard"));
  }
}

TEST_F(ClipboardTest, PasteTakesTheSectionFirstAndTheTopLeftCellInViewWithoutAPointer) {
  MakeSet(2);
  LevelMap source = BlankLevel("");
  source.top[0] = WALL;
  PutSection(source, 0, 0, 0, 0);
  // Both formats are on the clipboard at once. The level count staying at 2 shows that the section
  // alone was pasted.
  gFakeUi.clipboard[UI_CLIP_LEVELS] = BuildLevelsBlock(gLevelSet.entries, 2);
  PasteAtCell(MapCell(6, 7));
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(6, 7)]);
  EXPECT_EQ(2, gLevelSet.count);
  // With cells 32 pixels wide, 3 * 32 + 5 = 101 lies 5 pixels into column 3, and 9 * 32 is the
  // start of row 9. A partly scrolled column still counts as in view, so the section goes to (3,
  // 9).
  ScrollX = 3 * 32 + 5;
  ScrollY = 9 * 32;
  PasteAtCell(NO_CELL);
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(3, 9)]);
  EXPECT_EQ(2, gLevelSet.count);
  // The paste can be undone.
  UndoLevel();
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(3, 9)]);
  // One undo takes back only the latest paste; the one at (6, 7) stays.
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(6, 7)]);
}

TEST_F(ClipboardTest, ForeignBlocksUnderEitherFormatChangeNothing) {
  static const struct {
    const char* name;
    Bytes levels, section;
  } kCases[] = {
      {"short blocks", {0x01, 0x00}, {0x01, 0x00, 0x00, 0x00}},
      {"lying counts and lengths",
       {0x10, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00},
       {0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {"an empty section", {}, {0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0, 0, 0, 0, 1, 0}},
      // A levels block whose directory holds, but whose 3-byte record is no level.
      {"a record that does not decode", {0x01, 0, 0, 0, 0x03, 0x00, 0, 0, 0, 0, 0x01, 0x00, 0x64}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeSet(2, 1);
    gWorkingLevel.top[MapCell(0, 0)] = WALL;
    const LevelMap before = gWorkingLevel;
    // An empty entry in the table means that the format is absent from the clipboard, not that an
    // empty block is there.
    if (!c.levels.empty()) gFakeUi.clipboard[UI_CLIP_LEVELS] = c.levels;
    if (!c.section.empty()) gFakeUi.clipboard[UI_CLIP_SECTION] = c.section;
    PasteAtCell(MapCell(0, 0));
    EXPECT_TRUE(MapsEqual(before, gWorkingLevel));
    EXPECT_EQ(Strings({"L0", "L1"}), Titles());
    EXPECT_FALSE(gSetModified);
    // Unlike a clipboard held by another program, a malformed block is passed over without a
    // message.
    EXPECT_TRUE(Boxes().empty());
    TearDown();
  }
}

}  // namespace
