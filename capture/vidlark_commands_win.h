// The commands of Vidlark's tray menu.
#pragma once
#include <windows.h>

// Performs command id (101 to 108 but 107). Returns false for any other id,
// which the caller passes to the default window procedure.
bool OnVidlarkCommand(HWND window, int id);

// The question asked before 5 fps mode is chosen outside the 95 family.
extern const char kFiveFpsWarning[];
