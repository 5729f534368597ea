// The user-interface calls of the core, made on the real main window and panes.
#include "ui/ui.h"

#include "settings/settings.h"
#include "shell/map_view_win.h"
#include "shell/palette_win.h"
#include "shell/shell_win.h"

int UiMessageBox(UiWindow owner, const char* text, const char* caption, unsigned style) {
  // The box needs the mouse the map pane may hold for a drag.
  EndMapDrag();
  return MessageBoxA(static_cast<HWND>(owner), text, caption, style);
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

void UiSetMainTitle(const char* title) {
  if (gMainWindow) SetWindowTextA(gMainWindow, title);
}

void UiStartPreviewTimer(int periodMs) {
  if (gPanes[UI_PANE_MAP]) SetTimer(gPanes[UI_PANE_MAP], PREVIEW_TIMER_ID, periodMs, nullptr);
}

void UiStopPreviewTimer() {
  if (gPanes[UI_PANE_MAP]) KillTimer(gPanes[UI_PANE_MAP], PREVIEW_TIMER_ID);
}

void UiShowModePrompt(int) {
  if (gPanes[UI_PANE_PALETTE]) LayoutPalette(gSettings.PALETTE_SCALE);
}
