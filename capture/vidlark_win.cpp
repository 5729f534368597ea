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
  // The flag lives as long as any process maps the library: the game keeps
  // it mapped after a Vidlark that died while recording. So it counts only
  // while a Vidlark answers, that is while its hidden window exists;
  // otherwise this instance takes it over.
  if (bVidlarkRunning && FindWindowA(kVidlarkClassName, nullptr)) {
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
