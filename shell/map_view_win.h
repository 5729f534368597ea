// The map pane: drawing the working level through the BackBuffer, mouse
// editing by EditMode, the character keys, the show options and the scale.
#pragma once
#include <windows.h>

#include <cstdint>

// In MODE_PLACE: 0 no button held on the map, 1 left, 2 right. In
// MODE_SELECT_REGION: 1 while the left button drags, else 0.
extern int DragButton;

// The id of the movement preview's timer on the map pane.
constexpr UINT_PTR PREVIEW_TIMER_ID = 1;

// The window procedure of class KerbmazeMap.
LRESULT CALLBACK MapWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Ends a drag on the map without its release: DragButton becomes 0 and the
// pane lets go of the mouse. Does nothing when no drag is under way.
void EndMapDrag();

// A character typed into the main window: Backspace clears the cell under
// the pointer, Esc leaves a mode, "(" ")" "+" "-" change the scales and "0"
// to "3" and "9" toggle options. Other characters do nothing.
void HandleChar(int character);

// Flips setting between 0 and 1, checks the menu item of command when it is
// now on, and repaints the map when repaint is set.
void ToggleOption(int16_t* setting, int command, bool repaint);

// Makes scale the map's cell size: a smaller scale first clears the
// BackBuffer to the map background; the viewport is laid out again, the map
// repainted and the cursor cell recomputed.
void SetMapScale(int scale);

// The colour of the frame on the cell a Check Level Set finding points at.
constexpr COLORREF FINDING_MARK_COLOUR = RGB(255, 128, 0);

// Draws the cells of the working level that meet the rectangle into the
// BackBuffer, referring to surface for compatibility, and the finding mark on
// its cell. Draws nothing for an empty set.
void DrawMapCells(HDC surface, const RECT& rect);
