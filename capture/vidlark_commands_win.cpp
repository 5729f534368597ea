// The tray menu's commands and the About box.
#include "capture/vidlark_commands_win.h"

#include "capture/capture_win.h"
#include "hook/frame_parity.h"

const char kFiveFpsWarning[] =
    "5fps mode does not work properly on this version of Windows, and is very likely to crash "
    "your computer. Are you sure you want to enable 5fps mode?";

namespace {

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;  // the system sets the focus
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void ChooseFiveFps(HWND window) {
  if (gCaptureState != CAPTURE_IDLE) return;
  if (!IsWindows95Family(GetVersion()) &&
      MessageBoxA(window, kFiveFpsWarning, "Vidlark", MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) !=
          IDYES)
    return;
  // F11 or the tray icon may have started a capture while the question was
  // up; that recording keeps the rate it started with.
  if (gCaptureState == CAPTURE_IDLE) b5fps = 1;
}

void ChooseTenFps() {
  if (gCaptureState == CAPTURE_IDLE) b5fps = 0;
}

}  // namespace

bool OnVidlarkCommand(HWND window, int id) {
  switch (id) {
    case CMD_EXIT_VIDLARK:
      DestroyWindow(window);
      return true;
    case CMD_START_CAPTURE:
      StartCapture(gTargetWindow);
      return true;
    case CMD_STOP_CAPTURE:
      StopCapture();
      return true;
    case CMD_5_FPS:
      ChooseFiveFps(window);
      return true;
    case CMD_10_FPS:
      ChooseTenFps();
      return true;
    case CMD_ABOUT_VIDLARK:
      DialogBoxParamA(gVidlarkInstance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDialogProc, 0);
      return true;
    case CMD_MOUSE_CAPTURE:
      gMouseCapture = !gMouseCapture;
      return true;
  }
  return false;
}
