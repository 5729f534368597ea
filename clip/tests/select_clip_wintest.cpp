// The "Select for Clipboard" dialog as the user meets it, in-process under
// Wine: its lines, Select All and Unselect All keeping the top line, and OK
// and Cancel with what they hand to the clipboard. A second thread acts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip/clip_ids.h"
#include "clip/select_clip_win.h"
#include "clip/tests/clipboard_probe_win.h"
#include "dialogs/tests/user_thread_win.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/tests/level_fixture.h"
#include "shell/tests/harness_win.h"
#include "win/window_state_win.h"

namespace {

constexpr char kCaption[] = "Select for Clipboard";

// Asks the dialog's list box from the acting thread. The time limit keeps a stuck dialog from
// blocking the test, and as result starts at 0, a message that gets no answer in time reads as 0.
LRESULT Ask(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(GetDlgItem(dialog, IDC_CLIP_LIST), message, wParam, lParam, SMTO_ABORTIFHUNG,
                      kDriverWaitMs, &result);
  return static_cast<LRESULT>(result);
}

std::vector<int> Selected(HWND dialog) {
  std::vector<int> lines;
  const int count = static_cast<int>(Ask(dialog, LB_GETCOUNT));
  // LB_GETSEL gives a positive number for a selected line, 0 for an unselected one and LB_ERR,
  // which is negative, for a bad index, so only values above 0 count.
  for (int i = 0; i < count; ++i)
    if (Ask(dialog, LB_GETSEL, i) > 0) lines.push_back(i);
  return lines;
}

std::string Line(HWND dialog, int i) {
  char text[300] = "";
  Ask(dialog, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
  return text;
}

class SelectClipTest : public ShellTest {
 protected:
  // Thirty levels with index 4 shown. The new title goes into the working level alone, not into
  // the set's record, so the tests can tell which of the two a line or a copy was taken from.
  void SetUp() override {
    ShellTest::SetUp();
    AppendBlankLevels(30);
    ShowLevel(4);
    snprintf(gWorkingLevel.title, sizeof gWorkingLevel.title, "RENAMED");
    MarkLevelModified(true);
    // Something of another program's on the clipboard, which only a copy replaces.
    ASSERT_EQ("", OpenClipboardWithin(MainWindow()));
    EmptyClipboard();
    // The system owns the block once it is set, so it is not freed here.
    SetClipboardData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE, 4));
    CloseClipboard();
  }
};

TEST_F(SelectClipTest, TheListShowsEveryLevelAndSelectAllKeepsItsTopLine) {
  // The first function opens the modal dialog and returns only when it closes; the second one
  // plays the user meanwhile, so it has to end by closing the dialog.
  WhileUserActs([] { ChooseLevelsForClipboard(false); }, [] {
    HWND dialog = WaitForDialog(Self(), kCaption);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(30, Ask(dialog, LB_GETCOUNT));
    EXPECT_EQ("1: LEVEL 1", Line(dialog, 0));
    EXPECT_EQ("5: RENAMED", Line(dialog, 4));  // the working level's own title
    EXPECT_EQ("30: LEVEL 30", Line(dialog, 29));
    EXPECT_TRUE(Selected(dialog).empty());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));

    Ask(dialog, LB_SETTOPINDEX, 7);
    const LRESULT top = Ask(dialog, LB_GETTOPINDEX);
    // Shows that the list really scrolled; with the top line still at 0, the later comparisons
    // would prove nothing.
    EXPECT_EQ(7, top);
    PressButton(dialog, IDC_CLIP_SELECT_ALL);
    EXPECT_TRUE(WaitUntil([&] { return Selected(dialog).size() == 30; }));
    EXPECT_EQ(top, Ask(dialog, LB_GETTOPINDEX));
    PressButton(dialog, IDC_CLIP_UNSELECT_ALL);
    EXPECT_TRUE(WaitUntil([&] { return Selected(dialog).empty(); }));
    EXPECT_EQ(top, Ask(dialog, LB_GETTOPINDEX));
    PressButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitGone(dialog));
  });
  EXPECT_TRUE(ClipboardLevelTitles().empty());
  EXPECT_EQ(30, gLevelSet.count);
}

TEST_F(SelectClipTest, OkHandsTheSelectedLevelsToTheClipboardAndCancelNothing) {
  static const struct {
    const char* name;
    bool cut;
    std::vector<int> lines;
    int button;
    std::vector<std::string> clipboard;
    int count;  // levels left
  } kCases[] = {
      {"copy three", false, {3, 8, 5}, IDOK, {"LEVEL 9", "LEVEL 6", "LEVEL 4"}, 30},
      {"cut three with the current one", true, {4, 0, 29}, IDOK, {"LEVEL 30", "RENAMED", "LEVEL 1"}, 27},
      {"nothing selected", true, {}, IDOK, {}, 30},
      {"cancelled", true, {1, 2}, IDCANCEL, {}, 30},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from thirty levels and a foreign clipboard, since a cut in one case
    // would shift the lines of the next.
    SetUp();
    WhileUserActs([&] { ChooseLevelsForClipboard(c.cut); }, [&] {
      HWND dialog = WaitForDialog(Self(), kCaption);
      ASSERT_NE(nullptr, dialog);
      for (int line : c.lines) Ask(dialog, LB_SETSEL, TRUE, line);
      PressButton(dialog, c.button);
      EXPECT_TRUE(WaitGone(dialog));
    });
    EXPECT_EQ(c.clipboard, ClipboardLevelTitles());
    EXPECT_EQ(c.count, gLevelSet.count);
    if (c.cut && c.count == 27) {
      EXPECT_EQ("LEVEL 2", LevelTitles(gLevelSet)[0]);
      // Indexes 0, 4 and 29 are gone. LEVEL 6 stood at index 5 and two of the cut levels were
      // before it, so it is now at 5 - 2 = 3, which the title shows as 4.
      EXPECT_EQ(3, gCurrentLevel);  // the level after the cut one, at its new place
      EXPECT_EQ("4: LEVEL 6", Title());
    }
  }
}

}  // namespace
