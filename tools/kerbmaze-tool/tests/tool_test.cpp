// kerbmaze-tool's commands on small sets written through the core: the info
// line, normalize's output, every kind of problem check reports, a play in a
// stand-in for Tile World, and failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "check/tests/manual_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tools/kerbmaze-tool/tests/tool_fixture.h"

namespace {

// Sets the environment variable name to value; an empty value removes it.
void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  // On Windows, _putenv with nothing after the equals sign removes the variable, so both cases go
  // through this one call.
  _putenv((std::string(name) + "=" + value).c_str());
#else
  // setenv with an empty value would leave the variable present but empty, so removal needs its
  // own call; the final 1 below lets a later value replace an earlier one.
  if (value.empty())
    unsetenv(name);
  else
    setenv(name, value.c_str(), 1);
#endif
}

}  // namespace

// Gives each count its own source, so the expected line shows which column came from where: level
// 1 prints limit 300, 5 chips required, 3 chips present, 1 monster, 1 trap and 0 clone links.
TEST_F(Tool, InfoLines) {
  // The tab here and the line end in the hint would split the output into extra columns or rows;
  // Column turns both into spaces, so the line keeps its ten columns.
  LevelMap first = BlankLevel("A\tB");
  strcpy(first.hint, "line1\nline2");
  first.timeLimit = 300;
  // Differs from the three chips placed below, because the number required and the number on the
  // map are printed as separate columns.
  first.chipsRequired = 5;
  first.top[MapCell(1, 1)] = COMPUTER_CHIP;
  first.top[MapCell(2, 1)] = COMPUTER_CHIP;
  first.top[MapCell(3, 1)] = MOVABLE;
  first.bottom[MapCell(3, 1)] = COMPUTER_CHIP;  // a buried chip counts too
  first.top[MapCell(4, 4)] = 0x40;
  AddMonster(&first, 4, 4);
  AddTrap(&first, 5, 5, 6, 6);
  LevelMap second = BlankLevel("LEVEL 2");
  // Five bytes take the four letters and the terminating null.
  memcpy(second.password, "WXYZ", 5);
  const std::string path = WriteSet("info.dat", {first, second});

  const Result result = RunCommand({"info", path});
  EXPECT_EQ(0, result.status);
  // The second level has no hint, yet its line still ends with a tab and an empty last column, so
  // the number of columns is constant.
  EXPECT_EQ("1\tABCD\t300\t5\t3\t1\t1\t0\tA B\tline1 line2\n"
            "2\tWXYZ\t0\t0\t0\t0\t0\t0\tLEVEL 2\t\n",
            result.out);
  EXPECT_EQ("", result.err);
}

// One line per finding, with the cell or without; the status is 1 only when a
// finding is an error. The rules themselves are the check folder's tests.
TEST_F(Tool, CheckLinesAndStatus) {
  const LevelMap clean = PlayableLevel("clean"), other = PlayableLevel("other", "WXYZ");
  // The faulty levels start as copies of playable ones, so the findings expected below come from
  // the few lines changed here.
  LevelMap warned = other;
  warned.timeLimit = 0;
  warned.top[MapCell(12, 12)] = 0x4E;  // not in the monster list
  LevelMap wrong = clean;
  wrong.top[MapCell(3, 3)] = WALL;  // nothing may lie under a wall
  wrong.bottom[MapCell(3, 3)] = COMPUTER_CHIP;
  // Overwrites the exit of the playable level, which gives the "no exit on the map" warning in the
  // last case.
  wrong.top[MapCell(1, 0)] = FLOOR;

  static const struct {
    const char* what;
    std::vector<LevelMap> levels;
    int status;
    const char* out;
  } kCases[] = {
      {"clean", {clean, other}, 0, ""},
      {"warnings and information only", {clean, warned}, 0,
       "level 2 (12,12): warning: 'TANK - S' is not in the monster list: it never moves\n"
       "level 2: info: no time limit\n"},
      {"an error", {wrong, warned}, 1,
       "level 1 (3,3): error: 'WALL' over 'COMPUTER CHIP' breaks the placement rules\n"
       "level 1: warning: no exit on the map\n"
       "level 2 (12,12): warning: 'TANK - S' is not in the monster list: it never moves\n"
       "level 2: info: no time limit\n"},
  };
  // Each case overwrites the same check.dat, which is safe to reuse because the command has
  // finished reading it before the next one is written.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Result result = RunCommand({"check", WriteSet("check.dat", c.levels)});
    EXPECT_EQ(c.status, result.status);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ("", result.err);
  }
}

// The findings pinned on sets made elsewhere and on the manual's first level:
// Tile World's own intro.dat (Debian's tworld, which the setup installs), the
// manual's level before and after its mend, and a set whose signature no
// player knows, whose line comes first. The demo set's are its own tests'.
TEST_F(Tool, CheckPinnedOnIntroDatAndTheManualsLevel) {
  const std::string intro = "/usr/share/games/tworld/data/intro.dat";
  // An assertion rather than an expectation: without the file, the results pinned below would fail
  // for a reason that has nothing to do with the rules.
  ASSERT_FALSE(ReadFile(intro).empty()) << intro << " is missing: tools/setup.sh installs tworld";
  const Result introResult = RunCommand({"check", intro});
  EXPECT_EQ(0, introResult.status);
  EXPECT_EQ("level 9: info: no time limit\n", introResult.out);

  const Result before = RunCommand({"check", WriteSet("manual.dat", {ManualFirstLevel(false)})});
  // One error is enough for status 1; the warning and the information line beside it would have
  // left it at 0.
  EXPECT_EQ(1, before.status);
  EXPECT_EQ("level 1 (7,4): error: the exit cannot be reached from Chip\n"
            "level 1: warning: only 1 of the 5 chips required can be collected\n"
            "level 1: info: no time limit\n",
            before.out);
  const Result after = RunCommand({"check", WriteSet("manual.dat", {ManualFirstLevel(true)})});
  EXPECT_EQ(0, after.status);
  EXPECT_EQ("", after.out);

  const std::string path = WriteSet("signed.dat", {PlayableLevel("one")});
  Bytes file = ReadFile(path);
  // The signature is stored low byte first, so changing byte 0 turns 0x0002AAAC into the
  // 0x0002AA01 of the message.
  file[0] = 0x01;
  WriteFile(path, file);
  const Result foreign = RunCommand({"check", path});
  // An unknown signature does not stop the set from being read, and its finding is a warning, so
  // the status stays 0. It is reported under level 0 because it belongs to the set and not to a
  // level.
  EXPECT_EQ(0, foreign.status);
  EXPECT_EQ("level 0: warning: the set's signature 0x0002AA01 is neither 0x0002AAAC nor 0x0102AAAC: "
            "Tile World will not open the set\n",
            foreign.out);
}

TEST_F(Tool, NormalizeWritesWhatTheEditorWould) {
  // Signature 01 02 03 04; one record numbered 9 with reserved word 7 and the
  // password before the title.
  Bytes record = FloorRecord({0x06, 0x05, 0xD8, 0xD8, 0xD8, 0xD8, 0x00, 0x03, 0x02, 'Q', 0x00});
  record[0] = 9;
  record[6] = 7;
  // The set's header is four signature bytes and then the level count as a low-byte-first word,
  // here 1; the record's size and the record itself follow.
  Bytes file = {1, 2, 3, 4, 1, 0};
  AppendWord(&file, static_cast<unsigned>(record.size()));
  file.insert(file.end(), record.begin(), record.end());
  const std::string in = dir_.File("in.dat");
  WriteFile(in, file);
  gSettings.SIGNATURE = 0x11111111;  // normalize writes the default, whatever is set

  const std::string out = dir_.File("out.dat");
  const Result result = RunCommand({"normalize", in, out});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ("", result.err);
  // The default signature 0x0002AAAC, low byte first, then the same count of 1.
  Bytes expected = {0xAC, 0xAA, 0x02, 0x00, 1, 0};
  // Title before password, and number and reserved word as FloorRecord gives them, so the 9 and
  // the 7 must not survive. In each field the length counts the closing null: 5 for four password
  // bytes, 2 for 'Q'.
  const Bytes normal = FloorRecord({0x03, 0x02, 'Q', 0x00, 0x06, 0x05, 0xD8, 0xD8, 0xD8, 0xD8, 0x00});
  AppendWord(&expected, static_cast<unsigned>(normal.size()));
  expected.insert(expected.end(), normal.begin(), normal.end());
  EXPECT_EQ(expected, ReadFile(out));
}

TEST_F(Tool, SummaryPrintsTheEditorsSummaryText) {
  LevelMap first = BlankLevel("First");
  strcpy(first.hint, "Mind the gap");
  first.timeLimit = 250;
  first.chipsRequired = 3;
  // The second level has no hint and no limits: its Hint line is left out altogether, while the
  // time limit and the chips are still printed as 0.
  const std::string path = WriteSet("set.dat", {first, BlankLevel("Second")});
  const Result result = RunCommand({"summary", path});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ("", result.err);
  EXPECT_EQ("  1: First                            ABCD\n"
            "Hint: Mind the gap\n"
            "Time limit:      250\n"
            "Chips Required:    3\n"
            "\n"
            "  2: Second                           ABCD\n"
            "Time limit:        0\n"
            "Chips Required:    0\n"
            "\n",
            result.out);
}

TEST_F(Tool, FailuresAndUsage) {
  // Never created, so a command that gets as far as reading it must fail there.
  const std::string absent = dir_.File("absent.dat");
  // Longer than any fixed line buffer: the message must still hold it whole.
  const std::string longAbsent = dir_.File((std::string(1500, 'n') + ".dat").c_str());
  // An empty err with status 2 stands for the usage text. The scale cases name an absent file on
  // purpose: RunTool judges the scale before it opens anything, so the scale message with status 2
  // wins over "Error reading". The sets in the table are written while it is initialised, before
  // the first command runs.
  static const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string err;
  } kCases[] = {
      {"info of a missing file", {"info", absent}, 1, "Error reading '" + absent + "'\n"},
      {"check of a missing file", {"check", absent}, 1, "Error reading '" + absent + "'\n"},
      {"summary of a missing file", {"summary", absent}, 1, "Error reading '" + absent + "'\n"},
      {"info of a missing file with a long path", {"info", longAbsent}, 1,
       "Error reading '" + longAbsent + "'\n"},
      {"normalize of a missing file", {"normalize", absent, absent + ".out"}, 1,
       "Error reading '" + absent + "'\n"},
      {"normalize into a missing directory",
       {"normalize", WriteSet("ok.dat", {BlankLevel()}), dir_.File("no/such/dir.dat")}, 1,
       "Error writing '" + dir_.File("no/such/dir.dat") + "'\n"},
      {"no command", {}, 2, ""},
      {"unknown command", {"list", absent}, 2, ""},
      {"missing argument", {"normalize", absent}, 2, ""},
      {"play without a level", {"play", absent}, 2, ""},
      {"play with another option", {"play", absent, "1", "--fast"}, 2, ""},
      {"picture of a missing file", {"picture", absent, "1", absent + ".png"}, 1,
       "Error reading '" + absent + "'\n"},
      {"picture of a level past the last", {"picture", WriteSet("one.dat", {BlankLevel()}), "2", absent}, 1,
       "Level '2' is not in '" + dir_.File("one.dat") + "', which holds levels 1 to 1\n"},
      {"picture into a missing directory",
       {"picture", WriteSet("one.dat", {BlankLevel()}), "1", dir_.File("no/such/dir.png")}, 1,
       "Error writing '" + dir_.File("no/such/dir.png") + "'\n"},
      {"picture at a scale the editor has not", {"picture", absent, "1", absent, "--scale", "256"}, 2,
       "--scale takes 4 to 255, not '256'\n"},
      {"picture at a scale that is no number", {"picture", absent, "1", absent, "--scale", "8x"}, 2,
       "--scale takes 4 to 255, not '8x'\n"},
      {"picture with another option", {"picture", absent, "1", absent, "--size", "8"}, 2, ""},
      {"report of a missing file", {"report", absent, dir_.File("web")}, 1, "Error reading '" + absent + "'\n"},
      {"report into a folder whose parent is missing",
       {"report", WriteSet("one.dat", {BlankLevel()}), dir_.File("no/web")}, 1,
       "Error creating the folder '" + dir_.File("no/web") + "'\n"},
      {"report into a file", {"report", WriteSet("one.dat", {BlankLevel()}), dir_.File("one.dat")}, 1,
       "Error creating the folder '" + dir_.File("one.dat") + "'\n"},
      {"report at a scale other than 16 and 32", {"report", absent, dir_.File("web"), "--scale", "8"}, 2,
       "--scale takes 16 or 32, not '8'\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Result result = RunCommand(c.args);
    EXPECT_EQ(c.status, result.status);
    EXPECT_EQ("", result.out);
    // A bad scale also gives 2 but has its own message, so the status alone cannot tell which text
    // to expect. Position 0 means that the usage text comes first, with nothing before it.
    if (c.status == 2 && c.err.empty())
      EXPECT_EQ(0u, result.err.find("usage: kerbmaze-tool info FILE\n")) << result.err;
    else
      EXPECT_EQ(c.err, result.err);
  }
}

TEST_F(Tool, PlayRefusesWhatItCannotPlayAndLeavesNoCopy) {
  const std::string set = WriteSet("mine.dat", {BlankLevel("ONE"), BlankLevel("TWO")});
  // A directory of its own, apart from the set, so that whatever is found in it afterwards was
  // left by play.
  const std::string temp = dir_.File("temp");
  ASSERT_EQ(0, system(("mkdir \"" + temp + "\"").c_str()));
  // TMPDIR is looked up before TEMP and TMP, so this decides the directory whatever the machine
  // has set.
  SetEnvironment("TMPDIR", temp);
  const std::string missing = dir_.File("no-tworld");
  // Play checks the level, then TWORLD_FILE, then starts the program, so "x" is never looked for
  // in the first four cases. "1x" fails because strtoul stops at the x, and "-1" because the first
  // character must be a digit; strtoul alone would accept the minus sign and wrap round.
  static const struct {
    const char* level;
    std::string program;
    std::string err;
  } kCases[] = {
      {"3", "x", "Level '3' is not in '" + set + "', which holds levels 1 to 2\n"},
      {"0", "x", "Level '0' is not in '" + set + "', which holds levels 1 to 2\n"},
      {"1x", "x", "Level '1x' is not in '" + set + "', which holds levels 1 to 2\n"},
      {"-1", "x", "Level '-1' is not in '" + set + "', which holds levels 1 to 2\n"},
      {"2", "", "TWORLD_FILE is not set: name the Tile World program in the environment\n"},
      {"2", missing, "Can't find '" + missing + "'\n"},
  };
  for (const auto& c : kCases) {
    // The inner parentheses make a std::string first; without them two character pointers would be
    // added, which does not compile.
    SCOPED_TRACE(c.level + (" " + c.program));
    SetEnvironment("TWORLD_FILE", c.program);
    const Result result = RunCommand({"play", set, c.level});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(c.err, result.err);
  }
  // Neither a copy of the set nor a solution folder may remain after a refusal.
  EXPECT_TRUE(std::filesystem::is_empty(temp));
  // The environment belongs to the whole process, so values left here would reach the tests that
  // run later.
  SetEnvironment("TWORLD_FILE", "");
  SetEnvironment("TMPDIR", "");
}

#ifndef _WIN32
// A stand-in for Tile World that keeps its arguments and the set it was given.
TEST_F(Tool, PlayRunsTileWorldOnACopyWithTheRulesSignature) {
  LevelMap second = BlankLevel("TWO");
  second.top[MapCell(4, 4)] = WALL;
  // The space in the name shows that the path reaches the program as one argument.
  const std::string set = WriteSet("my set.dat", {BlankLevel("ONE"), second});
  const Bytes before = ReadFile(set);
  const std::string temp = dir_.File("temp"), kept = dir_.File("kept");
  ASSERT_EQ(0, system(("mkdir \"" + temp + "\" \"" + kept + "\"").c_str()));
  const std::string program = dir_.File("tworld");
  FILE* script = fopen(program.c_str(), "w");
  ASSERT_NE(script, nullptr);
  // The arguments are -p, -S, the solution folder, the copy and the level, so "$4" is the copy.
  // The script has to keep it in another folder, because play removes it as soon as the script
  // ends.
  fprintf(script, "#!/bin/sh\necho \"$@\" > '%s/args'\ncp \"$4\" '%s/played.dat'\n", kept.c_str(),
          kept.c_str());
  fclose(script);
  // fopen creates the file without execute permission, and the script could not be started without
  // it.
  ASSERT_EQ(0, system(("chmod +x '" + program + "'").c_str()));
  SetEnvironment("TWORLD_FILE", program);
  SetEnvironment("TMPDIR", temp);
  for (bool lynx : {false, true}) {
    SCOPED_TRACE(lynx);
    std::vector<std::string> args = {"play", set, "2"};
    if (lynx) args.push_back("--lynx");
    const Result result = RunCommand(args);
    EXPECT_EQ(0, result.status) << result.err;
    const std::string copy = temp + (lynx ? "/my set-lynx.dat" : "/my set-ms.dat");
    const Bytes words = ReadFile(kept + "/args");
    EXPECT_EQ("-p -S " + temp + "/kerbmaze-tworld " + copy + " 2\n",
              std::string(words.begin(), words.end()));
    Bytes played = ReadFile(kept + "/played.dat");
    // Must hold before byte 3 is indexed and the two files are compared byte by byte.
    ASSERT_EQ(before.size(), played.size());
    // Byte 3 is the highest byte of the signature: 0x0002AAAC for the MS rules has 00 there,
    // 0x0102AAAC for Lynx has 01.
    EXPECT_EQ(lynx ? 0x01 : 0x00, played[3]);
    // With that byte put back, the comparison below proves that nothing else in the copy differs
    // from the set.
    played[3] = before[3];
    EXPECT_EQ(before, played);
    // The copy is gone once Tile World has ended; its solution folder stays.
    std::vector<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator(temp))
      left.push_back(item.path().filename().string());
    // The script does not create this folder, so it comes from the launch; the second pass finds
    // it already there and must leave the same single entry.
    EXPECT_EQ(std::vector<std::string>{"kerbmaze-tworld"}, left);
  }
  // The signature is changed in the copy alone; the user's own set stays as it was after both
  // runs.
  EXPECT_EQ(before, ReadFile(set));
  SetEnvironment("TWORLD_FILE", "");
  SetEnvironment("TMPDIR", "");
}
#endif
