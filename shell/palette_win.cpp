// The palette pane: grid or prompt, tile choice with the right-button peek,
// and scrolling.
#include "shell/palette_win.h"

#include <algorithm>
#include <cstring>

#include "edit/edit_mode.h"
#include "edit/editor_state.h"
#include "edit/report_error.h"
#include "settings/settings.h"
#include "shell/viewport_win.h"
#include "ui/messages.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

// The pane shows the tile grid in MODE_PLACE and the mode's prompt otherwise. Drawing and hit
// testing share the margin, PALETTE_SCALE and the scroll offsets, so a change to one must be made
// in the other. LayoutPalette sets the scroll ranges first and then calls ScrollPalette, which
// reads them back as its limits. A left click changes CurrentTile for good, while a right press
// changes it until the button is released or the mouse moves over the pane.
int PaletteScrollX = 0;
int PaletteScrollY = 0;

namespace {

constexpr int kMargin = 4;
constexpr int kColumns = 7;
constexpr int kRows = 16;
constexpr int kNoTile = -1;
constexpr COLORREF kDisconnectColour = 0x008080FF;  // light red
constexpr COLORREF kPromptColour = 0x0000FFFF;      // yellow
// Beyond any scroll range the palette can have: the bar's ends clamp to it.
constexpr int kFarEnd = 32767;

// While the right button is held on a tile: the tile that was current before.
int gPeekedTile = kNoTile;

HWND Pane() { return gPanes[UI_PANE_PALETTE]; }

void DrawGrid(HDC surface) {
  const int s = gSettings.PALETTE_SCALE;
  HDC source = CreateCompatibleDC(surface);
  // A bitmap can be selected into only one device context at a time, so gTileBitmap is taken out
  // again below before the context is deleted.
  HGDIOBJ previous = SelectObject(source, gTileBitmap);
  SetStretchBltMode(surface, COLORONCOLOR);
  // The bitmap already has the palette's arrangement of 7 columns by 16 rows, so a single stretch
  // draws the whole grid and the paint region clips it.
  StretchBlt(surface, kMargin - PaletteScrollX, kMargin - PaletteScrollY, kColumns * s, kRows * s,
             source, 0, 0, kColumns * TILE_CELL_SIZE, kRows * TILE_CELL_SIZE, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

void DrawPrompt(HDC surface) {
  const ModePromptLines& prompt = ModePrompt(EditMode);
  SetTextAlign(surface, TA_CENTER | TA_TOP);
  // TextOutA fills the box behind the letters, so the fill takes the colour of the pane's own
  // background. The lines start at y = 10, 26, 42 and so on.
  SetBkColor(surface, gSettings.BKGPALETTE);
  SetTextColor(surface, EditMode == MODE_DISCONNECT ? kDisconnectColour : kPromptColour);
  for (int i = 0; i < prompt.count; ++i)
    TextOutA(surface, gSettings.PALWIDTH / 2, 10 + 16 * i, prompt.lines[i],
             static_cast<int>(strlen(prompt.lines[i])));
}

LRESULT OnPalettePaint(HWND window) {
  PAINTSTRUCT paint;
  HDC surface = BeginPaint(window, &paint);
  if (EditMode == MODE_PLACE)
    DrawGrid(surface);
  else
    DrawPrompt(surface);
  EndPaint(window, &paint);
  return 0;
}

LRESULT OnPaletteChoice(UINT message, LPARAM point) {
  const int tile = PaletteTileAt(LOWORD(point), HIWORD(point));
  // The tile is tested before TileAttributes and TileName are asked about it, since a point beside
  // the grid gives -1.
  if (EditMode != MODE_PLACE || tile == kNoTile) return 0;
  if (message == WM_LBUTTONUP) {
    // Only a lasting choice is checked. A peek may show an internal tile in the info pane, because
    // the former tile comes back afterwards.
    if (gSettings.CHECK != 0 && (TileAttributes(tile) & TILE_INTERNAL) != 0) {
      ReportError(304, "Tile '%s' cannot be placed on the map", TileName(tile));
      return 0;
    }
    PreviousTile = CurrentTile;
  } else {
    // PreviousTile is left alone here, so a peek does not disturb what the last real choice stored
    // in it.
    gPeekedTile = CurrentTile;
  }
  CurrentTile = static_cast<TileCode>(tile);
  UiInvalidatePane(UI_PANE_INFO, true);
  return 0;
}

LRESULT OnPeekEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Mouse moves come here whether or not a peek is on, so the test keeps ordinary moves from
  // changing the tile or repainting the info pane.
  if (gPeekedTile != kNoTile) {
    CurrentTile = static_cast<TileCode>(gPeekedTile);
    gPeekedTile = kNoTile;
    UiInvalidatePane(UI_PANE_INFO, true);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT OnPaletteScroll(HWND window, UINT message, WPARAM request, LPARAM lParam) {
  const int s = gSettings.PALETTE_SCALE;
  const int thumb = HIWORD(request);
  // One page is the height of the palette pane, which fills the column below the info pane.
  const int page = ClientHeight - INFO_PANE_HEIGHT;
  if (message == WM_HSCROLL) {
    switch (LOWORD(request)) {
      case SB_LINELEFT: ScrollPalette(-s, 0, true); break;
      case SB_LINERIGHT: ScrollPalette(s, 0, true); break;
      case SB_PAGELEFT: ScrollPalette(-gSettings.PALWIDTH, 0, true); break;
      case SB_PAGERIGHT: ScrollPalette(gSettings.PALWIDTH, 0, true); break;
      // Thumb and end requests give an absolute position, so the other axis is passed its present
      // offset to stay where it is. Line and page requests give a distance and pass 0 for it.
      case SB_THUMBTRACK: ScrollPalette(thumb, PaletteScrollY, false); break;
      case SB_LEFT: ScrollPalette(0, PaletteScrollY, false); break;
      case SB_RIGHT: ScrollPalette(kFarEnd, PaletteScrollY, false); break;
      default: break;
    }
  } else {
    switch (LOWORD(request)) {
      case SB_LINEUP: ScrollPalette(0, -s, true); break;
      case SB_LINEDOWN: ScrollPalette(0, s, true); break;
      case SB_PAGEUP: ScrollPalette(0, -page, true); break;
      case SB_PAGEDOWN: ScrollPalette(0, page, true); break;
      case SB_THUMBTRACK: ScrollPalette(PaletteScrollX, thumb, false); break;
      case SB_TOP: ScrollPalette(PaletteScrollX, 0, false); break;
      case SB_BOTTOM: ScrollPalette(PaletteScrollX, kFarEnd, false); break;
      default: break;
    }
  }
  return DefWindowProcA(window, message, request, lParam);
}

}  // namespace

LRESULT CALLBACK PaletteWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return OnPalettePaint(window);
    case WM_LBUTTONUP: return OnPaletteChoice(message, lParam);
    case WM_RBUTTONDOWN: return OnPaletteChoice(message, lParam);
    case WM_RBUTTONUP: return OnPeekEnd(window, message, wParam, lParam);
    case WM_MOUSEMOVE: return OnPeekEnd(window, message, wParam, lParam);
    case WM_HSCROLL: return OnPaletteScroll(window, message, wParam, lParam);
    case WM_VSCROLL: return OnPaletteScroll(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

int PaletteTileAt(int x, int y) {
  const int s = gSettings.PALETTE_SCALE;
  // Truncation toward zero: a point in the margin counts as the first cell.
  const int column = (x + PaletteScrollX - kMargin) / s;
  const int row = (y + PaletteScrollY - kMargin) / s;
  // At scale 4 an unscrolled x of 0 gives -4 / 4 = -1, so negative results do occur and are
  // refused.
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return kNoTile;
  // Tiles are numbered down the columns. At scale 32, unscrolled, the point (70, 40) is column 66
  // / 32 = 2, row 36 / 32 = 1, thus tile 2 * 16 + 1 = 33.
  return column * kRows + row;
}

void LayoutPalette(int scale) {
  if (EditMode != MODE_PLACE) {
    // An empty range hides a standard scroll bar. PaletteScrollX and PaletteScrollY keep their
    // values, and the next layout in MODE_PLACE clamps them again.
    SetScrollRange(Pane(), SB_HORZ, 0, 0, FALSE);
    SetScrollRange(Pane(), SB_VERT, 0, 0, FALSE);
    RedrawScrollBars(Pane());
    InvalidateRect(Pane(), nullptr, TRUE);
    return;
  }
  gSettings.PALETTE_SCALE = static_cast<int16_t>(scale);
  int w = gSettings.PALWIDTH - 2 * kMargin;
  int h = ClientHeight - INFO_PANE_HEIGHT - 2 * kMargin;
  bool vertical = false, horizontal = false;
  // The height is tested first because a vertical bar narrows the room that the width test uses.
  // With PALWIDTH 224, scale 32, an inner height of 532 and bars of 17, the 512 high grid fits,
  // but its width of 224 exceeds 216. Both bars are then counted, leaving 199 by 515, so the
  // ranges are 224 - 199 = 25 and 0.
  if (h < kRows * scale) {
    vertical = true;
    w -= gVScrollWidth;
  }
  if (w < kColumns * scale) {
    horizontal = true;
    h -= gHScrollHeight;
    if (!vertical) {
      vertical = true;
      w -= gVScrollWidth;
    }
  }
  // The vertical bar added for the horizontal one can leave a grid that fits
  // the height after all; its range is then 0..0 rather than negative.
  SetScrollRange(Pane(), SB_HORZ, 0, horizontal ? std::max(kColumns * scale - w, 0) : 0, FALSE);
  SetScrollRange(Pane(), SB_VERT, 0, vertical ? std::max(kRows * scale - h, 0) : 0, FALSE);
  // The old offsets may lie beyond the new ranges, and this call clamps them and moves the bars to
  // match.
  ScrollPalette(PaletteScrollX, PaletteScrollY, false);
  InvalidateRect(Pane(), nullptr, TRUE);
}

void ScrollPalette(int dx, int dy, bool relative) {
  int x = relative ? PaletteScrollX + dx : dx;
  int y = relative ? PaletteScrollY + dy : dy;
  int minimum = 0, maxX = 0, maxY = 0;
  GetScrollRange(Pane(), SB_HORZ, &minimum, &maxX);
  GetScrollRange(Pane(), SB_VERT, &minimum, &maxY);
  // With maxY 100 and an offset of 90, a step of 32 gives 122 and is clamped to 100. The lower
  // limit is 0, as LayoutPalette starts both ranges there.
  PaletteScrollX = std::max(std::min(x, maxX), 0);
  PaletteScrollY = std::max(std::min(y, maxY), 0);
  SetScrollPos(Pane(), SB_HORZ, PaletteScrollX, FALSE);
  SetScrollPos(Pane(), SB_VERT, PaletteScrollY, FALSE);
  RedrawScrollBars(Pane());
  // The background is erased as well, because the moved grid may uncover parts of the pane that it
  // does not paint.
  InvalidateRect(Pane(), nullptr, TRUE);
}
