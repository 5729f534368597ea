// The editor's start-up in its fixed order, the message loop, and the command
// line rule; WinMain strings them together.
#pragma once
#include <windows.h>

#include <cstddef>

// The level-set path that a command line names: the line itself, or what lies
// inside one pair of double quotes wrapping the whole line (as Explorer and
// "Open with" pass a path with spaces). Writes at most size - 1 characters
// and a zero; an empty line gives an empty path.
void CommandLinePath(const char* commandLine, char* path, size_t size);

// A command line naming a file other than FILENAME (in any letter case) makes
// it FILENAME and resets LEVEL, PIECE and READONLY to 0. An empty line, or
// the file already remembered, changes nothing.
void ApplyCommandLine(const char* commandLine);

// Remembers the instance and loads accelerator table 200.
void BeginShell(HINSTANCE instance);

// Once the settings are loaded: PALWIDTH becomes the width of the palette and
// info rows of ChildPaneTable.
void SetPaneWidths();

// Scroll bar metrics, clipboard formats, the random seed, the tile bitmaps,
// the pane brushes and the four window classes, in this order. Failures are
// not checked: a missing resource shows as nothing drawn.
void PrepareShell();

// Creates the main window with its panes, maximized when MAXIMIZE or
// MAXIMIZE_ALWAYS asks, and shows it. Returns nullptr when it could not be created.
HWND CreateMainWindow(int showCommand);

// The remembered tile, then the level set of FILENAME (or the empty set) at
// its remembered level. A file that cannot be read is reported ("Error
// reading '%s'") and leaves the empty set with FILENAME and SUMMARY empty.
void OpenStartupLevelSet();

// The stages of StartEditor, in their order. gStartupMoments[0] is when it
// began and gStartupMoments[stage + 1] when the stage ended, in
// QueryPerformanceCounter ticks: bench-shell prints what each stage cost.
enum StartupStage {
  STARTUP_SETTINGS,   // the accelerators, the paths, the settings and the command line
  STARTUP_RESOURCES,  // the tile bitmaps, brushes and window classes (PrepareShell)
  STARTUP_WINDOW,     // the main window and its panes, created and shown
  STARTUP_READ,       // reading the level-set file
  STARTUP_DECODE,     // decoding the level shown first
  STARTUP_PAINT,      // the first paint
  STARTUP_STAGE_COUNT
};
extern LONGLONG gStartupMoments[STARTUP_STAGE_COUNT + 1];

// The whole start-up: the paths, the settings, the command line, the shell's
// resources, the main window and the level set, then the first paint and the
// offer to put back game settings an interrupted playtest left waiting.
// Returns false when the main window could not be created.
bool StartEditor(HINSTANCE instance, const char* commandLine, int showCommand);

// Runs the message loop until the quit message; returns its value.
int RunMessageLoop();
