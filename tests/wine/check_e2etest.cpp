// Check Level Set end to end: Ctrl+K, a double-click on a finding and clicks
// on the map and on Check Again made with the real keyboard and pointer
// (xdotool); the screen read back to find the mark on the cell the finding
// names, which the editor has scrolled into view; the manual's first level
// caught, mended as the manual says and clean, with Revert still offered;
// the list after the set's levels change; and Ctrl+K bringing the open list
// back over the maximized editor.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check/check_ids.h"
#include "check/check_list.h"
#include "check/tests/manual_level.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"

namespace {

constexpr int kScale = 32;  // the map scale of the shipped settings
constexpr int kButtonX = 27, kButtonY = 25;  // out of view until the map scrolls

// The finding mark's colour, which no tile picture holds.
constexpr unsigned char kMark[3] = {255, 128, 0};

class CheckE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.SIGNATURE = 0x0002AAAC;
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  }


  // The screen points of the map pane that show the mark's colour: their
  // bounding box, empty (right < left) when there are none.
  RECT MarkOnScreen() const {
    RECT pane;
    GetWindowRect(editor_.Pane("KerbmazeMap"), &pane);
    const int width = pane.right - pane.left, height = pane.bottom - pane.top;
    const std::string file = folder_.Unix() + "/shot.rgb";
    RECT box = {pane.right, pane.bottom, pane.left - 1, pane.top - 1};
    if (RunHostCommand("import -window root -crop " + std::to_string(width) + "x" +
                       std::to_string(height) + "+" + std::to_string(pane.left) + "+" +
                       std::to_string(pane.top) + " -depth 8 rgb:" + file) != 0)
      return box;
    const Bytes rgb = ReadFile(file);
    if (rgb.size() != static_cast<size_t>(width) * height * 3) return box;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        if (p[0] != kMark[0] || p[1] != kMark[1] || p[2] != kMark[2]) continue;
        box.left = std::min<LONG>(box.left, pane.left + x);
        box.top = std::min<LONG>(box.top, pane.top + y);
        box.right = std::max<LONG>(box.right, pane.left + x);
        box.bottom = std::max<LONG>(box.bottom, pane.top + y);
      }
    return box;
  }

  // The middle of line i of the dialog's list on the screen.
  static POINT LineOnScreen(HWND dialog, int i) {
    HWND list = GetDlgItem(dialog, IDC_CHECK_LIST);
    DWORD_PTR height = 0, top = 0;
    SendMessageTimeoutA(list, LB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &height);
    SendMessageTimeoutA(list, LB_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &top);
    return OnScreen(list, 40, (i - static_cast<int>(top)) * static_cast<int>(height) +
                                  static_cast<int>(height) / 2);
  }

  // The middle of the palette's cell of tile, at the shipped palette scale.
  POINT PaletteTile(TileCode tile) const {
    constexpr int kPaletteScale = 20;
    return OnScreen(editor_.Pane("KerbmazePalette"), 4 + (tile / 16) * kPaletteScale + kPaletteScale / 2,
                    4 + (tile % 16) * kPaletteScale + kPaletteScale / 2);
  }
  // The middle of map cell (x, y) while the map is not scrolled.
  POINT MapCellOnScreen(int x, int y) const {
    return OnScreen(editor_.Pane("KerbmazeMap"), x * kScale + kScale / 2, y * kScale + kScale / 2);
  }
  // Gives the editor the keyboard with a click on the info pane, which ignores it.
  bool KeyboardToEditor() const { return ClickAt(OnScreen(editor_.Pane("KerbmazeInfo"), 80, 150)); }

  // Writes levels to path, starts the editor on it with WALL as the tile the
  // mouse places, maximized or not, and presses Ctrl+K with the real
  // keyboard: the Check Level Set dialog, or nullptr when the editor did not
  // show firstTitle or the dialog did not come.
  HWND CheckWithCtrlK(const std::string& path, const std::vector<LevelMap>& levels,
                      const std::string& firstTitle, bool maximized = false) {
    WriteSet(path, levels);
    editor_.Settings({"FILENAME=" + path, "AUTOSAVE_CNT=0", "PIECE=1",
                      std::string("MAXIMIZE=") + (maximized ? "1" : "0")});
    if (!editor_.Start() || !editor_.WaitTitle(firstTitle)) return nullptr;
    editor_.Settle();
    if (!KeyboardToEditor() || !Xdotool("key ctrl+k")) return nullptr;
    return WaitForDialog(editor_.ProcessId(), "Check Level Set");
  }

  static int Selected(HWND dialog) {
    DWORD_PTR selected = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, IDC_CHECK_LIST), LB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG,
                        kDriverWaitMs, &selected);
    return static_cast<int>(selected);
  }

  static POINT ButtonOnScreen(HWND dialog, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
};

TEST_F(CheckE2E, CtrlKListsTheFindingsADoubleClickShowsTheCellAndCheckAgainDropsTheFixed) {
  const LevelMap fine = PlayableLevel("FINE", "FINE");
  LevelMap faults = PlayableLevel("FAULTS", "FALT");
  faults.timeLimit = 0;
  faults.top[MapCell(kButtonX, kButtonY)] = TRAP_BUTTON;  // linked to no trap
  const std::string path = folder_.File("faults.dat");
  HWND dialog = CheckWithCtrlK(path, {fine, faults}, "1: FINE");
  ASSERT_NE(nullptr, dialog);
  const std::vector<std::string> found = {"Level 2: FAULTS",
                                          "    (27,25) warning: trap button linked to no trap",
                                          "    info: no time limit"};
  EXPECT_TRUE(WaitUntil([&] { return ListLines(dialog, IDC_CHECK_LIST) == found; }));
  EXPECT_EQ("Errors: 0   Warnings: 1   Information: 1   (in 1 of 2 levels)",
            ControlText(dialog, IDC_CHECK_SUMMARY));
  EXPECT_EQ("1: FINE", editor_.Title());
  // The list opens beside the main window, off the map it leads to.
  RECT main, list;
  GetWindowRect(editor_.Main(), &main);
  GetWindowRect(dialog, &list);
  EXPECT_EQ(main.right, list.left);

  ASSERT_TRUE(Xdotool(At(LineOnScreen(dialog, 1)) + " click --repeat 2 --delay 120 1"));
  ASSERT_TRUE(editor_.WaitTitle("2: FAULTS"));
  RECT mark = {};
  ASSERT_TRUE(WaitUntil([&] {
    mark = MarkOnScreen();
    return mark.right >= mark.left;
  }));
  // A frame around one cell, wholly inside the pane.
  EXPECT_EQ(kScale - 1, mark.right - mark.left);
  EXPECT_EQ(kScale - 1, mark.bottom - mark.top);

  // A wall placed on the marked cell replaces the button; the edit takes the mark away.
  ASSERT_TRUE(ClickAt({(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2}));
  EXPECT_TRUE(WaitUntil([&] {
    const RECT now = MarkOnScreen();
    return now.right < now.left;
  }));

  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDC_CHECK_AGAIN)));
  EXPECT_TRUE(WaitUntil([&] {
    return ListLines(dialog, IDC_CHECK_LIST) ==
           std::vector<std::string>{"Level 2: FAULTS", "    info: no time limit"};
  }));
  EXPECT_EQ("Errors: 0   Warnings: 0   Information: 1   (in 1 of 2 levels)",
            ControlText(dialog, IDC_CHECK_SUMMARY));

  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDCANCEL)));
  EXPECT_TRUE(WaitGone(dialog));
  ASSERT_TRUE(editor_.SaveAndClose(path));
  const std::vector<LevelMap> saved = ReadSet(path);
  ASSERT_EQ(2u, saved.size());
  faults.top[MapCell(kButtonX, kButtonY)] = WALL;  // the one cell the click changed
  EXPECT_EQ(0, memcmp(faults.top, saved[1].top, sizeof faults.top));
}

// Ctrl+K while the list is open brings it to the front, also over the
// maximized editor that a click brought over it.
TEST_F(CheckE2E, CtrlKBringsTheOpenListToTheFront) {
  HWND dialog = CheckWithCtrlK(folder_.File("set.dat"), {PlayableLevel("FINE", "FINE")}, "1: FINE", true);
  ASSERT_NE(nullptr, dialog);
  EXPECT_TRUE(WaitUntil([&] { return InFront(dialog); })) << "the list opened behind";
  // A point of the info pane, which ignores clicks, beside the list.
  RECT list;
  GetWindowRect(dialog, &list);
  const POINT beside = OnScreen(editor_.Pane("KerbmazeInfo"), 80, 150);
  ASSERT_FALSE(PtInRect(&list, beside));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ("", ClickInto(editor_.Main(), beside));
    ASSERT_TRUE(WaitUntil([&] { return TopAtMiddle(dialog) == editor_.Main(); }))
        << "the editor did not cover the list";
    ASSERT_TRUE(Xdotool("key ctrl+k"));
    EXPECT_TRUE(WaitUntil([&] { return InFront(dialog); }));
    EXPECT_EQ(dialog, WaitForDialog(editor_.ProcessId(), "Check Level Set"));
  }
  PressButton(dialog, IDCANCEL);
  EXPECT_TRUE(WaitGone(dialog));
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
}

}  // namespace

namespace {

// The manual's first level as its old steps made it, chips inside the walls
// (with a time limit, so that only what the mend changes is found): Ctrl+K
// finds that it cannot be won. Mended with the real pointer as the manual now
// says, the four chips moved outside, Check Again finds nothing; the check
// committed nothing, so Ctrl+R still reverts, to the level as stored.
TEST_F(CheckE2E, TheManualsFirstLevelIsCaughtAndItsMendIsClean) {
  LevelMap level = ManualFirstLevel(false);
  level.timeLimit = 100;
  const std::string path = folder_.File("first.dat");
  HWND dialog = CheckWithCtrlK(path, {level}, "1: MY FIRST LEVEL");
  ASSERT_NE(nullptr, dialog);
  const std::vector<std::string> caught = {"Level 1: MY FIRST LEVEL",
                                           "    (7,4) error: the exit cannot be reached from Chip",
                                           "    warning: only 1 of the 5 chips required can be collected"};
  EXPECT_TRUE(WaitUntil([&] { return ListLines(dialog, IDC_CHECK_LIST) == caught; }))
      << ListLines(dialog, IDC_CHECK_LIST).size() << " lines";
  EXPECT_EQ("Errors: 1   Warnings: 1   Information: 0   (in 1 of 1 level)",
            ControlText(dialog, IDC_CHECK_SUMMARY));

  // FLOOR over the four chips inside the walls, then four chips outside, on row 1.
  ASSERT_TRUE(ClickAt(PaletteTile(FLOOR)));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(ClickAt(MapCellOnScreen(5 + i % 2, 5 + i / 2)));
  ASSERT_TRUE(ClickAt(PaletteTile(COMPUTER_CHIP)));
  for (int x = 1; x <= 4; ++x) ASSERT_TRUE(ClickAt(MapCellOnScreen(x, 1)));
  editor_.Settle();

  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDC_CHECK_AGAIN)));
  EXPECT_TRUE(WaitUntil([&] { return ListLines(dialog, IDC_CHECK_LIST).empty(); }))
      << ListLines(dialog, IDC_CHECK_LIST).size() << " lines";
  EXPECT_EQ("No problems found in 1 level.", ControlText(dialog, IDC_CHECK_SUMMARY));

  // Ctrl+R reaches a Revert that the check left enabled (a greyed item's key
  // sends nothing): its question comes, and Yes puts the stored level back.
  ASSERT_TRUE(KeyboardToEditor());
  ASSERT_TRUE(Xdotool("key ctrl+r"));
  HWND box = WaitForBox(editor_.ProcessId(), "Revert!");
  ASSERT_NE(nullptr, box) << "Revert was not offered after the check";
  PressButton(box, IDYES);
  ASSERT_TRUE(WaitGone(box));
  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDC_CHECK_AGAIN)));
  EXPECT_TRUE(WaitUntil([&] { return ListLines(dialog, IDC_CHECK_LIST) == caught; }));

  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDCANCEL)));
  EXPECT_TRUE(WaitGone(dialog));
  editor_.Close();  // nothing to save: the set holds the level as it came
  ASSERT_TRUE(editor_.WaitExit());
  EXPECT_EQ(0, memcmp(level.top, ReadSet(path)[0].top, sizeof level.top));
}

// With the list open, a new level renumbers the set: the list's first line
// says so and Go To only says so, until Check Again, which keeps the
// selected finding selected.
TEST_F(CheckE2E, AfterTheLevelsChangeGoToSaysSoUntilCheckAgain) {
  LevelMap first = PlayableLevel("FIRST", "FRST");
  first.timeLimit = 0;
  LevelMap second = PlayableLevel("SECOND", "SCND");
  second.top[MapCell(kButtonX, kButtonY)] = TRAP_BUTTON;  // linked to no trap
  second.timeLimit = 0;
  const std::string path = folder_.File("two.dat");
  HWND dialog = CheckWithCtrlK(path, {first, second}, "1: FIRST");
  ASSERT_NE(nullptr, dialog);
  const std::vector<std::string> found = {"Level 1: FIRST", "    info: no time limit", "Level 2: SECOND",
                                          "    (27,25) warning: trap button linked to no trap",
                                          "    info: no time limit"};
  ASSERT_TRUE(WaitUntil([&] { return ListLines(dialog, IDC_CHECK_LIST) == found; }));

  // Check Again keeps the warning selected.
  ASSERT_TRUE(ClickAt(LineOnScreen(dialog, 3)));
  ASSERT_TRUE(WaitUntil([&] { return Selected(dialog) == 3; }));
  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDC_CHECK_AGAIN)));
  editor_.Settle();
  EXPECT_EQ(3, Selected(dialog));

  // Level > New Level, through the menu's keys: the new level comes before
  // the first, and the list's levels are no longer the set's.
  ASSERT_TRUE(KeyboardToEditor());
  ASSERT_TRUE(Xdotool("key alt+l v"));
  ASSERT_TRUE(editor_.WaitTitle("1: LEVEL 1"));
  std::vector<std::string> outdated = found;
  outdated.insert(outdated.begin(), OUTDATED_LINE);
  EXPECT_TRUE(WaitUntil([&] { return ListLines(dialog, IDC_CHECK_LIST) == outdated; }));

  // A double-click on the warning, now of level 3, shows nothing and says why.
  ASSERT_TRUE(Xdotool(At(LineOnScreen(dialog, 4)) + " click --repeat 2 --delay 120 1"));
  HWND box = WaitForOwnedBox(dialog);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ("The set's levels have changed since this check: Check Again lists what it holds now.",
            BoxText(box));
  PressButton(box, IDOK);
  ASSERT_TRUE(WaitGone(box));
  EXPECT_EQ("1: LEVEL 1", editor_.Title());

  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDC_CHECK_AGAIN)));
  EXPECT_TRUE(WaitUntil([&] {
    const std::vector<std::string> lines = ListLines(dialog, IDC_CHECK_LIST);
    return lines.size() > 4 && lines[2] == "Level 2: FIRST" &&
           lines[4] == "Level 3: SECOND";
  }));
  ASSERT_TRUE(ClickAt(ButtonOnScreen(dialog, IDCANCEL)));
  EXPECT_TRUE(WaitGone(dialog));
  editor_.Close();
  HWND question = WaitForBox(editor_.ProcessId(), "Kerbmaze");  // the new level is not saved
  ASSERT_NE(nullptr, question);
  PressButton(question, IDNO);
  ASSERT_TRUE(editor_.WaitExit());
}

}  // namespace
