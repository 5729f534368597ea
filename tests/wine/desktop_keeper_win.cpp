// Holds Wine's desktop open for a whole test run. tools/test.sh starts it
// before the tests, so that the desktop's process, which also shows the
// notification area, is started by none of them: started by a test, it would
// keep the test's output pipes open after the test ended, and it would close
// and start again between two tests, taking the tray icons with it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // A window that is never shown ties the process to the desktop.
  if (!CreateWindowA("STATIC", "desktop keeper", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                     nullptr))
    return 1;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
