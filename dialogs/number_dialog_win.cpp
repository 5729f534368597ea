// The number dialog: one procedure for the "GOTO", "NEWCNT", "SCALE" and
// "AUTOSAVE" templates, driven by the caller's request block.
#include <windows.h>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/number_request.h"
#include "ui/messages.h"
#include "ui/ui.h"
#include "win/window_state_win.h"

namespace {

// Runs a dialog around a NumberRequest that the caller owns. UiAskNumber passes the request's
// address as the init parameter, OnInitDialog keeps it in DWLP_USER, and the OK and Help handlers
// get it back through RequestOf. AcceptNumberField decides whether OK ends the dialog. The dialog
// holds only the pointer, so the request must live until it has ended.
NumberRequest* RequestOf(HWND dialog) {
  return reinterpret_cast<NumberRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The template decides the field's class, and CB_ADDSTRING has its meaning only for a combo box.
bool IsComboBox(HWND control) {
  char className[16] = "";
  GetClassNameA(control, className, sizeof className);
  return lstrcmpiA(className, "ComboBox") == 0;
}

INT_PTR OnInitDialog(HWND dialog, NumberRequest* request) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(request));
  HWND field = GetDlgItem(dialog, IDC_NUMBER_FIELD);
  if (request->choices && IsComboBox(field))
    for (const char* const* choice = request->choices; *choice; ++choice)
      SendMessageA(field, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*choice));
  char text[16];
  FormatInitialValue(*request, text, sizeof text);
  SetWindowTextA(field, text);
  return TRUE;  // the field, the first control that takes the focus, gets it
}

void OnOk(HWND dialog) {
  NumberRequest* request = RequestOf(dialog);
  // Room for eight characters and the zero, so a typed "000000256" arrives as "00000025" and reads
  // as 25.
  char text[NUMBER_FIELD_CHARS + 1] = "";
  GetDlgItemTextA(dialog, IDC_NUMBER_FIELD, text, sizeof text);
  switch (AcceptNumberField(request, text)) {
    case NUMBER_CANCELLED: EndDialog(dialog, IDCANCEL); break;
    case NUMBER_ACCEPTED: EndDialog(dialog, IDOK); break;
    case NUMBER_REFUSED:
      // A second OK without typing finds the field empty and so ends the dialog as a cancel.
      SetDlgItemTextA(dialog, IDC_NUMBER_FIELD, "");
      if (request->rangeMessage) ReportMessageTo(dialog, 0, "%s", request->rangeMessage);
      SetFocus(GetDlgItem(dialog, IDC_NUMBER_FIELD));
      break;
  }
}

void OnHelp(HWND dialog) {
  const NumberRequest* request = RequestOf(dialog);
  if (request->helpTopic != 0)
    ShowDialogHelp(dialog, request->helpTopic);
  else
    MessageBoxA(gMainWindow, "Help is not available.", "Help", MB_ICONEXCLAMATION | MB_OK);
}

INT_PTR CALLBACK NumberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<NumberRequest*>(lParam));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDHELP: OnHelp(dialog); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

int UiAskNumber(const char* templateName, NumberRequest* request) {
  // Clears what an earlier run left in the same request, so confirmed is 1 only after this run
  // accepts a value.
  request->result = request->noValue;
  request->confirmed = 0;
  if (RunDialog(templateName, NumberDialogProc, reinterpret_cast<LPARAM>(request)) != IDOK)
    request->result = request->noValue;
  return request->result;
}
