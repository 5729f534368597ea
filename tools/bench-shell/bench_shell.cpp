// bench-shell: times the editor's map repaint at scale 32 (1024 x 1024 pixels)
// and 20 in this process; then KERBMAZE.EXE's start-up on the worst-case set
// of 256 levels, from process start to its first wait for input, alternating
// with BAREWIN.EXE, a program that only opens a window, in the same
// wineserver; then what each stage of the editor's start-up cost, from starts
// of this program in its stage mode. Prints the figures; not a test.
//   bench-shell PATH\KERBMAZE.EXE [PATH\KERBMAZE.EXE...]   (builds to compare)
//   bench-shell /stages SET OUT   (one start of the editor in this process on
//                                  SET, whose stage times go to OUT)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edit/editor_state.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "shell/map_view_win.h"
#include "shell/startup_win.h"
#include "tests/wine/editor_driver_win.h"
#include "tools/demo/demo_set.h"
#include "win/window_state_win.h"

namespace {

constexpr int kRepaints = 40;
constexpr int kStarts = 15;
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

// A start of a program in folder: the milliseconds from CreateProcess until
// it first waits for input, or -1 when it did not get there. Its window of
// className, if any, is closed and the process waited for.
double TimeOneStart(const std::string& exe, const std::string& arguments,
                    const std::string& folder, const char* className) {
  std::string commandLine = "\"" + exe + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const double start = Now();
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process))
    return -1;
  const bool idle = WaitForInputIdle(process.hProcess, kWaitMs) == 0;
  const double elapsed = Now() - start;
  if (className) {
    HWND main = FindProcessWindow(process.dwProcessId, className);
    if (main) PostMessageA(main, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, kWaitMs) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return idle ? elapsed : -1;
}

void PrintTimes(const char* name, const std::vector<double>& times) {
  printf("  %-28s median %7.1f ms, best %7.1f ms\n", name, Median(times),
         *std::min_element(times.begin(), times.end()));
}

// What stage mode reports: the start of Wine's display driver, then each stage.
constexpr int kStageLines = STARTUP_STAGE_COUNT + 1;
const char* const kStageNames[kStageLines] = {
    "display driver (beforehand)", "settings and command line", "loading resources",
    "main window and panes", "reading the file", "decoding the first level", "first paint"};

// The start-up of each editor given (KERBMAZE.EXE builds to compare, each
// copied as KERBMAZE.EXE into a folder of its own) on the worst-case set
// against the bare window, started in turn; and, in turn with them, starts of
// this program in its stage mode for what each stage of StartEditor cost.
void TimeStartup(const std::vector<std::string>& programs, const std::string& folder) {
  const std::string bare = folder + "\\BAREWIN.EXE";
  const std::string levels = folder + "\\worst.dat";
  const std::string stages = folder + "\\stages.txt";
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, sizeof self);
  LevelSet set = {};
  bool ready = CopyFileA((ProgramDirectory() + "\\BAREWIN.EXE").c_str(), bare.c_str(), FALSE) &&
               BuildWorstCaseSet(&set) && WriteLevelSet(levels.c_str(), set.count, set.entries);
  ReleaseLevels(set.entries, set.count);
  std::vector<std::string> editors;
  for (size_t i = 0; i < programs.size(); ++i) {
    const std::string own = folder + "\\editor" + std::to_string(i + 1);
    editors.push_back(own + "\\KERBMAZE.EXE");
    ready = ready && CreateDirectoryA(own.c_str(), nullptr) &&
            CopyFileA(programs[i].c_str(), editors[i].c_str(), FALSE);
  }
  if (!ready) {
    printf("start-up: cannot prepare %s\n", folder.c_str());
    return;
  }
  std::vector<std::vector<double>> editorTimes(editors.size());
  std::vector<double> bareTimes, stageTimes[kStageLines];
  for (int run = 0; run < kStarts; ++run) {
    for (size_t i = 0; i < editors.size(); ++i) {
      const double ms = TimeOneStart(editors[i], levels, folder, "Kerbmaze");
      if (ms < 0) {
        printf("start-up: %s never waited for input\n", programs[i].c_str());
        return;
      }
      editorTimes[i].push_back(ms);
    }
    const double ms = TimeOneStart(bare, "", folder, "BareWindow");
    if (ms < 0) {
      printf("start-up: the bare window never waited for input\n");
      return;
    }
    bareTimes.push_back(ms);
    DeleteFileA(stages.c_str());
    TimeOneStart(self, "/stages " + levels + " " + stages, folder, nullptr);
    FILE* file = fopen(stages.c_str(), "r");
    double stage[kStageLines];
    int got = 0;
    while (file && got < kStageLines && fscanf(file, "%lf", &stage[got]) == 1) ++got;
    if (file) fclose(file);
    if (got == kStageLines)
      for (int i = 0; i < kStageLines; ++i) stageTimes[i].push_back(stage[i]);
  }
  printf("start-up to the first wait for input, worst-case set of %u levels, %d starts each, "
         "alternating:\n", MAX_LEVELS, kStarts);
  for (size_t i = 0; i < editors.size(); ++i) {
    printf("  %s\n", programs[i].c_str());
    PrintTimes("  KERBMAZE.EXE", editorTimes[i]);
    printf("    ratio to the bare window   %.2f x\n", Median(editorTimes[i]) / Median(bareTimes));
  }
  PrintTimes("BAREWIN.EXE (only a window)", bareTimes);
  if (stageTimes[0].empty()) {
    printf("stages: no start in stage mode finished\n");
  } else {
    printf("stages of this build's start-up (bench-shell /stages), median of %zu starts:\n",
           stageTimes[0].size());
    for (int i = 0; i < kStageLines; ++i)
      printf("  %-28s %7.2f ms\n", kStageNames[i], Median(stageTimes[i]));
  }
  for (size_t i = 0; i < editors.size(); ++i) {
    const std::string own = folder + "\\editor" + std::to_string(i + 1);
    for (const char* name : {"KERBMAZE.EXE", "KERBMAZE.INI", "CHIPSAVE.DAT"})
      DeleteFileA((own + "\\" + name).c_str());
    RemoveDirectoryA(own.c_str());
  }
  for (const char* name : {"BAREWIN.EXE", "worst.dat", "stages.txt", "KERBMAZE.INI", "CHIPSAVE.DAT"})
    DeleteFileA((folder + "\\" + name).c_str());
}

// Stage mode: the editor's start-up in this process on set, then its stage
// times, in milliseconds, written to out. Wine starts its display driver on
// the first call that needs the display, in whichever stage that is (or while
// loading a library that makes one): it is started beforehand and timed
// apart, so that the stages compare between builds. The process ends without
// closing the window, which would write a KERBMAZE.INI beside this program.
int RunStages(const char* set, const char* out) {
  const double start = Now();
  ReleaseDC(nullptr, GetDC(nullptr));
  const double display = Now() - start;
  if (!StartEditor(GetModuleHandleA(nullptr), set, SW_SHOWNORMAL)) return 1;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  FILE* file = fopen(out, "w");
  if (!file) return 1;
  fprintf(file, "%.3f\n", display);
  for (int stage = 0; stage < STARTUP_STAGE_COUNT; ++stage)
    fprintf(file, "%.3f\n", static_cast<double>(gStartupMoments[stage + 1] - gStartupMoments[stage]) *
                                1000.0 / static_cast<double>(frequency.QuadPart));
  fclose(file);
  ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "/stages") == 0) return RunStages(argv[2], argv[3]);
  if (argc < 2 || strcmp(argv[1], "/stages") == 0) {
    fprintf(stderr, "usage: bench-shell PATH\\KERBMAZE.EXE [PATH\\KERBMAZE.EXE...]\n");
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

  TimeStartup(std::vector<std::string>(argv + 1, argv + argc), folder);
  RemoveDirectoryA(folder.c_str());
  // The window is left to the end of the process: destroying it would write
  // a KERBMAZE.INI beside this program.
  return 0;
}
