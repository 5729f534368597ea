// The menu states that the file commands and the number dialogs leave behind,
// read from the real main menu in-process under Wine, with the dialogs
// answered from a second thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "dialogs/dialog_ids.h"
#include "dialogs/tests/user_thread_win.h"
#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "shell/tests/harness_win.h"
#include "ui/commands.h"

namespace {

class CommandsTest : public ShellTest {
 protected:
  // Sends command id; the dialog with caption that it opens gets text in its
  // number field and OK.
  void AnswerNumber(int id, const char* caption, const char* text) {
    WhileUserActs([&] { Command(id); }, [&] {
      HWND dialog = WaitForDialog(Self(), caption);
      ASSERT_NE(nullptr, dialog);
      SetControlText(dialog, IDC_NUMBER_FIELD, text);
      PressButton(dialog, IDOK);
      EXPECT_TRUE(WaitGone(dialog));
    });
  }
  // Sends command id; the file dialog with caption that it opens is given path.
  void AnswerFile(int id, const char* caption, const std::string& path) {
    WhileUserActs([&] { Command(id); }, [&] {
      HWND dialog = WaitForDialog(Self(), caption);
      ASSERT_NE(nullptr, dialog);
      EXPECT_TRUE(ChooseFile(dialog, path));
      EXPECT_TRUE(WaitGone(dialog));
    });
  }
  void ExpectWritable(bool writable) {
    for (int id : {CMD_FILE_SAVE, CMD_EDIT_CUT_LEVEL, CMD_EDIT_CUT_LEVELS, CMD_LEVEL_NEW,
                   CMD_LEVEL_DELETE, CMD_PIECE_CONNECT, CMD_PIECE_DISCONNECT})
      EXPECT_EQ(writable, MenuEnabled(id)) << id;
    EXPECT_EQ(!writable, MenuChecked(CMD_OPTIONS_READ_ONLY));
    EXPECT_TRUE(MenuEnabled(CMD_FILE_SAVE_AS));
  }
};

TEST_F(CommandsTest, NewWith256LevelsGreysNewLevel) {
  AnswerNumber(CMD_FILE_NEW, "How many levels", "256");
  EXPECT_EQ("1: LEVEL 1", Title());
  EXPECT_EQ(256, gLevelSet.count);
  EXPECT_FALSE(MenuEnabled(CMD_LEVEL_NEW));
  EXPECT_TRUE(MenuEnabled(CMD_LEVEL_GOTO));
  EXPECT_TRUE(MenuEnabled(CMD_FILE_SAVE));
}

TEST_F(CommandsTest, AWriteProtectedFileOpensReadOnlyAndSaveAsMakesItWritable) {
  ScratchFolder folder;
  const std::string path = folder.File("set.dat");
  LevelEntry entry = {0, nullptr};
  ASSERT_TRUE(EncodeLevel(&entry, BlankLevel("ONLY")));
  ASSERT_TRUE(WriteLevelSet(path.c_str(), 1, &entry));
  ReleaseEntry(&entry);
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));

  AnswerFile(CMD_FILE_OPEN, "Open", path);
  EXPECT_EQ("1: ONLY", Title());
  EXPECT_EQ(-1, gSettings.READONLY);
  ExpectWritable(false);

  AnswerFile(CMD_FILE_SAVE_AS, "Save As", folder.File("copy.dat"));
  EXPECT_EQ(0, gSettings.READONLY);
  ExpectWritable(true);
}

TEST_F(CommandsTest, SaveAsOntoTheAutosaveFileKeepsIt) {
  // The autosave path joins the start-up directory with "/"; the dialog gives
  // the name back with "\" and in the case typed. It is the same file.
  AppendBlankLevels(2);
  for (const char* typed : {"CHIPSAVE.DAT", "chipsave.dat"}) {
    SCOPED_TRACE(typed);
    ScratchFolder folder;
    SetAutosavePath(folder.Dos().c_str());
    AnswerFile(CMD_FILE_SAVE_AS, "Save As", folder.File(typed));
    EXPECT_EQ(folder.File(typed), gSettings.FILENAME);
    LevelSet* saved = new LevelSet;
    EXPECT_TRUE(ReadLevelSet(gAutosavePath, saved));
    EXPECT_EQ(2, saved->count);
    ReleaseLevels(saved->entries, saved->count);
    delete saved;
  }
}

TEST_F(CommandsTest, TheAutosaveItemIsCheckedWhileTheIntervalIsAboveZero) {
  static const struct {
    const char* typed;
    int16_t interval;
  } kCases[] = {{"0", 0}, {"7", 7}, {"65536", 0}};  // 65536 reads as 0
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    AnswerNumber(CMD_OPTIONS_AUTOSAVE, "Autosave Change Interval", c.typed);
    EXPECT_EQ(c.interval, gSettings.AUTOSAVE_CNT);
    EXPECT_EQ(c.interval > 0, MenuChecked(CMD_OPTIONS_AUTOSAVE));
  }
}

}  // namespace
