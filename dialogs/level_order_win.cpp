// The level order dialog "ORDER": the list of the copy's levels with "<end>",
// the buttons that change it, and the three exits that keep it.
#include <windows.h>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/level_order.h"
#include "settings/settings.h"
#include "ui/messages.h"

namespace {

// Connects the "ORDER" template to the model. A LevelOrder on the heap hangs on the dialog's
// DWLP_USER slot from WM_INITDIALOG to WM_DESTROY. A button passes the selected line to a model
// operation, which returns the line to select next, and ShowLines then refills the list and
// updates the buttons. The exits settle the copy through Keep or OnCancel before they end the
// dialog, and OnDestroy frees what is left.
constexpr int kHelpTopic = 136;

LevelOrder* OrderOf(HWND dialog) {
  return reinterpret_cast<LevelOrder*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

HWND ListOf(HWND dialog) { return GetDlgItem(dialog, IDC_ORDER_LIST); }

// No selection becomes -1, the value for which OrderButtonStates allows no operation on a line.
int Selection(HWND dialog) {
  const LRESULT s = SendMessageA(ListOf(dialog), LB_GETCURSEL, 0, 0);
  return s == LB_ERR ? -1 : static_cast<int>(s);
}

void UpdateButtons(HWND dialog) {
  const OrderButtons b =
      OrderButtonStates(*OrderOf(dialog), Selection(dialog), gSettings.READONLY == 0);
  const struct {
    int id;
    bool enabled;
  } kStates[] = {{IDC_ORDER_MOVE_UP, b.moveUp},     {IDC_ORDER_MOVE_DOWN, b.moveDown},
                 {IDC_ORDER_INSERT, b.insert},      {IDC_ORDER_DELETE, b.remove},
                 {IDC_ORDER_CLONE, b.clone},        {IDC_ORDER_RENUMBER, b.renumber},
                 {IDC_ORDER_PROPERTIES, b.properties}, {IDC_ORDER_GOTO, b.go}};
  for (const auto& state : kStates) EnableWindow(GetDlgItem(dialog, state.id), state.enabled);
}

// Refills the list from the copy's lines and "<end>", keeping its scrolling,
// then selects line s and gives the list the focus.
void ShowLines(HWND dialog, int s) {
  const LevelOrder& order = *OrderOf(dialog);
  HWND list = ListOf(dialog);
  // Read before the list is emptied, since LB_RESETCONTENT loses the scrolling.
  const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < order.count; ++i)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(order.lines[i]));
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ORDER_END_LINE));
  SendMessageA(list, LB_SETTOPINDEX, top, 0);
  // Comes after the scrolling is restored, so that the list moves only if line s would be out of
  // sight. An s of -1 clears the selection.
  SendMessageA(list, LB_SETCURSEL, s, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  // Switching redrawing on again does not paint what changed meanwhile, so the whole list is
  // invalidated.
  InvalidateRect(list, nullptr, TRUE);
  SetFocus(list);
  // LB_SETCURSEL sends no notice to the dialog, so the buttons must be updated here.
  UpdateButtons(dialog);
}

INT_PTR OnInitDialog(HWND dialog) {
  LevelOrder* order = new LevelOrder;
  // Stored before the model is opened, so that OnDestroy finds and frees it even when opening
  // fails.
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(order));
  if (!OpenLevelOrder(order)) {
    ReportMessageTo(dialog, 0, "Not enough memory for the level list");
    // Ending with IDCANCEL, not 0 or -1, keeps RunDialog from reporting a second error.
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (gSettings.READONLY != 0) EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  ShowLines(dialog, order->current);
  return FALSE;  // the list has the focus
}

// A refused operation returns the selection it was given, so the list is merely refilled as it
// was.
void OnOperation(HWND dialog, int (*operation)(LevelOrder*, int)) {
  ShowLines(dialog, operation(OrderOf(dialog), Selection(dialog)));
}

// Selects the tracked level afterwards, not the line that was selected before.
void OnRenumber(HWND dialog) { ShowLines(dialog, RenumberLevelOrder(OrderOf(dialog))); }

void OnProperties(HWND dialog) {
  ShowLines(dialog, EditOrderLevelProperties(OrderOf(dialog), Selection(dialog), dialog));
}

void Keep(HWND dialog, int show) {
  // Empties the copy by handing its records to the set, so OnDestroy has nothing left to discard.
  KeepLevelOrder(OrderOf(dialog), show);
  EndDialog(dialog, IDOK);
}

void OnGoto(HWND dialog) {
  // The go state does not depend on writable, so true serves here. On "<end>" it is false and
  // nothing happens.
  if (OrderButtonStates(*OrderOf(dialog), Selection(dialog), true).go) Keep(dialog, Selection(dialog));
}

void OnListNotice(HWND dialog, int notice) {
  // A double-click on "<end>" passes the number of levels as show, one past the last index, and
  // relies on the clamping in KeepLevelOrder. Other notices, such as a new selection, only update
  // the buttons.
  if (notice == LBN_DBLCLK && Selection(dialog) >= 0)
    Keep(dialog, Selection(dialog));
  else
    UpdateButtons(dialog);
}

void OnCancel(HWND dialog) {
  DiscardLevelOrder(OrderOf(dialog));
  EndDialog(dialog, IDCANCEL);
}

// Whichever way the dialog ended, the copy is gone with it.
void OnDestroy(HWND dialog) {
  LevelOrder* order = OrderOf(dialog);
  if (!order) return;
  // Levels still in the copy mean that neither exit has run, so the dialog is being destroyed some
  // other way and counts as cancelled.
  if (order->count > 0) DiscardLevelOrder(order);
  delete order;
  SetWindowLongPtrA(dialog, DWLP_USER, 0);
}

INT_PTR CALLBACK OrderProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_DESTROY: OnDestroy(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // OK stays with the level shown in the editor, wherever it has been moved, and ignores the
        // selection.
        case IDOK: Keep(dialog, OrderOf(dialog)->current); return TRUE;
        case IDCANCEL: OnCancel(dialog); return TRUE;
        case IDHELP: ShowDialogHelp(dialog, kHelpTopic); return TRUE;
        case IDC_ORDER_LIST: OnListNotice(dialog, HIWORD(wParam)); return TRUE;
        case IDC_ORDER_MOVE_UP: OnOperation(dialog, MoveOrderLevelUp); return TRUE;
        case IDC_ORDER_MOVE_DOWN: OnOperation(dialog, MoveOrderLevelDown); return TRUE;
        case IDC_ORDER_INSERT: OnOperation(dialog, InsertOrderLevel); return TRUE;
        case IDC_ORDER_DELETE: OnOperation(dialog, DeleteOrderLevel); return TRUE;
        case IDC_ORDER_CLONE: OnOperation(dialog, CloneOrderLevel); return TRUE;
        case IDC_ORDER_RENUMBER: OnRenumber(dialog); return TRUE;
        case IDC_ORDER_PROPERTIES: OnProperties(dialog); return TRUE;
        case IDC_ORDER_GOTO: OnGoto(dialog); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

// Resource names ignore case, so this finds the template "ORDER". The result is not needed, as the
// exits have already done their work.
void ShowLevelOrder() { RunDialog("Order", OrderProc, 0); }
