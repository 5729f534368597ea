// The main window: creation of its panes, their layout on every resize, the
// life-cycle messages and the routing of commands and keys.
#pragma once
#include <windows.h>

#include "win/window_state_win.h"

// One row of ChildPaneTable; the row number is the pane's child window id.
struct ChildPane {
  const char* className;
  DWORD style;
  int x, y, width, height;
  WNDPROC windowProc;
};

// Map, palette and info pane, in this order; the widths of rows 1 and 2 become
// PALWIDTH at start-up, before any pane exists.
extern ChildPane ChildPaneTable[PANE_COUNT];

// The window procedure of class "Kerbmaze": each message goes to its handler.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Places the info, palette and map panes for a client area of width x height
// (the right-hand column is PALWIDTH wide, the info pane 160 high), repainting
// each. A size too small for a pane gives it no width or height.
void LayoutPanes(int width, int height);
