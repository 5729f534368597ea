// The in-process harness of the shell's Win32 tests: one real main window for
// the whole program, state put back before each test, levels built in place,
// and message boxes answered from a watcher thread.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/level_map.h"

class ShellTest : public ::testing::Test {
 protected:
  // Settings as shipped, an empty set, MODE_PLACE, no scrolling, 16-pixel
  // scroll bars, and the main window laid out for a 700 x 331 client area.
  void SetUp() override;
  void TearDown() override;

  // Appends map to the set as its encoded record.
  static void AppendLevel(const LevelMap& map);
  // Appends count blank levels titled "LEVEL n".
  static void AppendBlankLevels(int count);

  // Sends the main window a resize to a client area of width x height.
  static void Resize(int width, int height);
  // Sends a menu or accelerator command to the main window.
  static void Command(int id);
  // Sends a character typed into the main window.
  static void Char(int character);

  // The pixel point in the middle of map cell (x, y) at the current scale and scroll.
  static LPARAM CellPoint(int x, int y);

  // Whether the main menu's item with that command id is enabled, and checked.
  static bool MenuEnabled(int id);
  static bool MenuChecked(int id);
  // The main window's title.
  static std::string Title();
};

// The main window, its panes and menu, made once for the test program.
HWND MainWindow();
HWND Pane(int row);

// Whether the item with that command id was checked right after the main
// window was created from the shipped settings.
bool CheckedAtCreation(int id);
// The main window's rectangle right after it was created and shown.
RECT WindowRectAtCreation();

// Answers the next message box of this process with button from a watcher
// thread: a box that has not appeared within timeoutMs is given up.
class BoxAnswer {
 public:
  explicit BoxAnswer(int button, DWORD timeoutMs = 5000);
  ~BoxAnswer();
  // Waits for the watcher; the box's text and caption ("caption|text"), or
  // empty when no box came.
  std::string Seen();

 private:
  static DWORD WINAPI Watch(void* self);
  int button_;
  DWORD timeoutMs_;
  DWORD threadId_;
  HANDLE thread_;
  std::string seen_;
};

// The pixels of a rectangle of a surface as 0x00RRGGBB values, row by row
// from the top; empty when they cannot be read.
std::vector<uint32_t> SurfacePixels(HDC surface, int x, int y, int width, int height);

// The same for a bitmap that is not selected into any surface.
std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int x, int y, int width, int height);
