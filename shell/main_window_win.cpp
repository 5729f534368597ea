// The main window: its panes, their layout, its life cycle and the routing of
// commands, menu tracking and keys.
#include "shell/main_window_win.h"

#include <algorithm>

#include <shellapi.h>

#include "check/check_dialog_win.h"
#include "edit/editor_state.h"
#include "edit/menu_state.h"
#include "edit/working_level.h"
#include "level/library_function_w32.h"
#include "playtest/tworld_commands.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "shell/commands_win.h"
#include "shell/file_commands.h"
#include "shell/info_pane_win.h"
#include "shell/map_view_win.h"
#include "shell/palette_win.h"
#include "shell/viewport_win.h"
#include "ui/commands.h"
#include "win/help_win.h"
#include "win/window_state_win.h"

// The palette and info widths are placeholders until the settings give PALWIDTH.
ChildPane ChildPaneTable[PANE_COUNT] = {
    {"KerbmazeMap", 0x50300000, 0, 0, 1024, 1024, MapWindowProc},
    {"KerbmazePalette", 0x50300000, 0, 160, 224, 512, PaletteWindowProc},
    {"KerbmazeInfo", 0x50000000, 0, 0, 224, 160, InfoWindowProc},
};

namespace {

// These are zero-based places in the menu bar, not command ids: EnableMenuItem gets one with
// MF_BYPOSITION and OnMenuSelect compares the other. A menu inserted before either shifts them.
constexpr int kPlaytestMenuPosition = 4;
constexpr int kEditMenuPosition = 1;

// What the BackBuffer surface held before the shell selected its own bitmap
// and brush into it; put back before those are deleted.
HGDIOBJ gOriginalBitmap = nullptr;
HGDIOBJ gOriginalBrush = nullptr;

// Needs the map pane to exist. The new surface is no use for drawing until MakeBackBufferBitmap
// selects a real bitmap into it. The saved originals are cleared because they belonged to the old
// surface.
void MakeBackBufferSurface() {
  if (BackBuffer) DeleteDC(BackBuffer);
  HDC paneSurface = GetDC(gPanes[UI_PANE_MAP]);
  BackBuffer = CreateCompatibleDC(paneSurface);
  ReleaseDC(gPanes[UI_PANE_MAP], paneSurface);
  gOriginalBitmap = nullptr;
  gOriginalBrush = nullptr;
}

// A new bitmap of the client size, filled with the map background.
void MakeBackBufferBitmap() {
  // The bitmap is made to match the pane's surface, not BackBuffer: a fresh memory surface holds a
  // monochrome bitmap, and one made to match that would be monochrome too.
  HDC paneSurface = GetDC(gPanes[UI_PANE_MAP]);
  HBITMAP bitmap = CreateCompatibleBitmap(paneSurface, ClientWidth, ClientHeight);
  ReleaseDC(gPanes[UI_PANE_MAP], paneSurface);
  HGDIOBJ previous = SelectObject(BackBuffer, bitmap);
  // Only the first selection into a new surface yields its own bitmap. On later resizes previous
  // is the last gBackBufferBitmap, deleted just below, so it must not be kept.
  if (!gOriginalBitmap) gOriginalBitmap = previous;
  // GDI cannot delete a bitmap while it is selected, so the old one goes only after the new one
  // has replaced it.
  if (gBackBufferBitmap) DeleteObject(gBackBufferBitmap);
  gBackBufferBitmap = bitmap;
  // PATCOPY fills with the selected brush, so this comes before PatBlt. The brush stays selected,
  // and SetMapScale relies on that when it clears the BackBuffer.
  HGDIOBJ previousBrush = SelectObject(BackBuffer, gPaneBrushes[UI_PANE_MAP]);
  if (!gOriginalBrush) gOriginalBrush = previousBrush;
  PatBlt(BackBuffer, 0, 0, ClientWidth, ClientHeight, PATCOPY);
}

// Takes a pointer so that the global itself becomes null; a second call then does nothing.
template <typename Handle>
void Delete(Handle* handle) {
  if (*handle) DeleteObject(*handle);
  *handle = nullptr;
}

// The BackBuffer bitmap, the tile bitmaps, the pane brushes, then the
// BackBuffer surface, each only if present.
void FreeDrawingResources() {
  // The originals go back first, because GDI will not delete a bitmap or brush that is still
  // selected into a surface.
  if (BackBuffer && gOriginalBitmap) SelectObject(BackBuffer, gOriginalBitmap);
  if (BackBuffer && gOriginalBrush) SelectObject(BackBuffer, gOriginalBrush);
  Delete(&gBackBufferBitmap);
  Delete(&gTileBitmap);
  Delete(&gBwTileBitmap);
  for (HBRUSH& brush : gPaneBrushes) Delete(&brush);
  if (BackBuffer) DeleteDC(BackBuffer);
  BackBuffer = nullptr;
  gOriginalBitmap = nullptr;
  gOriginalBrush = nullptr;
}

// Windows sends WM_CREATE before CreateWindowEx returns, so the globals are set here first for the
// calls below that use them.
LRESULT OnCreate(HWND window) {
  gMainWindow = window;
  gMainMenu = GetMenu(window);
  SwitchReadOnly(gSettings.READONLY);
  // The row number is at once the index in gPanes and the child window's id, so the table's order
  // must agree with the UI_PANE_ constants.
  for (int row = 0; row < PANE_COUNT; ++row) {
    const ChildPane& pane = ChildPaneTable[row];
    gPanes[row] = CreateWindowExA(0, pane.className, nullptr, pane.style, pane.x, pane.y,
                                  pane.width, pane.height, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(row)), gInstance,
                                  nullptr);
  }
  // Comes after the loop, since it borrows the map pane's surface. The bitmap follows in OnSize,
  // once a client size is known.
  MakeBackBufferSurface();
  CheckMenuCommand(CMD_OPTIONS_SHOW_ERRORS, gSettings.SHOW_ERRDLG);
  CheckMenuCommand(CMD_OPTIONS_SHOW_INVISIBLE, gSettings.SHOW_INVWALL);
  CheckMenuCommand(CMD_OPTIONS_SHOW_BLUE, gSettings.SHOW_BLUE);
  CheckMenuCommand(CMD_OPTIONS_SHOW_CONCEALED, gSettings.SHOW_CONCEALED);
  CheckMenuCommand(CMD_OPTIONS_CHECK, gSettings.CHECK);
  CheckMenuCommand(CMD_OPTIONS_FORCE_BW, gSettings.FORCE_BW);
  CheckMenuCommand(CMD_OPTIONS_READ_ONLY, gSettings.READONLY);
  CheckMenuCommand(CMD_OPTIONS_AUTOSAVE, gSettings.AUTOSAVE_CNT != 0);
  EnableMenuItem(gMainMenu, kPlaytestMenuPosition,
                 MF_BYPOSITION | (gSettings.ENABLE_PLAYTEST != 0 ? MF_ENABLED : MF_GRAYED));
  EnableMenuCommand(CMD_EDIT_PASTE, 1);
  // Posted rather than done here, so that the window ends up maximized
  // whatever show command the program was started with.
  if (gSettings.MAXIMIZE != 0 || gSettings.MAXIMIZE_ALWAYS != 0)
    PostMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  return 0;
}

LRESULT OnSize(WPARAM kind, LPARAM size) {
  // The size is stored first: MakeBackBufferBitmap and LayoutPalette read these globals instead of
  // taking parameters.
  ClientWidth = LOWORD(size);
  ClientHeight = HIWORD(size);
  MakeBackBufferBitmap();
  for (HWND pane : gPanes) InvalidateRect(pane, nullptr, FALSE);
  LayoutMapScroll(ClientWidth, ClientHeight);
  LayoutPanes(ClientWidth, ClientHeight);
  LayoutPalette(gSettings.PALETTE_SCALE);
  // SIZE_MAXIMIZED is 2, so a maximized window stores 1, while a restored (0) or minimized (1) one
  // stores 0.
  gSettings.MAXIMIZE = (kind & SIZE_MAXIMIZED) != 0 ? 1 : 0;
  return 0;
}

LRESULT OnSetFocus(HWND window, WPARAM wParam, LPARAM lParam) {
  SetForegroundWindow(window);
  return DefWindowProcA(window, WM_SETFOCUS, wParam, lParam);
}

// Draws nothing, but the BeginPaint and EndPaint pair marks the area as painted; without it
// Windows would keep sending WM_PAINT.
LRESULT OnPaint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  return 0;
}

// Does not pass the message on, since DefWindowProcA would destroy the window even when
// ConfirmClose refuses.
LRESULT OnClose(HWND window) {
  if (ConfirmClose()) DestroyWindow(window);
  return 0;
}

// The parent gets WM_DESTROY before its children are destroyed, so the pane handles still name
// windows here. They are cleared only after the clean-up that may use them, and PostQuitMessage
// then ends the message loop.
LRESULT OnDestroy() {
  QuitHelp(gMainWindow);
  SaveSettings();
  RemoveTworldCopies();
  FreeDrawingResources();
  gMainWindow = nullptr;
  gMainMenu = nullptr;
  for (HWND& pane : gPanes) pane = nullptr;
  PostQuitMessage(0);
  return 0;
}

LRESULT OnCommand(HWND window, WPARAM wParam) {
  HandleCommand(window, LOWORD(wParam));
  return 0;
}

// A modal dialog or box over the main window holds the Check Level Set dialog
// too, so that its Go To cannot change the level under it.
LRESULT OnEnable(WPARAM enabled) {
  EnableCheckDialog(enabled != 0);
  return 0;
}

LRESULT OnChar(WPARAM character) {
  HandleChar(static_cast<int>(character));
  return 0;
}

// The first file of a drop opens as Open would. The shell's drop functions
// are looked up at the first drop, so that nothing is loaded for them at
// start-up. While the preview runs only Exit is obeyed, and while a box or
// dialog holds the window the drop is refused, as its menu would be.
LRESULT OnDropFiles(HWND window, WPARAM drop) {
  const HDROP files = reinterpret_cast<HDROP>(drop);
  const auto query = LibraryFunction<decltype(&DragQueryFileA)>("shell32.dll", "DragQueryFileA");
  const auto finish = LibraryFunction<decltype(&DragFinish)>("shell32.dll", "DragFinish");
  char path[SETTINGS_STRING_SIZE] = "";
  const bool named = query && query(files, 0, path, sizeof path) > 0;
  // Let go of the drop before the questions and messages of opening.
  if (finish) finish(files);
  if (named && EditMode != MODE_PREVIEW && IsWindowEnabled(window)) OpenNamedFile(path);
  return 0;
}

LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  // When a menu closes, Windows sends the flags 0xFFFF, which also contain the MF_POPUP bit, so
  // that value is ruled out separately.
  const bool popup = (HIWORD(wParam) & MF_POPUP) != 0 && HIWORD(wParam) != 0xFFFF;
  // For a popup the low word is its position, not a command id. The handle check keeps out a
  // submenu at the same position in another menu.
  if (popup && reinterpret_cast<HMENU>(lParam) == gMainMenu && LOWORD(wParam) == kEditMenuPosition)
    UpdatePasteLabel();
  return 0;
}

}  // namespace

// With a client area of 1000 x 600 and PALWIDTH 224, column is 776: the map gets 776 x 600, the
// info pane starts at x 776, and the palette below it is 440 high. At width 200 column is -24, so
// the map gets width 0.
void LayoutPanes(int width, int height) {
  const int palette = gSettings.PALWIDTH;
  const int column = width - palette;
  MoveWindow(gPanes[UI_PANE_INFO], column, 0, palette, INFO_PANE_HEIGHT, TRUE);
  MoveWindow(gPanes[UI_PANE_PALETTE], column, INFO_PANE_HEIGHT, palette,
             std::max(0, height - INFO_PANE_HEIGHT), TRUE);
  MoveWindow(gPanes[UI_PANE_MAP], 0, 0, std::max(0, column), height, TRUE);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_SIZE: return OnSize(wParam, lParam);
    case WM_ACTIVATE: return 0;
    case WM_SETFOCUS: return OnSetFocus(window, wParam, lParam);
    case WM_PAINT: return OnPaint(window);
    case WM_CLOSE: return OnClose(window);
    case WM_DESTROY: return OnDestroy();
    case WM_COMMAND: return OnCommand(window, wParam);
    case WM_MENUSELECT: return OnMenuSelect(wParam, lParam);
    case WM_HELP: return OnHelpRequest(window, wParam, lParam);
    case WM_KEYDOWN: return OnScrollKeyDown(window, wParam, lParam);
    case WM_KEYUP: return OnScrollKeyUp(window, wParam, lParam);
    case WM_CHAR: return OnChar(wParam);
    case WM_ENABLE: return OnEnable(wParam);
    case WM_DROPFILES: return OnDropFiles(window, wParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}
