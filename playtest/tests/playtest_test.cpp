// The playtest sequence over an in-memory file system whose every call can be
// made to fail: the messages in order, the files left, the marks and the
// menu; Backup, Restore, the text copy and the restore question.
#include "playtest/playtest.h"

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "edit/tests/engine_fixture.h"
#include "playtest/playtest_system.h"
#include "shell/file_commands.h"
#include "ui/commands.h"
#include "ui/messages.h"

namespace {

// Paths as the editor builds them on Windows.
const std::string kStartup = "C:\\EDIT";
const std::string kTemp = "C:\\TEMP";
const std::string kProgram = "C:\\WEP\\CHIPS.EXE";
const std::string kIni = "C:\\WINDOWS\\ENTPACK.INI";
// Where the playtest parks the user's own ENTPACK.INI while the game runs on a made one. A file
// still standing here when a playtest begins means that an earlier one never reached its clean-up.
const std::string kSide = "C:\\WINDOWS\\ENTPACK.KRB";
const std::string kData = "C:\\TEMP\\CHIPS.DAT";
// The drive letter matters: a path with "A:" or "B:" in it brings up the floppy prompt, which
// would use up one of the answers a test has queued.
const std::string kBackup = "D:\\SAFE\\ENTPACK.INI";
// Carries a section that is not the game's, so a clean-up that rebuilt the file from the game's
// lines alone, instead of putting the original back whole, would fail the comparisons.
const std::string kRealIni = "[Chip's Challenge]\nCurrent Level=3\nHighest Level=9\nLevel3=REAL,1\n"
                             "[Cards]\nDeck=2\n";

// A file system in memory. Each call counts its uses; the use named in
// failAt fails, as the platform's call would.
struct FakeSystem {
  std::map<std::string, std::string> files;  // path -> contents
  std::set<std::string> directories;          // paths that name a directory
  std::string directory = "C:\\";
  std::map<std::string, int> uses;
  std::string failName;  // the call that fails ...
  int failUse = 0;       // ... at this use, counting from 1
  std::vector<std::string> setWritten;  // the records of the last set written, as bytes
  long gameResult = 0;
  std::function<void()> duringGame;  // runs while the game "runs"
  std::vector<std::string> started;  // "os program directory" of every start
  int focused = 0;
  size_t writeLimit = static_cast<size_t>(-1);  // characters a text write takes before it runs short

  // The count goes up before either comparison, so uses of the other calls are recorded too and a
  // test can ask whether a call was made. With failUse at 0 nothing fails, because the first use
  // already counts as 1. An empty failName has the same effect, as no call goes by that name.
  bool Fails(const std::string& name) { return ++uses[name] == failUse && name == failName; }
};

// The members of PlaytestSystem are plain function pointers, so the lambdas assigned to them
// cannot capture anything and reach the current test's state through this pointer. It is valid
// only between SetUp and TearDown.
FakeSystem* gFake = nullptr;

// The handle the fake calls give out as void*. The text itself stays in FakeSystem::files under
// path, so a write is visible there at once, even before the close.
struct FakeFile {
  std::string path;
  size_t position = 0;
  bool writing;
};

PlaytestSystem FakeCalls() {
  PlaytestSystem calls;
  calls.changeDirectory = [](const char* path) {
    if (gFake->Fails("chdir")) return false;
    gFake->directory = path;
    return true;
  };
  // Fails comes first so that the use is counted even when the file is not there. This keeps the
  // use numbers in the test tables tied to the order of the calls alone.
  calls.canRead = [](const char* path) { return !gFake->Fails("canRead") && gFake->files.count(path) > 0; };
  // Does not count and cannot be made to fail. A path listed only in directories is not in files,
  // so it is no file here, just as a directory is none for the platform's call.
  calls.isFile = [](const char* path) { return gFake->files.count(path) > 0; };
  // Refuses a target that exists, whether as a file or as a directory, which is the rule
  // renameFile states in its interface. Replacing an existing file is left to replaceFile.
  calls.renameFile = [](const char* from, const char* to) {
    if (gFake->Fails("rename") || !gFake->files.count(from) || gFake->files.count(to) ||
        gFake->directories.count(to))
      return false;
    gFake->files[to] = gFake->files[from];
    gFake->files.erase(from);
    return true;
  };
  // erase returns the number of entries removed, so removing a path that is not there counts as a
  // failure too.
  calls.removeFile = [](const char* path) {
    return !gFake->Fails("remove") && gFake->files.erase(path) > 0;
  };
  // The handle is allocated here and freed by closeText. A caller that skips the close leaks it.
  calls.openRead = [](const char* path) -> void* {
    if (gFake->Fails("openRead") || !gFake->files.count(path)) return nullptr;
    return new FakeFile{path, 0, false};
  };
  // The name is fixed rather than unique, so that a test can look for the target's path plus
  // ".tmp" afterwards. The empty file is there from this moment on, so a copy that gives up
  // without removing it is noticed.
  calls.createBeside = [](const char* target, char* tempPath, size_t size) -> void* {
    if (gFake->Fails("createBeside")) return nullptr;
    const std::string name = std::string(target) + ".tmp";
    snprintf(tempPath, size, "%s", name.c_str());
    gFake->files[name] = "";
    return new FakeFile{name, 0, true};
  };
  // Empties an existing file straight away, as opening for writing does. Whatever the path held
  // before is lost even if nothing is written afterwards.
  calls.openWrite = [](const char* path) -> void* {
    if (gFake->Fails("openWrite")) return nullptr;
    gFake->files[path] = "";
    return new FakeFile{path, 0, true};
  };
  // Follows fgets: a piece ends after a newline or after size - 1 characters, whichever comes
  // first. With size 3 and the text "ab\ncd", the first read gives "ab", the second "\n" and the
  // third "cd". The next one returns false with *failed false, which is how the end of the file
  // differs from a read error.
  calls.readText = [](void* handle, char* buffer, int size, bool* failed) {
    auto* file = static_cast<FakeFile*>(handle);
    if (gFake->Fails("read")) return *failed = true, false;
    const std::string& text = gFake->files[file->path];
    if (file->position >= text.size()) return *failed = false, false;
    size_t end = text.find('\n', file->position);
    end = end == std::string::npos ? text.size() : end + 1;
    // Leaves one character of the buffer for the terminating zero. The rest of a longer line stays
    // for the next read, since position moves on only to end.
    if (end - file->position > static_cast<size_t>(size - 1)) end = file->position + size - 1;
    const std::string piece = text.substr(file->position, end - file->position);
    snprintf(buffer, size, "%s", piece.c_str());
    file->position = end;
    return true;
  };
  // writeLimit bounds the size of the whole file, not of one write, like a disk that fills up.
  // With a limit of 100 and 19 characters already written, room is 81, so a piece of 200 stores 81
  // characters and returns 81, which the caller must recognise as a short write.
  calls.writeText = [](void* handle, const char* text, size_t length) -> size_t {
    auto* file = static_cast<FakeFile*>(handle);
    if (gFake->Fails("write")) return 0;
    std::string& contents = gFake->files[file->path];
    const size_t room = gFake->writeLimit > contents.size() ? gFake->writeLimit - contents.size() : 0;
    const size_t taken = length < room ? length : room;
    contents.append(text, taken);
    return taken;
  };
  // The handle is freed before the failure is decided, because a failed close also ends the life
  // of a file. The caller must not use or close it again after a false result.
  calls.closeText = [](void* handle) {
    delete static_cast<FakeFile*>(handle);
    return !gFake->Fails("close");
  };
  // Unlike renameFile this overwrites target. The failure is decided before anything is touched,
  // so both files are then as they were.
  calls.replaceFile = [](const char* from, const char* target) {
    if (gFake->Fails("replace") || !gFake->files.count(from)) return false;
    gFake->files[target] = gFake->files[from];
    gFake->files.erase(from);
    return true;
  };
  // Copies the bytes of each record now, because the entries belong to the caller and may be freed
  // or changed once the playtest is over. The file gets only a short text with the count, for
  // example "a set of 3", enough to show that it exists and how many levels it took.
  calls.writeSet = [](const char* path, unsigned count, LevelEntry* entries) {
    if (gFake->Fails("writeSet")) return false;
    gFake->setWritten.clear();
    for (unsigned i = 0; i < count; ++i)
      gFake->setWritten.emplace_back(reinterpret_cast<char*>(entries[i].data), entries[i].length);
    gFake->files[path] = "a set of " + std::to_string(count);
    return true;
  };
  // The start is recorded before duringGame runs, and it is steered by gameResult instead of
  // failName. The fixed last error of 2 is what appears after the comma in the error box, so a 0
  // there shows that this call was never reached.
  calls.startGame = [](int os, const char* program, const char* directory, int* lastError) -> long {
    gFake->started.push_back(std::to_string(os) + " " + program + " " + directory);
    *lastError = 2;
    if (gFake->duringGame) gFake->duringGame();
    return gFake->gameResult;
  };
  calls.focusEditor = [] { ++gFake->focused; };
  return calls;
}

class PlaytestTest : public EngineTest {
 protected:
  // Also called by the tests themselves at the top of each table row, so it has to reset whatever
  // a playtest leaves behind: the fake's files and counters, the two marks and the settings. fake_
  // is replaced as a whole, which drops the use counts and any duringGame of the row before.
  void SetUp() override {
    EngineTest::SetUp();
    fake_ = FakeSystem();
    gFake = &fake_;
    saved_ = gPlaytestSystem;
    gPlaytestSystem = FakeCalls();
    // Both marks are globals that outlive a playtest. Either one left set would suppress the
    // backup question in the next case.
    gEntpackBackedUp = gPlaytested = false;
    SetPlaytestStartupDirectory(kStartup.c_str());
    snprintf(gSettings.tempDir, sizeof gSettings.tempDir, "%s", kTemp.c_str());
    snprintf(gSettings.CHIPSEXE_FILE, SETTINGS_STRING_SIZE, "%s", kProgram.c_str());
    snprintf(gSettings.ENTPKINI_DIR, SETTINGS_STRING_SIZE, "C:\\WINDOWS");
    snprintf(gSettings.ENTPKINI_BACKUP, SETTINGS_STRING_SIZE, "%s", kBackup.c_str());
    // Together with OS 0 this gives the quietest playtest: no backup question, and no box at the
    // end when the game returns 0. A box that does appear therefore comes from the step under
    // test.
    gSettings.PLAYTEST_WARN = 0;
    gSettings.OS = 0;
    fake_.files = {{kProgram, "MZ"}, {kIni, kRealIni}};
    // Entries for the two directories, with no contents. Left takes them out again, so they never
    // show up as files a playtest forgot.
    fake_.files[kStartup] = "";
    fake_.files[kTemp] = "";
  }
  void TearDown() override {
    gPlaytestSystem = saved_;
    gFake = nullptr;
    EngineTest::TearDown();
  }

  // A set of count levels whose passwords are "PA" plus two letters of the position.
  void MakeSet(int count, int current) {
    for (int i = 0; i < count; ++i) {
      LevelMap level = BlankLevel(("L" + std::to_string(i + 1)).c_str());
      // The two middle letters count in base 26: position 1 gives "PABQ", position 11 "PALQ" and
      // position 39 "PBNQ". Distinct passwords let a test see that the INI got the one of the
      // level being played.
      snprintf(level.password, sizeof level.password, "P%c%c%c", 'A' + i / 26, 'A' + i % 26, 'Q');
      AppendLevel(level);
    }
    // Positions count from 0, while the game's INI counts from 1, so current 1 is played as level
    // 2. The working level is loaded from the stored one, so the set starts without uncommitted
    // edits.
    gCurrentLevel = static_cast<uint16_t>(current);
    gWorkingLevel = StoredLevel(current);
  }

  // The files other than the program and the two directories' markers.
  std::map<std::string, std::string> Left() const {
    std::map<std::string, std::string> left = fake_.files;
    left.erase(kProgram);
    left.erase(kStartup);
    left.erase(kTemp);
    return left;
  }

  FakeSystem fake_;
  PlaytestSystem saved_;
};

// Builds an expected entry in the form the tests compare with Boxes: caption, a bar, the text, a
// blank and the help topic. Boxes with another caption have to be spelled out.
std::string Box(const std::string& text, int topic) { return "Kerbmaze|" + text + " " + std::to_string(topic); }

// The rows follow the order in which Playtest takes its steps, and each lets one step fail.
// Whatever was done before that step must be undone, and clean-up steps after it must still run,
// so most rows end with the user's INI alone. The exceptions are the failures of the clean-up
// itself, where the row lists what stays behind.
TEST_F(PlaytestTest, EveryStepThatFailsIsReportedAndUndone) {
  const std::string gameIniLines = "[Chip's Challenge]\nCurrent Level=2\nHighest Level=3\nLevel2=PABQ,1\n";
  const std::map<std::string, std::string> untouched = {{kIni, kRealIni}};
  static const struct {
    const char* name;
    const char* call;
    // Counted over the whole playtest, because one call serves several steps. Directory changes 1
    // to 3 are the check of both directories before anything is made, 4 enters the temporary
    // directory for the game and 5 leaves it afterwards. A step added to Playtest can therefore
    // shift these numbers.
    int use;
    std::vector<std::string> boxes;
    bool started;  // the game was started
    // Not the same as started: when the change to the temporary directory just before the start
    // fails, no game runs, yet the mark is set. A failed write to the game's INI is also reported
    // without stopping the playtest.
    bool marked;   // the playtested mark is set afterwards
    std::map<std::string, std::string> left;  // empty: ENTPACK.INI as it was and nothing else
  } kCases[] = {
      {"nothing fails", "", 0, {}, true, true, {}},
      {"start-up directory", "chdir", 1, {"Unable to restore working directory 'C:\\EDIT' 312"}, false, false, {}},
      {"temporary directory", "chdir", 2, {"Unable to change to %TEMP% directory 'C:\\TEMP' 313"}, false, false, {}},
      {"back to start-up", "chdir", 3, {"Unable to restore working directory 'C:\\EDIT' 312"}, false, false, {}},
      {"program", "canRead", 1, {"Can't find 'C:\\WEP\\CHIPS.EXE' 314"}, false, false, {}},
      {"game INI", "canRead", 2, {"Can't find 'C:\\WINDOWS\\ENTPACK.INI' 316"}, false, false, {}},
      {"test data file", "writeSet", 1, {"Can't create test data file 'C:\\TEMP\\CHIPS.DAT' 318"}, false, false, {}},
      {"rename aside", "rename", 1,
       {"Can't rename 'C:\\WINDOWS\\ENTPACK.INI' to 'C:\\WINDOWS\\ENTPACK.KRB' 321"}, false, false, {}},
      {"create game INI", "openWrite", 1, {"Can't create 'C:\\WINDOWS\\ENTPACK.INI' 319"}, false, false, {}},
      {"write game INI", "write", 2, {"Error writing to 'C:\\WINDOWS\\ENTPACK.INI' 319"}, true, true, {}},
      {"close game INI", "close", 1, {"Error writing to 'C:\\WINDOWS\\ENTPACK.INI' 319"}, true, true, {}},
      {"temporary directory for the game", "chdir", 4,
       {"Unable to change to %TEMP% directory 'C:\\TEMP' 313"}, false, true, {}},
      {"back after the game", "chdir", 5, {"Unable to restore working directory 'C:\\EDIT' 312"}, true, true, {}},
      {"remove game INI", "remove", 1, {"Couldn't remove temporary 'C:\\WINDOWS\\ENTPACK.INI' 0"}, true, true,
       {{"C:\\WINDOWS\\ENTPACK.INI", "[Chip's Challenge]\nCurrent Level=2\nHighest Level=3\nLevel2=PABQ,1\n"},
        {"C:\\WINDOWS\\ENTPACK.KRB", kRealIni}}},
      {"rename back", "rename", 2,
       {"Couldn't restore 'C:\\WINDOWS\\ENTPACK.INI' from 'C:\\WINDOWS\\ENTPACK.KRB' 321"}, true, true,
       {{"C:\\WINDOWS\\ENTPACK.KRB", kRealIni}}},
      {"remove test data", "remove", 2, {"Couldn't remove temporary 'C:\\TEMP\\CHIPS.DAT' 322"}, true, true,
       {{"C:\\TEMP\\CHIPS.DAT", "a set of 3"}, {"C:\\WINDOWS\\ENTPACK.INI", kRealIni}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeSet(3, 1);
    // The record as bytes, taken before the playtest, to show that making the test set does not
    // touch the set being edited.
    const std::vector<std::string> setBefore = {std::string(reinterpret_cast<char*>(gLevelSet.entries[0].data),
                                                            gLevelSet.entries[0].length)};
    fake_.failName = c.call;
    fake_.failUse = c.use;
    std::string iniDuringGame, dataDuringGame;
    // The made INI and the test data exist only while the game runs, as the clean-up removes them
    // before Playtest returns. This is the one moment to copy them, and also to check that the
    // game runs from the temporary directory.
    fake_.duringGame = [&] {
      iniDuringGame = fake_.files[kIni];
      // Indexing a map creates the entry it does not find, which would put an empty file into the
      // fake system. The count keeps the look from changing what is looked at.
      dataDuringGame = fake_.files.count(kData) ? fake_.files[kData] : "";
      EXPECT_EQ(fake_.directory, kTemp);
    };
    Playtest(1);
    std::vector<std::string> expected;
    for (const std::string& box : c.boxes) expected.push_back("Kerbmaze|" + box);
    EXPECT_EQ(Boxes(), expected);
    EXPECT_EQ(fake_.started.size(), c.started ? 1u : 0u);
    // After a failed write or close the game starts on an INI that may be incomplete, so its
    // contents are compared only in the other rows that reach the game.
    if (c.started && std::string(c.call) != "write" && std::string(c.call) != "close") {
      EXPECT_EQ(iniDuringGame, gameIniLines);
      EXPECT_EQ(dataDuringGame, "a set of 3");
    }
    EXPECT_EQ(gPlaytested, c.marked);
    // Tells "disabled by the playtest" from "never touched". Where the mark is set, the menu item
    // has an entry and the next check finds it disabled; where the playtest stopped earlier, there
    // must be no entry at all.
    EXPECT_EQ(gFakeUi.menuEnabled.count(CMD_PLAYTEST_BACKUP) > 0, c.marked);
    EXPECT_FALSE(gFakeUi.Enabled(CMD_PLAYTEST_BACKUP));
    EXPECT_EQ(Left(), c.left.empty() ? untouched : c.left);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(gLevelSet.entries[0].data), gLevelSet.entries[0].length),
              setBefore[0]);
    EXPECT_FALSE(gSetModified);
    TearDown();
  }
}

// An empty string is how a setting that was not given appears. With both empty only the program is
// reported, since the first failed check ends the playtest.
TEST_F(PlaytestTest, MissingSettingsComeFirstAndCreateNothing) {
  static const struct {
    const char* name;
    bool noProgram, noDir;
    std::string box;
  } kCases[] = {
      {"no program", true, false, "CHIPSEXE_FILE not specified in KERBMAZE.INI.\n 310"},
      {"no directory", false, true, "ENTPKINI_DIR not specified in KERBMAZE.INI.\n 311"},
      {"neither", true, true, "CHIPSEXE_FILE not specified in KERBMAZE.INI.\n 310"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeSet(2, 0);
    if (c.noProgram) gSettings.CHIPSEXE_FILE[0] = '\0';
    if (c.noDir) gSettings.ENTPKINI_DIR[0] = '\0';
    Playtest(0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Kerbmaze|" + c.box});
    EXPECT_EQ(Left(), (std::map<std::string, std::string>{{kIni, kRealIni}}));
    // The settings are checked before the first directory change, so a playtest refused here
    // leaves the current directory alone too.
    EXPECT_TRUE(fake_.uses.empty() || fake_.uses.count("chdir") == 0);
    TearDown();
  }
}

// Position 11 is level 12 in the INI, and its password letters are 'A' + 11 / 26 and 'A' + 11 %
// 26, which makes "PALQ". The highest level is set to the size of the set, 40.
TEST_F(PlaytestTest, TheGameIniOfLevel12Of40AndTheUnsavedEditsPlayed) {
  MakeSet(40, 11);
  // Changes only the working level. The playtest has to include it in the set it writes without
  // committing it, which the checks on both sides below confirm.
  gWorkingLevel.top[MapCell(7, 7)] = WALL;  // an edit not yet committed
  gLevelModified = true;
  std::string ini;
  fake_.duringGame = [&] { ini = fake_.files[kIni]; };
  Playtest(11);
  EXPECT_EQ(ini, "[Chip's Challenge]\nCurrent Level=12\nHighest Level=40\nLevel12=PALQ,1\n");
  ASSERT_EQ(fake_.setWritten.size(), 40u);
  // Only borrows the bytes kept in setWritten, so it must not be used after another set is written
  // or the fake is reset.
  LevelEntry played = {static_cast<uint16_t>(fake_.setWritten[11].size()),
                       reinterpret_cast<uint8_t*>(&fake_.setWritten[11][0])};
  LevelMap map;
  ASSERT_TRUE(DecodeLevel(played, &map));
  EXPECT_EQ(map.top[MapCell(7, 7)], WALL);
  EXPECT_NE(StoredLevel(11).top[MapCell(7, 7)], WALL);  // the real set keeps its record
  // Still set: playing an edit does not count as storing it, so the user can still keep or drop
  // the change.
  EXPECT_TRUE(gLevelModified);
  EXPECT_FALSE(gSetModified);
}

// What counts as success depends on the mode: 0 is a good exit status for modes 0 and 1, while
// mode 2 needs more than 32. Mode 0 waits for the game itself, so the clean-up can follow at once.
// Modes 1 and 2 show the Finish Playtesting box, because the INI may be put back only after the
// user has left the game.
TEST_F(PlaytestTest, StartsByModeAndJudgesTheResult) {
  const std::string finish = "Finish Playtesting|Chip's Challenge started successfully.\n\nFinish "
                             "playtesting, then exit Chip's Challenge.  Then press OK.\n\nWARNING: If you "
                             "press OK before you exit Chip's Challenge, you may lose your high score and "
                             "other Entertainment Pack settings. 323";
  static const struct {
    const char* name;
    int os;
    const char* program;  // CHIPSEXE_FILE
    // Shown in the error box in hexadecimal, followed by the last error in decimal: 32 appears as
    // 20 and -1 as ffffffff.
    long result;
    // For mode 1 the program is wrapped in two pairs of quotes. The command interpreter strips the
    // outer pair, and the inner one keeps blanks and "&" part of the path. Quotes do not stop it
    // from expanding %PATH%, so a percent sign is refused before any start, with -1 and a last
    // error of 0.
    const char* started;  // the start's "os program directory"; empty: no start
    std::vector<std::string> boxes;  // "finish" stands for the Finish Playtesting box
  } kCases[] = {
      {"0 ends well", 0, "C:\\WEP\\CHIPS.EXE", 0, "0 C:\\WEP\\CHIPS.EXE C:\\TEMP", {}},
      {"0 exit status 1", 0, "C:\\WEP\\CHIPS.EXE", 1, "0 C:\\WEP\\CHIPS.EXE C:\\TEMP",
       {"Kerbmaze|Error invoking shell command 'C:\\WEP\\CHIPS.EXE'.\n1,2 320"}},
      {"0 not started", 0, "C:\\WEP\\CHIPS.EXE", -1, "0 C:\\WEP\\CHIPS.EXE C:\\TEMP",
       {"Kerbmaze|Error invoking shell command 'C:\\WEP\\CHIPS.EXE'.\nffffffff,2 320"}},
      {"1 quoted", 1, "C:\\Program Files\\WEP & Co\\CHIPS.EXE", 0,
       "1 \"\"C:\\Program Files\\WEP & Co\\CHIPS.EXE\"\" C:\\TEMP", {"finish"}},
      {"1 interpreter fails", 1, "C:\\WEP\\CHIPS.EXE", 1, "1 \"\"C:\\WEP\\CHIPS.EXE\"\" C:\\TEMP",
       {"Kerbmaze|Error invoking shell command 'C:\\WEP\\CHIPS.EXE'.\n1,2 320"}},
      {"1 percent sign refused", 1, "C:\\%PATH%\\CHIPS.EXE", 0, "",
       {"Kerbmaze|Error invoking shell command 'C:\\%PATH%\\CHIPS.EXE'.\nffffffff,0 320"}},
      {"2 result 33", 2, "C:\\WEP\\CHIPS.EXE", 33, "2 C:\\WEP\\CHIPS.EXE C:\\TEMP", {"finish"}},
      {"2 result 32", 2, "C:\\WEP\\CHIPS.EXE", 32, "2 C:\\WEP\\CHIPS.EXE C:\\TEMP",
       {"Kerbmaze|Error invoking shell command 'C:\\WEP\\CHIPS.EXE'.\n20,2 320"}},
      {"relative program", 0, "GAME\\CHIPS.EXE", 0, "0 C:\\EDIT\\GAME\\CHIPS.EXE C:\\TEMP", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeSet(2, 0);
    gSettings.OS = static_cast<int16_t>(c.os);
    snprintf(gSettings.CHIPSEXE_FILE, SETTINGS_STRING_SIZE, "%s", c.program);
    // The fake compares paths letter by letter and does not resolve them against its current
    // directory, so the relative program needs an entry under its full path as well. The full path
    // is what must be started, since the game runs from C:\TEMP, where GAME\CHIPS.EXE would not be
    // found.
    fake_.files["C:\\EDIT\\GAME\\CHIPS.EXE"] = "MZ";
    fake_.files[c.program] = "MZ";
    fake_.gameResult = c.result;
    Playtest(0);
    std::vector<std::string> expected;
    for (const std::string& box : c.boxes) expected.push_back(box == "finish" ? finish : box);
    EXPECT_EQ(Boxes(), expected);
    EXPECT_EQ(fake_.started, *c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{});
    // The focus comes back to the editor exactly once, also when the start failed or was refused.
    EXPECT_EQ(fake_.focused, 1);
    EXPECT_EQ(fake_.files[kIni], kRealIni);  // the clean-up ran in every case
    EXPECT_EQ(fake_.files.count(kData), 0u);
    TearDown();
  }
}

// In these rows PLAYTEST_WARN 0 never asks, 1 asks in either mode, and 2 asks only when OS is not
// 0.
TEST_F(PlaytestTest, TheBackupQuestionByWarnAndOs) {
  static const struct {
    int warn, os;
    bool asked;
  } kCases[] = {{0, 0, false}, {0, 1, false}, {0, 2, false}, {1, 0, true},
                {1, 1, true},  {2, 0, false}, {2, 1, true},  {2, 2, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.warn) + " " + std::to_string(c.os));
    SetUp();
    MakeSet(1, 0);
    gSettings.PLAYTEST_WARN = static_cast<int16_t>(c.warn);
    gSettings.OS = static_cast<int16_t>(c.os);
    // Cancel makes the two outcomes easy to tell apart: if the question comes, no game starts, and
    // if it does not, the playtest goes on to the start.
    gFakeUi.answers = {UI_IDCANCEL};
    Playtest(0);
    EXPECT_EQ(PlaytestWarningHolds(), c.asked);
    const std::vector<std::string> boxes = Boxes();
    // Only the first box is looked at, because a playtest that was not asked about can still show
    // one: mode 1 ends with the Finish Playtesting box, and mode 2 takes the fake's result of 0
    // for an error.
    EXPECT_EQ(!boxes.empty() && boxes[0] == "Backup ENTPACK.INI?|Backup ENTPACK.INI? 0", c.asked);
    EXPECT_EQ(fake_.started.empty(), c.asked);  // Cancel ends the playtest
    // The restore question follows the same condition, once a playtest has run.
    gFakeUi.Reset();
    // Set by hand, as the rows that were asked ended with Cancel and so never set it. Without the
    // mark there would be nothing to restore and no question.
    gPlaytested = true;
    gFakeUi.answers = {UI_IDNO};
    // 1 means that the caller may go on. It comes back both for No and when nothing was asked, so
    // the number of boxes has to tell the two apart.
    EXPECT_EQ(ConfirmRestoreEntpack(), 1);
    EXPECT_EQ(Boxes().size(), c.asked ? 1u : 0u);
    TearDown();
  }
}

TEST_F(PlaytestTest, BackupQuestionAnswersAndTheMarks) {
  // One of the combinations that ask. Mode 1 also ends in a Finish Playtesting box, which is why
  // the second playtest below still has a first box to compare.
  gSettings.PLAYTEST_WARN = 2;
  gSettings.OS = 1;
  MakeSet(1, 0);
  // Yes backs up first; the failed floppy prompt would end it, a hard disk has none.
  gFakeUi.answers = {UI_IDYES};
  Playtest(0);
  EXPECT_EQ(fake_.files[kBackup], kRealIni);
  EXPECT_TRUE(gEntpackBackedUp);
  EXPECT_TRUE(gPlaytested);
  EXPECT_EQ(fake_.started.size(), 1u);
  // Neither mark lets the question come again.
  gFakeUi.Reset();
  Playtest(0);
  EXPECT_NE(Boxes().at(0), "Backup ENTPACK.INI?|Backup ENTPACK.INI? 0");
  EXPECT_EQ(fake_.started.size(), 2u);
  // A failed backup ends the playtest before anything is made.
  SetUp();
  MakeSet(1, 0);
  gSettings.PLAYTEST_WARN = 1;
  // The first file opened for reading is the source of the backup copy, so this failure comes
  // before the playtest has made anything of its own.
  fake_.failName = "openRead";
  fake_.failUse = 1;
  gFakeUi.answers = {UI_IDYES};
  Playtest(0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Backup ENTPACK.INI?|Backup ENTPACK.INI? 0",
                                               Box("Can't open 'C:\\WINDOWS\\ENTPACK.INI'", 0)}));
  EXPECT_TRUE(fake_.started.empty());
  EXPECT_FALSE(gEntpackBackedUp || gPlaytested);
  // A Backup of its own before the first playtest is enough: the question is skipped.
  TearDown();
  SetUp();
  MakeSet(1, 0);
  gSettings.PLAYTEST_WARN = 1;
  EXPECT_EQ(BackupEntpack(), 1);
  EXPECT_FALSE(gPlaytested);
  Playtest(0);
  // Exact emptiness can be asked for here because SetUp left OS at 0, where a good end shows no
  // box. A single box could only be the question or an error.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(fake_.started.size(), 1u);
  // No plays without a backup and without the mark of one.
  TearDown();
  SetUp();
  MakeSet(1, 0);
  gSettings.PLAYTEST_WARN = 1;
  gFakeUi.answers = {UI_IDNO};
  Playtest(0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Backup ENTPACK.INI?|Backup ENTPACK.INI? 0"});
  EXPECT_EQ(fake_.started.size(), 1u);
  EXPECT_EQ(fake_.files.count(kBackup), 0u);
  // Going on without a backup must not look like having one. Even so the playtested mark
  // suppresses the question next time, since by then a backup is no longer a step before the first
  // playtest.
  EXPECT_FALSE(gEntpackBackedUp);
  EXPECT_TRUE(gPlaytested);
}

TEST_F(PlaytestTest, SettingsLeftByAnInterruptedPlaytestAreOfferedBackFirst) {
  const std::string playtestIni = "[Chip's Challenge]\nCurrent Level=1\nHighest Level=1\n";
  const std::string question =
      "Interrupted Playtest|An interrupted playtest left your own Chip's Challenge settings (levels "
      "reached, passwords, high scores) in 'C:\\WINDOWS\\ENTPACK.KRB'.\n\nPut them back as "
      "'C:\\WINDOWS\\ENTPACK.INI' now?  If Chip's Challenge is still running, exit it first.\n\nNo "
      "leaves both files as they are; no playtest can start until the settings are back. 324";
  const std::string backupQuestion = "Backup ENTPACK.INI?|Backup ENTPACK.INI? 0";
  using Files = std::map<std::string, std::string>;
  static const struct {
    const char* name;
    bool iniThere;        // ENTPACK.INI holds the playtest's settings, else it is missing
    int warn;             // PLAYTEST_WARN; 1 asks the backup question, answered Yes
    std::vector<int> answers;
    // Putting the settings back goes through replaceFile, as ENTPACK.INI usually still holds the
    // playtest's version and renameFile refuses a target that exists.
    const char* failCall;  // this call fails at its first use
    std::vector<std::string> boxes;  // "question" and "backup" stand for the two questions
    bool started;
    bool kept;  // both files are as they were; else ENTPACK.INI holds the real settings alone
  } kCases[] = {
      {"yes", true, 0, {UI_IDYES}, "", {"question"}, true, false},
      {"yes with ENTPACK.INI missing", false, 0, {UI_IDYES}, "", {"question"}, true, false},
      {"no", true, 0, {UI_IDNO}, "", {"question"}, false, true},
      {"no with ENTPACK.INI missing", false, 0, {UI_IDNO}, "", {"question"}, false, true},
      {"no answer", true, 0, {UI_IDCANCEL}, "", {"question"}, false, true},
      {"putting back fails", true, 0, {UI_IDYES}, "replace",
       {"question", "Kerbmaze|Couldn't restore 'C:\\WINDOWS\\ENTPACK.INI' from "
                    "'C:\\WINDOWS\\ENTPACK.KRB' 321"},
       false, true},
      {"then the backup of the real settings", true, 1, {UI_IDYES, UI_IDYES}, "",
       {"question", "backup"}, true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeSet(1, 0);
    // Makes the help button part of the box style, so the style check below also covers that this
    // question offers its help topic.
    gHelpButton = true;
    gSettings.PLAYTEST_WARN = static_cast<int16_t>(c.warn);
    fake_.files.erase(kIni);
    if (c.iniThere) fake_.files[kIni] = playtestIni;
    fake_.files[kSide] = kRealIni;
    // Taken after both files are laid out, so a row that answers No can demand exactly the same
    // state, including an ENTPACK.INI that is not there.
    const Files before = Left();
    fake_.failName = c.failCall;
    fake_.failUse = 1;
    gFakeUi.answers.assign(c.answers.begin(), c.answers.end());
    Playtest(0);
    std::vector<std::string> expected;
    for (const std::string& box : c.boxes)
      expected.push_back(box == "question" ? question : box == "backup" ? backupQuestion : box);
    EXPECT_EQ(Boxes(), expected);
    // The offer must be the first box, ahead of the backup question. Otherwise the backup would
    // copy the playtest's settings over the user's saved ones.
    EXPECT_EQ(gFakeUi.Calls("MessageBox")[0].style, UI_MB_YESNO | UI_MB_ICONQUESTION | UI_MB_HELP);
    // The question has topic 324 only while it is open. Left in place, that number would give a
    // later box the wrong help.
    EXPECT_EQ(HelpContext, 0);
    EXPECT_EQ(fake_.started.size(), c.started ? 1u : 0u);
    Files after = Left();
    // A backup copies the real settings, never the playtest's.
    EXPECT_EQ(after.count(kBackup) ? after[kBackup] : "", c.warn == 1 ? kRealIni : "");
    after.erase(kBackup);
    // For an accepted offer this holds after a complete further playtest, so it covers both the
    // putting back and the normal clean-up that follows.
    EXPECT_EQ(after, c.kept ? before : (Files{{kIni, kRealIni}}));
    EXPECT_EQ(gPlaytested, c.started);
    TearDown();
  }
}

TEST_F(PlaytestTest, OnlyAWaitingFileIsOfferedBack) {
  static const struct {
    const char* name;
    bool noDirectory;   // ENTPKINI_DIR is empty
    bool sideIsFolder;  // ENTPACK.KRB is a directory
  } kCases[] = {{"nothing waits", false, false}, {"no directory set", true, false},
                {"a directory by that name", false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.noDirectory) gSettings.ENTPKINI_DIR[0] = '\0';
    if (c.sideIsFolder) fake_.directories.insert(kSide);
    // 1 lets the playtest go on: nothing to offer is not a failure. A directory of that name is
    // not taken for waiting settings.
    EXPECT_EQ(OfferWaitingSettings(), 1);
    EXPECT_TRUE(Boxes().empty());
    TearDown();
  }
  // A directory named ENTPACK.KRB keeps the playtest from moving ENTPACK.INI aside, which stays whole.
  SetUp();
  MakeSet(1, 0);
  // The rename aside then fails because its target exists. By that time the test data has been
  // written, so the file comparison at the end also shows that it was removed again.
  fake_.directories.insert(kSide);
  Playtest(0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         Box("Can't rename 'C:\\WINDOWS\\ENTPACK.INI' to 'C:\\WINDOWS\\ENTPACK.KRB'", 321)}));
  EXPECT_TRUE(fake_.started.empty());
  EXPECT_EQ(Left(), (std::map<std::string, std::string>{{kIni, kRealIni}}));
}

// The prompt appears when "A:" or "B:" stands anywhere in the path, in capitals only, but the
// drive it names is the path's first character. That is why "X\A:B" asks for drive X and "a:\"
// asks for nothing.
TEST_F(PlaytestTest, FloppyPromptOnlyForDrivesAAndB) {
  static const struct {
    const char* backup;
    int answer;
    const char* prompt;  // empty: none
    int result;
  } kCases[] = {
      {"A:\\ENTPACK.INI", UI_IDOK, "Insert a floppy into drive A", 1},
      {"A:\\ENTPACK.INI", UI_IDCANCEL, "Insert a floppy into drive A", 0},
      {"B:ENTPACK.INI", UI_IDOK, "Insert a floppy into drive B", 1},
      {"X\\A:B", UI_IDOK, "Insert a floppy into drive X", 1},  // anywhere; the first character
      {"a:\\ENTPACK.INI", UI_IDOK, "", 1},                     // exact case only
      {"D:\\SAFE\\ENTPACK.INI", UI_IDOK, "", 1},
  };
  for (bool restore : {false, true}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(restore ? "Restore " : "Backup ") + c.backup);
      SetUp();
      snprintf(gSettings.ENTPKINI_BACKUP, SETTINGS_STRING_SIZE, "%s", c.backup);
      // Present before a Backup as well, so a cancelled one can be seen to leave the earlier
      // backup as it was.
      fake_.files[c.backup] = "backed up\n";
      // Starts set so that both directions show: a successful Restore clears the mark, while a
      // Backup or a cancelled Restore leaves it.
      gPlaytested = true;
      gFakeUi.answers = {c.answer};
      EXPECT_EQ(restore ? RestoreEntpack() : BackupEntpack(), c.result);
      const std::string caption = restore ? "Restore ENTPACK.INI" : "Backup ENTPACK.INI";
      const std::vector<std::string> prompts =
          *c.prompt ? std::vector<std::string>{caption + "|" + c.prompt + " 0"} : std::vector<std::string>{};
      EXPECT_EQ(Boxes(), prompts);
      if (!prompts.empty()) {
        EXPECT_EQ(gFakeUi.Calls("MessageBox")[0].style, UI_MB_OKCANCEL | UI_MB_ICONEXCLAMATION);
      }
      const std::string& copied = restore ? fake_.files[kIni] : fake_.files[c.backup];
      EXPECT_EQ(copied, c.result ? (restore ? "backed up\n" : kRealIni) : (restore ? kRealIni : "backed up\n"));
      EXPECT_EQ(gEntpackBackedUp, !restore && c.result == 1);
      EXPECT_EQ(gPlaytested, !(restore && c.result == 1));
      // A successful Restore makes Backup available again, because ENTPACK.INI then holds the
      // user's settings and not what a playtest left.
      EXPECT_EQ(gFakeUi.Enabled(CMD_PLAYTEST_BACKUP), restore && c.result == 1);
      TearDown();
    }
  }
}

// The copy writes to a temporary file beside the destination and moves it over only when
// everything has succeeded. The previous backup therefore survives a failure at any of these
// steps, and the temporary file is gone either way.
TEST_F(PlaytestTest, ACopyThatFailsKeepsTheDestination) {
  const std::string longLine(3000, 'x');
  static const struct {
    const char* name;
    const char* call;
    // Chosen so that the failure comes with work already done: the third read follows two pieces
    // that were read, and the second close is the later of the two files.
    int use;
    size_t writeLimit;
    const char* box;
  } kCases[] = {
      {"whole", "", 0, static_cast<size_t>(-1), nullptr},
      {"source", "openRead", 1, static_cast<size_t>(-1), "Can't open 'C:\\WINDOWS\\ENTPACK.INI'"},
      {"destination", "createBeside", 1, static_cast<size_t>(-1), "Can't open 'D:\\SAFE\\ENTPACK.INI'"},
      {"read half-way", "read", 3, static_cast<size_t>(-1), "Copy operation failed."},
      {"short write", "", 0, 100, "Copy operation failed."},
      {"write half-way", "write", 2, static_cast<size_t>(-1), "Copy operation failed."},
      {"close", "close", 2, static_cast<size_t>(-1), "Copy operation failed."},
      {"replace", "replace", 1, static_cast<size_t>(-1), "Copy operation failed."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string source = "[Chip's Challenge]\n" + longLine + "\nEnd=1\n";
    fake_.files[kIni] = source;
    fake_.files[kBackup] = "the previous backup\n";
    fake_.failName = c.call;
    fake_.failUse = c.use;
    fake_.writeLimit = c.writeLimit;
    EXPECT_EQ(CopyTextFile(kIni.c_str(), kBackup.c_str()), c.box ? 0 : 1);
    EXPECT_EQ(Boxes(), c.box ? std::vector<std::string>{Box(c.box, 0)} : std::vector<std::string>{});
    EXPECT_EQ(fake_.files[kBackup], c.box ? "the previous backup\n" : source);
    EXPECT_EQ(fake_.files.count(kBackup + ".tmp"), 0u);
    EXPECT_EQ(fake_.files[kIni], source);
    TearDown();
  }
}

TEST_F(PlaytestTest, TheRestoreQuestionBeforeClosing) {
  static const struct {
    const char* name;
    int answer;
    bool restoreFails;
    int result;
    bool restored;
  } kCases[] = {
      {"yes", UI_IDYES, false, 1, true},
      {"yes but the restore fails", UI_IDYES, true, 0, false},
      {"no", UI_IDNO, false, 1, false},
      {"cancel", UI_IDCANCEL, false, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gSettings.PLAYTEST_WARN = 1;
    gPlaytested = true;
    fake_.files[kBackup] = "backed up\n";
    // Without the backup file the copy cannot open its source, which makes the restore fail
    // without using failName.
    if (c.restoreFails) fake_.files.erase(kBackup);
    gFakeUi.answers = {c.answer};
    // 0 keeps the editor open. A failed restore gives 0 just like Cancel, so the user does not
    // leave with the playtest's settings in place by mistake.
    EXPECT_EQ(ConfirmClose(), c.result);
    ASSERT_FALSE(Boxes().empty());
    // Only the first box is fixed, since a failed restore adds its own message after the question.
    EXPECT_EQ(Boxes()[0], "Restore ENTPACK.INI?|Restore ENTPACK.INI? 0");
    EXPECT_EQ(gFakeUi.Calls("MessageBox")[0].style, UI_MB_YESNOCANCEL);
    EXPECT_EQ(fake_.files[kIni], c.restored ? "backed up\n" : kRealIni);
    EXPECT_EQ(gPlaytested, !c.restored);
    // Asked again at the next close while the mark stays.
    gFakeUi.Reset();
    gFakeUi.answers = {UI_IDNO};
    ConfirmClose();
    // The second close asks again exactly when the mark was left, so answering No once does not
    // silence the question for good.
    EXPECT_EQ(Boxes().size(), c.restored ? 0u : 1u);
    TearDown();
  }
}

}  // namespace
