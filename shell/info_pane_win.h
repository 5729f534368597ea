// The info pane: the view position, the current tile and the cell under the
// pointer with its tiles, connection, validity and monster state.
#pragma once
#include <windows.h>

// The window procedure of class KerbmazeInfo.
LRESULT CALLBACK InfoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The info pane's text line at height y for the current state, or an empty
// text when nothing is drawn there. Lines lie at y 2, 18, 38, 100, 116, 132
// and 144; the monster line drawn over the invalid mark at 144 comes second
// (second = true). Writes at most size - 1 characters and a zero.
void InfoLine(int y, bool second, char* text, int size);
