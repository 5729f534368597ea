// Start-up on the real shell: the command line with and without quotes, the
// level set named by FILENAME, and the failure to read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "edit/editor_state.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "shell/startup_win.h"
#include "shell/tests/harness_win.h"
#include "ui/commands.h"

namespace {

// Runs start-up against a real two-level file in a temporary directory of the test's own. The
// tests seed gSettings, which both steps share: ApplyCommandLine puts a path from the command line
// into FILENAME, then OpenStartupLevelSet loads whatever FILENAME names. The outcome is read back
// from gSettings, gLevelSet, the window title and the menu. The base fixture is set up first and
// torn down last, so the shell is there throughout.
class StartupTest : public ShellTest {
 protected:
  // A directory with a space in its name, holding a set of two levels.
  void SetUp() override {
    ShellTest::SetUp();
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // GetTempPathA ends its result with a backslash, so none is added here. The process id keeps
    // test programs running side by side out of each other's files.
    directory_ = std::string(temp) + "kerb shell " + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(directory_.c_str(), nullptr);
    path_ = directory_ + "\\two levels.dat";
    LevelEntry entries[2] = {};
    for (int i = 0; i < 2; ++i) {
      char title[16];
      snprintf(title, sizeof title, "LEVEL %d", i + 1);
      ASSERT_TRUE(EncodeLevel(&entries[i], BlankLevel(title)));
    }
    ASSERT_TRUE(WriteLevelSet(path_.c_str(), 2, entries));
    ReleaseLevels(entries, 2);
  }
  void TearDown() override {
    // The order matters: DeleteFileA refuses a file with the read-only attribute, which one test
    // sets, and RemoveDirectoryA refuses a directory that still holds a file.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(directory_.c_str());
    ShellTest::TearDown();
  }
  std::string directory_, path_;
};

TEST_F(StartupTest, OnePairOfQuotesAroundTheWholeLineIsNotPartOfThePath) {
  static const struct {
    const char* line;
    const char* path;
  } kCases[] = {
      {"C:\\levels\\chips.dat", "C:\\levels\\chips.dat"},
      {"\"C:\\my levels\\chips.dat\"", "C:\\my levels\\chips.dat"},
      {"\"\"", ""},
      {"\"", "\""},
      {"\"a.dat\" \"b.dat\"", "\"a.dat\" \"b.dat\""},  // two quoted words, not one pair
      {"\"C:\\x.dat", "\"C:\\x.dat"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    char path[SETTINGS_STRING_SIZE];
    CommandLinePath(c.line, path, sizeof path);
    EXPECT_STREQ(c.path, path);
  }
  // The quotes go before the cut to size: abcdefgh in five bytes leaves abcd and the terminator.
  // Cutting first would lose the closing quote and keep the opening one.
  char small[5];
  CommandLinePath("\"abcdefgh\"", small, sizeof small);
  EXPECT_STREQ("abcd", small);
}

TEST_F(StartupTest, ADifferentFileResetsTheRememberedPosition) {
  static const struct {
    const char* line;
    const char* filename;
    bool reset;
  } kCases[] = {
      {"C:\\SETS\\CHIPS.DAT", "C:\\SETS\\CHIPS.DAT", false},
      {"c:\\sets\\chips.dat", "C:\\SETS\\CHIPS.DAT", false},  // the same file in another case
      {"\"c:\\sets\\chips.dat\"", "C:\\SETS\\CHIPS.DAT", false},
      {"", "C:\\SETS\\CHIPS.DAT", false},
      {"C:\\SETS\\OTHER.DAT", "C:\\SETS\\OTHER.DAT", true},
      {"\"C:\\MY SETS\\OTHER.DAT\"", "C:\\MY SETS\\OTHER.DAT", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    // Seeded afresh for each case, with nonzero values so that a reset to 0 shows.
    strcpy(gSettings.FILENAME, "C:\\SETS\\CHIPS.DAT");
    gSettings.LEVEL = 7;
    gSettings.PIECE = 0x40;
    gSettings.READONLY = 1;
    ApplyCommandLine(c.line);
    EXPECT_STREQ(c.filename, gSettings.FILENAME);
    EXPECT_EQ(c.reset ? 0 : 7, gSettings.LEVEL);
    EXPECT_EQ(c.reset ? 0 : 0x40, gSettings.PIECE);
    EXPECT_EQ(c.reset ? 0 : 1, gSettings.READONLY);
  }
}

TEST_F(StartupTest, AQuotedPathWithSpacesOpensTheSet) {
  // Levels count from 0, so a LEVEL left at 1 would open the set at "2: LEVEL 2"; the title
  // expected below shows the reset.
  gSettings.LEVEL = 1;
  ApplyCommandLine(("\"" + path_ + "\"").c_str());
  BoxAnswer none(IDOK, 300);
  OpenStartupLevelSet();
  EXPECT_EQ("", none.Seen());
  EXPECT_EQ(path_, gSettings.FILENAME);
  EXPECT_EQ(2, gLevelSet.count);
  EXPECT_EQ("1: LEVEL 1", Title());
  EXPECT_TRUE(MenuEnabled(CMD_FILE_SAVE));
}

TEST_F(StartupTest, TheRememberedLevelTileAndReadOnlyStateComeBack) {
  // FILENAME already holds the path given on the command line, so ApplyCommandLine sees the same
  // file and keeps the three values below.
  strcpy(gSettings.FILENAME, path_.c_str());
  gSettings.LEVEL = 9;  // beyond the set: the last level
  gSettings.PIECE = 0x140;
  gSettings.READONLY = 1;
  ApplyCommandLine(path_.c_str());
  OpenStartupLevelSet();
  EXPECT_EQ("2: LEVEL 2", Title());
  // Only the low byte of the stored 0x140 comes back, 0x40.
  EXPECT_EQ(0x40, CurrentTile);
  EXPECT_EQ(1, gSettings.READONLY);
  EXPECT_FALSE(MenuEnabled(CMD_FILE_SAVE));
}

TEST_F(StartupTest, AWriteProtectedFileOpensReadOnly) {
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY);
  strcpy(gSettings.FILENAME, path_.c_str());
  OpenStartupLevelSet();
  // Write protection is stored as -1, distinct from the 1 of a remembered read-only state.
  EXPECT_EQ(-1, gSettings.READONLY);
  EXPECT_TRUE(MenuChecked(CMD_OPTIONS_READ_ONLY));
  EXPECT_FALSE(MenuEnabled(CMD_LEVEL_NEW));
}

TEST_F(StartupTest, AFileThatCannotBeReadLeavesTheEmptySet) {
  const std::string missing = directory_ + "\\missing.dat";
  strcpy(gSettings.FILENAME, missing.c_str());
  strcpy(gSettings.SUMMARY, "C:\\SUMMARY.TXT");
  {
    // In place before the call, because the modal box holds OpenStartupLevelSet until it is
    // answered.
    BoxAnswer answer(IDOK);
    OpenStartupLevelSet();
    EXPECT_EQ("Kerbmaze|Error reading '" + missing + "'", answer.Seen());
  }
  EXPECT_STREQ("", gSettings.FILENAME);
  EXPECT_STREQ("", gSettings.SUMMARY);
  EXPECT_EQ(0, gLevelSet.count);
  EXPECT_EQ(": [New]", Title());
}

}  // namespace
