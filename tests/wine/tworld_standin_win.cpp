// A Windows program in Tile World's place for the end-to-end tests: it shows
// one window, titled "Tile World stand-in", until that window is closed, and
// when the environment variable TWORLD_STANDIN_REPORT names a file it first
// writes there its process id and the command line it was given.
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK StandinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = StandinProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "KerbTworldStandin";
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowA("KerbTworldStandin", "Tile World stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              0, 0, 320, 200, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  char report[MAX_PATH] = "";
  if (GetEnvironmentVariableA("TWORLD_STANDIN_REPORT", report, sizeof report) > 0) {
    // Written whole under another name first, so that a reader never sees half of it.
    char part[MAX_PATH + 8];
    snprintf(part, sizeof part, "%s.part", report);
    if (FILE* file = fopen(part, "wb")) {
      fprintf(file, "%lu\n%s\n", GetCurrentProcessId(), GetCommandLineA());
      fclose(file);
      MoveFileA(part, report);
    }
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
