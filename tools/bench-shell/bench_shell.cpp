// bench-shell: times the editor's map repaint at scale 32 (1024 x 1024 pixels)
// and 20 in this process, and KERBMAZE.EXE's start-up, from process start to
// its first painted map, on a set of 256 levels. Prints the figures; not a test.
//   bench-shell PATH\KERBMAZE.EXE
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "settings/settings.h"
#include "shell/map_view_win.h"
#include "shell/shell_win.h"
#include "shell/startup_win.h"
#include "tests/wine/editor_driver_win.h"
#include "tools/demo/demo_set.h"

namespace {

constexpr int kRepaints = 40;
constexpr int kStarts = 7;
constexpr DWORD kWaitMs = 20000;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The demo levels repeated until the set holds 256.
bool BuildFullSet(LevelSet* set) {
  if (!BuildDemoSet(set) || set->count == 0) return false;
  const unsigned demo = set->count;
  while (set->count < MAX_LEVELS) {
    if (!CopyEntry(&set->entries[set->count], set->entries[set->count % demo], set->count, false))
      return false;
    ++set->count;
  }
  return true;
}

// Full repaints of the map pane, made as large as the map at scale, through
// the window's own paint: every cell composed in the BackBuffer and copied.
void TimeRepaint(int scale) {
  gSettings.BITMAP_MULTIPLIER = static_cast<int16_t>(scale);
  const int side = 32 * scale;
  RECT outer = {0, 0, side + gSettings.PALWIDTH, side};
  AdjustWindowRectEx(&outer, GetWindowLongA(gMainWindow, GWL_STYLE), TRUE, 0);
  SetWindowPos(gMainWindow, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER);
  RECT pane;
  GetClientRect(gPanes[UI_PANE_MAP], &pane);
  std::vector<double> times;
  for (int i = 0; i < kRepaints; ++i) {
    const double start = Now();
    RedrawWindow(gPanes[UI_PANE_MAP], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    GdiFlush();
    times.push_back(Now() - start);
  }
  printf("full repaint at scale %d: map pane %ld x %ld, median %.2f ms, best %.2f ms over %d\n",
         scale, pane.right, pane.bottom, Median(times), *std::min_element(times.begin(), times.end()),
         kRepaints);
}


// Start-up of the real program on a 256-level file: from CreateProcess until
// it first waits for input, which it does only after painting the map.
void TimeStartup(const std::string& program, const std::string& folder) {
  const std::string exe = folder + "\\KERBMAZE.EXE";
  const std::string levels = folder + "\\full.dat";
  LevelSet set = {};
  if (!CopyFileA(program.c_str(), exe.c_str(), FALSE) || !BuildFullSet(&set) ||
      !WriteLevelSet(levels.c_str(), set.count, set.entries)) {
    printf("start-up: cannot prepare %s\n", folder.c_str());
    return;
  }
  ReleaseLevels(set.entries, set.count);
  std::vector<double> times;
  std::string title;
  for (int run = 0; run < kStarts; ++run) {
    std::string commandLine = "\"" + exe + "\" " + levels;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const double start = Now();
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
      printf("start-up: cannot start %s\n", exe.c_str());
      return;
    }
    const bool idle = WaitForInputIdle(process.hProcess, kWaitMs) == 0;
    const double elapsed = Now() - start;
    HWND main = FindProcessWindow(process.dwProcessId, "Kerbmaze");
    if (idle && main) {
      times.push_back(elapsed);
      char text[300] = "";
      GetWindowTextA(main, text, sizeof text);
      title = text;
      PostMessageA(main, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, kWaitMs) != WAIT_OBJECT_0)
      TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (times.empty()) {
    printf("start-up: the editor never became idle\n");
    return;
  }
  // The first start also loads the program's pages from disk.
  printf("start-up to first painted map, 256 levels (title \"%s\"): median %.1f ms, "
         "best %.1f ms, first %.1f ms over %zu starts\n",
         title.c_str(), Median(times), *std::min_element(times.begin(), times.end()), times[0],
         times.size());
  for (const char* name : {"KERBMAZE.EXE", "full.dat", "KERBMAZE.INI", "CHIPSAVE.DAT"})
    DeleteFileA((folder + "\\" + name).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bench-shell PATH\\KERBMAZE.EXE\n");
    return 2;
  }
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string folder = std::string(temp) + "kerbmaze-bench-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);

  // The editor's own start-up in this process, on the demo set.
  const std::string demo = folder + "\\demo.dat";
  LevelSet set = {};
  if (!BuildDemoSet(&set) || !WriteLevelSet(demo.c_str(), set.count, set.entries)) return 1;
  ReleaseLevels(set.entries, set.count);
  if (!StartEditor(GetModuleHandleA(nullptr), demo.c_str(), SW_SHOWNORMAL)) return 1;
  TimeRepaint(32);
  TimeRepaint(20);
  DeleteFileA(demo.c_str());

  TimeStartup(argv[1], folder);
  RemoveDirectoryA(folder.c_str());
  // The window is left to the end of the process: destroying it would write
  // a KERBMAZE.INI beside this program.
  return 0;
}
