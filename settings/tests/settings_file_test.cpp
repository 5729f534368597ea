// KERBMAZE.INI: the reader's tokens, bases and limits, string values, the
// automatic fills, the PLAYTEST_DIR notice, range repairs and the write-back.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_system.h"
#include "tests/fake_ui.h"
#include "ui/messages.h"

namespace {

namespace fs = std::filesystem;

// The faked system: environment variables, files that exist, and a log of
// the file tests made.
std::map<std::string, std::string> gEnv;
// Paths are compared exactly, case included, so a test must list them just as the code under test
// builds them.
std::vector<std::string> gFiles;
// Kept in the order of the calls, so a test can tell which directories were tried, in what order,
// and where the search stopped.
std::vector<std::string> gFileTests;

// Uses find and not [], which would insert an empty value and make an unset variable look set. The
// pointer leads into gEnv and holds only until that entry is changed or cleared.
const char* FakeGetEnv(const char* name) {
  const auto found = gEnv.find(name);
  return found == gEnv.end() ? nullptr : found->second.c_str();
}

bool FakeFileExists(const char* path) {
  // Logged before the answer is known, so misses are recorded as well as hits.
  gFileTests.push_back(path);
  for (const std::string& file : gFiles)
    if (file == path) return true;
  return false;
}

// The mode is added to std::ios::in: pass std::ios::binary to see the bytes on disk, or
// std::ios::in alone to get the platform's text translation. A file that cannot be opened reads as
// empty text.
std::string ReadFile(const fs::path& path, std::ios::openmode mode) {
  std::ifstream in(path, std::ios::in | mode);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a directory of its own with gSettingsPath pointing into it, and replaces the
// system calls with the fakes above. gSettings itself is not reset here: tests that depend on its
// contents load it or set the fields they need.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number in the name keeps test processes that run at the same time out of each
    // other's directories.
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("kerbmaze-settings-" + std::to_string(random()));
    fs::create_directories(dir_);
    ini_ = dir_ / "KERBMAZE.INI";
    UsePath(ini_);
    // The platform's calls must be copied before the fakes replace them: TearDown puts them back,
    // and RealSystemCalls tests this copy.
    saved_ = gSettingsSystem;
    gSettingsSystem = {FakeGetEnv, FakeFileExists};
    // The fakes keep their data in globals that outlive the fixture object, so what an earlier
    // test left is cleared here.
    gEnv.clear();
    gFiles.clear();
    gFileTests.clear();
    gFakeUi.Reset();
  }

  void TearDown() override {
    gSettingsSystem = saved_;
    // With an error code remove_all reports a failure instead of throwing, so a directory that
    // cannot be deleted does not fail the test.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Writes gSettingsPath directly because SetSettingsPath would upper-case the directory, which
  // then would not be found on a file system that tells case apart. The size must be strictly
  // smaller than the buffer to leave room for the terminator.
  static void UsePath(const fs::path& path) {
    ASSERT_LT(path.string().size(), sizeof gSettingsPath);
    snprintf(gSettingsPath, sizeof gSettingsPath, "%s", path.string().c_str());
  }

  // Writes the file byte for byte: a fixture's "\n" stays a bare line feed.
  void WriteIni(const std::string& bytes) {
    // Truncating drops the bytes of the previous case, and the stream closes at the end of the
    // function, so LoadSettings finds the file complete.
    std::ofstream out(ini_, std::ios::out | std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // Loads settings from bytes; an empty fixture means no file at all.
  void LoadFrom(const std::string& bytes) {
    // The file of an earlier case has to be removed, or it would be loaded again. Removing a file
    // that is not there is no error.
    if (bytes.empty())
      fs::remove(ini_);
    else
      WriteIni(bytes);
    LoadSettings();
  }

  // The written file as a program reads it in text mode.
  std::string SavedText() const { return ReadFile(ini_, std::ios::in); }

  fs::path dir_, ini_;
  SettingsSystem saved_{};
};

TEST_F(SettingsFile, NoFileGivesEveryDefault) {
  static const struct {
    const char* key;
    // A pointer to member lets one loop check fields of the same type by table; the same device
    // serves the tables of the other tests.
    int16_t Settings::*field;
    int16_t value;
  } kInt16[] = {
      {"BITMAP_MULTIPLIER", &Settings::BITMAP_MULTIPLIER, 32}, {"SHOW_ERRDLG", &Settings::SHOW_ERRDLG, 1},
      {"SHOW_CONCEALED", &Settings::SHOW_CONCEALED, 1},        {"SHOW_BLUE", &Settings::SHOW_BLUE, 1},
      {"SHOW_INVWALL", &Settings::SHOW_INVWALL, 1},            {"CHECK", &Settings::CHECK, 1},
      {"CONFIRM_REVERT", &Settings::CONFIRM_REVERT, 1},        {"FORCE_BW", &Settings::FORCE_BW, 1},
      {"AUTORENAME", &Settings::AUTORENAME, 1},                {"RANDOM_PASSWORD", &Settings::RANDOM_PASSWORD, 1},
      {"RANDOM_SEED", &Settings::RANDOM_SEED, 0},              {"PALETTE_SCALE", &Settings::PALETTE_SCALE, 20},
      {"CB_NEWPASS", &Settings::CB_NEWPASS, 1},                {"ENABLE_PLAYTEST", &Settings::ENABLE_PLAYTEST, 1},
      {"ENABLE_SUMMARY", &Settings::ENABLE_SUMMARY, 1},        {"AUTOSAVE_CNT", &Settings::AUTOSAVE_CNT, 100},
      {"AUTOSAVE_WARN", &Settings::AUTOSAVE_WARN, 0},          {"PLAYTEST_WARN", &Settings::PLAYTEST_WARN, 2},
      {"READONLY", &Settings::READONLY, 0},                    {"LEVEL", &Settings::LEVEL, 0},
      {"PIECE", &Settings::PIECE, 0},                          {"MOVE_MS", &Settings::MOVE_MS, 250},
      {"SPEED_FRAC", &Settings::SPEED_FRAC, 3},                {"PALWIDTH", &Settings::PALWIDTH, 148},
      {"MAXIMIZE", &Settings::MAXIMIZE, 0},                    {"MAXIMIZE_ALWAYS", &Settings::MAXIMIZE_ALWAYS, 0},
      {"UNDO_LEVELS", &Settings::UNDO_LEVELS, 1},
  };
  static const struct {
    const char* key;
    uint32_t Settings::*field;
    uint32_t value;
  } kHex32[] = {
      {"BKGMAP", &Settings::BKGMAP, 0x000000FF},
      {"BKGPALETTE", &Settings::BKGPALETTE, 0x00000000},
      {"BKGINFO", &Settings::BKGINFO, 0x00FFFFFF},
      {"SIGNATURE", &Settings::SIGNATURE, 0x0002AAAC},
  };
  // The environment of the 3.1 family: nothing is filled in but the backup.
  memset(&gSettings, 0x55, sizeof gSettings);
  // Every byte of gSettings was set to 0x55 just before, so an int16 that loading forgot would
  // read 0x5555, or 21845, and a forgotten string would not be empty.
  LoadFrom("");
  for (const auto& c : kInt16) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(gSettings.*c.field, c.value);
  }
  for (const auto& c : kHex32) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(gSettings.*c.field, c.value);
  }
  // OS is checked apart from the tables because its value is detected: gEnv has neither SystemRoot
  // nor winbootdir, which gives family 2. That family also leaves ENTPKINI_DIR and CHIPSEXE_FILE
  // empty below.
  EXPECT_EQ(gSettings.OS, 2);
  for (const char* text : {gSettings.AUTOSAVE_FILE, gSettings.FILENAME, gSettings.SUMMARY,
                           gSettings.PLAYTEST_DIR, gSettings.ENTPKINI_DIR, gSettings.CHIPSEXE_FILE,
                           gSettings.TWORLD_FILE, gSettings.TWORLD_SAVE, gSettings.RECENT_FILE1,
                           gSettings.RECENT_FILE2, gSettings.RECENT_FILE3, gSettings.RECENT_FILE4})
    EXPECT_STREQ(text, "");
  EXPECT_STREQ(gSettings.ENTPKINI_BACKUP, "A:\\ENTPACK.INI");
  // Loading without a file must be silent, so no user interface call of any kind may have been
  // recorded.
  EXPECT_TRUE(gFakeUi.calls.empty());
}

TEST_F(SettingsFile, ReadsInt16Values) {
  static const struct {
    const char* file;
    int16_t Settings::*field;
    // What is left after parsing to 32 bits and cutting to 16. For example, -99999999999 stops at
    // 0x80000000, whose low half is 0, and 4294967291 is 0xFFFFFFFB, whose low half 0xFFFB is -5.
    // BITMAP_MULTIPLIER 16 and PALWIDTH 128 lie within their repair ranges, so these too show the
    // parser's own result.
    int16_t expected;
  } kCases[] = {
      // Keys ignore case; "=", ":", spaces and tabs between key and value are alike.
      {"SHOW_BLUE=0\n", &Settings::SHOW_BLUE, 0},
      {"bitmap_multiplier : 16\n", &Settings::BITMAP_MULTIPLIER, 16},
      {" \t:=Level\t= :\t7 trailing words\n", &Settings::LEVEL, 7},
      {"LEVEL=5", &Settings::LEVEL, 5},  // last line without a newline
      // A missing value counts as 1.
      {"MAXIMIZE\n", &Settings::MAXIMIZE, 1},
      {"AUTOSAVE_WARN = \t\n", &Settings::AUTOSAVE_WARN, 1},
      // Automatic base, and parsing stops at the first character that does not fit.
      {"PALWIDTH=0200\n", &Settings::PALWIDTH, 128},
      {"LEVEL=0X1f\n", &Settings::LEVEL, 31},
      {"LEVEL=019\n", &Settings::LEVEL, 1},
      {"LEVEL=12abc\n", &Settings::LEVEL, 12},
      {"LEVEL=abc\n", &Settings::LEVEL, 0},
      {"LEVEL=0x\n", &Settings::LEVEL, 0},
      {"LEVEL=+9\n", &Settings::LEVEL, 9},
      {"RANDOM_SEED=-12\n", &Settings::RANDOM_SEED, -12},
      {"RANDOM_SEED=-0x10\n", &Settings::RANDOM_SEED, -16},
      // An int16 keeps the low 16 bits: 65636 is 100 + 65536.
      {"AUTOSAVE_CNT=65636\n", &Settings::AUTOSAVE_CNT, 100},
      {"RANDOM_SEED=65535\n", &Settings::RANDOM_SEED, -1},
      {"RANDOM_SEED=0x18000\n", &Settings::RANDOM_SEED, -32768},
      // The writer's own form of a negative value reads back as that value.
      {"RANDOM_SEED=4294967291\n", &Settings::RANDOM_SEED, -5},
      // Beyond 32 bits the value stops at the ends: 0xFFFFFFFF and 0x80000000.
      {"RANDOM_SEED=99999999999999999999\n", &Settings::RANDOM_SEED, -1},
      {"RANDOM_SEED=-99999999999\n", &Settings::RANDOM_SEED, 0},
      {"RANDOM_SEED=2147483648\n", &Settings::RANDOM_SEED, 0},
      // The last line naming a key wins.
      {"LEVEL=3\nlevel 4\nLEVEL=5\n", &Settings::LEVEL, 5},
      // Comments, unknown keys and empty lines change nothing.
      {";SHOW_BLUE=0\n!SHOW_BLUE=0\n/SHOW_BLUE=0\n#SHOW_BLUE=0\n  ;SHOW_BLUE=0\n", &Settings::SHOW_BLUE, 1},
      {"SHOW_BLUE;=0\nSHOW_BLUEX=0\nSHOW=0\n\n \t\n", &Settings::SHOW_BLUE, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    // Loading sets every default before it reads, so a case does not see the values of the one
    // before it; the expected 1 for SHOW_BLUE is that default.
    LoadFrom(c.file);
    EXPECT_EQ(gSettings.*c.field, c.expected);
  }
}

TEST_F(SettingsFile, ReadsHex32Values) {
  static const struct {
    const char* file;
    uint32_t Settings::*field;
    // All 32 bits are kept here. The base comes from the prefix as for an int16, so 65280 is
    // 0xFF00 and octal 010 is 8; hexadecimal is only the form in which these keys are written.
    uint32_t expected;
  } kCases[] = {
      {"BKGINFO=0x00FFFFFF\n", &Settings::BKGINFO, 0x00FFFFFF},
      {"BKGMAP=65280\n", &Settings::BKGMAP, 0x0000FF00},
      {"BKGPALETTE=010\n", &Settings::BKGPALETTE, 8},
      {"BKGPALETTE\n", &Settings::BKGPALETTE, 1},
      {"SIGNATURE=0xFFFFFFFF\n", &Settings::SIGNATURE, 0xFFFFFFFF},
      {"SIGNATURE=-1\n", &Settings::SIGNATURE, 0xFFFFFFFF},
      {"SIGNATURE=0x123456789\n", &Settings::SIGNATURE, 0xFFFFFFFF},
      {"SIGNATURE=-0x123456789\n", &Settings::SIGNATURE, 0x80000000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    LoadFrom(c.file);
    EXPECT_EQ(gSettings.*c.field, c.expected);
  }
}

TEST_F(SettingsFile, ReadsStringValues) {
  static const struct {
    const char* file;
    // The array size is part of the pointer's type, so only fields declared with exactly
    // SETTINGS_STRING_SIZE characters can stand in this table.
    char (Settings::*field)[SETTINGS_STRING_SIZE];
    const char* expected;
  } kCases[] = {
      {"FILENAME=C:\\MY LEVELS\\A B.DAT\n", &Settings::FILENAME, "C:\\MY LEVELS\\A B.DAT"},
      // Only the one delimiter after the key is dropped: the rest is the value.
      {"FILENAME =X.DAT\n", &Settings::FILENAME, "=X.DAT"},
      {"SUMMARY:a=b: c\n", &Settings::SUMMARY, "a=b: c"},
      {"FILENAME= X.DAT\n", &Settings::FILENAME, " X.DAT"},
      // Leading tabs are skipped, and a tab ends the value.
      {"FILENAME=\t\tX.DAT\tignored\n", &Settings::FILENAME, "X.DAT"},
      {"FILENAME=\n", &Settings::FILENAME, ""},
      {"FILENAME\n", &Settings::FILENAME, ""},
      {"FILENAME=A.DAT\nFILENAME=\n", &Settings::FILENAME, ""},
      {"autosave_file=SAVE.DAT", &Settings::AUTOSAVE_FILE, "SAVE.DAT"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    LoadFrom(c.file);
    // Strings differ from numbers in two ways: a missing value is empty instead of 1, and only one
    // delimiter is dropped, so "FILENAME =X.DAT" loses the space and keeps the "=".
    EXPECT_STREQ(gSettings.*c.field, c.expected);
  }
}

TEST_F(SettingsFile, ReadsLongLinesInPiecesOf255) {
  // "SUMMARY=" and 247 x's fill the first read; the rest of the line is read
  // as a line of its own and happens to name a key.
  const std::string file = "SUMMARY=" + std::string(247, 'x') + "LEVEL=9\n";
  LoadFrom(file);
  // The key and its delimiter take 8 of the 255 characters of a read, which leaves 247 for the
  // value.
  EXPECT_EQ(std::string(gSettings.SUMMARY), std::string(247, 'x'));
  EXPECT_EQ(gSettings.LEVEL, 9);

  // "FILENAME=" takes 9 characters, so 246 y's fit the first read. The other 154 form a line that
  // names no key and is ignored, and the next real line is read normally.
  LoadFrom("FILENAME=" + std::string(400, 'y') + "\nSHOW_BLUE=0\n");
  EXPECT_EQ(std::string(gSettings.FILENAME), std::string(246, 'y'));
  EXPECT_EQ(gSettings.SHOW_BLUE, 0);
}

// Three kinds of repair are covered. Sizes and UNDO_LEVELS are moved to the nearest limit,
// MOVE_MS, SPEED_FRAC and PIECE go back to their defaults, and an unknown OS is detected anew.
// PALWIDTH has a lower limit of 8, but 3000 passes unchanged.
TEST_F(SettingsFile, RepairsValuesTheEditorCannotUse) {
  static const struct {
    const char* file;
    int16_t Settings::*field;
    // The cut to 16 bits comes before the repair: 65539 becomes 3 and stays 3, whereas a range
    // check on the full number would have given 100. Text such as "many" parses as 0 and is then
    // raised to 1.
    int16_t expected;
  } kCases[] = {
      {"BITMAP_MULTIPLIER=0\n", &Settings::BITMAP_MULTIPLIER, 4},
      {"BITMAP_MULTIPLIER=-40\n", &Settings::BITMAP_MULTIPLIER, 4},
      {"BITMAP_MULTIPLIER=4\n", &Settings::BITMAP_MULTIPLIER, 4},
      {"BITMAP_MULTIPLIER=255\n", &Settings::BITMAP_MULTIPLIER, 255},
      {"BITMAP_MULTIPLIER=256\n", &Settings::BITMAP_MULTIPLIER, 255},
      {"PALETTE_SCALE=3\n", &Settings::PALETTE_SCALE, 4},
      {"PALETTE_SCALE=1000\n", &Settings::PALETTE_SCALE, 255},
      {"PALWIDTH=0\n", &Settings::PALWIDTH, 8},
      {"PALWIDTH=-148\n", &Settings::PALWIDTH, 8},
      {"PALWIDTH=8\n", &Settings::PALWIDTH, 8},
      {"PALWIDTH=3000\n", &Settings::PALWIDTH, 3000},
      {"MOVE_MS=0\n", &Settings::MOVE_MS, 250},
      {"MOVE_MS=-1\n", &Settings::MOVE_MS, 250},
      {"MOVE_MS=1\n", &Settings::MOVE_MS, 1},
      {"SPEED_FRAC=0\n", &Settings::SPEED_FRAC, 3},
      {"SPEED_FRAC=-3\n", &Settings::SPEED_FRAC, 3},
      {"SPEED_FRAC=1\n", &Settings::SPEED_FRAC, 1},
      {"PIECE=0x6F\n", &Settings::PIECE, 0x6F},
      {"PIECE=0x70\n", &Settings::PIECE, 0},
      {"PIECE=-1\n", &Settings::PIECE, 0},
      // An unknown family is detected like 99; without any variable that is 2.
      {"OS=5\n", &Settings::OS, 2},
      {"OS=-1\n", &Settings::OS, 2},
      {"OS=1\n", &Settings::OS, 1},
      // Undo keeps at least its one step and at most 100.
      {"UNDO_LEVELS=0\n", &Settings::UNDO_LEVELS, 1},
      {"UNDO_LEVELS=101\n", &Settings::UNDO_LEVELS, 100},
      {"UNDO_LEVELS=many\n", &Settings::UNDO_LEVELS, 1},
      {"UNDO_LEVELS=-3\n", &Settings::UNDO_LEVELS, 1},
      {"UNDO_LEVELS=65539\n", &Settings::UNDO_LEVELS, 3},  // the low 16 bits are 3
      {"UNDO_LEVELS=100\n", &Settings::UNDO_LEVELS, 100},
      {"UNDO_LEVELS=3\n", &Settings::UNDO_LEVELS, 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    // SetUp left gEnv empty, so the unknown OS values 5 and -1 are detected as 2; with SystemRoot
    // set they would not be.
    LoadFrom(c.file);
    EXPECT_EQ(gSettings.*c.field, c.expected);
  }
}

// Each case sets up an environment, a list of existing files and a settings file, then checks the
// filled values, the flags that mark them as filled, and the file tests made on the way. The flags
// matter because SaveSettings uses them to leave such values out of the file.
TEST_F(SettingsFile, FillsWhatTheFileDoesNotName) {
  static const struct {
    const char* why;
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> files;
    const char* file;
    // Detection gives 0 when SystemRoot is set, else 1 when winbootdir is set, else 2.
    int os;
    // osDetected is false only when the file names a known family; OS=99 asks for detection and
    // counts as detected. The Help button needs both a detected family and one other than 2, so
    // OS=1 from the file does not turn it on.
    bool osDetected, helpButton;
    const char* entpkiniDir;
    // Tells that the fill was made, not that it found text. With OS=1 the variable looked up is
    // winbootdir, and as only SystemRoot is set the directory stays empty while the flag is true.
    // In family 2 no fill is tried and the flag is false.
    bool dirFilled;
    const char* chipsExe;
    // True only for a path that the search found; one named in the file leaves it false, so that
    // saving keeps it.
    bool chipsFound;
    const char* backup;
    bool backupFilled;
    // TEMP comes before TMP, and the text is empty when neither is set.
    const char* tempDir;
    // The search goes through C:, D: and E: and ends at the first hit, so a program on D: leaves
    // E: untested. The list is empty when OS is 2 or when the file already names CHIPSEXE_FILE.
    std::vector<std::string> fileTests;
  } kCases[] = {
      {"NT line: SystemRoot wins over winbootdir",
       {{"SystemRoot", "C:\\WINNT"}, {"winbootdir", "C:\\WIN95"}, {"TEMP", "C:\\T1"}, {"TMP", "C:\\T2"}},
       {"D:\\WEP\\CHIPS.EXE", "E:\\WEP\\CHIPS.EXE"},
       "",
       0, true, true, "C:\\WINNT", true, "D:\\WEP\\CHIPS.EXE", true, "A:\\ENTPACK.INI", true, "C:\\T1",
       {"C:\\WEP\\CHIPS.EXE", "D:\\WEP\\CHIPS.EXE"}},
      {"95 line: winbootdir; TMP when TEMP is not set",
       {{"winbootdir", "C:\\WINDOWS"}, {"TMP", "C:\\T2"}},
       {"C:\\WEP\\CHIPS.EXE"},
       "",
       1, true, true, "C:\\WINDOWS", true, "C:\\WEP\\CHIPS.EXE", true, "A:\\ENTPACK.INI", true, "C:\\T2",
       {"C:\\WEP\\CHIPS.EXE"}},
      {"3.1 family: no directory, no search, no Help button",
       {},
       {"C:\\WEP\\CHIPS.EXE"},
       "",
       2, true, false, "", false, "", false, "A:\\ENTPACK.INI", true, "",
       {}},
      {"OS from the file: not detected, no Help button, its own variable",
       {{"SystemRoot", "C:\\WINNT"}},
       {},
       "OS=1\n",
       1, false, false, "", true, "", false, "A:\\ENTPACK.INI", true, "",
       {"C:\\WEP\\CHIPS.EXE", "D:\\WEP\\CHIPS.EXE", "E:\\WEP\\CHIPS.EXE"}},
      {"values the file names are kept and searched for no further",
       {{"SystemRoot", "C:\\WINNT"}},
       {"C:\\WEP\\CHIPS.EXE"},
       "ENTPKINI_DIR=G:\\\nCHIPSEXE_FILE=G:\\CHIPS.EXE\nENTPKINI_BACKUP=B:\\E.INI\nOS=99\n",
       0, true, true, "G:\\", false, "G:\\CHIPS.EXE", false, "B:\\E.INI", false, "",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    gEnv.clear();
    for (const auto& [name, value] : c.env) gEnv[name] = value;
    gFiles = c.files;
    // LoadFrom replaces the file and the settings but not the fakes' data, so the log of the
    // previous case would otherwise be counted again.
    gFileTests.clear();
    LoadFrom(c.file);
    EXPECT_EQ(gSettings.OS, c.os);
    EXPECT_EQ(gSettings.osDetected, c.osDetected);
    EXPECT_EQ(gHelpButton, c.helpButton);
    EXPECT_STREQ(gSettings.ENTPKINI_DIR, c.entpkiniDir);
    EXPECT_EQ(gSettings.entpkiniDirFilled, c.dirFilled);
    EXPECT_STREQ(gSettings.CHIPSEXE_FILE, c.chipsExe);
    EXPECT_EQ(gSettings.chipsExeFound, c.chipsFound);
    EXPECT_STREQ(gSettings.ENTPKINI_BACKUP, c.backup);
    EXPECT_EQ(gSettings.entpkiniBackupFilled, c.backupFilled);
    EXPECT_STREQ(gSettings.tempDir, c.tempDir);
    EXPECT_EQ(gFileTests, c.fileTests);
  }
}

TEST_F(SettingsFile, FindGameProgramTakesTheFirstDirectoryThatHasIt) {
  static const char* const kDirs[] = {"C:\\A", "C:\\LONGER\\DIRECTORY", "C:\\B"};
  gFiles = {"C:\\LONGER\\DIRECTORY\\GAME.EXE", "C:\\B\\GAME.EXE"};
  // Nothing is loaded in this test, so OS is set by hand: a 2 left over from an earlier test would
  // end the search at once.
  gSettings.OS = 0;
  char result[32] = "untouched";
  // C:\A is tried and has no such file. The second path takes 29 characters with its terminator
  // and fits the 32 of result.
  ASSERT_TRUE(FindGameProgram(result, sizeof result, "GAME.EXE", kDirs, 3));
  EXPECT_STREQ(result, "C:\\LONGER\\DIRECTORY\\GAME.EXE");

  // A path that does not fit the buffer is passed over, not cut.
  char small[16] = "untouched";
  // The same 29 characters do not fit 16, so the search goes on to C:\B\GAME.EXE, which needs 14.
  ASSERT_TRUE(FindGameProgram(small, sizeof small, "GAME.EXE", kDirs, 3));
  EXPECT_STREQ(small, "C:\\B\\GAME.EXE");

  // Emptied so that the check below proves that OS 2 returns without a single file test.
  gFileTests.clear();
  gSettings.OS = 2;
  EXPECT_FALSE(FindGameProgram(result, sizeof result, "GAME.EXE", kDirs, 3));
  EXPECT_TRUE(gFileTests.empty());

  gSettings.OS = 1;
  gFiles.clear();
  EXPECT_FALSE(FindGameProgram(result, sizeof result, "GAME.EXE", kDirs, 3));
  // With no file present every directory must have been tried, in the order given, before the
  // answer is false.
  EXPECT_EQ(gFileTests, (std::vector<std::string>{"C:\\A\\GAME.EXE", "C:\\LONGER\\DIRECTORY\\GAME.EXE",
                                                   "C:\\B\\GAME.EXE"}));
}

TEST_F(SettingsFile, ObsoletePlaytestDirIsDroppedWithANotice) {
  // The second key shows that the rest of the file is still read and kept when PLAYTEST_DIR is
  // dropped.
  LoadFrom("PLAYTEST_DIR=C:\\TMP\nSHOW_BLUE=0\n");
  EXPECT_STREQ(gSettings.PLAYTEST_DIR, "");
  const std::vector<FakeUiCall> boxes = gFakeUi.Calls("MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Kerbmaze|PLAYTEST_DIR no longer required; option will be removed from .INI file.\n\n"
            "You may remove the directory if it is a temporary directory.");
  EXPECT_EQ(boxes[0].style, unsigned{UI_MB_ICONEXCLAMATION | UI_MB_OK});
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].topic, 0);

  SaveSettings();
  EXPECT_EQ(SavedText(), "SHOW_BLUE=0\n");
  // The notice from the first load is still recorded and would make the check below fail.
  gFakeUi.Reset();
  // Calls LoadSettings and not LoadFrom because it must read the file that was just saved. The key
  // is gone from it, so the notice appears only once.
  LoadSettings();
  EXPECT_TRUE(gFakeUi.Calls("MessageBox").empty());

  // A key without text has nothing to drop, so it gives no notice.
  LoadFrom("PLAYTEST_DIR=\n");
  EXPECT_TRUE(gFakeUi.Calls("MessageBox").empty());
}

TEST_F(SettingsFile, WritesEveryKeyInTableOrderAndItsFormat) {
  // Loading first gives every field its default and sets the fill flags, which the lines below
  // then change where needed.
  LoadFrom("");
  Settings& s = gSettings;
  // Only values that differ from their defaults are written, so each numeric key gets another
  // value here; one left at its default would be absent from the expected text.
  s.BITMAP_MULTIPLIER = 16, s.SHOW_ERRDLG = 0, s.SHOW_CONCEALED = 0, s.SHOW_BLUE = 0;
  s.SHOW_INVWALL = 0, s.CHECK = 0, s.CONFIRM_REVERT = 0, s.FORCE_BW = 0, s.AUTORENAME = 0;
  s.RANDOM_PASSWORD = 0, s.RANDOM_SEED = -2, s.PALETTE_SCALE = 21, s.CB_NEWPASS = 0;
  s.ENABLE_PLAYTEST = 0, s.ENABLE_SUMMARY = 0, s.AUTOSAVE_CNT = 7, s.AUTOSAVE_WARN = 1;
  snprintf(s.AUTOSAVE_FILE, sizeof s.AUTOSAVE_FILE, "C:\\AUTO.DAT");
  snprintf(s.FILENAME, sizeof s.FILENAME, "C:\\MY SETS\\CHIPS.DAT");
  snprintf(s.SUMMARY, sizeof s.SUMMARY, "C:\\SUM.TXT");
  // Set on purpose although the expected text has no such line: PLAYTEST_DIR is not written even
  // when it holds text.
  snprintf(s.PLAYTEST_DIR, sizeof s.PLAYTEST_DIR, "C:\\OLD");
  s.PLAYTEST_WARN = 1;
  snprintf(s.ENTPKINI_BACKUP, sizeof s.ENTPKINI_BACKUP, "B:\\ENTPACK.INI");
  snprintf(s.ENTPKINI_DIR, sizeof s.ENTPKINI_DIR, "C:\\WIN");
  snprintf(s.CHIPSEXE_FILE, sizeof s.CHIPSEXE_FILE, "C:\\GAME\\CHIPS.EXE");
  // The load above filled in the backup path and set this flag. Left true, it would make the save
  // treat B:\ENTPACK.INI as an automatic value and omit it. The flags of ENTPKINI_DIR and
  // CHIPSEXE_FILE are already false, since the load found family 2.
  s.entpkiniBackupFilled = false;
  // osDetected is cleared for the same reason, so that OS=0 is written. PIECE is an int16 key and
  // appears in decimal, 0x6F as 111.
  s.READONLY = 1, s.OS = 0, s.osDetected = false, s.LEVEL = 12, s.PIECE = 0x6F, s.MOVE_MS = 100;
  // BKGINFO is 0 and still written, because a value is compared with its own default, here
  // 0x00FFFFFF, and not with zero. The hexadecimal keys are written with eight digits.
  s.SPEED_FRAC = 2, s.BKGMAP = 0xABCDEF, s.BKGPALETTE = 0x80000000, s.BKGINFO = 0;
  s.PALWIDTH = 200, s.SIGNATURE = 0x0102AAAC, s.MAXIMIZE = 1, s.MAXIMIZE_ALWAYS = 1;
  snprintf(s.TWORLD_FILE, sizeof s.TWORLD_FILE, "Z:\\usr\\games\\tworld");
  snprintf(s.TWORLD_SAVE, sizeof s.TWORLD_SAVE, "C:\\TW SAVE");
  s.UNDO_LEVELS = 3;
  snprintf(s.RECENT_FILE1, sizeof s.RECENT_FILE1, "C:\\MY SETS\\CHIPS.DAT");
  // "&" and "=" go to the file as they are: only the first delimiter after the key counts when the
  // line is read back, so the text needs no escaping.
  snprintf(s.RECENT_FILE2, sizeof s.RECENT_FILE2, "D:\\R&D\\A=B.DAT");
  snprintf(s.RECENT_FILE3, sizeof s.RECENT_FILE3, "\\\\SERVER\\SETS\\C.DAT");
  snprintf(s.RECENT_FILE4, sizeof s.RECENT_FILE4, "E.DAT");
  SaveSettings();
  EXPECT_EQ(SavedText(),
            "BITMAP_MULTIPLIER=16\n"
            "SHOW_ERRDLG=0\n"
            "SHOW_CONCEALED=0\n"
            "SHOW_BLUE=0\n"
            "SHOW_INVWALL=0\n"
            "CHECK=0\n"
            "CONFIRM_REVERT=0\n"
            "FORCE_BW=0\n"
            "AUTORENAME=0\n"
            "RANDOM_PASSWORD=0\n"
            "RANDOM_SEED=4294967294\n"  // -2 sign-extended, printed unsigned
            "PALETTE_SCALE=21\n"
            "CB_NEWPASS=0\n"
            "ENABLE_PLAYTEST=0\n"
            "ENABLE_SUMMARY=0\n"
            "AUTOSAVE_FILE=C:\\AUTO.DAT\n"
            "AUTOSAVE_CNT=7\n"
            "AUTOSAVE_WARN=1\n"
            "FILENAME=C:\\MY SETS\\CHIPS.DAT\n"
            "SUMMARY=C:\\SUM.TXT\n"
            "PLAYTEST_WARN=1\n"
            "ENTPKINI_BACKUP=B:\\ENTPACK.INI\n"
            "ENTPKINI_DIR=C:\\WIN\n"
            "CHIPSEXE_FILE=C:\\GAME\\CHIPS.EXE\n"
            "READONLY=1\n"
            "OS=0\n"
            "LEVEL=12\n"
            "PIECE=111\n"
            "MOVE_MS=100\n"
            "SPEED_FRAC=2\n"
            "BKGMAP=0x00ABCDEF\n"
            "BKGPALETTE=0x80000000\n"
            "BKGINFO=0x00000000\n"
            "PALWIDTH=200\n"
            "SIGNATURE=0x0102AAAC\n"
            "MAXIMIZE=1\n"
            "MAXIMIZE_ALWAYS=1\n"
            "TWORLD_FILE=Z:\\usr\\games\\tworld\n"
            "TWORLD_SAVE=C:\\TW SAVE\n"
            "UNDO_LEVELS=3\n"
            "RECENT_FILE1=C:\\MY SETS\\CHIPS.DAT\n"
            "RECENT_FILE2=D:\\R&D\\A=B.DAT\n"
            "RECENT_FILE3=\\\\SERVER\\SETS\\C.DAT\n"
            "RECENT_FILE4=E.DAT\n");
}

TEST_F(SettingsFile, WriteBackDropsDefaultsAndFilledValues) {
  static const struct {
    const char* why;
    const char* file;
    // The whole file after one load and one save. PIECE=200 shows both rules at work: 200 is above
    // 0x6F and is repaired to 0, which is the default and so is not written, while
    // BITMAP_MULTIPLIER=2 becomes 4, differs from 32 and is.
    const char* written;
  } kCases[] = {
      {"no file: the filled-in values are not written", "", ""},
      {"keys in table order, whatever the file's order", "SHOW_BLUE=0\nbitmap_multiplier : 16\n",
       "BITMAP_MULTIPLIER=16\nSHOW_BLUE=0\n"},
      {"a value equal to its default disappears", "AUTOSAVE_CNT=100\nBKGMAP=0xFF\n", ""},
      {"comments and unknown keys are lost", "; mine\nNOKEY=3\nOS=1\n", "OS=1\n"},
      {"READONLY 1 is kept", "READONLY=1\n", "READONLY=1\n"},
      {"READONLY -1 is written as 0, the default", "READONLY=-1\n", ""},
      {"a repaired value is written repaired", "PIECE=200\nBITMAP_MULTIPLIER=2\n", "BITMAP_MULTIPLIER=4\n"},
      {"an empty string is not written", "FILENAME=\nSUMMARY=S.TXT\n", "SUMMARY=S.TXT\n"},
      {"UNDO_LEVELS repaired to 1 is the default", "UNDO_LEVELS=0\n", ""},
      {"the recent files, in their order", "RECENT_FILE2=B.DAT\nrecent_file1=C:\\A B\\A.DAT\n",
       "RECENT_FILE1=C:\\A B\\A.DAT\nRECENT_FILE2=B.DAT\n"},
  };
  // Chosen so that the automatic values are really filled in: family 0, a Windows directory, a
  // backup path, CHIPS.EXE on E: and a temporary directory. None of them may turn up in the
  // written text.
  gEnv = {{"SystemRoot", "C:\\WINNT"}, {"TEMP", "C:\\TEMP"}};
  gFiles = {"E:\\WEP\\CHIPS.EXE"};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    LoadFrom(c.file);
    // Saving takes the filled values back out of gSettings, so the next case depends on LoadFrom
    // to fill them again.
    SaveSettings();
    EXPECT_EQ(SavedText(), c.written);
  }
}

TEST_F(SettingsFile, SavedFileReadsBackAsLoaded) {
  // Negative numbers are written as their 32-bit two's complement.
  LoadFrom("RANDOM_SEED=-5\nSIGNATURE=-2\nFILENAME= A:B=C \nLEVEL=65535\nUNDO_LEVELS=100\n"
           "RECENT_FILE1=C:\\R&D\\ONE.DAT\nRECENT_FILE2= A:B=C \nRECENT_FILE3=Z:\\tmp\\x y.dat\n"
           "RECENT_FILE4=" + std::string(200, 'r') + "\n");
  // Copied before the save, which removes the filled values from gSettings. The load further down
  // fills them in again, so both sides of the comparison are in the state that follows a load.
  const Settings first = gSettings;
  SaveSettings();
  EXPECT_EQ(SavedText(),
            "RANDOM_SEED=4294967291\nFILENAME= A:B=C \nLEVEL=4294967295\nSIGNATURE=0xFFFFFFFE\n"
            "UNDO_LEVELS=100\nRECENT_FILE1=C:\\R&D\\ONE.DAT\nRECENT_FILE2= A:B=C \n"
            "RECENT_FILE3=Z:\\tmp\\x y.dat\nRECENT_FILE4=" + std::string(200, 'r') + "\n");
  LoadSettings();
  // Goes through the key table itself, so a key added there is compared without a change to this
  // loop.
  for (int i = 0; i < SETTING_KEY_COUNT; ++i) {
    const SettingKey& key = SETTING_KEYS[i];
    SCOPED_TRACE(key.name);
    // For a string key both sides are 0 and this proves nothing; the text comparison below covers
    // those keys.
    EXPECT_EQ(SettingValue(gSettings, key), SettingValue(first, key));
    if (key.kind == SETTING_STRING) {
      EXPECT_STREQ(SettingText(gSettings, key), SettingText(first, key));
    }
  }
}

TEST_F(SettingsFile, TextModeLineEnds) {
  // The platform's text mode: CRLF on disk where the C library translates.
#ifdef _WIN32
  const char* kOnDisk = "SHOW_BLUE=0\r\nFILENAME=A B.DAT\r\n";
  // The C library turns CRLF into a line feed while reading, so the value ends at the last letter.
  const char* kReadBack = "A B.DAT";
#else
  const char* kOnDisk = "SHOW_BLUE=0\nFILENAME=A B.DAT\n";
  // No translation takes place here: the carriage return is an ordinary character before the line
  // feed and becomes part of the string.
  const char* kReadBack = "A B.DAT\r";
#endif
  LoadFrom("SHOW_BLUE=0\nFILENAME=A B.DAT\n");
  SaveSettings();
  // Read in binary mode, because text mode would hide the very carriage returns that are being
  // checked.
  EXPECT_EQ(ReadFile(ini_, std::ios::binary), kOnDisk);

  // A file with CRLF line ends, read through the same text mode.
  LoadFrom("FILENAME=A B.DAT\r\nLEVEL=3\r\n");
  EXPECT_STREQ(gSettings.FILENAME, kReadBack);
  // The same on both platforms: where the carriage return remains, the number simply ends in front
  // of it.
  EXPECT_EQ(gSettings.LEVEL, 3);
}

TEST_F(SettingsFile, UnwritableFileIsSkippedSilently) {
  // The directory is never created, so no file can be made at this path, neither KERBMAZE.INI nor
  // one beside it.
  const fs::path missing = dir_ / "no such directory" / "KERBMAZE.INI";
  UsePath(missing);
  LoadSettings();
  // Differs from its default of 1, so the save has a line to write.
  gSettings.SHOW_BLUE = 0;
  SaveSettings();
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_TRUE(gFakeUi.calls.empty());
}

#ifndef _WIN32
// A write cut short part way (here by a file-size limit) keeps the previous
// settings whole and leaves nothing beside them.
TEST_F(SettingsFile, AWriteCutShortKeepsThePreviousSettings) {
  LoadFrom("SHOW_BLUE=0\nLEVEL=3\n");
  // Makes the new contents much longer than the limit set below, so the write is bound to fail.
  snprintf(gSettings.FILENAME, sizeof gSettings.FILENAME, "%s", std::string(200, 'X').c_str());
  struct rlimit old;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
  // Only the soft limit is lowered, to 8 bytes. The hard limit keeps its value, since a process
  // without privileges could not raise it again afterwards.
  const struct rlimit tight = {8, old.rlim_max};
  // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
  // the write fail with an error that SaveSettings can handle, so this must come before the limit
  // takes effect.
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &tight));
  SaveSettings();
  // The limit holds for the whole process, so it is lifted before anything else is written, and
  // before the signal gets its old handling back.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  // These 20 bytes exceed the limit of 8, so they can only be here whole if the old file was not
  // opened for rewriting.
  EXPECT_EQ(ReadFile(ini_, std::ios::binary), "SHOW_BLUE=0\nLEVEL=3\n");
  // One entry in the directory means KERBMAZE.INI alone: the partly written new file has been
  // removed.
  EXPECT_EQ(1, std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
  // Without the limit the same save goes through.
  SaveSettings();
  // Shows that the limit was what stopped the first save, and that the failed attempt left
  // FILENAME in gSettings.
  EXPECT_NE(SavedText().find("FILENAME=XXXX"), std::string::npos);
}
#endif

TEST_F(SettingsFile, RealSystemCalls) {
  // SetUp has already put the fakes into gSettingsSystem, so the platform's calls are reached
  // through the copy it kept.
  const SettingsSystem real = saved_;
  EXPECT_NE(real.getEnv("PATH"), nullptr);
  EXPECT_EQ(real.getEnv("KERBMAZE_VARIABLE_THAT_IS_NOT_SET"), nullptr);
  // Only the file's presence matters; its contents are not loaded.
  WriteIni("x");
  EXPECT_TRUE(real.fileExists(ini_.string().c_str()));
  EXPECT_FALSE(real.fileExists((dir_ / "ABSENT.EXE").string().c_str()));
}

// Uses no fixture because SetSettingsPath touches no file. It leaves gSettingsPath changed, which
// does not disturb the other tests as SetUp points it to their own directory.
TEST(SettingsPath, ReplacesTheProgramNameBesideIt) {
  const struct {
    std::string program;
    // In the case with 298 d's the separators lie at 298 and 299, so all 300 characters stay; with
    // the 12 of KERBMAZE.INI and the terminator they fill the 313 of SETTINGS_PATH_SIZE exactly.
    // In the last case the second separator is at 300, beyond the cut, so the one at 2 decides.
    std::string expected;
  } kCases[] = {
      {"C:\\Games\\Kerb\\kerbmaze.exe", "C:\\GAMES\\KERB\\KERBMAZE.INI"},
      {"\"c:\\a b\\kerbmaze.exe", "C:\\A B\\KERBMAZE.INI"},  // one leading quote skipped
      {"a:kerbmaze.exe", "A:KERBMAZE.INI"},
      {"c:\\dir.x\\sub:odd\\", "C:\\DIR.X\\SUB:ODD\\KERBMAZE.INI"},
      {"kerbmaze.exe", "KERBMAZE.INI"},
      {"", "KERBMAZE.INI"},
      // Only the first 300 characters count: a separator at 299 is kept, one at 300 is not seen.
      {std::string(298, 'd') + "\\\\name.exe", std::string(298, 'D') + "\\\\KERBMAZE.INI"},
      {"c:\\" + std::string(297, 'd') + "\\name.exe", "C:\\KERBMAZE.INI"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.program);
    SetSettingsPath(c.program.c_str());
    // The conversion to std::string makes this compare the characters and not two addresses.
    EXPECT_EQ(std::string(gSettingsPath), c.expected);
  }
}

}  // namespace
