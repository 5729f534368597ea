// KERBMAZE.EXE's entry point: start-up, then the message loop until the main
// window is destroyed.
#include <windows.h>

#include "shell/startup_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  if (!StartEditor(instance, commandLine, showCommand)) return 1;
  return RunMessageLoop();
}
