// The palette pane: the 7 x 16 tile grid that chooses CurrentTile, the mode
// prompts shown instead of it, and its scrolling.
#pragma once
#include <windows.h>

extern int PaletteScrollX;  // the palette's scroll offsets in pixels, equal to
extern int PaletteScrollY;  // the pane's scroll bar positions

// The window procedure of class KerbmazePalette.
LRESULT CALLBACK PaletteWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// In MODE_PLACE: makes scale the palette's cell size and sets the scroll
// ranges that the grid needs in the pane. In any other mode: hides both bars
// and keeps PALETTE_SCALE. Repaints the palette either way.
void LayoutPalette(int scale);

// Moves the palette view by (dx, dy) when relative, else to (dx, dy), clamped
// to the scroll ranges; sets the bars and repaints the palette.
void ScrollPalette(int dx, int dy, bool relative);

// The tile under palette point (x, y) at the current scale and offsets, or -1
// beside the grid.
int PaletteTileAt(int x, int y);
