// The "SelectClip" dialog: a multiple-selection list of the levels, Select
// All and Unselect All, and OK, which hands the chosen levels to the clipboard.
#include "clip/select_clip_win.h"

#include <windows.h>

#include <vector>

#include "clip/clip_ids.h"
#include "clip/clipboard_transfer.h"
#include "dialogs/dialogs_win.h"
#include "level/level_list.h"

namespace {

// The cut flag travels through the whole dialog: ChooseLevelsForClipboard gives it to RunDialog,
// WM_INITDIALOG brings it as lParam, DWLP_USER keeps it, and OnOk reads it back. OnOk also takes
// the chosen line numbers directly as level indices, so the list must keep the order in which
// OnInitDialog adds the lines; a sorted list box would copy or cut the wrong levels.
constexpr int kHelpTopic = 204;

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_CLIP_LIST); }

void OnInitDialog(HWND dialog, LPARAM cut) {
  SetWindowLongPtrA(dialog, DWLP_USER, cut);
  if (char** names = ClipboardLevelNames()) {
    for (unsigned i = 0; names[i]; ++i)
      SendMessageA(List(dialog), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i]));
    FreeLevelNames(names);
  }
}

// Selects or deselects every line without the list scrolling away.
void SelectEveryLine(HWND dialog, bool select) {
  HWND list = List(dialog);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  // Covers an empty list as well as LB_ERR, which is negative; count - 1 would otherwise wrap in
  // the 16-bit half of MAKELPARAM below.
  if (count <= 0) return;
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  SendMessageA(list, LB_SELITEMRANGE, select, MAKELPARAM(0, count - 1));
  SendMessageA(list, LB_SETTOPINDEX, top, 0);
  // Turning redrawing back on paints nothing by itself, hence the InvalidateRect that follows.
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void OnOk(HWND dialog) {
  HWND list = List(dialog);
  const LRESULT selected = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
  if (selected > 0) {
    std::vector<int> lines(selected);
    const LRESULT got = SendMessageA(list, LB_GETSELITEMS, selected, reinterpret_cast<LPARAM>(lines.data()));
    // LB_GETSELITEMS answers with the number of lines it filled in, or LB_ERR, so only the first
    // got entries are used.
    if (got > 0) {
      const std::vector<unsigned> levels(lines.begin(), lines.begin() + got);
      CopyLevelsToClipboard(levels, GetWindowLongPtrA(dialog, DWLP_USER) != 0, false);
    }
  }
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK SelectClipProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog, lParam); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CLIP_SELECT_ALL: SelectEveryLine(dialog, true); return TRUE;
        case IDC_CLIP_UNSELECT_ALL: SelectEveryLine(dialog, false); return TRUE;
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDHELP: ShowDialogHelp(dialog, kHelpTopic); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

void ChooseLevelsForClipboard(bool cut) { RunDialog("SelectClip", SelectClipProc, cut); }
