// The modeless "CheckSet" dialog: the lines of the check, Go To (the button,
// Enter or a double-click), Check Again, Close and Help.
#include "check/check_dialog_win.h"

#include <string>
#include <vector>

#include "check/check_ids.h"
#include "check/check_list.h"
#include "dialogs/dialogs_win.h"
#include "edit/editor_state.h"
#include "ui/messages.h"
#include "win/window_state_win.h"

namespace {

constexpr int kHelpTopic = 340;
constexpr int kNoLevelTopic = 341;
constexpr int kOutdatedTopic = 342;

std::vector<CheckLine> gLines;  // the list's lines, in order
bool gOutdated;                 // the set's levels changed since: OUTDATED_LINE leads the list

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_CHECK_LIST); }

// The list's width in pixels, so that the horizontal bar reaches the end of
// the longest line.
int LinesWidth(HWND list) {
  HDC surface = GetDC(list);
  HGDIOBJ old = SelectObject(surface, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  int width = 0;
  for (const CheckLine& line : gLines) {
    SIZE size;
    if (GetTextExtentPoint32A(surface, line.text.c_str(), static_cast<int>(line.text.size()), &size) &&
        size.cx > width)
      width = size.cx;
  }
  SelectObject(surface, old);
  ReleaseDC(list, surface);
  return width + 8;
}

// Checks the set as the editor holds it and shows the result, the selection
// kept on the line it was on when that line is still there.
void Fill(HWND dialog) {
  const LRESULT selected = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0) - (gOutdated ? 1 : 0);
  const bool hadSelection = selected >= 0 && static_cast<size_t>(selected) < gLines.size();
  const CheckLine old = hadSelection ? gLines[selected] : CheckLine{"", 0, NO_CELL};
  const std::vector<CheckFinding> findings = CheckEditedSet();
  gLines = FindingLines(gLevelSet, findings);
  gOutdated = false;
  SetDlgItemTextA(dialog, IDC_CHECK_SUMMARY, FindingsSummary(findings, gLevelSet.count).c_str());
  HWND list = List(dialog);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const CheckLine& line : gLines)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.text.c_str()));
  SendMessageA(list, LB_SETHORIZONTALEXTENT, LinesWidth(list), 0);
  if (!gLines.empty())
    SendMessageA(list, LB_SETCURSEL, hadSelection ? LineToKeep(gLines, old, selected) : 0, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void OnGoTo(HWND dialog) {
  if (gOutdated) {
    ReportMessageTo(dialog, kOutdatedTopic,
                    "The set's levels have changed since this check: Check Again lists what it holds now.");
    return;
  }
  const LRESULT selected = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
  if (selected < 0 || static_cast<size_t>(selected) >= gLines.size()) return;
  const CheckLine& line = gLines[selected];
  if (GoToFinding(line.level, line.cell) == GOTO_NO_LEVEL)
    ReportMessageTo(dialog, kNoLevelTopic,
                    "Level %d is no longer in the set: Check Again lists what it holds now.",
                    line.level);
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_CHECK_LIST:
      if (HIWORD(wParam) == LBN_DBLCLK) OnGoTo(dialog);
      return TRUE;
    case IDC_CHECK_GOTO: OnGoTo(dialog); return TRUE;
    case IDC_CHECK_AGAIN: Fill(dialog); return TRUE;
    case IDCANCEL: DestroyWindow(dialog); return TRUE;
    case IDHELP: ShowDialogHelp(dialog, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

INT_PTR OnDestroy() {
  CheckListDialog = nullptr;
  gLines.clear();
  gOutdated = false;
  return TRUE;
}

INT_PTR CALLBACK CheckDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: Fill(dialog); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wParam);
    case WM_DESTROY: return OnDestroy();
    default: return FALSE;
  }
}

// Beside the main window where the screen has room, else below it, so that
// the list does not hide the map it leads to; over it when neither fits.
void PlaceBesideMainWindow(HWND dialog) {
  RECT main, box;
  GetWindowRect(gMainWindow, &main);
  GetWindowRect(dialog, &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  if (main.right + width <= GetSystemMetrics(SM_CXSCREEN))
    SetWindowPos(dialog, nullptr, main.right, main.top, 0, 0, flags);
  else if (main.bottom + height <= GetSystemMetrics(SM_CYSCREEN))
    SetWindowPos(dialog, nullptr, main.left, main.bottom, 0, 0, flags);
}

}  // namespace

void ShowCheckDialog() {
  if (CheckListDialog) {
    Fill(CheckListDialog);
    SetActiveWindow(CheckListDialog);
    return;
  }
  CheckListDialog = CreateDialogParamA(gInstance, "CheckSet", gMainWindow, CheckDialogProc, 0);
  if (!CheckListDialog) {
    ReportMessage(0, "Error opening dialog '%s'", "CheckSet");
    return;
  }
  PlaceBesideMainWindow(CheckListDialog);
  ShowWindow(CheckListDialog, SW_SHOW);
}

void MarkCheckDialogOutdated() {
  if (!CheckListDialog || gOutdated) return;
  gOutdated = true;
  HWND list = List(CheckListDialog);
  SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(OUTDATED_LINE));
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void EnableCheckDialog(bool enable) {
  if (CheckListDialog) EnableWindow(CheckListDialog, enable);
}
