// What the portable core asks of the user interface. The Win32 shell defines
// these functions; native tests link a recording fake in their place.
#pragma once

// An opaque window handle; nullptr stands for "no owner window".
using UiWindow = void*;

// Message box styles and answers. The values are those of the platform's own
// message box, so the shell passes them through unchanged.
enum : unsigned {
  UI_MB_OK = 0x0000,
  UI_MB_OKCANCEL = 0x0001,
  UI_MB_YESNOCANCEL = 0x0003,
  UI_MB_YESNO = 0x0004,
  UI_MB_ICONQUESTION = 0x0020,
  UI_MB_ICONEXCLAMATION = 0x0030,
  UI_MB_ICONINFORMATION = 0x0040,
  UI_MB_DEFBUTTON2 = 0x0100,
  UI_MB_HELP = 0x4000,
};
enum : int { UI_IDOK = 1, UI_IDCANCEL = 2, UI_IDYES = 6, UI_IDNO = 7 };

// Shows a modal message box and returns the button chosen (UI_ID*), or 0 when
// the box could not be shown.
int UiMessageBox(UiWindow owner, const char* text, const char* caption, unsigned style);

// The editor's main window, or nullptr before it exists.
UiWindow UiMainWindow();

// Ends a mouse drag on the map that a message box has interrupted: the release
// the box swallowed is not waited for.
void UiEndDrag();
