// The stand-in game's portable parts: the tick pattern, the progress section
// of ENTPACK.INI, Chip's moves, the switches and a session over real files.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "level/file_system.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "tools/standin-game/game_session.h"
#include "tools/standin-game/game_switches.h"
#include "tools/standin-game/level_play.h"
#include "tools/standin-game/progress_ini.h"
#include "tools/standin-game/tick_pattern.h"

namespace {

// Checks the game's portable logic, mostly through tables of cases that name each row in the
// failure output. The tests of ticks, progress lines, moves and switches work on values in memory,
// with LevelWith building small maps. The Session tests go through real files: they write a level
// set and an INI file into a scratch directory, open a session on them, play or choose levels,
// save, and compare the index, the messages and the file contents. The files must therefore be in
// place before OpenSession runs.
constexpr TileCode CHIP_N = 0x6C, CHIP_W = 0x6D, CHIP_E = 0x6F, BLOCK = MOVABLE;

TEST(TickPattern, DigitsLowestFirstAndBack) {
  // Each colour is one hexadecimal digit, lowest first: 0x1234 gives 4, 3, 2, 1. Four digits hold
  // 16 bits, so 0x10000 looks like 0 and 0x1ABCD like 0xABCD.
  static const struct {
    uint32_t ticks;
    int colours[TICK_CELLS];
  } kCases[] = {
      {0, {0, 0, 0, 0}},          {1, {1, 0, 0, 0}},      {15, {15, 0, 0, 0}},
      {16, {0, 1, 0, 0}},         {0x1234, {4, 3, 2, 1}}, {0xFFFF, {15, 15, 15, 15}},
      {0x10000, {0, 0, 0, 0}},    {0x1ABCD, {13, 12, 11, 10}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.ticks);
    int colours[TICK_CELLS];
    for (int cell = 0; cell < TICK_CELLS; ++cell) {
      colours[cell] = TickCellColour(c.ticks, cell);
      EXPECT_EQ(colours[cell], c.colours[cell]) << "cell " << cell;
    }
    // Starts at a value that no row expects, so a call that returns true without writing is
    // noticed.
    uint32_t back = 99;
    ASSERT_TRUE(TicksFromColours(colours, &back));
    EXPECT_EQ(back, c.ticks % TICK_PERIOD);
  }
  // With 0xFFFF each real cell is 15, so a 0 can only come from the handling of cells outside the
  // strip.
  EXPECT_EQ(TickCellColour(0xFFFF, -1), 0);
  EXPECT_EQ(TickCellColour(0xFFFF, TICK_CELLS), 0);
  // 16 is the first number past the sixteen colours. One such cell spoils the whole reading, and
  // the output must keep its old value.
  const int bad[TICK_CELLS] = {0, 16, 0, 0};
  uint32_t untouched = 7;
  EXPECT_FALSE(TicksFromColours(bad, &untouched));
  EXPECT_EQ(untouched, 7u);
}

TEST(TickPattern, SquaresLieInsideTheStripWithBlackBetween) {
  EXPECT_EQ(TickCellLeft(0), TICK_CELL_GAP);
  // Measures from the right edge of one square to the left edge of the next. With the checks of
  // the first and last square, this fixes the whole strip: a gap before, between and after the
  // squares.
  for (int cell = 1; cell < TICK_CELLS; ++cell)
    EXPECT_EQ(TickCellLeft(cell) - (TickCellLeft(cell - 1) + TICK_CELL_SIZE), TICK_CELL_GAP);
  EXPECT_EQ(TickCellLeft(TICK_CELLS - 1) + TICK_CELL_SIZE + TICK_CELL_GAP, TICK_STRIP_WIDTH);
  EXPECT_EQ(TICK_CELL_TOP + TICK_CELL_SIZE + TICK_CELL_GAP, TICK_STRIP_HEIGHT);
}

TEST(ProgressSection, FindsTheLinesOfTheSection) {
  // An empty section and an absent one both give no lines; only the return value tells them apart.
  // The CRLF row also shows that line ends and the blank line closing the section are dropped.
  static const struct {
    const char* name;
    const char* text;
    bool found;
    std::vector<std::string> lines;
  } kCases[] = {
      {"alone", "[Chip's Challenge]\nCurrent Level=3\nHighest Level=5\n", true,
       {"Current Level=3", "Highest Level=5"}},
      {"between others, CRLF", "[Cards]\r\nA=1\r\n[chip's challenge]\r\nLevel2=ABCD,1\r\n\r\n[X]\r\nB=2\r\n",
       true, {"Level2=ABCD,1"}},
      {"header with spaces, no final line end", "  [Chip's Challenge]  \nCurrent Level=1", true,
       {"Current Level=1"}},
      {"first of two", "[Chip's Challenge]\nA=1\n[Chip's Challenge]\nA=2\n", true, {"A=1"}},
      {"empty section", "[Chip's Challenge]\n[Other]\nA=1\n", true, {}},
      {"absent", "[Other]\nCurrent Level=3\n", false, {}},
      {"empty file", "", false, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand so that the rows expecting no lines prove that old contents are cleared,
    // also when the section is not found.
    std::vector<std::string> lines = {"junk"};
    EXPECT_EQ(FindProgressSection(c.text, &lines), c.found);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(ProgressSection, NumbersOfKeys) {
  // "Current Level" stands here twice, so that the first line wins over the 7 in the last. Its
  // different case and the spaces around "=" must not hide it.
  const std::vector<std::string> lines = {
      "current level = 12", "Highest Level=abc", "Level3=", "Level4=99999", "Spare=-4",
      "Current Level=7"};
  static const struct {
    const char* key;
    int expected;
  } kCases[] = {
      {"Current Level", 12},  // the first line of a key counts, whatever its case
      {"Highest Level", -1}, {"Level3", -1}, {"Level4", -1}, {"Spare", -4}, {"Missing", -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ProgressNumber(lines, c.key, -1), c.expected);
  }
}

TEST(ProgressSection, ReplacingKeepsEverythingElse) {
  static const struct {
    const char* name;
    const char* text;
    const char* expected;
  } kCases[] = {
      {"between sections, blank line kept",
       "[Cards]\r\nA=1\r\n[Chip's Challenge]\r\nCurrent Level=1\r\nScore=5\r\n\r\n[Mine]\r\nB=2\r\n",
       "[Cards]\nA=1\n[Chip's Challenge]\nCurrent Level=4\nScore=5\n\n[Mine]\nB=2\n"},
      {"last section", "; top\n[chip's challenge]\nCurrent Level=1\nScore=5",
       "; top\n[Chip's Challenge]\nCurrent Level=4\nScore=5\n"},
      {"appended when absent", "[Cards]\nA=1\n",
       "[Cards]\nA=1\n[Chip's Challenge]\nCurrent Level=4\nScore=5\n"},
      {"empty file", "", "[Chip's Challenge]\nCurrent Level=4\nScore=5\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    FindProgressSection(c.text, &lines);
    // The texts without a section yield no lines, so they get the two that the expected texts
    // hold. The key is then changed in place: "Current Level" stays ahead of "Score" rather than
    // moving to the end.
    if (lines.empty()) lines = {"Current Level=1", "Score=5"};
    SetProgressValue(&lines, "Current Level", "4");
    EXPECT_EQ(ReplaceProgressSection(c.text, lines), c.expected);
  }
}

// A level with Chip facing south at (x, y) and the given tiles placed.
struct Placed {
  int x, y;
  TileCode top, bottom;
};
// The tiles are placed after Chip, so one given for his own cell would replace him. Cells not
// named keep what BlankLevel put there.
LevelMap LevelWith(int x, int y, std::initializer_list<Placed> tiles) {
  LevelMap level = BlankLevel("PLAY");
  level.top[y * MAP_SIZE + x] = CHIP_S;
  for (const Placed& p : tiles) {
    level.top[p.y * MAP_SIZE + p.x] = p.top;
    level.bottom[p.y * MAP_SIZE + p.x] = p.bottom;
  }
  return level;
}

TEST(LevelPlay, ChipsSteps) {
  // Chip starts facing south, so CHIP_E or CHIP_N in the blocked rows proves that he turns even
  // when he cannot step. Dirt and the exit go to the bottom layer under him, while a computer chip
  // is gone, leaving FLOOR there.
  static const struct {
    const char* name;
    int x, y;
    Placed target;  // what stands on the cell east of Chip (or west when at the right edge)
    Direction direction;
    MoveResult result;
    TileCode chipTile;          // what Chip's old cell's top holds afterwards if he stays
    TileCode targetTop, targetBottom;
  } kCases[] = {
      {"onto floor", 5, 5, {6, 5, FLOOR, FLOOR}, DIR_EAST, MOVE_DONE, CHIP_E, CHIP_E, FLOOR},
      {"chip taken", 5, 5, {6, 5, COMPUTER_CHIP, FLOOR}, DIR_EAST, MOVE_DONE, CHIP_E, CHIP_E, FLOOR},
      {"over dirt", 5, 5, {6, 5, DIRT, FLOOR}, DIR_EAST, MOVE_DONE, CHIP_E, CHIP_E, DIRT},
      {"exit", 5, 5, {6, 5, EXIT_TILE, FLOOR}, DIR_EAST, MOVE_EXIT, CHIP_E, CHIP_E, EXIT_TILE},
      {"wall", 5, 5, {6, 5, WALL, FLOOR}, DIR_EAST, MOVE_BLOCKED, CHIP_E, WALL, FLOOR},
      {"invisible wall", 5, 5, {6, 5, INV_WALL, FLOOR}, DIR_EAST, MOVE_BLOCKED, CHIP_E, INV_WALL, FLOOR},
      {"'real' wall", 5, 5, {6, 5, REAL_WALL, FLOOR}, DIR_EAST, MOVE_BLOCKED, CHIP_E, REAL_WALL, FLOOR},
      {"hidden wall", 5, 5, {6, 5, HIDDEN_WALL, FLOOR}, DIR_EAST, MOVE_BLOCKED, CHIP_E, HIDDEN_WALL, FLOOR},
      {"both layers taken", 5, 5, {6, 5, BLOCK, DIRT}, DIR_EAST, MOVE_BLOCKED, CHIP_E, BLOCK, DIRT},
      {"off the map", 31, 5, {30, 5, FLOOR, FLOOR}, DIR_EAST, MOVE_BLOCKED, CHIP_E, FLOOR, FLOOR},
      {"off the top", 5, 0, {6, 0, FLOOR, FLOOR}, DIR_NORTH, MOVE_BLOCKED, CHIP_N, FLOOR, FLOOR},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LevelMap level = LevelWith(c.x, c.y, {c.target});
    int chip = FindChip(level);
    // Stops here if Chip is not found where he was put, since the checks below use chip as an
    // array index.
    ASSERT_EQ(chip, MapCell(c.x, c.y));
    EXPECT_EQ(MoveChip(&level, &chip, c.direction), c.result);
    const int target = MapCell(c.target.x, c.target.y);
    if (c.result == MOVE_BLOCKED) {
      EXPECT_EQ(chip, MapCell(c.x, c.y));
      EXPECT_EQ(level.top[chip], c.chipTile);
    } else {
      EXPECT_EQ(chip, target);
      // Chip stood on floor, so his old cell must show floor again and no copy of him.
      EXPECT_EQ(level.top[MapCell(c.x, c.y)], FLOOR);
    }
    EXPECT_EQ(level.top[target], c.targetTop);
    EXPECT_EQ(level.bottom[target], c.targetBottom);
  }
}

// Two steps, east and back: the dirt first sinks to the bottom layer under Chip, then returns to
// the top with the bottom free again. Chip ends on his first cell, facing west.
TEST(LevelPlay, LeavingACellGivesBackWhatLayUnderChip) {
  LevelMap level = LevelWith(5, 5, {{6, 5, DIRT, FLOOR}});
  int chip = FindChip(level);
  ASSERT_EQ(MoveChip(&level, &chip, DIR_EAST), MOVE_DONE);
  ASSERT_EQ(MoveChip(&level, &chip, DIR_WEST), MOVE_DONE);
  EXPECT_EQ(level.top[MapCell(6, 5)], DIRT);
  EXPECT_EQ(level.bottom[MapCell(6, 5)], FLOOR);
  EXPECT_EQ(level.top[MapCell(5, 5)], CHIP_W);
}

TEST(LevelPlay, NoChipNoMoveAndChipsCounted) {
  LevelMap level = BlankLevel("EMPTY");
  // One computer chip on each layer, so a count that looks at only one of them gives 1 instead of
  // 2.
  level.top[3] = COMPUTER_CHIP;
  level.bottom[40] = COMPUTER_CHIP;
  int chip = FindChip(level);
  EXPECT_EQ(chip, NO_CELL);
  // chip is NO_CELL here, so MoveChip has to refuse before it uses the position as an index.
  EXPECT_EQ(MoveChip(&level, &chip, DIR_EAST), MOVE_BLOCKED);
  EXPECT_EQ(ChipsLeft(level), 2);
}

TEST(LevelPlay, BoardFollowsChipInsideTheMap) {
  static const struct {
    int cell, left, top;
  } kCases[] = {
      {MapCell(0, 0), 0, 0},    {MapCell(4, 4), 0, 0},     {MapCell(5, 6), 1, 2},
      {MapCell(16, 16), 12, 12}, {MapCell(31, 31), 23, 23}, {MapCell(27, 2), 23, 0},
      {NO_CELL, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cell);
    int left = -1, top = -1;
    BoardOrigin(c.cell, &left, &top);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
  }
}

TEST(GameSwitches, FromTheCommandLineAndTheEnvironment) {
  static const struct {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    bool ok;
    unsigned ticks;
    int exit;
    const char* report;
    const char* iniDir;
    bool usage;
    const char* error;
    // These two come last and have defaults, so rows that test other switches can leave them out.
    int parity = GAME_PARITY_NONE;
    bool noise = false;
  } kCases[] = {
      {"none", {}, {}, true, 0, 0, "", "", false, ""},
      {"parity", {"/parity", "2"}, {}, true, 0, 0, "", "", false, "", GAME_PARITY_TICKS},
      {"parity from the environment", {}, {{"CHIPS_PARITY", "1"}}, true, 0, 0, "", "", false, "",
       GAME_PARITY_ALTERNATE},
      {"parity on a reserved page", {"/parity", "5"}, {}, true, 0, 0, "", "", false, "",
       GAME_PARITY_RESERVED_64E},
      {"parity out of range", {"/parity", "6"}, {}, false, 0, 0, "", "", false,
       "Bad value for /parity: '6'"},
      {"noise", {"/noise", "1"}, {}, true, 0, 0, "", "", false, "", GAME_PARITY_NONE, true},
      {"noise from the environment, turned off by the switch", {"/noise", "0"}, {{"CHIPS_NOISE", "1"}},
       true, 0, 0, "", "", false, ""},
      {"noise from the environment", {}, {{"CHIPS_NOISE", "1"}}, true, 0, 0, "", "", false, "",
       GAME_PARITY_NONE, true},
      {"noise out of range", {"/noise", "2"}, {}, false, 0, 0, "", "", false,
       "Bad value for /noise: '2'"},
      {"all switches", {"/ticks", "25", "-EXIT", "3", "/report", "C:\\r s.txt", "/inidir", "D:\\ini"},
       {}, true, 25, 3, "C:\\r s.txt", "D:\\ini", false, ""},
      {"environment", {}, {{"CHIPS_TICKS", "40"}, {"CHIPS_EXIT", "1"}, {"CHIPS_REPORT", "r.txt"},
        {"CHIPS_INIDIR", "Z:\\tmp"}}, true, 40, 1, "r.txt", "Z:\\tmp", false, ""},
      {"switch wins", {"/exit", "-1"}, {{"CHIPS_EXIT", "1"}, {"CHIPS_TICKS", ""}}, true, 0, -1, "",
       "", false, ""},
      {"usage", {"/?"}, {}, true, 0, 0, "", "", true, ""},
      {"unknown", {"/fast"}, {}, false, 0, 0, "", "", false, "Unknown switch: '/fast'"},
      {"bare word", {"CHIPS.DAT"}, {}, false, 0, 0, "", "", false, "Unknown switch: 'CHIPS.DAT'"},
      {"no value", {"/ticks"}, {}, false, 0, 0, "", "", false, "Missing value after /ticks"},
      {"not a number", {"/ticks", "ten"}, {}, false, 0, 0, "", "", false,
       "Bad value for /ticks: 'ten'"},
      {"negative ticks", {"/ticks", "-5"}, {}, false, 0, 0, "", "", false,
       "Bad value for /ticks: '-5'"},
      {"bad environment", {}, {{"CHIPS_EXIT", "1x"}}, false, 0, 0, "", "", false,
       "Bad value for /exit: '1x' (from CHIPS_EXIT)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Stands in for the process's environment, so the rows do not depend on the machine. The
    // pointer it returns stays valid because the table is static.
    auto environment = [&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    GameSwitches switches;
    std::string error;
    ASSERT_EQ(ReadGameSwitches(c.args, environment, &switches, &error), c.ok) << error;
    EXPECT_EQ(error, c.error);
    // After a failure only the error text is promised; fields read before the bad value may
    // already be set.
    if (!c.ok) continue;
    EXPECT_EQ(switches.tickLimit, c.ticks);
    EXPECT_EQ(switches.exitStatus, c.exit);
    EXPECT_EQ(switches.reportPath, c.report);
    EXPECT_EQ(switches.iniDir, c.iniDir);
    EXPECT_EQ(switches.usage, c.usage);
    EXPECT_EQ(switches.parity, c.parity);
    EXPECT_EQ(switches.noise, c.noise);
  }
}

class Session : public ::testing::Test {
 protected:
  // Runs after each test, also after a failed ASSERT, and for tests that never opened session_.
  // CloseSession must therefore accept a session that was never opened.
  void TearDown() override { CloseSession(&session_); }

  // Writes a set of count levels titled "LEVEL n" with password "PWnn"-like
  // letters; level 2 has a chip and the exit east of Chip.
  void WriteSet(int count) {
    std::vector<LevelEntry> entries(count, LevelEntry{0, nullptr});
    for (int i = 0; i < count; ++i) {
      // All levels share this row: Chip at (3, 3), a computer chip at (4, 3) and the exit at (5,
      // 3). Two steps east therefore take the chip and win.
      LevelMap level = LevelWith(3, 3, {{4, 3, COMPUTER_CHIP, FLOOR}, {5, 3, EXIT_TILE, FLOOR}});
      snprintf(level.title, sizeof level.title, "LEVEL %d", i + 1);
      // The two middle letters count in base 26 from the zero-based index: level 12 has index 11
      // and gets "PALQ", level 27 would get "PBAQ".
      snprintf(level.password, sizeof level.password, "P%c%cQ", 'A' + i / 26, 'A' + i % 26);
      ASSERT_TRUE(EncodeLevel(&entries[i], level));
    }
    ASSERT_TRUE(WriteLevelSet(data_.c_str(), count, entries.data()));
    // Released only once the set is written, because WriteLevelSet still needs the encoded
    // entries.
    ReleaseLevels(entries.data(), count);
  }
  void WriteText(const std::string& path, const std::string& text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
  }
  // The file's text with its line ends as "\n", whatever the platform writes.
  std::string Text(const std::string& path) {
    std::string text;
    for (uint8_t byte : ReadFile(path))
      if (byte != '\r') text += static_cast<char>(byte);
    return text;
  }

  // Must be declared before data_ and ini_: members are initialized in this order, and both paths
  // are made from it.
  ScratchDir dir_;
  std::string data_ = dir_.File("CHIPS.DAT");
  std::string ini_ = dir_.File("ENTPACK.INI");
  GameSession session_;
};

TEST_F(Session, OpensAtTheCurrentLevelAndReportsIt) {
  WriteSet(40);
  WriteText(ini_, "[Cards]\nA=1\n[Chip's Challenge]\nCurrent Level=12\nHighest Level=40\n"
                  "Level12=PALQ,1\n");
  ASSERT_TRUE(OpenSession(&session_, data_, ini_));
  // The file counts levels from 1, the session from 0, so level 12 is index 11.
  EXPECT_EQ(session_.index, 11u);
  // The report repeats the lines of the game's own section and leaves out those of [Cards]. The
  // tick count is simply the number passed in.
  EXPECT_EQ(SessionReport(session_, 23),
            "levels=40\nlevel=12\ntitle=LEVEL 12\npassword=PALQ\nchips=1\nini=Current Level=12\n"
            "ini=Highest Level=40\nini=Level12=PALQ,1\nticks=23\n");
}

TEST_F(Session, CurrentLevelOutsideTheSetStartsAtLevelOne) {
  // One past the 40 levels, below the first, not a number, and no line at all: each falls back to
  // level 1 without a message.
  static const char* const kSections[] = {"Current Level=41\n", "Current Level=0\n",
                                          "Current Level=x\n", ""};
  WriteSet(40);
  for (const char* section : kSections) {
    SCOPED_TRACE(section);
    // Closes the session of the previous round before the assignment replaces it. In the first
    // round it has not been opened yet.
    CloseSession(&session_);
    session_ = GameSession();
    WriteText(ini_, std::string("[Chip's Challenge]\n") + section);
    ASSERT_TRUE(OpenSession(&session_, data_, ini_));
    EXPECT_EQ(session_.index, 0u);
    EXPECT_TRUE(session_.messages.empty());
  }
}

TEST_F(Session, FilesThatCannotBePlayedAreReportedAndLeftAlone) {
  static const struct {
    const char* name;
    Bytes data;  // empty: no CHIPS.DAT at all
    const char* message;
  } kCases[] = {
      {"missing", {}, "Cannot find the level file '%s'."},
      {"cut short", {0xAC, 0xAA, 0x02, 0x00, 0x01, 0x00, 0x10, 0x00, 0x01},
       "The level file '%s' is damaged: it is not a level set."},
      {"no levels", {0xAC, 0xAA, 0x02, 0x00, 0x00, 0x00}, "The level file '%s' holds no levels."},
      {"damaged record", {0xAC, 0xAA, 0x02, 0x00, 0x01, 0x00, 0x03, 0x00, 0x01, 0x00, 0x64},
       "Level 1 of the level file is damaged."},
  };
  const std::string ini = "[Chip's Challenge]\r\nCurrent Level=1\r\n";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Removes the level file of the previous row, so that a row without data really runs without
    // one. The result is ignored, as there may be nothing to remove.
    remove(data_.c_str());
    if (!c.data.empty()) WriteFile(data_, c.data);
    WriteText(ini_, ini);
    GameSession session;
    EXPECT_FALSE(OpenSession(&session, data_, ini_));
    char message[512];
    // The last message has no "%s"; the spare argument is then ignored.
    snprintf(message, sizeof message, c.message, data_.c_str());
    EXPECT_EQ(session.messages, std::vector<std::string>{message});
    // With no level opened there is no progress to keep, so saving counts as a success and the
    // byte comparison below must find the INI file unchanged, CRLF included.
    EXPECT_TRUE(SaveProgress(&session));
    EXPECT_EQ(ReadFile(data_), c.data);
    EXPECT_EQ(ReadFile(ini_), Bytes(ini.begin(), ini.end()));
    CloseSession(&session);
  }
}

TEST_F(Session, MissingIniIsReportedAndNeverWritten) {
  WriteSet(3);
  ASSERT_TRUE(OpenSession(&session_, data_, ini_));
  EXPECT_EQ(session_.index, 0u);
  EXPECT_EQ(session_.messages, std::vector<std::string>{
                                   "Cannot find '" + ini_ +
                                   "': the game starts at level 1 and keeps no progress."});
  // Saving succeeds without doing anything: the file was absent at the start and must not be
  // created at exit.
  EXPECT_TRUE(SaveProgress(&session_));
  EXPECT_EQ(TestFileAccess(ini_.c_str()), FILE_ABSENT);
}

TEST_F(Session, WinningALevelMovesOnAndTheSectionIsRewrittenAtExit) {
  WriteSet(3);
  WriteText(ini_, "[Before]\nX=1\n[Chip's Challenge]\nCurrent Level=2\nHighest Level=2\n"
                  "Level2=PABQ,1\nScore=77\n\n[After]\nY=2\n");
  ASSERT_TRUE(OpenSession(&session_, data_, ini_));
  ASSERT_EQ(session_.index, 1u);
  EXPECT_EQ(PlayStep(&session_, DIR_EAST), MOVE_DONE);  // takes the chip
  EXPECT_EQ(ChipsLeft(session_.level), 0);
  EXPECT_EQ(PlayStep(&session_, DIR_EAST), MOVE_EXIT);
  // Reaching the exit loads the next level inside PlayStep itself; the caller does not call
  // EnterLevel.
  EXPECT_EQ(session_.index, 2u);
  EXPECT_EQ(ChipsLeft(session_.level), 1);  // level 3 afresh
  ASSERT_TRUE(SaveProgress(&session_));
  // Current Level and Highest Level change in place, from 2 to 3. Level3 had no line, so it is
  // appended after Score, with the password of index 2, but still ahead of the blank line and
  // [After].
  EXPECT_EQ(Text(ini_),
            "[Before]\nX=1\n[Chip's Challenge]\nCurrent Level=3\nHighest Level=3\n"
            "Level2=PABQ,1\nScore=77\nLevel3=PACQ,0\n\n[After]\nY=2\n");
  // Just the two files may remain, so a temporary file left behind by the rewriting would show
  // here.
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"CHIPS.DAT", "ENTPACK.INI"}));
}

TEST_F(Session, TheLastLevelWonStartsAgain) {
  WriteSet(2);
  WriteText(ini_, "[Chip's Challenge]\nCurrent Level=2\n");
  ASSERT_TRUE(OpenSession(&session_, data_, ini_));
  PlayStep(&session_, DIR_EAST);
  EXPECT_EQ(PlayStep(&session_, DIR_EAST), MOVE_EXIT);
  // There is no index 2 in a set of two, so the session stays on the last level. The chip being
  // back shows that it was loaded afresh and not left as won.
  EXPECT_EQ(session_.index, 1u);
  EXPECT_EQ(ChipsLeft(session_.level), 1);
  EXPECT_EQ(session_.messages, std::vector<std::string>{"Level 2 was the last level of the set."});
}

TEST_F(Session, LevelsChosenFromTheMenuOutsideTheSetAreRefused) {
  WriteSet(2);
  WriteText(ini_, "[Chip's Challenge]\nCurrent Level=2\n");
  ASSERT_TRUE(OpenSession(&session_, data_, ini_));
  EXPECT_FALSE(EnterLevel(&session_, 2));
  // The menu's "previous" command passes index - 1, which wraps to the largest unsigned value at
  // level 1. Adding 1 for the message wraps back, hence "level 0".
  EXPECT_FALSE(EnterLevel(&session_, static_cast<unsigned>(-1)));
  EXPECT_EQ(session_.index, 1u);
  EXPECT_EQ(session_.messages,
            (std::vector<std::string>{"There is no level 3.", "There is no level 0."}));
  EXPECT_TRUE(EnterLevel(&session_, 0));
  ASSERT_TRUE(SaveProgress(&session_));
  // A level chosen from the menu changes only Current Level here: no Highest Level or Level1 line
  // is added.
  EXPECT_EQ(Text(ini_), "[Chip's Challenge]\nCurrent Level=1\n");
}

TEST_F(Session, AnIniThatCannotBeReplacedIsReportedAndKept) {
  WriteSet(1);
  WriteText(ini_, "[Chip's Challenge]\nCurrent Level=1\n");
  ASSERT_TRUE(OpenSession(&session_, data_, ini_));
  // Swapped after opening, because SaveProgress reads the file again before it writes. A directory
  // of the same name cannot be read as a file, whatever rights the test runs with.
  remove(ini_.c_str());
  ASSERT_TRUE(std::filesystem::create_directory(ini_));  // a directory in the file's place
  EXPECT_FALSE(SaveProgress(&session_));
  EXPECT_EQ(session_.messages.back(), "Cannot read '" + ini_ + "' again to keep the game's progress.");
  // With the directory gone, only CHIPS.DAT may remain, so the failed save has left no file of its
  // own.
  std::filesystem::remove(ini_);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"CHIPS.DAT"});
}

}  // namespace
