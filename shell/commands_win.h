// Command dispatch of the main window: the command table, the Edit menu's
// Paste label and the keys that scroll the map.
#pragma once
#include <windows.h>

// Performs the command with this id, from a menu or an accelerator alike.
// While the movement preview runs only Exit is obeyed; unknown ids do nothing.
void HandleCommand(HWND window, int command);

// Sets the Paste item's label and state from the clipboard's contents: "Paste
// Levels", "Paste Map Section" or a grey "Paste". Greys it while the set is
// read-only; leaves it as it was when the clipboard cannot be opened.
void UpdatePasteLabel();

// The arrow keys scroll by one cell while pressed; other keys get the default
// handling.
LRESULT OnScrollKeyDown(HWND window, WPARAM key, LPARAM flags);

// Page Up, Page Down, Home and End scroll once, when released; every key then
// gets the default handling.
LRESULT OnScrollKeyUp(HWND window, WPARAM key, LPARAM flags);
