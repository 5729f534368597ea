// Running the level dialogs' templates, and the About box.
#include "dialogs/dialogs_win.h"

#include "ui/messages.h"
#include "win/help_win.h"
#include "win/window_state_win.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR RunDialog(const char* templateName, DLGPROC procedure, LPARAM parameter, HWND owner) {
  const INT_PTR ended =
      DialogBoxParamA(gInstance, templateName, owner ? owner : gMainWindow, procedure, parameter);
  // Every dialog here ends with IDOK or IDCANCEL; 0 and -1 say it never ran.
  if (ended == 0 || ended == -1) {
    ReportMessage(0, "Error opening dialog '%s'", templateName);
    return -1;
  }
  return ended;
}

void ShowDialogHelp(HWND dialog, int topic) {
  // Wine's viewer shows nothing at all for a popup: there the topic opens in
  // the viewer's own window.
  AskHelp(dialog, RunningUnderWine() ? HELP_CONTEXT : HELP_CONTEXTPOPUP,
          static_cast<ULONG_PTR>(topic));
}

void ShowAboutBox() { RunDialog("ABOUT", AboutProc, 0); }
