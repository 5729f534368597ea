// The menu bar and accelerator resources, command dispatch and menu greying,
// and the Paste label, on the real main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "settings/settings.h"
#include "shell/tests/harness_win.h"
#include "tests/wine/editor_driver_win.h"
#include "ui/commands.h"
#include "win/window_state_win.h"

namespace {

// Drives the editor's real main window with menu commands and window messages, then checks the
// menu state, the title and the editor's globals they leave behind. Two tests instead load the
// menu and accelerator resources afresh and compare them entry by entry with tables written here.
// The others share the window the harness made, so a test that replaces panes, presses keys or
// drains the message queue puts things back or clears them itself. The Paste item is brought up to
// date when the Edit popup is announced, so tests call OpenEditMenu before they read it.
class CommandsTest : public ShellTest {
 protected:
  // The text includes the tab and the shortcut after it. MF_BYCOMMAND also searches submenus, so
  // either the menu bar or a single popup can be passed. An id that is not found leaves the buffer
  // as the empty string.
  static std::string Label(HMENU menu, int id) {
    char text[64] = "";
    GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
  }
  // Puts one small block of each of the formats on the clipboard, or empties it.
  static void SetClipboard(const std::vector<UINT>& formats) {
    // A failed ASSERT returns from this helper only, so the calling test would run on with the old
    // clipboard contents.
    ASSERT_EQ("", OpenClipboardWithin(MainWindow()));
    // Emptying also makes the main window the clipboard's owner, which SetClipboardData needs.
    EmptyClipboard();
    for (UINT format : formats) {
      // The block must be moveable, and once SetClipboardData succeeds the system owns it, so it
      // is not freed here. Its four bytes stay unset because the tests look only at which formats
      // are present.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
      SetClipboardData(format, block);
    }
    CloseClipboard();
  }
  // Runs the main window's creation again under the settings now in force,
  // then puts the harness's panes back in place of the ones it made.
  static void ReplayCreation() {
    // WM_CREATE stores new pane handles in gPanes, so the harness's handles are copied first or
    // they would be lost.
    HWND panes[PANE_COUNT];
    std::copy(gPanes, gPanes + PANE_COUNT, panes);
    CREATESTRUCTA create = {};
    SendMessageA(MainWindow(), WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    for (int row = 0; row < PANE_COUNT; ++row) {
      // Compare before destroying: a slot that creation left alone still holds the harness's own
      // pane. Destroy before restoring, because gPanes has the only handle to the new window.
      if (gPanes[row] != panes[row]) DestroyWindow(gPanes[row]);
      gPanes[row] = panes[row];
    }
    Resize(700, 331);  // the new BackBuffer surface gets its bitmap
  }
  static void OpenEditMenu() {
    // With MF_POPUP the low word is a position in the menu bar, not a command id, so 1 means Edit.
    // No popup opens on screen; the message alone makes the window refresh the items.
    SendMessageA(MainWindow(), WM_MENUSELECT, MAKEWPARAM(1, MF_POPUP | MF_HILITE),
                 reinterpret_cast<LPARAM>(GetMenu(MainWindow())));
  }
};

// The menu bar as it is shipped: every item of each popup in order, with its
// label and whether it starts greyed; a separator has id 0.
struct MenuRow {
  // Index into kPopups, which is also the popup's position in the menu bar.
  int popup;
  int id;
  // Compared exactly, with ampersands, tab and shortcut text; null for a separator.
  const char* label;
  bool grey;
};
const char* const kPopups[] = {"&File", "&Edit", "&Level", "&Piece", "Play&test", "&Options", "&Help"};
// Within one popup the rows must follow the resource, because the test works out an item's
// position by counting rows. Separators count too: Select is the fifth Edit row, so it is looked
// up at position 4.
const MenuRow kMenu[] = {
    {0, 16, "&New", false},
    {0, 17, "&Open...\t^O", false},
    {0, 18, "&Save\t^S", false},
    {0, 19, "Save &As...", false},
    {0, 20, "Su&mmary...", false},
    {0, 23, "Save Level Pic&ture...", false},
    {0, 0, nullptr, false},
    {0, 21, "&Print...", false},
    {0, 0, nullptr, false},
    {0, 22, "E&xit\tAlt-X", false},
    {1, 32, "&Undo\t^Z", false},
    {1, 46, "Re&do\t^Y", true},
    {1, 33, "&Revert\t^R", false},
    {1, 0, nullptr, false},
    {1, 34, "&Select\t^A", true},
    {1, 35, "&Cut\t^X", true},
    {1, 36, "Cop&y\t^C", true},
    {1, 37, "&Erase\t^E", true},
    {1, 38, "&Fill\t^F", true},
    {1, 0, nullptr, false},
    {1, 39, "Cut This Level", true},
    {1, 41, "Copy This &Level", true},
    {1, 0, nullptr, false},
    {1, 40, "Cut Levels...", true},
    {1, 42, "Copy Levels...", true},
    {1, 0, nullptr, false},
    {1, 43, "&Paste\t^V", true},
    {2, 48, "New Le&vel", false},
    {2, 49, "&Delete Level", false},
    {2, 0, nullptr, false},
    {2, 50, "&Next\t^N", false},
    {2, 51, "&Previous\t^P", false},
    {2, 52, "&Goto Level...\t^G", false},
    {2, 0, nullptr, false},
    {2, 53, "P&roperties...", false},
    {2, 55, "&Order...", false},
    {2, 56, "&Monster Order...", false},
    {2, 0, nullptr, false},
    {2, 57, "Chec&k Level Set...\t^K", false},
    {3, 80, "&Connect\tAlt-C", false},
    {3, 81, "&Disconnect\tAlt-D", false},
    {3, 82, "&Select Tile...\t^T", false},
    {4, 64, "&Playtest\tAlt-P", false},
    {4, 68, "Play in &Tile World\tAlt-W", false},
    {4, 69, "Play in Tile World (&Lynx rules)\tShift-Alt-W", false},
    {4, 0, nullptr, false},
    {4, 65, "&Backup ENTPACK.INI", false},
    {4, 66, "&Restore ENTPACK.INI", false},
    {5, 96, "Show &Errors", false},
    {5, 0, nullptr, false},
    {5, 98, "Show &Invisible\t1", false},
    {5, 97, "Show &Blue Walls\t2", false},
    {5, 99, "Show &Concealed\t3", false},
    {5, 0, nullptr, false},
    {5, 100, "Chec&k", false},
    {5, 101, "&Scale...", false},
    {5, 0, nullptr, false},
    {5, 102, "&Force B&&W", false},
    {5, 103, "&Read Only", false},
    {5, 104, "&Autosave...", false},
    {5, 105, "&Undo Steps...", false},
    {6, 128, "Help...\tF1", false},
    {6, 129, "About Kerbmaze", false},
};

TEST_F(CommandsTest, TheMenuResourceHoldsEveryItemInOrder) {
  // A fresh copy still has its states from the resource, while the window's own menu has already
  // been greyed and checked by the running editor.
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), "KerbmazeMenu");
  ASSERT_NE(nullptr, menu);
  ASSERT_EQ(7, GetMenuItemCount(menu));
  int position[7] = {};
  for (int popup = 0; popup < 7; ++popup) {
    char text[32] = "";
    GetMenuStringA(menu, popup, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(kPopups[popup], text);
  }
  for (const MenuRow& row : kMenu) {
    SCOPED_TRACE(::testing::Message() << kPopups[row.popup] << " " << row.id);
    HMENU popup = GetSubMenu(menu, row.popup);
    const int at = position[row.popup]++;
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoA(popup, at, TRUE, &item));
    // A separator has no command, label or check mark to compare, but its position has already
    // been counted.
    if (row.id == 0) {
      EXPECT_TRUE(item.fType & MFT_SEPARATOR);
      continue;
    }
    EXPECT_EQ(static_cast<UINT>(row.id), item.wID);
    EXPECT_EQ(row.label, Label(popup, row.id));
    EXPECT_EQ(row.grey, (item.fState & MFS_GRAYED) != 0);
    EXPECT_FALSE(item.fState & MFS_CHECKED);
  }
  // The loop above finds wrong or missing rows; this one finds extra items at the end of a popup.
  for (int popup = 0; popup < 7; ++popup)
    EXPECT_EQ(position[popup], GetMenuItemCount(GetSubMenu(menu, popup))) << kPopups[popup];
  // A loaded menu that is not attached to a window has to be destroyed by its loader.
  DestroyMenu(menu);
}

TEST_F(CommandsTest, CheckMarksStartFromTheSettings) {
  // The shipped settings: every option on, autosave every 100 changes, writable.
  for (int id : {96, 97, 98, 99, 100, 102, 104}) EXPECT_TRUE(CheckedAtCreation(id)) << id;
  // Read Only is the one option in this test that starts unchecked.
  EXPECT_FALSE(CheckedAtCreation(103));
}

// Playtest is grey exactly when ENABLE_PLAYTEST is 0, and either maximize setting is enough to ask
// for the maximize. For example, 0, 1, 0 gives a grey popup and one SC_MAXIMIZE request.
TEST_F(CommandsTest, CreationGreysPlaytestAndAsksForTheMaximizeAsTheSettingsSay) {
  static const struct {
    int enablePlaytest, maximize, maximizeAlways;
    bool playtestGrey, maximizes;
  } kCases[] = {
      {0, 0, 0, true, false},
      {1, 0, 1, false, true},
      {0, 1, 0, true, true},
      {1, 1, 1, false, true},
      {1, 0, 0, false, false},  // as shipped, last: the harness's window goes on like this
  };
  MSG message;
  // Throws away requests posted before the first case, which would otherwise be counted as its
  // own.
  while (PeekMessageA(&message, MainWindow(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {}
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "ENABLE_PLAYTEST " << c.enablePlaytest << " MAXIMIZE "
                                      << c.maximize << " MAXIMIZE_ALWAYS " << c.maximizeAlways);
    gSettings.ENABLE_PLAYTEST = static_cast<int16_t>(c.enablePlaytest);
    gSettings.MAXIMIZE = static_cast<int16_t>(c.maximize);
    gSettings.MAXIMIZE_ALWAYS = static_cast<int16_t>(c.maximizeAlways);
    ReplayCreation();
    const UINT state = GetMenuState(GetMenu(MainWindow()), 4, MF_BYPOSITION);
    // GetMenuState returns all bits set for an item that does not exist, and that would pass for
    // grey in the next check.
    ASSERT_NE(0xFFFFFFFFu, state);
    EXPECT_EQ(c.playtestGrey, (state & MF_GRAYED) != 0);
    // The maximize is posted, not done: taken off the queue here, it never happens.
    bool maximizes = false;
    while (PeekMessageA(&message, MainWindow(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
      maximizes = maximizes || (message.wParam & 0xFFF0) == SC_MAXIMIZE;
    EXPECT_EQ(c.maximizes, maximizes);
    EXPECT_FALSE(IsZoomed(MainWindow()));
  }
}

TEST_F(CommandsTest, TheAcceleratorTableSendsEachKeysCommand) {
  // (flags, key, command); every key is virtual.
  const std::set<std::tuple<int, int, int>> kExpected = {
      {FCONTROL, 'O', 17},        {FCONTROL, 'S', 18},        {FALT, 'X', 22},
      {FCONTROL, 'Z', 32},        {FALT, VK_BACK, 32},        {FCONTROL, 'R', 33},
      {FALT, 'Z', 33},            {FCONTROL, 'A', 34},        {FCONTROL, 'X', 35},
      {FCONTROL, 'C', 36},        {FCONTROL, 'E', 37},        {FCONTROL, 'F', 38},
      {FALT, 'A', 67},            {0, VK_F1, 128},            {FCONTROL, 'V', 43},
      {0, VK_DELETE, 37},         {FCONTROL, VK_DELETE, 35},  {FSHIFT, VK_DELETE, 35},
      {FCONTROL, VK_INSERT, 36},  {FSHIFT, VK_INSERT, 43},    {FCONTROL, 'N', 50},
      {FCONTROL, 'P', 51},        {FCONTROL, 'G', 52},        {FALT, 'C', 80},
      {FALT, 'D', 81},            {FCONTROL, 'T', 82},        {FALT, 'P', 64},
      {FCONTROL, 'K', 57},        {FALT, 'W', 68},            {FALT | FSHIFT, 'W', 69},
      {FCONTROL, 'Y', 46},
  };
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(200));
  ASSERT_NE(nullptr, table);
  // At most 64 entries are copied, which leaves ample room for the 31 expected.
  ACCEL entries[64];
  const int count = CopyAcceleratorTableA(table, entries, 64);
  std::set<std::tuple<int, int, int>> actual;
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(entries[i].fVirt & FVIRTKEY) << i;
    // The mask drops FVIRTKEY, checked just above, and any other flag, so just the modifier keys
    // are compared.
    actual.insert({entries[i].fVirt & (FCONTROL | FALT | FSHIFT), entries[i].key, entries[i].cmd});
  }
  // A set merges equal entries, so a duplicated accelerator would show only in this count.
  EXPECT_EQ(static_cast<int>(kExpected.size()), count);
  EXPECT_EQ(kExpected, actual);
  DestroyAcceleratorTable(table);
}

TEST_F(CommandsTest, AGreyItemsAcceleratorSendsNothing) {
  AppendBlankLevels(3);
  ShowLevel(0);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // TranslateAccelerator takes the modifiers from the thread's key state, not from the message.
  // The high bit, 0x80, means the key is held down.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  auto press = [](WPARAM key) {
    MSG message = {MainWindow(), WM_KEYDOWN, key, 1, 0, {0, 0}};
    // The command is sent, not posted, so gCurrentLevel can be checked as soon as this returns.
    // For a disabled menu item no WM_COMMAND is sent.
    TranslateAcceleratorA(MainWindow(), gAccelerators, &message);
  };
  press('P');  // Previous is grey on the first level
  EXPECT_EQ(0, gCurrentLevel);
  press('N');
  press('N');
  EXPECT_EQ(2, gCurrentLevel);
  press('N');  // Next is grey on the last level
  EXPECT_EQ(2, gCurrentLevel);
  press('P');
  EXPECT_EQ(1, gCurrentLevel);
  // The key state outlives the test, so a Ctrl left down would change later key handling on this
  // thread.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

TEST_F(CommandsTest, NextAndPreviousFollowThePositionInTheSet) {
  AppendBlankLevels(3);
  ShowLevel(0);
  // The third and sixth steps repeat a command at the end of the set, where the level must stay
  // put. Titles count from 1, so index 1 shows as "2: LEVEL 2".
  static const struct {
    int command, level;
    bool next, previous;
  } kSteps[] = {
      {50, 1, true, true}, {50, 2, false, true}, {50, 2, false, true},
      {51, 1, true, true}, {51, 0, true, false}, {51, 0, true, false},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << s.command << " to " << s.level);
    Command(s.command);
    EXPECT_EQ(s.level, gCurrentLevel);
    EXPECT_EQ(s.next, MenuEnabled(50));
    EXPECT_EQ(s.previous, MenuEnabled(51));
    EXPECT_TRUE(MenuEnabled(52));
    EXPECT_EQ(std::to_string(s.level + 1) + ": LEVEL " + std::to_string(s.level + 1), Title());
  }
}

TEST_F(CommandsTest, ReadOnlyGreysTheWriteCommandsAtOnce) {
  AppendBlankLevels(2);
  ShowLevel(0);
  const int kGreyed[] = {18, 39, 40, 48, 49, 80, 81};
  Command(103);
  EXPECT_EQ(1, gSettings.READONLY);
  EXPECT_TRUE(MenuChecked(103));
  for (int id : kGreyed) EXPECT_FALSE(MenuEnabled(id)) << id;
  // Save As stays available, unlike Save.
  EXPECT_TRUE(MenuEnabled(19));
  OpenEditMenu();
  EXPECT_FALSE(MenuEnabled(43));
  Command(103);
  EXPECT_EQ(0, gSettings.READONLY);
  EXPECT_FALSE(MenuChecked(103));
  for (int id : kGreyed) EXPECT_TRUE(MenuEnabled(id)) << id;
}

// Both items are grey here, yet Command still reaches their handler, which has to refuse by itself
// and leave the count at 2.
TEST_F(CommandsTest, NewAndDeleteLevelAreRefusedWhileReadOnly) {
  AppendBlankLevels(2);
  ShowLevel(0);
  SwitchReadOnly(1);
  for (int id : {48, 49}) {
    SCOPED_TRACE(id);
    // Must exist before the command runs, because the message box holds up the command until it is
    // answered. Seen() gives the box's title and text joined by a bar.
    BoxAnswer answer(IDOK);
    Command(id);
    EXPECT_EQ("Kerbmaze|Can't - file is read-only", answer.Seen());
    EXPECT_EQ(2, gLevelSet.count);
  }
}

TEST_F(CommandsTest, NewLevelStopsAt255Levels) {
  AppendBlankLevels(254);
  ShowLevel(3);
  EXPECT_TRUE(MenuEnabled(48));
  Command(48);
  EXPECT_EQ(255, gLevelSet.count);
  // The new level goes in at the current index, 3, and stays current, while the old one there
  // moves to index 4.
  EXPECT_EQ(3, gCurrentLevel);
  EXPECT_TRUE(gSetModified);
  EXPECT_FALSE(MenuEnabled(48));
  // The old fourth level is now the fifth.
  Command(50);
  EXPECT_EQ("5: LEVEL 4", Title());
  // At 255 levels the command itself does nothing, even when it arrives despite the grey item.
  Command(48);
  EXPECT_EQ(255, gLevelSet.count);
}

TEST_F(CommandsTest, DeleteLevelShowsTheLevelThatTakesItsPlace) {
  AppendBlankLevels(3);
  ShowLevel(2);
  Command(49);
  EXPECT_EQ(2, gLevelSet.count);
  // The last level was deleted and none follows it, so the one before it is shown.
  EXPECT_EQ(1, gCurrentLevel);
  EXPECT_EQ("2: LEVEL 2", Title());
  Command(49);
  Command(49);
  EXPECT_EQ(0, gLevelSet.count);
  // With no levels left, the title has no number before the colon.
  EXPECT_EQ(": [New]", Title());
  EXPECT_FALSE(MenuEnabled(49));
  EXPECT_TRUE(MenuEnabled(48));
}

TEST_F(CommandsTest, ThePasteLabelFollowsTheClipboard) {
  static const struct {
    int formats;  // 1 levels, 2 map section
    const char* label;
    bool enabled;
  } kCases[] = {
      {0, "Paste", false},
      {1, "Paste Levels", true},
      {2, "Paste Map Section", true},
      {3, "Paste Levels", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.formats);
    std::vector<UINT> formats;
    // The two bits are tested separately, so 3 offers both formats, and the expected label shows
    // that levels win.
    if (c.formats & 1) formats.push_back(gLevelsFormat);
    if (c.formats & 2) formats.push_back(gSectionFormat);
    SetClipboard(formats);
    OpenEditMenu();
    EXPECT_EQ(c.label, Label(GetMenu(MainWindow()), 43));
    EXPECT_EQ(c.enabled, MenuEnabled(43));
  }
  // Read-only: grey, with the label left as it was.
  SwitchReadOnly(1);
  OpenEditMenu();
  EXPECT_EQ("Paste Levels", Label(GetMenu(MainWindow()), 43));
  EXPECT_FALSE(MenuEnabled(43));
  // Another popup leaves the label alone.
  SwitchReadOnly(0);
  // An empty clipboard would turn the label into "Paste" if the Level popup, position 2, also
  // refreshed it.
  SetClipboard({});
  SendMessageA(MainWindow(), WM_MENUSELECT, MAKEWPARAM(2, MF_POPUP | MF_HILITE),
               reinterpret_cast<LPARAM>(GetMenu(MainWindow())));
  EXPECT_EQ("Paste Levels", Label(GetMenu(MainWindow()), 43));
}

TEST_F(CommandsTest, OnlyExitIsObeyedDuringThePreview) {
  AppendBlankLevels(3);
  ShowLevel(0);
  EditMode = MODE_PREVIEW;
  // Each of these would leave a trace if obeyed: the level would become 1, SHOW_BLUE 0, READONLY
  // 1, EditMode would leave the preview, or the count would become 4.
  for (int id : {50, 97, 103, 34, 48}) Command(id);
  EXPECT_EQ(0, gCurrentLevel);
  EXPECT_EQ(1, gSettings.SHOW_BLUE);
  EXPECT_EQ(0, gSettings.READONLY);
  EXPECT_EQ(MODE_PREVIEW, EditMode);
  EXPECT_EQ(3, gLevelSet.count);
}

TEST_F(CommandsTest, OptionCommandsToggleTheirSettingAndCheckMark) {
  static const struct {
    int id;
    int16_t Settings::*setting;
    bool repaints;
  } kCases[] = {
      {96, &Settings::SHOW_ERRDLG, false},   {97, &Settings::SHOW_BLUE, true},
      {98, &Settings::SHOW_INVWALL, true},   {99, &Settings::SHOW_CONCEALED, true},
      {100, &Settings::CHECK, false},        {102, &Settings::FORCE_BW, false},
  };
  AppendBlankLevels(1);
  ShowLevel(0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    // Two rounds test both directions and leave the setting as it was.
    for (int round = 0; round < 2; ++round) {
      const int before = gSettings.*c.setting;
      // Clears the pane's pending update area, so that whatever GetUpdateRect finds later comes
      // from this command.
      ValidateRect(Pane(0), nullptr);
      Command(c.id);
      EXPECT_EQ(before == 0 ? 1 : 0, gSettings.*c.setting);
      EXPECT_EQ(gSettings.*c.setting != 0, MenuChecked(c.id));
      EXPECT_EQ(c.repaints, GetUpdateRect(Pane(0), nullptr, FALSE) != 0);
    }
  }
}

TEST_F(CommandsTest, UndoAndRevertBringTheLevelBack) {
  AppendBlankLevels(1);
  ShowLevel(0);
  // With the question on, Command(33) would wait for an answer to its message box.
  gSettings.CONFIRM_REVERT = 0;
  CurrentTile = WALL;
  // Button down and up on one cell make one edit, which a single Undo takes back.
  SendMessageA(Pane(0), WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(2, 2));
  SendMessageA(Pane(0), WM_LBUTTONUP, 0, CellPoint(2, 2));
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(2, 2)]);
  EXPECT_TRUE(MenuEnabled(32));
  EXPECT_TRUE(MenuEnabled(33));
  Command(32);
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(2, 2)]);
  EXPECT_FALSE(MenuEnabled(32));
  // Revert at once, then Undo brings the reverted wall back.
  SendMessageA(Pane(0), WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(3, 3));
  SendMessageA(Pane(0), WM_LBUTTONUP, 0, CellPoint(3, 3));
  Command(33);
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(3, 3)]);
  // Revert is itself an undoable step, so Undo returns to the level as it was just before it, wall
  // and modified flag included.
  Command(32);
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(3, 3)]);
  EXPECT_TRUE(gLevelModified);
}

TEST_F(CommandsTest, RevertAsksFirstWhenConfirmRevertIsOn) {
  AppendBlankLevels(1);
  ShowLevel(0);
  CurrentTile = WALL;
  SendMessageA(Pane(0), WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(3, 3));
  SendMessageA(Pane(0), WM_LBUTTONUP, 0, CellPoint(3, 3));
  {
    // The block ends this answer's life before the next one is set up. The test relies on
    // CONFIRM_REVERT already being on.
    BoxAnswer answer(IDNO);
    Command(33);
    EXPECT_EQ("Revert!|Revert to original level:\nAre you sure?", answer.Seen());
  }
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(3, 3)]);
  {
    BoxAnswer answer(IDYES);
    Command(33);
    EXPECT_FALSE(answer.Seen().empty());
  }
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(3, 3)]);
}

TEST_F(CommandsTest, NewLevelResetsLevelAndTheTileAndDeleteLevelCountsAChange) {
  AppendBlankLevels(2);
  ShowLevel(1);
  // LEVEL and the tile get values other than their reset values, 0 and FLOOR, so that the reset
  // can be seen.
  gSettings.LEVEL = 5;
  CurrentTile = WALL;
  Command(48);  // New Level
  EXPECT_EQ(3, gLevelSet.count);
  EXPECT_EQ(0, gSettings.LEVEL);
  EXPECT_EQ(FLOOR, CurrentTile);
  // Read after New Level, so the difference of 1 belongs to Delete Level alone.
  const int changes = gChangeCount;
  Command(49);  // Delete Level
  EXPECT_EQ(2, gLevelSet.count);
  EXPECT_EQ(changes + 1, gChangeCount);
}

TEST_F(CommandsTest, HelpOnWindows31SaysItIsNotAvailable) {
  // This value selects the Windows 3.1 message in place of opening help.
  gSettings.OS = 2;
  HELPINFO help = {};
  help.cbSize = sizeof help;
  BoxAnswer answer(IDOK);
  SendMessageA(MainWindow(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
  EXPECT_EQ("Kerbmaze|WINHLP32 doesn't work on Windows 3.1Help not available", answer.Seen());
}

}  // namespace
