// The map pane's viewport: scroll offsets, the visible area, the pane's scroll
// bars, and the cell under the mouse pointer.
#pragma once
#include <windows.h>

#include <cstdint>

extern int32_t PageWidth;   // visible map width in pixels, at most 32 cells, never below 0
extern int32_t PageHeight;  // visible map height in pixels, at most 32 cells, never below 0
extern int16_t CursorCell;  // the cell under the last mouse point, or NO_CELL

// Records (x, y) as the last mouse point over the map pane unless either is
// -1, recomputes CursorCell from the last point and repaints the info pane
// when it changed. Returns the cell, or NO_CELL beside the map.
int TrackCursor(int x, int y);

// Moves the view by (dx, dy) pixels when relative, else to (dx, dy), keeping
// the map's edges from leaving the pane's visible edges; a relative move of
// more than one cell ends on a cell boundary. Sets the scroll bars, repaints
// the map and tracks the cursor again.
void ScrollMap(int dx, int dy, bool relative);

// Scrolls so that cell lies wholly in view, when it does not: to the offsets
// that put it in the middle, kept inside the map. Nothing for a cell off the map.
void ScrollCellIntoView(int cell);

// Recomputes the visible area and the scroll ranges for a main client area of
// width x height (the map pane is width - PALWIDTH wide); a bar that is not
// needed gets the range 0..0, which hides it.
void LayoutMapScroll(int width, int height);

// A scroll bar request of the map pane: vertical for the vertical bar, the
// request and thumb position as the message carries them.
LRESULT OnMapScroll(bool vertical, WPARAM request);

// Has a pane's scroll bars drawn with the pane's next paint, which every
// change of their range or position brings anyway: drawn at once, each bar
// cost a few milliseconds under Wine and was drawn again by that paint.
void RedrawScrollBars(HWND pane);
