// Playing in Tile World: the copy's name and the command line, the signature
// of each rule set in a real file, and the editor's commands over a system in
// memory whose every call can be made to fail, with the copies they leave.
#include "playtest/tworld_commands.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "playtest/playtest.h"
#include "playtest/tworld_system.h"
#include "settings/level_options.h"

namespace {

const std::string kProgram = "C:\\TW\\tworld.exe";
const std::string kTemp = "C:\\TEMP";
const std::string kSet = "C:\\MY SETS\\MINE.DAT";
const std::string kCopy = "C:\\TEMP\\MINE-ms.dat";
const std::string kLynxCopy = "C:\\TEMP\\MINE-lynx.dat";
const std::string kSave = "C:\\TEMP\\kerbmaze-tworld";

TEST(TworldNames, TheCopyFollowsTheSetAndTheRules) {
  static const struct {
    const char* set;
    TworldRules rules;
    const char* copy;
  } kCases[] = {
      {"C:\\MY SETS\\MINE.DAT", TWORLD_MS, "MINE-ms.dat"},
      {"C:\\MY SETS\\MINE.DAT", TWORLD_LYNX, "MINE-lynx.dat"},
      {"/home/ann/pack.v2.dat", TWORLD_MS, "pack.v2-ms.dat"},
      {"D:NOEXT", TWORLD_LYNX, "NOEXT-lynx.dat"},
      {"", TWORLD_MS, "untitled-ms.dat"},  // a set never saved
      {"C:\\SETS\\.dat", TWORLD_LYNX, "untitled-lynx.dat"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(TworldCopyName(c.set, c.rules), c.copy);
  }
}

TEST(TworldNames, CommandLinesQuoteWhatTheRuntimeWouldSplit) {
  static const struct {
    const char* program;
    const char* save;
    const char* copy;
    unsigned level;
    const char* line;
  } kCases[] = {
      {"C:\\Program Files\\Tile World\\tworld.exe", "C:\\TEMP\\kerbmaze-tworld",
       "C:\\My Sets\\MINE-ms.dat", 1,
       "\"C:\\Program Files\\Tile World\\tworld.exe\" -p -S C:\\TEMP\\kerbmaze-tworld "
       "\"C:\\My Sets\\MINE-ms.dat\" 1"},
      {"/usr/games/tworld", "/tmp/kerbmaze-tworld", "/tmp/my set-lynx.dat", 255,
       "/usr/games/tworld -p -S /tmp/kerbmaze-tworld \"/tmp/my set-lynx.dat\" 255"},
      // Backslashes before the closing quote are doubled, so it stays a quote.
      {"C:\\TW\\tworld.exe", "C:\\TW SAVE\\", "C:\\TEMP\\A-ms.dat", 12,
       "C:\\TW\\tworld.exe -p -S \"C:\\TW SAVE\\\\\" C:\\TEMP\\A-ms.dat 12"},
      // A Unix name may hold a quote; a tab needs quotes like a space.
      {"/opt/tw", "/tmp/a\"b", "/tmp/x\ty-ms.dat", 3,
       "/opt/tw -p -S \"/tmp/a\\\"b\" \"/tmp/x\ty-ms.dat\" 3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(CommandLineOf(TworldWords(c.program, c.save, c.copy, c.level)), c.line);
  }
  EXPECT_EQ(CommandLineOf({"tw", ""}), "tw \"\"");
}

// A system in memory: the files that exist, the calls made, and the one use
// of a call named in failName that fails.
struct FakeTworld {
  std::set<std::string> files;
  std::map<std::string, int> uses;
  std::string failName;
  int failUse = 0;
  bool convertible = true;  // the system has Unix paths at all
  uint32_t signature = 0;
  std::vector<std::string> records;  // the last set written, record by record
  std::vector<std::string> folders;
  std::vector<std::string> removed;
  std::string program;
  std::vector<std::string> words;  // of the last start
  int starts = 0;
  bool waitAsked = false;

  bool Fails(const std::string& name) { return ++uses[name] == failUse && name == failName; }
};

FakeTworld* gFake = nullptr;

// The platform's own calls, as they stand before any test replaces them.
const TworldSystem kPlatformCalls = gTworldSystem;

TworldSystem FakeCalls() {
  TworldSystem calls;
  calls.canRead = [](const char* path) { return gFake->files.count(path) > 0; };
  calls.isFile = [](const char* path) { return gFake->files.count(path) > 0 && !gFake->Fails("isFile"); };
  calls.makeFolder = [](const char* path) {
    if (gFake->Fails("makeFolder")) return false;
    gFake->folders.push_back(path);
    return true;
  };
  calls.writeSet = [](const char* path, uint32_t signature, unsigned count, LevelEntry* entries) {
    if (gFake->Fails("writeSet")) return false;
    gFake->signature = signature;
    gFake->records.clear();
    for (unsigned i = 0; i < count; ++i)
      gFake->records.emplace_back(reinterpret_cast<char*>(entries[i].data), entries[i].length);
    gFake->files.insert(path);
    return true;
  };
  calls.removeFile = [](const char* path) {
    gFake->removed.push_back(path);
    return gFake->files.erase(path) > 0;
  };
  calls.unixPath = [](const char* path, std::string* unixPath, bool* available) {
    *available = gFake->convertible;
    if (!gFake->convertible || gFake->Fails("unixPath")) return false;
    *unixPath = "/unix/" + std::string(path);
    return true;
  };
  calls.startProgram = [](const char* program, const std::vector<std::string>& words, bool wait,
                          bool* waited, unsigned long* error) {
    *waited = false;
    if (gFake->Fails("start")) return *error = 2, false;
    ++gFake->starts;
    gFake->program = program;
    gFake->words = words;
    gFake->waitAsked = wait;
    return true;
  };
  calls.errorText = [](unsigned long error, const char* program) {
    return "the words for " + std::to_string(error) + " about " + program;
  };
  return calls;
}

class TworldTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RemoveTworldCopies();
    fake_ = FakeTworld();
    gFake = &fake_;
    gTworldSystem = FakeCalls();
    SetPlaytestStartupDirectory("C:\\EDIT");
    snprintf(gSettings.tempDir, sizeof gSettings.tempDir, "%s", kTemp.c_str());
    snprintf(gSettings.TWORLD_FILE, SETTINGS_STRING_SIZE, "%s", kProgram.c_str());
    snprintf(gSettings.FILENAME, SETTINGS_STRING_SIZE, "%s", kSet.c_str());
    fake_.files = {kProgram};
    for (const char* title : {"ONE", "TWO", "THREE"}) AppendLevel(BlankLevel(title));
    gCurrentLevel = 1;
    gWorkingLevel = StoredLevel(1);
  }
  void TearDown() override {
    RemoveTworldCopies();
    gTworldSystem = kPlatformCalls;
    gFake = nullptr;
    EngineTest::TearDown();
  }

  // A real program file beginning with head, named in the fake's files too.
  std::string RealProgram(const char* head) {
    const std::string path = scratch_.File("tworld");
    WriteFile(path, Bytes(head, head + strlen(head)));
    fake_.files.insert(path);
    snprintf(gSettings.TWORLD_FILE, SETTINGS_STRING_SIZE, "%s", path.c_str());
    return path;
  }

  ScratchDir scratch_;
  FakeTworld fake_;
};

TEST_F(TworldTest, PlaysTheUnsavedEditAtItsLevelAndLeavesTheSetAlone) {
  const Bytes stored = EntryBytes(gLevelSet.entries[1]);
  gWorkingLevel.top[MapCell(5, 6)] = WALL;
  MarkLevelModified(true);
  gFakeUi.Reset();
  PlayInTworld(1, TWORLD_MS);
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(fake_.starts, 1);
  EXPECT_EQ(fake_.program, kProgram);
  EXPECT_EQ(fake_.words, (std::vector<std::string>{kProgram, "-p", "-S", kSave, kCopy, "2"}));
  EXPECT_FALSE(fake_.waitAsked);  // the editor goes on while the designer plays
  EXPECT_EQ(fake_.signature, MS_SIGNATURE);
  EXPECT_EQ(fake_.folders, (std::vector<std::string>{kSave}));
  ASSERT_EQ(fake_.records.size(), 3u);
  LevelEntry played = {static_cast<uint16_t>(fake_.records[1].size()),
                       reinterpret_cast<uint8_t*>(&fake_.records[1][0])};
  LevelMap map;
  ASSERT_TRUE(DecodeLevel(played, &map));
  EXPECT_EQ(map.top[MapCell(5, 6)], WALL);
  EXPECT_STREQ(map.title, "TWO");
  // The set and the working level's marks are as they were.
  EXPECT_EQ(EntryBytes(gLevelSet.entries[1]), stored);
  EXPECT_TRUE(gLevelModified);
  EXPECT_FALSE(gSetModified);
  EXPECT_EQ(fake_.files, (std::set<std::string>{kProgram, kCopy}));
}

TEST_F(TworldTest, EachRuleSetHasItsCopyAndTheEndRemovesBothOnce) {
  // A relative TWORLD_SAVE lies in the start-up directory.
  snprintf(gSettings.TWORLD_SAVE, SETTINGS_STRING_SIZE, "SOLVED");
  PlayInTworld(0, TWORLD_LYNX);
  EXPECT_EQ(fake_.signature, LYNX_SIGNATURE);
  EXPECT_EQ(fake_.words,
            (std::vector<std::string>{kProgram, "-p", "-S", "C:\\EDIT\\SOLVED", kLynxCopy, "1"}));
  PlayInTworld(2, TWORLD_MS);
  PlayInTworld(2, TWORLD_LYNX);  // replaces the Lynx copy
  EXPECT_EQ(fake_.starts, 3);
  EXPECT_TRUE(fake_.removed.empty());
  RemoveTworldCopies();
  EXPECT_EQ(fake_.removed, (std::vector<std::string>{kLynxCopy, kCopy}));
  EXPECT_EQ(fake_.files, (std::set<std::string>{kProgram}));
  RemoveTworldCopies();
  EXPECT_EQ(fake_.removed.size(), 2u);
}

TEST_F(TworldTest, AUnixProgramIsToldUnixPathsAndAWindowsOneWindowsPaths) {
  for (const char* head : {"\x7F" "ELF\x01\x01", "MZ\x90", "\x7F" "EL"}) {
    SCOPED_TRACE(head[0] == 'M' ? "MZ" : strlen(head) == 3 ? "short" : "ELF");
    SetUp();
    const std::string program = RealProgram(head);
    PlayInTworld(0, TWORLD_MS);
    ASSERT_EQ(fake_.starts, 1);
    EXPECT_EQ(fake_.program, program);  // started by its own name on this system
    if (strlen(head) == 6)
      EXPECT_EQ(fake_.words, (std::vector<std::string>{"/unix/" + program, "-p", "-S",
                                                       "/unix/" + kSave, "/unix/" + kCopy, "1"}));
    else
      EXPECT_EQ(fake_.words, (std::vector<std::string>{program, "-p", "-S", kSave, kCopy, "1"}));
    TearDown();
  }
}

const char kElf[] = "\x7F" "ELF";
const char kMz[] = "MZ\x90";

TEST_F(TworldTest, EveryFailureIsReportedAndLeavesNoCopy) {
  static const struct {
    const char* name;
    const char* head;  // of a real program file; none when empty
    const char* call;  // the call that fails at its first use, or a setting left empty
    bool convertible;
    std::string box;  // "%s" stands for the program's path
  } kCases[] = {
      {"no program named", "", "TWORLD_FILE", true,
       "TWORLD_FILE not specified in KERBMAZE.INI.\n 330"},
      {"no temporary directory", "", "tempDir", true,
       "No temporary directory for the Tile World copy: TEMP and TMP are not set. 336"},
      {"program missing", "", "missing", true, "Can't find '%s' 331"},
      {"a folder", "", "isFile", true,
       "'%s' is a folder, not Tile World's program.\nTWORLD_FILE in KERBMAZE.INI names the program "
       "file itself. 338"},
      {"a Unix program without Wine", kElf, "", false,
       "'%s' is a Unix program, which only Wine can start 335"},
      {"no Unix path for the program", kElf, "unixPath", true,
       "Can't find the Unix path of '%s' 337"},
      {"copy not written", "", "writeSet", true,
       "Can't create the Tile World copy 'C:\\TEMP\\MINE-ms.dat' 332"},
      {"no solution folder", "", "makeFolder", true,
       "Can't create the folder 'C:\\TEMP\\kerbmaze-tworld' for Tile World's solutions 334"},
      {"a Windows program refused", kMz, "start", true,
       "Error starting Tile World '%s':\nthe words for 2 about %s (error 2) 333"},
      {"a Unix program refused", kElf, "start", true,
       "Error starting Tile World '%s':\nthe words for 2 about %s (error 2) 333"},
      {"a script refused", "#!/bin/sh\n", "start", true,
       "Error starting Tile World '%s':\nthe words for 2 about %s (error 2) 333"},
      {"not a program", "Tile World's notes\n", "start", true,
       "'%s' is not a program.\nTWORLD_FILE in KERBMAZE.INI names Tile World's program: tworld.exe, "
       "or under Wine also its Unix program. 339"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string program = c.head[0] ? RealProgram(c.head) : kProgram;
    const std::string call = c.call;
    if (call == "TWORLD_FILE") gSettings.TWORLD_FILE[0] = '\0';
    if (call == "tempDir") gSettings.tempDir[0] = '\0';
    if (call == "missing") fake_.files.erase(program);
    fake_.failName = call;
    fake_.failUse = 1;
    fake_.convertible = c.convertible;
    PlayInTworld(1, TWORLD_MS);
    std::string box = c.box;
    for (size_t at = box.find("%s"); at != std::string::npos; at = box.find("%s", at))
      box.replace(at, 2, program);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Kerbmaze|" + box}));
    EXPECT_EQ(fake_.starts, 0);
    EXPECT_EQ(fake_.files.count(kCopy), 0u);
    TearDown();
  }
  // The Unix path of the copy, asked for once the copy is written.
  SetUp();
  const std::string program = RealProgram("\x7F" "ELF");
  fake_.failName = "unixPath";
  fake_.failUse = 3;
  PlayInTworld(0, TWORLD_MS);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Kerbmaze|Can't find the Unix path of '" + kCopy +
                                               "' 337"}));
  EXPECT_EQ(fake_.files.count(kCopy), 0u);
  EXPECT_EQ(fake_.removed, (std::vector<std::string>{kCopy}));
}

TEST_F(TworldTest, AReplayThatFailsTakesTheEarlierCopyAwayForGood) {
  // Each call that can fail once the copy's name is known, failing on the replay.
  for (const char* call : {"writeSet", "makeFolder", "start"}) {
    SCOPED_TRACE(call);
    SetUp();
    RealProgram(kMz);
    PlayInTworld(1, TWORLD_MS);
    ASSERT_EQ(fake_.files.count(kCopy), 1u);
    fake_.failName = call;
    fake_.failUse = 2;
    PlayInTworld(1, TWORLD_MS);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(fake_.starts, 1);
    EXPECT_EQ(fake_.files.count(kCopy), 0u);
    fake_.removed.clear();
    RemoveTworldCopies();
    EXPECT_TRUE(fake_.removed.empty());
    TearDown();
  }
}

// LaunchTworld over the platform's own files: each rule set's signature at
// the head of a file otherwise as the editor saves it, and a missing folder made.
TEST_F(TworldTest, TheCopyCarriesTheRuleSetsSignature) {
  gTworldSystem = kPlatformCalls;
  gTworldSystem.startProgram = FakeCalls().startProgram;
  const std::string saved = scratch_.File("saved.dat");
  ASSERT_TRUE(WriteLevelSet(saved.c_str(), gLevelSet.count, gLevelSet.entries));
  const Bytes expected = ReadFile(saved);
  for (TworldRules rules : {TWORLD_MS, TWORLD_LYNX}) {
    SCOPED_TRACE(rules);
    TworldPlay play;
    play.program = RealProgram("#!/bin/sh\n");
    play.saveDir = scratch_.File("solutions");
    play.copy = scratch_.File(TworldCopyName("C:\\MINE.DAT", rules).c_str());
    play.rules = rules;
    play.level = 3;
    play.wait = true;
    bool waited = true;
    TworldFailure failure = {0, ""};
    ASSERT_TRUE(LaunchTworld(play, gLevelSet.count, gLevelSet.entries, &waited, &failure))
        << failure.text;
    EXPECT_TRUE(fake_.waitAsked);
    Bytes copy = ReadFile(play.copy);
    ASSERT_EQ(copy.size(), expected.size());
    EXPECT_EQ(copy[3], rules == TWORLD_LYNX ? 0x01 : 0x00);
    copy[3] = 0x00;
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(fake_.words.back(), "3");
  }
  EXPECT_EQ(scratch_.Names(), (std::vector<std::string>{"MINE-lynx.dat", "MINE-ms.dat", "saved.dat",
                                                        "solutions", "tworld"}));
}

}  // namespace
