// The Win32 editor's program-wide state: the main window and its panes, the
// drawing resources made at start-up, the client size and the start-up
// directory, and the routing of a retrieved message through them.
#pragma once
#include <windows.h>

#include "ui/ui.h"

constexpr int PANE_COUNT = 3;
constexpr int INFO_PANE_HEIGHT = 160;
constexpr int ACCELERATOR_TABLE_ID = 200;
constexpr int MAIN_ICON_ID = 201;
constexpr int STARTUP_DIR_SIZE = 256;

extern const char kMainClassName[];  // "Kerbmaze", also the first window title

extern HINSTANCE gInstance;
extern HWND gMainWindow;  // nullptr until the create message, again after destroy
extern HMENU gMainMenu;
extern HWND gPanes[PANE_COUNT];  // indexed by UiPane
extern HACCEL gAccelerators;
extern HBITMAP gTileBitmap;    // "TILES", the screen and colour printing
extern HBITMAP gBwTileBitmap;  // "BWTILES", black-and-white printing
extern HBRUSH gPaneBrushes[PANE_COUNT];  // BKGMAP, BKGPALETTE, BKGINFO
extern HDC BackBuffer;                   // off-screen surface of the map pane
extern HBITMAP gBackBufferBitmap;        // ClientWidth x ClientHeight, selected into it
extern int ClientWidth, ClientHeight;    // the main client area at the last resize
extern UINT gLevelsFormat;   // registered "KERBMAZE LEVELS"
extern UINT gSectionFormat;  // registered "KERBMAZE MAPSECT"
extern int gVScrollWidth;    // width of a vertical scroll bar
extern int gHScrollHeight;   // height of a horizontal scroll bar
extern HWND ModelessDialog;  // the print progress dialog while a job runs, or nullptr
extern HWND CheckListDialog;  // the Check Level Set dialog while open, or nullptr
extern char gStartupDirectory[STARTUP_DIR_SIZE];

// Hands one retrieved message on as the editor's loops do: to the keyboard
// handling of the modeless dialogs open (print progress, Check Level Set),
// then to the accelerators, else translated and dispatched.
void RouteMessage(MSG* message);
