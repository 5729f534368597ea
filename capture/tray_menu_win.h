// The tray icon's popup menu, shaped by the capture state and the options.
#pragma once
#include <windows.h>

// Shapes popup (the first popup of menu 100) for the state: the default
// item, the start or stop item removed, greyed items, the frame-rate radio
// check and the mouse-capture check.
void AdjustTrayMenu(HMENU popup);

// Shows the popup at the mouse position and returns once it is closed; the
// chosen item arrives at window as WM_COMMAND.
void ShowTrayMenu(HWND window);
