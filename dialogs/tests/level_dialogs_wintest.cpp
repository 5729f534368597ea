// The level properties, level order and monster order dialogs in-process under
// Wine: opened by their commands over the real main window, their controls
// checked against the templates, and driven from a second thread as a user
// would, typing, selecting lines and pressing buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_ids.h"
#include "dialogs/tests/user_thread_win.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "shell/tests/harness_win.h"
#include "ui/commands.h"

namespace {

// Each test fills the level set, shows a level and sends a menu command through WhileUserActs,
// whose second function plays the user: it finds the dialog by its caption, works its controls and
// closes it. The checks after that read the working level, the map region, the title and the menu
// as the dialog left them. ExpectTemplate walks a dialog's child windows beside one of three
// tables. PressButton serves presses that open or end a window, PressAndSettle those whose effect
// inside the dialog is read next.
constexpr TileCode kBugNorth = 0x40;

// One control of a template, in template order: the style bits it must have.
struct ExpectedControl {
  int id;  // -1 for a static without an id
  const char* className;
  const char* text;
  // In dialog units, which DialogUnits turns into pixels before comparing.
  int x, y, width, height;
  // Bits that must be set. Others may be set too, so 0 asks for nothing.
  DWORD style;
};

// ExpectTemplate compares texts only for buttons and for statics with id -1. The empty texts of
// the edit fields and of the available count are therefore not checked there; the properties test
// reads those controls itself.
const std::vector<ExpectedControl> kPropertiesTemplate = {
    {-1, "Static", "Title", 15, 8, 75, 8, 0},
    {IDC_PROP_TITLE, "Edit", "", 14, 15, 76, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {-1, "Static", "Password", 15, 28, 40, 8, 0},
    {IDC_PROP_PASSWORD, "Edit", "", 14, 35, 40, 12, ES_UPPERCASE | WS_TABSTOP},
    {IDC_PROP_NEW_PASSWORD, "Button", "New", 60, 35, 30, 12, WS_TABSTOP},
    {-1, "Static", "Hint", 15, 48, 75, 8, 0},
    {IDC_PROP_HINT, "Edit", "", 14, 55, 76, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {-1, "Static", "Chips Req'd  /   Avail.", 15, 68, 75, 8, 0},
    {IDC_PROP_CHIPS, "Edit", "", 14, 75, 31, 12, WS_TABSTOP},
    {IDC_PROP_CHIPS_AVAILABLE, "Static", "", 45, 77, 40, 8, SS_RIGHT},
    {-1, "Static", "Time Limit", 15, 88, 75, 8, 0},
    {IDC_PROP_TIME, "Edit", "", 14, 95, 76, 12, WS_TABSTOP},
    {IDOK, "Button", "OK", 5, 120, 30, 12, BS_DEFPUSHBUTTON},
    {IDCANCEL, "Button", "Cancel", 40, 120, 30, 12, 0},
    {IDHELP, "Button", "Help", 75, 120, 30, 12, 0},
};

// The list boxes' border becomes a sunken edge in a dialog, and their scroll
// bar shows only while the lines do not fit: both are looked at apart.
const DWORD kListStyle = LBS_NOTIFY;

// The ampersands belong to the expected texts, since GetWindowTextA returns them as they stand in
// the template.
const std::vector<ExpectedControl> kOrderTemplate = {
    {IDC_ORDER_LIST, "ListBox", "", 8, 10, 120, 130, kListStyle},
    {IDC_ORDER_MOVE_DOWN, "Button", "Move Down", 140, 60, 40, 12, 0},
    {IDC_ORDER_MOVE_UP, "Button", "Move Up", 140, 80, 40, 12, 0},
    {IDC_ORDER_INSERT, "Button", "&Insert", 190, 25, 40, 12, 0},
    {IDC_ORDER_DELETE, "Button", "&Delete", 190, 43, 40, 12, 0},
    {IDC_ORDER_CLONE, "Button", "&Clone", 190, 61, 40, 12, 0},
    {IDC_ORDER_RENUMBER, "Button", "&Renumber", 190, 79, 40, 12, 0},
    {IDC_ORDER_PROPERTIES, "Button", "&Properties", 190, 97, 40, 12, 0},
    {IDC_ORDER_GOTO, "Button", "&Goto", 190, 115, 40, 12, 0},
    {IDOK, "Button", "OK", 5, 145, 30, 12, BS_DEFPUSHBUTTON},
    {IDCANCEL, "Button", "Cancel", 40, 145, 30, 12, 0},
    {IDHELP, "Button", "Help", 75, 145, 30, 12, 0},
};

const std::vector<ExpectedControl> kMonsterTemplate = {
    {IDC_MONSTER_LIST, "ListBox", "", 8, 10, 120, 130, kListStyle},
    {IDC_MONSTER_FIRST, "Button", "Move First", 140, 40, 40, 12, 0},
    {IDC_MONSTER_UP, "Button", "Move Up", 140, 60, 40, 12, 0},
    {IDC_MONSTER_DOWN, "Button", "Move Down", 140, 80, 40, 12, 0},
    {IDC_MONSTER_LAST, "Button", "Move Last", 140, 100, 40, 12, 0},
    {IDOK, "Button", "OK", 5, 145, 30, 12, BS_DEFPUSHBUTTON},
    {IDCANCEL, "Button", "Cancel", 40, 145, 30, 12, 0},
    {IDHELP, "Button", "Help", 75, 145, 30, 12, 0},
};

// The pixel rectangle of a control placed in dialog units: position and size
// are converted apart, as the dialog manager does.
RECT DialogUnits(HWND dialog, int x, int y, int width, int height) {
  // Width and height travel in right and bottom and so are rounded on their own. With a base width
  // of 6 pixels to 4 units, x 15 gives 23 and width 75 gives 113, a right edge of 136; converting
  // the edge, 90 units, in one go would give 135.
  RECT place = {x, y, width, height};
  MapDialogRect(dialog, &place);
  return {place.left, place.top, place.left + place.right, place.top + place.bottom};
}

// The dialog's frame, client size and every control, in order, against the template.
void ExpectTemplate(HWND dialog, int width, int height, const std::vector<ExpectedControl>& controls) {
  const DWORD frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  EXPECT_EQ(frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)) & frame);
  RECT client;
  GetClientRect(dialog, &client);
  // A template's size is that of the client area, without caption and border.
  const RECT size = DialogUnits(dialog, 0, 0, width, height);
  EXPECT_EQ(size.right, client.right);
  EXPECT_EQ(size.bottom, client.bottom);
  // The dialog manager creates the controls in template order, and GW_CHILD with GW_HWNDNEXT
  // visits them in that order, so the table can be compared row by row.
  HWND control = GetWindow(dialog, GW_CHILD);
  for (const ExpectedControl& expected : controls) {
    SCOPED_TRACE(expected.text[0] ? expected.text : std::to_string(expected.id).c_str());
    // Ends the walk when the dialog has fewer controls than the table; the check after the loop
    // catches one that has more.
    ASSERT_NE(nullptr, control);
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    EXPECT_STREQ(expected.className, className);
    // An id of -1 may come back as 65535, its 16-bit form. Narrowing to short turns both into -1.
    EXPECT_EQ(expected.id, static_cast<int>(static_cast<short>(GetDlgCtrlID(control))));
    if (expected.id == -1 || std::string(className) == "Button") {
      char text[64] = "";
      GetWindowTextA(control, text, sizeof text);
      EXPECT_STREQ(expected.text, text);
    }
    const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    EXPECT_EQ(expected.style, style & expected.style);
    if (std::string(className) == "ListBox") {
      // The tests use LB_SETCURSEL and LB_GETCURSEL, which are for single-selection lists, and
      // take line i for entry i, which sorting would break.
      EXPECT_EQ(0u, style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_SORT));
      EXPECT_TRUE((style & WS_BORDER) || (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    }
    // LBS_NOTIFY has the same value, 1, as BS_DEFPUSHBUTTON, so the list boxes come through here
    // too. They pass as long as none of the other three low style bits is set, LBS_SORT among
    // them.
    if (expected.style & BS_DEFPUSHBUTTON) {
      // A button's type is a number in the low four bits, not a flag. An auto check box, type 3,
      // would pass the bit test above because 3 & 1 is 1, so the whole number is compared.
      EXPECT_EQ(static_cast<DWORD>(BS_DEFPUSHBUTTON), style & 0x0F);
    }
    RECT placed;
    GetWindowRect(control, &placed);
    // GetWindowRect answers in screen coordinates; the rectangle is mapped as its two corner
    // points into the dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
    const RECT wanted = DialogUnits(dialog, expected.x, expected.y, expected.width, expected.height);
    EXPECT_EQ(wanted.left, placed.left);
    EXPECT_EQ(wanted.top, placed.top);
    // A list box without LBS_NOINTEGRALHEIGHT may be shortened to whole lines.
    EXPECT_EQ(wanted.right, placed.right);
    if (std::string(className) != "ListBox") {
      EXPECT_EQ(wanted.bottom, placed.bottom);
    }
    control = GetWindow(control, GW_HWNDNEXT);
  }
  EXPECT_EQ(nullptr, control);
}

// Gives LB_ERR, which is -1, when no line is selected.
int ListSelection(HWND dialog, int id) {
  return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), LB_GETCURSEL, 0, 0));
}

// Selects line i as a click on it would, with the notice the list sends.
void ChooseLine(HWND dialog, int id, int i) {
  HWND list = GetDlgItem(dialog, id);
  // LB_SETCURSEL sends no LBN_SELCHANGE of its own, so the notice has to follow by hand.
  SendMessageA(list, LB_SETCURSEL, i, 0);
  // The notice is posted, so the selection is in place on return but the dialog may not have
  // reacted yet. Tests that look for the map mark wait for it with WaitUntil.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The enabled ones of these buttons, by their ids, e.g. "101 103".
std::string Enabled(HWND dialog, std::initializer_list<int> ids) {
  std::string enabled;
  for (int id : ids)
    if (IsWindowEnabled(GetDlgItem(dialog, id)))
      enabled += (enabled.empty() ? "" : " ") + std::to_string(id);
  return enabled;
}

// Presses a button that opens nothing and waits until the dialog has handled
// it: its list then holds what the press left.
void PressAndSettle(HWND dialog, int id) {
  DWORD_PTR ignored;
  // Returns when the dialog has handled the message, or after kDriverWaitMs at the latest. A press
  // that opens a modal window would hold it up until then. The message goes straight to the
  // dialog, so it arrives even when the button is grey.
  SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)), SMTO_ABORTIFHUNG,
                      kDriverWaitMs, &ignored);
}

class LevelDialogsTest : public ShellTest {};

// Follows one change from the fields into the working level, the title bar and the undo menu, with
// a refused OK on the way that must leave the dialog open.
TEST_F(LevelDialogsTest, PropertiesShowTheLevelTypeCapitalsRefuseOutOfRangeAndStore) {
  LevelMap level = BlankLevel("FIRST");
  snprintf(level.hint, sizeof level.hint, "A HINT");
  level.chipsRequired = 3;
  level.timeLimit = 150;
  level.top[MapCell(1, 1)] = COMPUTER_CHIP;
  // One chip on each layer of this cell and the one at 1, 1 make the three that the available
  // count must show.
  level.top[MapCell(2, 2)] = level.bottom[MapCell(2, 2)] = COMPUTER_CHIP;
  AppendLevel(level);
  ShowLevel(0);
  WhileUserActs([] { Command(CMD_LEVEL_PROPERTIES); }, [] {
    HWND dialog = WaitForDialog(Self(), "Level Properties");
    ASSERT_NE(nullptr, dialog);
    ExpectTemplate(dialog, 110, 140, kPropertiesTemplate);
    EXPECT_EQ("FIRST", ControlText(dialog, IDC_PROP_TITLE));
    // The test sets no password, so this is the one BlankLevel gives.
    EXPECT_EQ("ABCD", ControlText(dialog, IDC_PROP_PASSWORD));
    EXPECT_EQ("A HINT", ControlText(dialog, IDC_PROP_HINT));
    EXPECT_EQ("3", ControlText(dialog, IDC_PROP_CHIPS));
    EXPECT_EQ("150", ControlText(dialog, IDC_PROP_TIME));
    EXPECT_EQ("3", ControlText(dialog, IDC_PROP_CHIPS_AVAILABLE));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));

    HWND password = GetDlgItem(dialog, IDC_PROP_PASSWORD);
    SetControlText(dialog, IDC_PROP_PASSWORD, "");
    // Small letters, sent as typed characters so that ES_UPPERCASE acts as it does on keystrokes.
    // They are posted, hence the wait for all four.
    for (char c : std::string("wxyz")) PostMessageA(password, WM_CHAR, c, 1);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(dialog, IDC_PROP_PASSWORD) == "WXYZ"; }))
        << ControlText(dialog, IDC_PROP_PASSWORD);

    SetControlText(dialog, IDC_PROP_TITLE, "RENAMED");
    // One above PROPERTY_NUMBER_LIMIT; the 999 typed later is the limit itself and must pass.
    SetControlText(dialog, IDC_PROP_TIME, "1000");
    // The dialog must be done with this OK before the next line can tell that it stayed open.
    PressAndSettle(dialog, IDOK);
    EXPECT_TRUE(IsWindowVisible(dialog));  // refused without a word
    SetControlText(dialog, IDC_PROP_TIME, "999");
    PressButton(dialog, IDOK);
    EXPECT_TRUE(WaitGone(dialog));
  });
  EXPECT_STREQ("RENAMED", gWorkingLevel.title);
  EXPECT_STREQ("WXYZ", gWorkingLevel.password);
  EXPECT_EQ(999, gWorkingLevel.timeLimit);
  EXPECT_TRUE(gLevelModified);
  EXPECT_EQ("1: RENAMED", Title());
  EXPECT_TRUE(MenuEnabled(CMD_EDIT_UNDO));
}

TEST_F(LevelDialogsTest, PropertiesOfAReadOnlySetGreyOkAndNewAndRefuseAChange) {
  AppendLevel(BlankLevel("FIRST"));
  ShowLevel(0);
  SwitchReadOnly(1);
  std::string refusal;
  WhileUserActs([] { Command(CMD_LEVEL_PROPERTIES); }, [&] {
    HWND dialog = WaitForDialog(Self(), "Level Properties");
    ASSERT_NE(nullptr, dialog);
    // The fields keep working in a read-only set. Only New and OK are missing from the answer; 2
    // is Cancel and 9 is Help.
    EXPECT_EQ("100 101 103 104 106 2 9",
              Enabled(dialog, {IDC_PROP_TITLE, IDC_PROP_PASSWORD, IDC_PROP_NEW_PASSWORD,
                               IDC_PROP_HINT, IDC_PROP_CHIPS, IDC_PROP_TIME, IDOK, IDCANCEL, IDHELP}));
    // The change has to be a valid one: AcceptProperties checks the limits before READONLY, so an
    // empty title would leave the dialog open with no box.
    SetControlText(dialog, IDC_PROP_TITLE, "CHANGED");
    PressButton(dialog, IDOK);  // Enter reaches OK even while it is grey
    HWND box = WaitForBox(Self(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    refusal = BoxText(box);
    PressButton(box, IDOK);
    EXPECT_TRUE(WaitGone(dialog));
  });
  EXPECT_EQ("File is read-only", refusal);
  EXPECT_STREQ("FIRST", gWorkingLevel.title);
  EXPECT_FALSE(gLevelModified);
}

// Enabled answers in this order. With all nine enabled, 101 is Move Down, 102 Move Up, 103 Insert,
// 104 Delete, 105 Clone, 106 Renumber, 107 Properties, 108 Goto and 1 OK.
const std::initializer_list<int> kOrderButtons = {
    IDC_ORDER_MOVE_DOWN, IDC_ORDER_MOVE_UP,     IDC_ORDER_INSERT, IDC_ORDER_DELETE, IDC_ORDER_CLONE,
    IDC_ORDER_RENUMBER,  IDC_ORDER_PROPERTIES, IDC_ORDER_GOTO,   IDOK};

// One long run in which each step starts from the list the step before left. Level B is the one
// shown in the editor throughout: it starts at index 1, goes to 2 with the move and to 3 when a
// clone is put in above it.
TEST_F(LevelDialogsTest, OrderMovesEditsInsertsRenumbersAndKeepsTheShownLevel) {
  for (const char* title : {"A", "B", "C", "D", "E"}) AppendLevel(BlankLevel(title));
  ShowLevel(1);
  WhileUserActs([] { Command(CMD_LEVEL_ORDER); }, [] {
    HWND dialog = WaitForDialog(Self(), "Level Order");
    ASSERT_NE(nullptr, dialog);
    ExpectTemplate(dialog, 240, 160, kOrderTemplate);
    EXPECT_EQ((std::vector<std::string>{"1: A", "2: B", "3: C", "4: D", "5: E", "<end>"}),
              ListLines(dialog, IDC_ORDER_LIST));
    EXPECT_EQ(1, ListSelection(dialog, IDC_ORDER_LIST));
    // Renumber, 106, is off while the numbers already run from 1 to 5 in order.
    EXPECT_EQ("101 102 103 104 105 107 108 1", Enabled(dialog, kOrderButtons));

    PressAndSettle(dialog, IDC_ORDER_MOVE_DOWN);
    // A move keeps the old numbers, so 3 now stands before 2 and Renumber becomes available.
    EXPECT_EQ((std::vector<std::string>{"1: A", "3: C", "2: B", "4: D", "5: E", "<end>"}),
              ListLines(dialog, IDC_ORDER_LIST));
    EXPECT_EQ(2, ListSelection(dialog, IDC_ORDER_LIST));
    EXPECT_EQ("101 102 103 104 105 106 107 108 1", Enabled(dialog, kOrderButtons));

    // Properties of the selected level, owned by the order dialog.
    PressButton(dialog, IDC_ORDER_PROPERTIES);
    // Opened with PressButton, because the order dialog does not finish handling the press until
    // this one closes.
    HWND properties = WaitForDialog(Self(), "Level Properties");
    ASSERT_NE(nullptr, properties);
    EXPECT_EQ(dialog, GetWindow(properties, GW_OWNER));
    EXPECT_EQ("B", ControlText(properties, IDC_PROP_TITLE));
    SetControlText(properties, IDC_PROP_TITLE, "BEE");
    PressButton(properties, IDOK);
    ASSERT_TRUE(WaitGone(properties));
    // The stored level also takes the number of its place: "2: B" on the third line becomes "3:
    // BEE", so two lines now start with 3.
    EXPECT_TRUE(WaitUntil([&] { return ListLines(dialog, IDC_ORDER_LIST)[2] == "3: BEE"; }));

    ChooseLine(dialog, IDC_ORDER_LIST, 5);  // "<end>"
    // On "<end>" the new level goes in before that line, at index 5. It shows no number until
    // Renumber makes it "7: LEVEL 7".
    PressAndSettle(dialog, IDC_ORDER_INSERT);
    EXPECT_EQ("<UNTITLED>", ListLines(dialog, IDC_ORDER_LIST)[5]);
    EXPECT_EQ(5, ListSelection(dialog, IDC_ORDER_LIST));
    // Move Down, 101, is off: the new level is the last one.
    EXPECT_EQ("102 103 104 105 106 107 108 1", Enabled(dialog, kOrderButtons));

    ChooseLine(dialog, IDC_ORDER_LIST, 0);
    PressAndSettle(dialog, IDC_ORDER_CLONE);
    // The clone stands next to its original with the same number, and the levels below move down
    // by one.
    EXPECT_EQ((std::vector<std::string>{"1: A", "1: A", "3: C", "3: BEE", "4: D", "5: E",
                                        "<UNTITLED>", "<end>"}),
              ListLines(dialog, IDC_ORDER_LIST));
    EXPECT_EQ(0, ListSelection(dialog, IDC_ORDER_LIST));
    // Move Up, 102, is off on the first line.
    EXPECT_EQ("101 103 104 105 106 107 108 1", Enabled(dialog, kOrderButtons));

    PressAndSettle(dialog, IDC_ORDER_RENUMBER);
    EXPECT_EQ((std::vector<std::string>{"1: A", "2: A", "3: C", "4: BEE", "5: D", "6: E",
                                        "7: LEVEL 7", "<end>"}),
              ListLines(dialog, IDC_ORDER_LIST));
    EXPECT_EQ(3, ListSelection(dialog, IDC_ORDER_LIST));  // the level shown in the editor
    EXPECT_EQ("101 102 103 104 105 107 108 1", Enabled(dialog, kOrderButtons));
    PressButton(dialog, IDOK);
    EXPECT_TRUE(WaitGone(dialog));
  });
  EXPECT_EQ(7, gLevelSet.count);
  EXPECT_EQ(3, gCurrentLevel);
  EXPECT_EQ("4: BEE", Title());
  EXPECT_TRUE(gSetModified);
  // The dialog leaves no undo step, even though a level's properties were changed from inside it.
  EXPECT_FALSE(MenuEnabled(CMD_EDIT_UNDO));
}

TEST_F(LevelDialogsTest, OrderOfAReadOnlySetOnlyBrowsesScrollsAndGoesTo) {
  static const struct {
    int shown;  // the level shown in the editor when the dialog opens
    int line;
    bool doubleClick;  // else Goto
    const char* title;
  } kCases[] = {{0, 2, false, "3: LEVEL 3"},
                {0, 30, true, "30: LEVEL 30"},
                {0, 4, true, "5: LEVEL 5"},
                {6, 0, true, "1: LEVEL 1"}};
  AppendBlankLevels(30);
  SwitchReadOnly(1);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    ShowLevel(c.shown);
    WhileUserActs([] { Command(CMD_LEVEL_ORDER); }, [&] {
      HWND dialog = WaitForDialog(Self(), "Level Order");
      ASSERT_NE(nullptr, dialog);
      // Thirty-one lines do not fit: the list shows its scroll bar.
      EXPECT_NE(0, GetWindowLongA(GetDlgItem(dialog, IDC_ORDER_LIST), GWL_STYLE) & WS_VSCROLL);
      EXPECT_EQ("107 108", Enabled(dialog, kOrderButtons));
      ChooseLine(dialog, IDC_ORDER_LIST, 30);  // "<end>"
      // Reaches the dialog although Delete is grey; the count of 30 checked below shows that
      // nothing was removed.
      PressAndSettle(dialog, IDC_ORDER_DELETE);
      // On "<end>" there is no level to act on, so Properties and Goto are off as well.
      EXPECT_EQ("", Enabled(dialog, kOrderButtons));
      ChooseLine(dialog, IDC_ORDER_LIST, c.line);
      if (c.doubleClick)
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ORDER_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_ORDER_LIST)));
      else
        PressButton(dialog, IDC_ORDER_GOTO);
      EXPECT_TRUE(WaitGone(dialog));
    });
    EXPECT_EQ(30, gLevelSet.count);
    EXPECT_EQ(c.title, Title());
    EXPECT_FALSE(gSetModified);
  }
}

// With all five enabled, 101 is Move First, 102 Move Up, 103 Move Down, 104 Move Last and 1 OK.
const std::initializer_list<int> kMonsterButtons = {IDC_MONSTER_FIRST, IDC_MONSTER_UP,
                                                    IDC_MONSTER_DOWN, IDC_MONSTER_LAST, IDOK};

TEST_F(LevelDialogsTest, MonsterOrderListsMarksMovesAndLeavesTheMapUnmarked) {
  static const MonsterEntry kBugs[] = {{1, 2}, {10, 20}, {4, 7}, {31, 31}, {0, 5}};
  LevelMap level = BlankLevel("BUGS");
  for (const MonsterEntry& bug : kBugs) {
    // MonsterLine takes the name from the top layer at the entry's cell, so this tile is what
    // makes the lines read "BUG - N".
    level.top[MapCell(bug.x, bug.y)] = kBugNorth;
    AddMonster(&level, bug.x, bug.y);
  }
  AppendLevel(level);
  // Cancel goes first: it must leave the list untouched for the OK pass, and the undo after the
  // loop needs OK's snapshot to be the latest.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ShowLevel(0);
    WhileUserActs([] { Command(CMD_LEVEL_MONSTER_ORDER); }, [ok] {
      HWND dialog = WaitForDialog(Self(), "Monster Order");
      ASSERT_NE(nullptr, dialog);
      ExpectTemplate(dialog, 200, 160, kMonsterTemplate);
      EXPECT_EQ((std::vector<std::string>{" 1 -  1: 2 BUG - N", " 2 - 10:20 BUG - N",
                                          " 3 -  4: 7 BUG - N", " 4 - 31:31 BUG - N",
                                          " 5 -  0: 5 BUG - N"}),
                ListLines(dialog, IDC_MONSTER_LIST));
      EXPECT_EQ(-1, ListSelection(dialog, IDC_MONSTER_LIST));
      // With no line selected there is nothing to move, and only OK is left.
      EXPECT_EQ("1", Enabled(dialog, kMonsterButtons));
      EXPECT_EQ(0, Region.active);

      ChooseLine(dialog, IDC_MONSTER_LIST, 2);
      EXPECT_TRUE(WaitUntil([] { return Region.active && Region.x1 == 4 && Region.y1 == 7; }));
      EXPECT_EQ("101 102 103 104 1", Enabled(dialog, kMonsterButtons));
      // Takes the third entry to the front and shifts the two before it down by one, so 1: 2
      // becomes the second line.
      PressAndSettle(dialog, IDC_MONSTER_FIRST);
      EXPECT_EQ(" 1 -  4: 7 BUG - N", ListLines(dialog, IDC_MONSTER_LIST)[0]);
      EXPECT_EQ(" 2 -  1: 2 BUG - N", ListLines(dialog, IDC_MONSTER_LIST)[1]);
      EXPECT_EQ(0, ListSelection(dialog, IDC_MONSTER_LIST));
      EXPECT_EQ("103 104 1", Enabled(dialog, kMonsterButtons));
      // The mark stays on the moved monster's cell and does not pass to the monster now on the
      // third line.
      EXPECT_TRUE(Region.active && Region.x1 == 4 && Region.y1 == 7);

      ChooseLine(dialog, IDC_MONSTER_LIST, 4);
      EXPECT_TRUE(WaitUntil([] { return Region.active && Region.x1 == 0 && Region.y1 == 5; }));
      EXPECT_EQ("101 102 1", Enabled(dialog, kMonsterButtons));
      PressButton(dialog, ok ? IDOK : IDCANCEL);
      EXPECT_TRUE(WaitGone(dialog));
    });
    EXPECT_EQ(0, Region.active);
    // Only OK brings the new order into the working level; after Cancel the first monster is still
    // the one at 1, 2.
    EXPECT_EQ(ok ? 4 : 1, gWorkingLevel.monsters[0].x);
    EXPECT_EQ(ok ? 7 : 2, gWorkingLevel.monsters[0].y);
    EXPECT_EQ(ok, gLevelModified);
    EXPECT_EQ(ok, MenuEnabled(CMD_EDIT_UNDO));
  }
  // One undo brings back the whole order, which the first two entries show.
  Command(CMD_EDIT_UNDO);
  EXPECT_EQ(1, gWorkingLevel.monsters[0].x);
  EXPECT_EQ(10, gWorkingLevel.monsters[1].x);
}

// Selecting a line still marks its cell in a read-only set, while the move buttons and OK stay
// grey whether a line is selected or not.
TEST_F(LevelDialogsTest, MonsterOrderOfAReadOnlySetOnlyBrowsesAndMarks) {
  LevelMap level = BlankLevel("BUGS");
  for (int i = 1; i <= 3; ++i) {
    level.top[MapCell(i, 2 * i)] = kBugNorth;
    AddMonster(&level, i, 2 * i);
  }
  AppendLevel(level);
  ShowLevel(0);
  SwitchReadOnly(1);
  WhileUserActs([] { Command(CMD_LEVEL_MONSTER_ORDER); }, [] {
    HWND dialog = WaitForDialog(Self(), "Monster Order");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("", Enabled(dialog, kMonsterButtons));
    ChooseLine(dialog, IDC_MONSTER_LIST, 1);
    EXPECT_TRUE(WaitUntil([] { return Region.active && Region.x1 == 2 && Region.y1 == 4; }));
    EXPECT_EQ("", Enabled(dialog, kMonsterButtons));
    // A press that reaches the dialog all the same moves nothing.
    PressAndSettle(dialog, IDC_MONSTER_FIRST);
    EXPECT_EQ(" 1 -  1: 2 BUG - N", ListLines(dialog, IDC_MONSTER_LIST)[0]);
    PressButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitGone(dialog));
  });
  EXPECT_EQ(0, Region.active);
  EXPECT_EQ(1, gWorkingLevel.monsters[0].x);
  EXPECT_FALSE(gLevelModified);
}

}  // namespace
