// The tray popup menu: loaded fresh each time and shaped by the state.
#include "capture/tray_menu_win.h"

#include <initializer_list>

#include "capture/capture_win.h"

void AdjustTrayMenu(HMENU popup) {
  if (gCaptureState == CAPTURE_IDLE) {
    SetMenuDefaultItem(popup, CMD_START_CAPTURE, FALSE);
    RemoveMenu(popup, CMD_STOP_CAPTURE, MF_BYCOMMAND);
  } else {
    // The options are fixed for the length of a recording.
    for (int id : {CMD_5_FPS, CMD_10_FPS, CMD_MOUSE_CAPTURE})
      EnableMenuItem(popup, id, MF_BYCOMMAND | MF_GRAYED);
    if (gCaptureState == CAPTURE_RUNNING) {
      SetMenuDefaultItem(popup, CMD_STOP_CAPTURE, FALSE);
      RemoveMenu(popup, CMD_START_CAPTURE, MF_BYCOMMAND);
    } else {
      SetMenuDefaultItem(popup, CMD_START_CAPTURE, FALSE);
      EnableMenuItem(popup, CMD_START_CAPTURE, MF_BYCOMMAND | MF_GRAYED);
      RemoveMenu(popup, CMD_STOP_CAPTURE, MF_BYCOMMAND);
    }
  }
  CheckMenuRadioItem(popup, CMD_5_FPS, CMD_10_FPS, b5fps == 1 ? CMD_5_FPS : CMD_10_FPS,
                     MF_BYCOMMAND);
  CheckMenuItem(popup, CMD_MOUSE_CAPTURE, MF_BYCOMMAND | (gMouseCapture ? MF_CHECKED : MF_UNCHECKED));
}

void ShowTrayMenu(HWND window) {
  POINT at;
  GetCursorPos(&at);
  HMENU menu = LoadMenuA(gVidlarkInstance, MAKEINTRESOURCEA(IDM_TRAY));
  HMENU popup = GetSubMenu(menu, 0);
  AdjustTrayMenu(popup);
  // Without the foreground the menu would not close when the user clicks
  // elsewhere; the null message lets the next click work after it closes.
  SetForegroundWindow(window);
  TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, window, nullptr);
  PostMessageA(window, WM_NULL, 0, 0);
  DestroyMenu(menu);
}
