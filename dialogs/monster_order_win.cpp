// The monster order dialog "MONSTERORDER": the working level's monsters in
// the order they move, four moves, and the selected monster marked on the map.
#include <windows.h>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/monster_order.h"
#include "edit/editor_state.h"
#include "settings/settings.h"

namespace {

// Connects the monster list box and its buttons to a MonsterOrder on the heap. OnInitDialog
// creates that copy and keeps its pointer in DWLP_USER, the handlers reach it through OrderOf, and
// OnDestroy frees it. After a move the list is rebuilt and the monster selected at its new place,
// which also updates the buttons and the map mark.
constexpr int kHelpTopic = 137;

MonsterOrder* OrderOf(HWND dialog) {
  return reinterpret_cast<MonsterOrder*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

HWND ListOf(HWND dialog) { return GetDlgItem(dialog, IDC_MONSTER_LIST); }

// No selection gives -1, an index the model treats as no monster.
int Selection(HWND dialog) {
  const LRESULT s = SendMessageA(ListOf(dialog), LB_GETCURSEL, 0, 0);
  return s == LB_ERR ? -1 : static_cast<int>(s);
}

void UpdateButtons(HWND dialog) {
  const MonsterButtons b =
      MonsterButtonStates(*OrderOf(dialog), Selection(dialog), gSettings.READONLY == 0);
  EnableWindow(GetDlgItem(dialog, IDC_MONSTER_FIRST), b.moveFirst);
  EnableWindow(GetDlgItem(dialog, IDC_MONSTER_UP), b.moveUp);
  EnableWindow(GetDlgItem(dialog, IDC_MONSTER_DOWN), b.moveDown);
  EnableWindow(GetDlgItem(dialog, IDC_MONSTER_LAST), b.moveLast);
}

// Rebuilds every line, since each carries its position number. This also drops the selection, so
// the buttons must be updated afterwards.
void FillList(HWND dialog) {
  const MonsterOrder& order = *OrderOf(dialog);
  HWND list = ListOf(dialog);
  // Emptying the list would scroll it back to the start, so the first visible line is saved here
  // and restored below.
  const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  // Drawing is off while the list is refilled to avoid flicker; turning it on again does not
  // repaint by itself, hence the InvalidateRect at the end.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < order.count; ++i) {
    char line[MONSTER_LINE_SIZE];
    MonsterLine(order, i, line, sizeof line);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  SendMessageA(list, LB_SETTOPINDEX, top, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Selecting line s: the buttons follow, the monster's cell is marked on the
// map and the list has the focus.
void SelectLine(HWND dialog, int s) {
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the steps that follow a selection are done here, and
  // OnListNotice is not entered again.
  SendMessageA(ListOf(dialog), LB_SETCURSEL, s, 0);
  UpdateButtons(dialog);
  MarkMonster(*OrderOf(dialog), s);
  SetFocus(ListOf(dialog));
}

INT_PTR OnInitDialog(HWND dialog) {
  MonsterOrder* order = new MonsterOrder(OpenMonsterOrder());
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(order));
  FillList(dialog);
  // Nothing is selected yet, so all four move buttons start disabled.
  UpdateButtons(dialog);
  if (gSettings.READONLY != 0) EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  return TRUE;
}

void OnMove(HWND dialog, MonsterMove move) {
  // The result follows the monster: moving index 3 up selects index 2. A refused move returns the
  // old index, and the same line is selected again.
  const int s = MoveMonster(OrderOf(dialog), move, Selection(dialog));
  FillList(dialog);
  SelectLine(dialog, s);
}

void OnListNotice(HWND dialog, int notice) {
  if (notice == LBN_SELCHANGE)
    SelectLine(dialog, Selection(dialog));
  else
    UpdateButtons(dialog);
}

void OnOk(HWND dialog) {
  // The order must be kept before the dialog is destroyed, because OnDestroy deletes it.
  KeepMonsterOrder(*OrderOf(dialog));
  EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog) {
  DiscardMonsterOrder();
  EndDialog(dialog, IDCANCEL);
}

void OnDestroy(HWND dialog) {
  delete OrderOf(dialog);
  SetWindowLongPtrA(dialog, DWLP_USER, 0);
}

INT_PTR CALLBACK MonsterOrderProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_DESTROY: OnDestroy(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnOk(dialog); return TRUE;
        // Escape and the title bar's close button also arrive as IDCANCEL, so they clear the map
        // mark too.
        case IDCANCEL: OnCancel(dialog); return TRUE;
        case IDHELP: ShowDialogHelp(dialog, kHelpTopic); return TRUE;
        case IDC_MONSTER_LIST: OnListNotice(dialog, HIWORD(wParam)); return TRUE;
        case IDC_MONSTER_FIRST: OnMove(dialog, MOVE_FIRST); return TRUE;
        case IDC_MONSTER_UP: OnMove(dialog, MOVE_UP); return TRUE;
        case IDC_MONSTER_DOWN: OnMove(dialog, MOVE_DOWN); return TRUE;
        case IDC_MONSTER_LAST: OnMove(dialog, MOVE_LAST); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

void ShowMonsterOrder() {
  if (gLevelSet.count > 0) RunDialog("MonsterOrder", MonsterOrderProc, 0);
}
