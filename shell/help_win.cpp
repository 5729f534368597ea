// Help requests, answered by the platform's help viewer.
#include "shell/help_win.h"

#include "settings/settings.h"
#include "ui/messages.h"

// Both entries end in WinHelpA on this one file, the command for the contents and the WM_HELP
// handler for a topic chosen by HelpContext, unless OS rules the viewer out.
const char HELP_FILE[] = "kerbmaze.hlp";

bool ShowHelpContents(HWND window) { return WinHelpA(window, HELP_FILE, HELP_CONTENTS, 0) != 0; }

LRESULT OnHelpRequest(HWND window, WPARAM wParam, LPARAM lParam) {
  if (gSettings.OS == 2)
    ReportMessage(0, "WINHLP32 doesn't work on Windows 3.1Help not available");
  else if (HelpContext != 0)
    WinHelpA(window, HELP_FILE, HELP_CONTEXT, static_cast<ULONG_PTR>(HelpContext));
  else
    ShowHelpContents(window);
  return DefWindowProcA(window, WM_HELP, wParam, lParam);
}
