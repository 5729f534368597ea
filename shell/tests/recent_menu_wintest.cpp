// The recent files on the real File menu: numbered items above Exit with a
// separator after them, replaced whole each time the list changes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "shell/file_commands.h"
#include "shell/tests/harness_win.h"
#include "ui/commands.h"
#include "ui/ui.h"

namespace {

// The File menu's items from Print on, as "label" or "-" for a separator,
// each label with its command id.
std::vector<std::string> FileMenuTail() {
  HMENU file = GetSubMenu(GetMenu(MainWindow()), 0);
  std::vector<std::string> items;
  bool tail = false;
  for (int i = 0; i < GetMenuItemCount(file); ++i) {
    const UINT id = GetMenuItemID(file, i);
    tail = tail || id == CMD_FILE_PRINT;
    if (!tail) continue;
    char text[80] = "";
    GetMenuStringA(file, i, text, sizeof text, MF_BYPOSITION);
    items.push_back(id == 0 ? "-" : std::to_string(id) + " " + text);
  }
  return items;
}

class RecentMenuTest : public ShellTest {
 protected:
  void TearDown() override {
    UiShowRecentFiles({});
    ShellTest::TearDown();
  }
};

TEST_F(RecentMenuTest, TheListStandsAboveExitBetweenSeparators) {
  const std::vector<std::string> shipped = {"21 &Print...", "-", "22 E&xit\tAlt-X"};
  EXPECT_EQ(shipped, FileMenuTail());
  UiShowRecentFiles({"&1 C:\\SETS\\A.DAT", "&2 C:\\...\\R&&D\\B.DAT"});
  EXPECT_EQ((std::vector<std::string>{"21 &Print...", "-", "28 &1 C:\\SETS\\A.DAT",
                                      "29 &2 C:\\...\\R&&D\\B.DAT", "-", "22 E&xit\tAlt-X"}),
            FileMenuTail());
  // A longer list replaces the shorter whole; four at most.
  UiShowRecentFiles({"&1 A", "&2 B", "&3 C", "&4 D", "&5 E"});
  EXPECT_EQ((std::vector<std::string>{"21 &Print...", "-", "28 &1 A", "29 &2 B", "30 &3 C",
                                      "31 &4 D", "-", "22 E&xit\tAlt-X"}),
            FileMenuTail());
  UiShowRecentFiles({"&1 D"});
  EXPECT_EQ((std::vector<std::string>{"21 &Print...", "-", "28 &1 D", "-", "22 E&xit\tAlt-X"}),
            FileMenuTail());
  // An empty list leaves the menu as shipped.
  UiShowRecentFiles({});
  EXPECT_EQ(shipped, FileMenuTail());
}

TEST_F(RecentMenuTest, AnEntryChosenIsOpenedOrTakenOffTheList) {
  char directory[MAX_PATH];
  GetTempPathA(sizeof directory, directory);
  const std::string gone = std::string(directory) + "kerb-recent-gone.dat";
  DeleteFileA(gone.c_str());
  snprintf(gSettings.RECENT_FILE1, sizeof gSettings.RECENT_FILE1, "%s", "C:\\KEPT.DAT");
  snprintf(gSettings.RECENT_FILE2, sizeof gSettings.RECENT_FILE2, "%s", gone.c_str());
  ShowRecentFiles();
  {
    BoxAnswer answer(IDOK);
    Command(CMD_FILE_RECENT_FIRST + 1);
    EXPECT_EQ("Kerbmaze|Can't find '" + gone + "'.\nIt is taken off the list of recent files.",
              answer.Seen());
  }
  EXPECT_STREQ("", gSettings.RECENT_FILE2);
  EXPECT_EQ((std::vector<std::string>{"21 &Print...", "-", "28 &1 C:\\KEPT.DAT", "-",
                                      "22 E&xit\tAlt-X"}),
            FileMenuTail());
}

}  // namespace
