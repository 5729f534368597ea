// Wine's notification area, the "Wine System Tray" window that Wine shows
// where the desktop has none, for the tests that look at Vidlark's icon.
#pragma once
#include <windows.h>

#include <cstring>

// Into the HWND that parameter points at: the tray while it shows. Each
// window is looked at, as in FindProcessWindow: late in a long test run
// FindWindow missed it while it showed.
inline BOOL CALLBACK FindShownTray(HWND window, LPARAM parameter) {
  char title[32] = "";
  GetWindowTextA(window, title, sizeof title);
  if (!IsWindowVisible(window) || strcmp(title, "Wine System Tray") != 0) return TRUE;
  *reinterpret_cast<HWND*>(parameter) = window;
  return FALSE;
}

// The tray while it shows; nullptr otherwise.
inline HWND ShownTray() {
  HWND tray = nullptr;
  EnumWindows(FindShownTray, reinterpret_cast<LPARAM>(&tray));
  return tray;
}

// The screen point of the first icon's top-left corner: each icon sits in a
// cell with a 2-pixel border round it.
inline POINT FirstTrayIcon(HWND tray) {
  POINT at = {2, 2};
  ClientToScreen(tray, &at);
  return at;
}
