// The Win32 editor's program-wide state at its start-up values, and the routing
// of a retrieved message.
#include "win/window_state_win.h"


const char kMainClassName[] = "Kerbmaze";

HINSTANCE gInstance = nullptr;
HWND gMainWindow = nullptr;
HMENU gMainMenu = nullptr;
HWND gPanes[PANE_COUNT] = {};
HACCEL gAccelerators = nullptr;
HBITMAP gTileBitmap = nullptr;
HBITMAP gBwTileBitmap = nullptr;
HBRUSH gPaneBrushes[PANE_COUNT] = {};
HDC BackBuffer = nullptr;
HBITMAP gBackBufferBitmap = nullptr;
int ClientWidth = 0, ClientHeight = 0;
UINT gLevelsFormat = 0;
UINT gSectionFormat = 0;
int gVScrollWidth = 0;
int gHScrollHeight = 0;
HWND ModelessDialog = nullptr;
HWND CheckListDialog = nullptr;
char gStartupDirectory[STARTUP_DIR_SIZE] = "";

void RouteMessage(MSG* message) {
  for (HWND dialog : {ModelessDialog, CheckListDialog})
    if (dialog && IsDialogMessageA(dialog, message)) return;
  if (TranslateAcceleratorA(gMainWindow, gAccelerators, message)) return;
  TranslateMessage(message);
  DispatchMessageA(message);
}
