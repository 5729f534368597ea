// Help requests, answered by the platform's help viewer.
#include "win/help_win.h"

#include <cstdio>
#include <cstring>

#include "settings/settings.h"
#include "ui/messages.h"

namespace {

constexpr char kHelpFile[] = "kerbmaze.hlp";
constexpr char kViewerClass[] = "MS_WINHELP";  // the help viewer's main window
char gHelpPath[MAX_PATH + sizeof kHelpFile] = "kerbmaze.hlp";
bool gHelpAsked = false;  // the viewer has been asked for something since start-up

}  // namespace

void SetHelpPath(const char* programPath) {
  if (*programPath == '"') ++programPath;
  size_t folder = 0;
  for (size_t i = 0; programPath[i] != '\0' && i < MAX_PATH; ++i)
    if (programPath[i] == '\\' || programPath[i] == '/' || programPath[i] == ':') folder = i + 1;
  snprintf(gHelpPath, sizeof gHelpPath, "%.*s%s", static_cast<int>(folder), programPath,
           kHelpFile);
}

const char* HelpPath() { return gHelpPath; }

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool AskHelp(HWND window, UINT command, ULONG_PTR data) {
  gHelpAsked = true;
  if (!WinHelpA(window, gHelpPath, command, data)) return false;
  // A viewer that is open already shows the topic in its window wherever that
  // lies, under Wine often behind the editor; a popup has a window of its own.
  if (command != HELP_CONTEXTPOPUP)
    if (HWND viewer = FindWindowA(kViewerClass, nullptr)) SetForegroundWindow(viewer);
  return true;
}

bool ShowHelpContents(HWND window) { return AskHelp(window, HELP_CONTENTS, 0); }

void QuitHelp(HWND window) {
  if (gHelpAsked) WinHelpA(window, gHelpPath, HELP_QUIT, 0);
  gHelpAsked = false;
}

LRESULT OnHelpRequest(HWND window, WPARAM wParam, LPARAM lParam) {
  if (gSettings.OS == 2)
    ReportMessage(0, "WINHLP32 doesn't work on Windows 3.1Help not available");
  else if (HelpContext != 0)
    AskHelp(window, HELP_CONTEXT, static_cast<ULONG_PTR>(HelpContext));
  else
    ShowHelpContents(window);
  return DefWindowProcA(window, WM_HELP, wParam, lParam);
}
