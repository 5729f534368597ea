// The Win32 shell's program-wide state at its start-up values, and the pane table.
#include "shell/shell_win.h"

#include "shell/info_pane_win.h"
#include "shell/map_view_win.h"
#include "shell/palette_win.h"

const char kMainClassName[] = "Kerbmaze";

// The palette and info widths are placeholders until the settings give PALWIDTH.
ChildPane ChildPaneTable[PANE_COUNT] = {
    {"KerbmazeMap", 0x50300000, 0, 0, 1024, 1024, MapWindowProc},
    {"KerbmazePalette", 0x50300000, 0, 160, 224, 512, PaletteWindowProc},
    {"KerbmazeInfo", 0x50000000, 0, 0, 224, 160, InfoWindowProc},
};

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
