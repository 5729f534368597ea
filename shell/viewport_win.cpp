// The map viewport: offsets, visible area, scroll ranges and the cell under
// the pointer.
#include "shell/viewport_win.h"

#include <algorithm>
#include <cstdlib>

#include "edit/editor_state.h"
#include "edit/tile_placement.h"
#include "settings/settings.h"
#include "win/window_state_win.h"

int32_t PageWidth = 0;
int32_t PageHeight = 0;
int16_t CursorCell = NO_CELL;

namespace {

int32_t gLastMouseX = 0;
int32_t gLastMouseY = 0;

int MapSide() { return static_cast<int16_t>(MAP_SIZE * gSettings.BITMAP_MULTIPLIER); }

// A page back: the page less one cell, or less one pixel for a page no
// larger than a cell; never a step the wrong way.
int PageBack(int page, int s) { return page > s ? page - s : std::max(page - 1, 0); }

}  // namespace

int TrackCursor(int x, int y) {
  if (x != -1 && y != -1) {
    gLastMouseX = x;
    gLastMouseY = y;
  }
  const int cell = CellAtPoint(gLastMouseX, gLastMouseY);
  if (cell != CursorCell) {
    CursorCell = static_cast<int16_t>(cell);
    UiInvalidatePane(UI_PANE_INFO, true);
  }
  return cell;
}

void ScrollMap(int dx, int dy, bool relative) {
  const int s = gSettings.BITMAP_MULTIPLIER;
  const int side = MapSide();
  if (relative) {
    ScrollX += dx;
    ScrollY += dy;
  } else {
    ScrollX = dx;
    ScrollY = dy;
  }
  ScrollX = std::max(ScrollX, 0);
  ScrollY = std::max(ScrollY, 0);
  ScrollX = std::min(ScrollX, side - PageWidth);
  ScrollY = std::min(ScrollY, side - PageHeight);
  // Line steps keep their pixel offset; longer moves leave a cell boundary at
  // the pane's edge.
  if (relative && std::abs(dx) > s) ScrollX = ScrollX / s * s;
  if (relative && std::abs(dy) > s) ScrollY = ScrollY / s * s;
  SetScrollPos(gPanes[UI_PANE_MAP], SB_HORZ, ScrollX, FALSE);
  SetScrollPos(gPanes[UI_PANE_MAP], SB_VERT, ScrollY, FALSE);
  RedrawScrollBars(gPanes[UI_PANE_MAP]);
  UiInvalidatePane(UI_PANE_MAP, false);
  TrackCursor(-1, -1);
}

void ScrollCellIntoView(int cell) {
  if (cell < 0 || cell >= LAYER_CELLS) return;
  const int s = gSettings.BITMAP_MULTIPLIER;
  const int left = CellX(cell) * s, top = CellY(cell) * s;
  const bool inView = left >= ScrollX && left + s <= ScrollX + PageWidth && top >= ScrollY &&
                      top + s <= ScrollY + PageHeight;
  if (!inView) ScrollMap(left + s / 2 - PageWidth / 2, top + s / 2 - PageHeight / 2, false);
}

void LayoutMapScroll(int width, int height) {
  const int s = gSettings.BITMAP_MULTIPLIER;
  const int side = MapSide();
  int w = width - gSettings.PALWIDTH;
  int h = height;
  bool vertical = false, horizontal = false;
  if (h < side) {
    vertical = true;
    w -= gVScrollWidth;
  }
  if (w < side) {
    horizontal = true;
    h -= gHScrollHeight;
    if (!vertical && h < side) {
      vertical = true;
      w -= gVScrollWidth;
    }
  }
  // A window narrower than the palette column leaves no visible map at all,
  // not a negative amount of it.
  PageWidth = std::max(std::min(w, side), 0);
  PageHeight = std::max(std::min(h, side), 0);
  const int horizontalMax = horizontal ? std::max(side - PageWidth, s) : 0;
  const int verticalMax = vertical ? std::max(side - PageHeight, s) : 0;
  SetScrollRange(gPanes[UI_PANE_MAP], SB_HORZ, 0, horizontalMax, FALSE);
  SetScrollRange(gPanes[UI_PANE_MAP], SB_VERT, 0, verticalMax, FALSE);
  RedrawScrollBars(gPanes[UI_PANE_MAP]);
  if (ScrollX > horizontalMax || ScrollY > verticalMax)
    ScrollMap(std::min(horizontalMax, ScrollX), std::min(verticalMax, ScrollY), false);
}

void RedrawScrollBars(HWND pane) { RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME); }

LRESULT OnMapScroll(bool vertical, WPARAM request) {
  const int s = gSettings.BITMAP_MULTIPLIER;
  const int thumb = HIWORD(request);
  const int page = vertical ? PageHeight : PageWidth;
  // Steps along the bar's own axis.
  auto along = [vertical](int step) {
    if (vertical)
      ScrollMap(0, step, true);
    else
      ScrollMap(step, 0, true);
  };
  switch (LOWORD(request)) {
    case SB_LINEUP: along(-s); break;
    case SB_LINEDOWN: along(s); break;
    case SB_PAGEUP: along(-PageBack(page, s)); break;
    case SB_PAGEDOWN: along(std::max(page - 1, 0)); break;
    case SB_THUMBTRACK:
      if (vertical)
        ScrollMap(ScrollX, thumb, false);
      else
        ScrollMap(thumb, ScrollY, false);
      break;
    // The ends of the vertical bar take the view to a corner; those of the
    // horizontal bar do nothing.
    case SB_TOP:
      if (vertical) ScrollMap(0, 0, false);
      break;
    case SB_BOTTOM:
      if (vertical) ScrollMap(32767, 32767, false);
      break;
    default: break;
  }
  return 0;
}
