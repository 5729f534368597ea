// The user-interface calls of the core, made on the real main window and panes.
#include "ui/ui.h"

#include "check/check_dialog_win.h"
#include "preview/preview.h"
#include "settings/settings.h"
#include "ui/commands.h"
#include "shell/map_view_win.h"
#include "shell/palette_win.h"
#include "shell/viewport_win.h"
#include "win/help_win.h"
#include "win/window_state_win.h"

namespace {

// Wine's message box does nothing when its Help button is pressed, while F1
// in it sends the owner the help message. Under Wine a box with a Help button
// is therefore subclassed as it is activated, and the button sends the owner
// the same message that F1 sends.
constexpr char kBoxProcProperty[] = "KerbmazeBoxProc";
HHOOK gBoxHook = nullptr;  // set only while such a box is being opened

constexpr int kFileMenuPosition = 0;
// Whether the File menu holds the separator between the recent files and Exit.
bool gRecentSeparator = false;

// The position of the item with this command id in menu; -1 when it has none.
int MenuPosition(HMENU menu, UINT command) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i)
    if (GetMenuItemID(menu, i) == command) return i;
  return -1;
}

LRESULT CALLBACK HelpButtonBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC original = reinterpret_cast<WNDPROC>(GetPropA(box, kBoxProcProperty));
  if (message == WM_COMMAND && LOWORD(wParam) == IDHELP) {
    HELPINFO help = {};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = IDHELP;
    help.hItemHandle = reinterpret_cast<HANDLE>(lParam);
    GetCursorPos(&help.MousePos);
    SendMessageA(GetWindow(box, GW_OWNER), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    return 0;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongA(box, GWL_WNDPROC, reinterpret_cast<LONG>(original));
    RemovePropA(box, kBoxProcProperty);
  }
  return CallWindowProcA(original, box, message, wParam, lParam);
}

// The first window activated after the hook was set is the message box.
LRESULT CALLBACK BoxActivationHook(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = gBoxHook;
  const LRESULT result = CallNextHookEx(hook, code, wParam, lParam);
  if (code == HCBT_ACTIVATE && hook) {
    HWND box = reinterpret_cast<HWND>(wParam);
    SetPropA(box, kBoxProcProperty, reinterpret_cast<HANDLE>(GetWindowLongA(box, GWL_WNDPROC)));
    SetWindowLongA(box, GWL_WNDPROC, reinterpret_cast<LONG>(HelpButtonBoxProc));
    UnhookWindowsHookEx(hook);
    gBoxHook = nullptr;
  }
  return result;
}

}  // namespace

void UiShowRecentFiles(const std::vector<std::string>& labels) {
  if (!gMainMenu) return;
  HMENU file = GetSubMenu(gMainMenu, kFileMenuPosition);
  for (UINT command = CMD_FILE_RECENT_FIRST; command <= CMD_FILE_RECENT_LAST; ++command)
    DeleteMenu(file, command, MF_BYCOMMAND);
  int position = MenuPosition(file, CMD_FILE_EXIT);
  if (position < 0) return;
  if (gRecentSeparator) DeleteMenu(file, --position, MF_BYPOSITION);
  gRecentSeparator = false;
  UINT command = CMD_FILE_RECENT_FIRST;
  for (const std::string& label : labels) {
    if (command > CMD_FILE_RECENT_LAST) break;
    InsertMenuA(file, position++, MF_BYPOSITION | MF_STRING, command++, label.c_str());
  }
  if (command == CMD_FILE_RECENT_FIRST) return;
  InsertMenuA(file, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  gRecentSeparator = true;
}

int UiMessageBox(UiWindow owner, const char* text, const char* caption, unsigned style) {
  // The box needs the mouse the map pane may hold for a drag.
  EndMapDrag();
  if ((style & MB_HELP) && RunningUnderWine())
    gBoxHook = SetWindowsHookExA(WH_CBT, BoxActivationHook, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxA(static_cast<HWND>(owner), text, caption, style);
  if (gBoxHook) {
    UnhookWindowsHookEx(gBoxHook);
    gBoxHook = nullptr;
  }
  return answer;
}

UiWindow UiMainWindow() { return gMainWindow; }

void UiEndDrag() { EndMapDrag(); }

void UiInvalidatePane(UiPane pane, bool erase) {
  if (pane < 0 || pane >= PANE_COUNT || !gPanes[pane]) return;
  InvalidateRect(gPanes[pane], nullptr, erase);
}

void UiInvalidateMapRect(const UiRect& rect, bool erase) {
  if (!gPanes[UI_PANE_MAP]) return;
  // The rectangle's right and bottom edges are inside it; the platform's are not.
  const RECT area = {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
  InvalidateRect(gPanes[UI_PANE_MAP], &area, erase);
}

void UiEnableMenuItem(int command, bool enable) {
  if (gMainMenu) EnableMenuItem(gMainMenu, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void UiCheckMenuItem(int command, bool check) {
  if (gMainMenu) CheckMenuItem(gMainMenu, command, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void UiShowMapCell(int cell) {
  if (gPanes[UI_PANE_MAP]) ScrollCellIntoView(cell);
}

void UiLevelsChanged() { MarkCheckDialogOutdated(); }

void UiSetMainTitle(const char* title) {
  if (gMainWindow) SetWindowTextA(gMainWindow, title);
}

void UiStartPreview() { StartPreview(); }

void UiStopPreview() { StopPreview(); }

void UiStartPreviewTimer(int periodMs) {
  if (gPanes[UI_PANE_MAP]) SetTimer(gPanes[UI_PANE_MAP], PREVIEW_TIMER_ID, periodMs, nullptr);
}

void UiStopPreviewTimer() {
  if (gPanes[UI_PANE_MAP]) KillTimer(gPanes[UI_PANE_MAP], PREVIEW_TIMER_ID);
}

void UiShowModePrompt(int) {
  if (gPanes[UI_PANE_PALETTE]) LayoutPalette(gSettings.PALETTE_SCALE);
}
