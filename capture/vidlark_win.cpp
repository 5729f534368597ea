// VIDLARK.EXE's entry point: start-up in its fixed order, then the message
// loop of the hidden window until it is destroyed.
#include <windows.h>

#include "capture/capture_win.h"
#include "capture/compression_win.h"
#include "capture/tray_window_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  gVidlarkInstance = instance;
  // The loader refuses to start the program without the library it imports
  // from; this guards a copy that was loaded some other way.
  gLarknestModule = GetModuleHandleA("Larknest");
  if (!gLarknestModule) return 0;
  if (bVidlarkRunning) {
    MessageBoxA(nullptr, "Vidlark is already running.", "Vidlark", MB_ICONINFORMATION | MB_OK);
    return 0;
  }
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
