// The Summary command under Wine, in-process: the real save dialog offers the
// last name and the summary filter, the file gets the platform's line ends,
// and a full disk is reported and leaves nothing behind.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dialogs/tests/user_thread_win.h"
#include "edit/editor_state.h"
#include "level/tests/level_fixture.h"
#include "reports/summary.h"
#include "settings/settings.h"
#include "ui/commands.h"
#include "shell/tests/harness_win.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SummaryCommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LevelMap first = BlankLevel("Entrance");
    snprintf(first.hint, sizeof first.hint, "%s", "Take the key.");
    first.timeLimit = 120;
    AppendLevel(first);
    AppendLevel(BlankLevel("Exit"));
  }
};

}  // namespace

TEST_F(SummaryCommandTest, TheDialogOffersTheLastNameAndTheFileEndsLinesInCrLf) {
  ScratchFolder folder;
  snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", folder.File("last.txt").c_str());
  WhileUserActs([&] { Command(CMD_FILE_SUMMARY); }, [&] {
    HWND dialog = WaitForDialog(Self(), "Summary");
    ASSERT_NE(nullptr, dialog);
    const int field = GetDlgItem(dialog, cmb13) ? cmb13 : edt1;
    EXPECT_NE(std::string::npos, ControlText(dialog, field).find("last.txt"));
    EXPECT_EQ("Summary Files (*.txt)", ControlText(dialog, cmb1));
    ASSERT_TRUE(ChooseFile(dialog, folder.File("pack")));  // the dialog adds ".txt"
    EXPECT_TRUE(WaitGone(dialog));
  });
  const std::string path = folder.File("pack.txt");
  EXPECT_STREQ(path.c_str(), gSettings.SUMMARY);
  EXPECT_EQ("  1: Entrance                         ABCD\r\n"
            "Hint: Take the key.\r\n"
            "Time limit:      120\r\n"
            "Chips Required:    0\r\n"
            "\r\n"
            "  2: Exit                             ABCD\r\n"
            "Time limit:        0\r\n"
            "Chips Required:    0\r\n"
            "\r\n",
            ReadBytes(path));
}

TEST_F(SummaryCommandTest, AFullDiskIsReportedAndLeavesNoFileBehind) {
  // A file system of two pages, one of them taken: the summary of 100 levels (about 9 KB)
  // fills the other and then cannot go on, as on a full disk.
  ScratchFolder folder;
  const std::string small = folder.Unix() + "/small";
  SmallDisk disk(small, 8);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  RunHostCommand("head -c 4096 /dev/zero > " + small + "/filler");

  AppendBlankLevels(98);
  const std::string path = folder.File("small\\pack.txt");
  std::string message;
  WhileUserActs([&] { Command(CMD_FILE_SUMMARY); }, [&] {
    HWND dialog = WaitForDialog(Self(), "Summary");
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(ChooseFile(dialog, path));
    HWND box = WaitForBox(Self(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    message = BoxText(box);
    PressButton(box, IDOK);
  });
  EXPECT_EQ("Error writing summary file '" + path + "'", message);
  EXPECT_STREQ(path.c_str(), gSettings.SUMMARY);
  // Neither a short summary nor the temporary file it was written to is left.
  EXPECT_EQ(0, RunHostCommand("test $(ls " + small + " | wc -l) -eq 1 && test -e " + small + "/filler"));
}
