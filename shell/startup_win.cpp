// The editor's start-up, in its fixed order, and the single message loop.
#include "shell/startup_win.h"

#include <cstring>
#include <ctime>

#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/level_set.h"
#include "level/random.h"
#include "playtest/playtest.h"
#include "settings/recent_files.h"
#include "settings/settings_file.h"
#include "shell/file_commands.h"
#include "shell/main_window_win.h"
#include "ui/messages.h"
#include "win/help_win.h"
#include "win/window_state_win.h"

namespace {

// StartEditor brings the editor up step by step, and each step relies on state left by earlier
// ones. Paths come before the settings, the settings before the command line and the pane widths,
// and the window classes, brushes and bitmaps before the window whose creation uses them. The
// level set is opened once the window exists. MarkStartup records the time at the end of each
// stage. RunMessageLoop then serves the thread's windows until WM_QUIT.
constexpr int kProgramPathSize = 512;
constexpr DWORD kMainWindowStyle = 0x00CF0000;  // overlapped, caption, system menu, sizing, boxes
constexpr int kMainWindowWidth = 700;
constexpr int kMainWindowHeight = 350;

void RegisterWindowClass(const char* name, UINT style, WNDPROC proc, HICON icon, HBRUSH background,
                         const char* menu) {
  WNDCLASSA windowClass = {};
  windowClass.style = style;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = gInstance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszMenuName = menu;
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

// These are performance counter ticks, not a unit of time; only differences between them, divided
// by the counter's frequency, give seconds.
LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Entry 0 holds the start, so stage n runs from entry n to entry n + 1, and the array has one
// entry more than there are stages.
void MarkStartup(StartupStage ended) { gStartupMoments[ended + 1] = Now(); }

}  // namespace

LONGLONG gStartupMoments[STARTUP_STAGE_COUNT + 1];

void CommandLinePath(const char* commandLine, char* path, size_t size) {
  if (size == 0) return;
  // For "C:\My Mazes\a.dat" in quotes, the result is the path without them. Text such as "a" "b"
  // has quotes inside and is kept unchanged. The minimum length of 2 stops a lone quote from
  // counting as both ends, and an empty pair gives an empty path.
  size_t length = strlen(commandLine);
  // A path with spaces arrives wrapped in one pair of quotes; the quotes are
  // not part of the file's name, and reading the name with them fails.
  if (length >= 2 && commandLine[0] == '"' && commandLine[length - 1] == '"' &&
      memchr(commandLine + 1, '"', length - 2) == nullptr) {
    ++commandLine;
    length -= 2;
  }
  // A path that is too long is cut to leave room for the terminating zero: a size of 8 keeps 7
  // characters.
  if (length > size - 1) length = size - 1;
  memcpy(path, commandLine, length);
  path[length] = '\0';
}

void ApplyCommandLine(const char* commandLine) {
  char path[SETTINGS_STRING_SIZE];
  CommandLinePath(commandLine, path, sizeof path);
  // Naming the file already in the settings, in whatever case, keeps its saved level, tile and
  // read-only state. Those belong to that file, so a different one starts with all three at 0.
  if (path[0] == '\0' || _stricmp(path, gSettings.FILENAME) == 0) return;
  strcpy(gSettings.FILENAME, path);
  gSettings.LEVEL = 0;
  gSettings.PIECE = 0;
  gSettings.READONLY = 0;
}

void BeginShell(HINSTANCE instance) {
  gInstance = instance;
  gAccelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(ACCELERATOR_TABLE_ID));
}

void SetPaneWidths() {
  // WM_CREATE builds the panes from this table, so the widths must be in place before the main
  // window is created.
  ChildPaneTable[UI_PANE_PALETTE].width = gSettings.PALWIDTH;
  ChildPaneTable[UI_PANE_INFO].width = gSettings.PALWIDTH;
}

void PrepareShell() {
  gVScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  gHScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  // Windows gives the same number to every program that registers the same name, which lets two
  // running editors exchange these formats.
  gLevelsFormat = RegisterClipboardFormatA("KERBMAZE LEVELS");
  gSectionFormat = RegisterClipboardFormatA("KERBMAZE MAPSECT");
  // A nonzero RANDOM_SEED gives the same seed at every start; 0 takes the clock instead.
  SeedRandom(gSettings.RANDOM_SEED != 0 ? static_cast<unsigned>(gSettings.RANDOM_SEED)
                                        : static_cast<unsigned>(time(nullptr)));
  gTileBitmap = LoadBitmapA(gInstance, "TILES");
  gBwTileBitmap = LoadBitmapA(gInstance, "BWTILES");

  RegisterWindowClass(kMainClassName, 0, MainWindowProc,
                      LoadIconA(gInstance, MAKEINTRESOURCEA(MAIN_ICON_ID)),
                      static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), "KerbmazeMenu");
  // The order must be that of ChildPaneTable: map, palette, info.
  const COLORREF colours[PANE_COUNT] = {gSettings.BKGMAP, gSettings.BKGPALETTE, gSettings.BKGINFO};
  // The map pane redraws itself whole when it changes size; the others draw
  // only what their paint rectangle asks.
  const UINT styles[PANE_COUNT] = {CS_HREDRAW | CS_VREDRAW, 0, 0};
  for (int row = 0; row < PANE_COUNT; ++row) {
    // The brush is both the class background and, for the map, the BackBuffer's fill, so it has to
    // exist before the first WM_SIZE.
    gPaneBrushes[row] = CreateSolidBrush(colours[row]);
    RegisterWindowClass(ChildPaneTable[row].className, styles[row], ChildPaneTable[row].windowProc,
                        nullptr, gPaneBrushes[row], nullptr);
  }
}

HWND CreateMainWindow(int showCommand) {
  DWORD style = kMainWindowStyle;
  if (gSettings.MAXIMIZE != 0 || gSettings.MAXIMIZE_ALWAYS != 0) style |= WS_MAXIMIZE;
  // Files dropped from the file manager are accepted by the window's extended
  // style rather than by the shell's DragAcceptFiles, which would load the
  // shell library at every start.
  HWND window = CreateWindowExA(WS_EX_ACCEPTFILES, kMainClassName, kMainClassName, style,
                                CW_USEDEFAULT, CW_USEDEFAULT, kMainWindowWidth, kMainWindowHeight,
                                nullptr, nullptr, gInstance, nullptr);
  if (window) ShowWindow(window, showCommand);
  return window;
}

void OpenStartupLevelSet() {
  HelpContext = 0;
  // Only the low byte of PIECE is used: 0x0141 selects tile 0x41.
  CurrentTile = static_cast<TileCode>(gSettings.PIECE & 0xFF);
  if (gSettings.FILENAME[0] == '\0') {
    ShowLevel(0);
    return;
  }
  bool notWritable = false;
  const bool read = ReadLevelSet(gSettings.FILENAME, &gLevelSet, &notWritable);
  MarkStartup(STARTUP_READ);
  if (read) {
    ShowLevel(gSettings.LEVEL);
    // A read-only setting takes precedence. Without it, a file that cannot be written gives -1,
    // and a writable one gives 0.
    SwitchReadOnly(gSettings.READONLY != 0 ? 1 : notWritable ? -1 : 0);
    AddRecentFile(gSettings.FILENAME);
    return;
  }
  // The message needs the name, so FILENAME is emptied only afterwards. The editor then goes on
  // without a file.
  ReportMessage(0, "Error reading '%s'", gSettings.FILENAME);
  gSettings.FILENAME[0] = '\0';
  gSettings.SUMMARY[0] = '\0';
  ShowLevel(0);
}

bool StartEditor(HINSTANCE instance, const char* commandLine, int showCommand) {
  // Entries start at 0, so a stage that does not happen, such as reading when no file is named,
  // stays recognisable.
  memset(gStartupMoments, 0, sizeof gStartupMoments);
  gStartupMoments[0] = Now();
  BeginShell(instance);
  // Taken early, because the current directory can change while the program runs, for instance
  // through a file dialog.
  GetCurrentDirectoryA(STARTUP_DIR_SIZE, gStartupDirectory);
  SetPlaytestStartupDirectory(gStartupDirectory);
  char programPath[kProgramPathSize] = "";
  GetModuleFileNameA(nullptr, programPath, sizeof programPath);
  SetSettingsPath(programPath);
  SetHelpPath(programPath);
  LoadSettings();
  SetPaneWidths();
  // This must follow LoadSettings, since it compares the given path with the saved FILENAME and
  // overrides the saved values.
  ApplyCommandLine(commandLine);
  SetAutosavePath(gStartupDirectory);
  MarkStartup(STARTUP_SETTINGS);
  PrepareShell();
  MarkStartup(STARTUP_RESOURCES);
  HWND window = CreateMainWindow(showCommand);
  if (!window) return false;
  MarkStartup(STARTUP_WINDOW);
  OpenStartupLevelSet();
  ShowRecentFiles();
  MarkStartup(STARTUP_DECODE);
  // The paint is done here rather than left to the message loop, so that the next mark measures
  // it.
  UpdateWindow(window);
  MarkStartup(STARTUP_PAINT);
  // Told once, over the painted window, while the settings are still waiting.
  OfferWaitingSettings();
  return true;
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) RouteMessage(&message);
  // GetMessageA returns 0 for WM_QUIT, whose wParam is the exit code, here the 0 that the main
  // window posts when it is destroyed.
  return static_cast<int>(message.wParam);
}
