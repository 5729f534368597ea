// The Summary command under Wine, in-process: the real save dialog offers the
// last name and the summary filter, the file gets the platform's line ends,
// and a full disk is reported.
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

TEST_F(SummaryCommandTest, AFullDiskIsReportedAndWhatWasWrittenIsKept) {
  // A file system of two pages, one of them taken: the summary of 100 levels (about 9 KB)
  // fills the other and the rest of its writes fail, as on a full disk.
  ScratchFolder folder;
  const std::string small = folder.Unix() + "/small";
  if (RunHostCommand("mkdir " + small + " && mount -t tmpfs -o size=8k tmpfs " + small +
                     " && head -c 4096 /dev/zero > " + small + "/filler") != 0) {
    RunHostCommand("umount " + small);
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  struct Unmount {
    std::string path;
    ~Unmount() { RunHostCommand("umount " + path); }
  } unmount{small};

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
  std::string whole;
  for (char c : SummaryText(gLevelSet)) whole += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string kept = ReadBytes(path);
  EXPECT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), whole.size());
  EXPECT_EQ(whole.substr(0, kept.size()), kept);
}
