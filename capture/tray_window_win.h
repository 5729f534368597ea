// Vidlark's hidden window: its class, its icons, the window procedure that
// owns the tray icon, the hot key and the hook's notifications, and the
// choice of the window that a capture records.
#pragma once
#include <windows.h>

extern const char kVidlarkClassName[];  // "VidlarkClass"
extern const char kTrayTip[];           // "Vidlark v2.0.1"
extern UINT gTaskbarCreatedMessage;     // registered "TaskbarCreated"

// Loads the large program icon, the four small tray icons (square, at the
// system's small icon width) and the click cursor from the program's resources.
void LoadVidlarkIcons();

// Registers "VidlarkClass" with the program icons. Returns 0 on failure.
ATOM RegisterVidlarkClass();

// Creates the hidden window (never shown). Returns nullptr on failure.
HWND CreateVidlarkWindow();

LRESULT CALLBACK VidlarkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The foreground window becomes the target unless it is Vidlark's own; a
// target that is no longer a window is forgotten. Returns the target.
HWND RememberTarget();
