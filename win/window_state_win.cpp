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

namespace {

// Whether an Alt accelerator was translated since Alt went down. The window
// never sees the key that the accelerator took, so Wine's default handling
// takes the release of Alt that follows for a lone press of Alt and puts the
// menu bar into its keyboard mode, where the next keys would go (Windows
// itself does not): that release is kept from the window.
bool gAltAcceleratorTranslated = false;

}  // namespace

void RouteMessage(MSG* message) {
  for (HWND dialog : {ModelessDialog, CheckListDialog})
    if (dialog && IsDialogMessageA(dialog, message)) return;
  if (TranslateAcceleratorA(gMainWindow, gAccelerators, message)) {
    gAltAcceleratorTranslated |= message->message == WM_SYSKEYDOWN;
    return;
  }
  // The release comes as a plain key once Alt is up, or as a system key.
  const bool keyUp = message->message == WM_KEYUP || message->message == WM_SYSKEYUP;
  if (keyUp && message->wParam == VK_MENU && gAltAcceleratorTranslated) {
    gAltAcceleratorTranslated = false;
    return;
  }
  // Any other key, or Alt pressed anew, starts afresh; Alt held down repeats.
  const bool altRepeat = message->wParam == VK_MENU && (HIWORD(message->lParam) & KF_REPEAT);
  if ((message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) && !altRepeat)
    gAltAcceleratorTranslated = false;
  TranslateMessage(message);
  DispatchMessageA(message);
}
