// VIDLARK.EXE's entry point: start-up in its fixed order, then the message
// loop of the hidden window until it is destroyed.
#include <windows.h>

#include <cstring>

#include "capture/capture_win.h"
#include "capture/compression_win.h"
#include "capture/tray_window_win.h"

namespace {

// Into the BOOL that found points at: whether window is a Vidlark's hidden
// window. Each window is looked at by its class, where FindWindow under Wine
// has been seen to miss a window that exists.
BOOL CALLBACK FindVidlark(HWND window, LPARAM found) {
  char name[32];
  if (!GetClassNameA(window, name, sizeof name) || strcmp(name, kVidlarkClassName) != 0) return TRUE;
  *reinterpret_cast<BOOL*>(found) = TRUE;
  return FALSE;
}

BOOL VidlarkAnswers() {
  BOOL found = FALSE;
  EnumWindows(FindVidlark, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  gVidlarkInstance = instance;
  // The loader refuses to start the program without the library it imports
  // from; this guards a copy that was loaded some other way.
  gLarknestModule = GetModuleHandleA("Larknest");
  if (!gLarknestModule) return 0;
  // The flag lives as long as any process maps the library: the game keeps
  // it mapped after a Vidlark that died while recording. So it counts only
  // while a Vidlark answers, that is while its hidden window exists;
  // otherwise this instance takes it over.
  if (bVidlarkRunning && VidlarkAnswers()) {
    MessageBoxA(nullptr, "Vidlark is already running.", "Vidlark", MB_ICONINFORMATION | MB_OK);
    return 0;
  }
  // A Vidlark that died while recording may have left its hook on the game's
  // thread; it would send every frame notification a second time.
  if (bVidlarkRunning && hhkLarknest) UnhookWindowsHookEx(hhkLarknest);
  bVidlarkRunning = 1;
  hhkLarknest = nullptr;
  SetupCompressionOptions();
  gTaskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
  LoadVidlarkIcons();
  if (!RegisterVidlarkClass() || !CreateVidlarkWindow()) {
    bVidlarkRunning = 0;
    return 0;
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  bVidlarkRunning = 0;
  return static_cast<int>(msg.wParam);
}
