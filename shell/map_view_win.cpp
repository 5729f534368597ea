// The map pane: paint through the BackBuffer, mouse editing by mode, the
// character keys, the show options and the map scale.
#include "shell/map_view_win.h"

#include <algorithm>

#include "edit/connections.h"
#include "edit/edit_mode.h"
#include "edit/editor_state.h"
#include "edit/finding_mark.h"
#include "edit/menu_state.h"
#include "edit/region.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "preview/preview.h"
#include "settings/settings.h"
#include "shell/palette_win.h"
#include "shell/viewport_win.h"
#include "ui/commands.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

// Painting composes the wanted cells in the shared BackBuffer, then copies just the requested
// rectangle to the screen. Mouse editing in MODE_PLACE and MODE_SELECT_REGION is a drag: the press
// sets DragButton and captures the mouse, moves place tiles or stretch the region, and the release
// finishes it, or AbandonDrag does when no release will come. EditMode decides what each step
// does. DragButton must be 0 before the capture is given up, because that loss comes back to this
// pane as a message. Typed characters arrive from the main window through HandleChar.
int DragButton = 0;

namespace {

// These bound the map scale and the palette scale alike when a key changes them: at 4 a step down
// is ignored, at 255 a step up.
constexpr int kMinScale = 4;
constexpr int kMaxScale = 255;

int ClampToMap(int index) { return std::min(std::max(index, 0), MAP_SIZE - 1); }

// The finding mark: a frame along the inside of the cell's edge, in a colour
// that no tile picture holds, so that it shows on every tile.
void DrawFindingMark(int column, int row) {
  // CellRect includes the cell's last pixel, while FillRect stops short of right and bottom, hence
  // the + 1 here and in the strips. A cell from 64 to 95 has side 32 and a frame 32 / 8 = 4 pixels
  // wide; a side of 8 would give 1, which is raised to 2.
  const UiRect cell = CellRect(column, row);
  const int side = cell.right - cell.left + 1;
  const int width = std::max(2, side / 8);
  HBRUSH brush = CreateSolidBrush(FINDING_MARK_COLOUR);
  if (!brush) return;
  const RECT strips[] = {
      {cell.left, cell.top, cell.right + 1, cell.top + width},
      {cell.left, cell.bottom + 1 - width, cell.right + 1, cell.bottom + 1},
      {cell.left, cell.top, cell.left + width, cell.bottom + 1},
      {cell.right + 1 - width, cell.top, cell.right + 1, cell.bottom + 1},
  };
  for (const RECT& strip : strips) FillRect(BackBuffer, &strip, brush);
  DeleteObject(brush);
}

LRESULT OnMapPaint(HWND window) {
  // BeginPaint and EndPaint run even for an empty set. Without them the area would stay invalid
  // and Windows would keep sending WM_PAINT.
  PAINTSTRUCT paint;
  HDC surface = BeginPaint(window, &paint);
  if (gLevelSet.count > 0) {
    // The cells must be in the BackBuffer before the copy. It uses the pane's client coordinates,
    // so the same rectangle serves as source and target.
    DrawMapCells(surface, paint.rcPaint);
    const RECT& r = paint.rcPaint;
    BitBlt(surface, r.left, r.top, r.right - r.left, r.bottom - r.top, BackBuffer, r.left, r.top,
           SRCCOPY);
  }
  EndPaint(window, &paint);
  return 0;
}

// Whether a mouse point lies in the pane's client area. While the pane holds
// the mouse, moves and the release over the other panes or outside the window
// come here too; read unsigned, a point left of or above the pane is large.
bool InClientArea(HWND window, LPARAM point) {
  RECT client;
  GetClientRect(window, &client);
  // An x of -1 arrives as 65535, which is not below client.right, so no separate test for negative
  // points is needed.
  return LOWORD(point) < client.right && HIWORD(point) < client.bottom;
}

// The drag's release will not come (the pane lost the mouse, or a move came
// with no button held): a region is finished as dragged so far.
void AbandonDrag() {
  // EndMapDrag and OnMapButtonUp clear DragButton before they release the mouse, so the
  // WM_CAPTURECHANGED they cause stops here.
  if (DragButton == 0) return;
  DragButton = 0;
  if (EditMode == MODE_SELECT_REGION && Region.active) {
    // The region ends at the corner opposite its anchor. With anchorX 5 and columns 3 to 5, x1 is
    // not the anchor, so x is 3; with columns 5 to 8, x1 is the anchor, so x is x2, that is 8.
    const int x = Region.anchorX == Region.x1 ? Region.x2 : Region.x1;
    const int y = Region.anchorY == Region.y1 ? Region.y2 : Region.y1;
    FinishRegion(x, y);
  }
  EndMapDrag();
}

LRESULT OnMapButtonDown(HWND window, UINT message, WPARAM keys, LPARAM point) {
  // With no levels nothing is shown, so nothing is edited.
  if (gLevelSet.count == 0) return DefWindowProcA(window, message, keys, point);
  const bool right = message == WM_RBUTTONDOWN;
  if (EditMode == MODE_PLACE) {
    // The snapshot is taken at the press because the tiles of the stroke are placed later, by the
    // moves and the release.
    TakeUndoSnapshot(true);
    DragButton = right ? 2 : 1;
  } else if (EditMode == MODE_SELECT_REGION) {
    DragButton = right ? 0 : 1;
    const int cell = TrackCursor(LOWORD(point), HIWORD(point));
    if (!right) {
      // A left press beside the map drops the region and leaves DragButton at 0, so the mouse is
      // not captured.
      if (cell == NO_CELL) {
        ClearRegion();
        DragButton = 0;
      } else if ((keys & MK_SHIFT) != 0 && Region.active) {
        ExtendRegion(CellX(cell), CellY(cell));
      } else {
        ClearRegion();
        BeginRegion(CellX(cell), CellY(cell));
      }
    }
  }
  // The release must come here wherever the pointer goes meanwhile.
  if (DragButton != 0) SetCapture(window);
  return DefWindowProcA(window, message, keys, point);
}

LRESULT OnMapMouseMove(HWND window, WPARAM keys, LPARAM point) {
  // This comes before the client-area test, which would return first for a move outside the pane
  // and leave the ended drag standing.
  if (DragButton != 0 && (keys & (MK_LBUTTON | MK_RBUTTON)) == 0) AbandonDrag();
  if (!InClientArea(window, point)) return 0;
  const int cell = TrackCursor(LOWORD(point), HIWORD(point));
  if (cell == NO_CELL || DragButton == 0 || gLevelSet.count == 0) return 0;
  // Paintable tiles are laid in the cells the pointer passes. Any other tile waits for the release
  // and so lands on one cell per drag.
  if (EditMode == MODE_PLACE && (TileAttributes(CurrentTile) & TILE_PAINTABLE) != 0)
    PlaceCurrentTile(cell, DragButton == 2);
  else if (EditMode == MODE_SELECT_REGION)
    ExtendRegion(CellX(cell), CellY(cell));
  return 0;
}

LRESULT OnMapButtonUp(HWND window, LPARAM point) {
  // A release outside the pane counts as NO_CELL, so it places and connects nothing.
  const int cell = InClientArea(window, point) ? CellAtPoint(LOWORD(point), HIWORD(point)) : NO_CELL;
  CursorCell = static_cast<int16_t>(cell);
  if (gLevelSet.count == 0) return 0;
  // Kept because DragButton is cleared before the switch below needs to know which button began
  // the drag.
  const int button = DragButton;
  // Let go of the mouse first: losing it no longer abandons this drag.
  DragButton = 0;
  EndMapDrag();
  switch (EditMode) {
    // A button of 0 means that no drag is under way, for instance because it was abandoned, and
    // the release then places nothing.
    case MODE_PLACE:
      // The button pressed decides, not the one released.
      if (button != 0 && cell != NO_CELL) PlaceCurrentTile(cell, button == 2);
      break;
    case MODE_PICK_BUTTON:
    case MODE_PICK_CLONE_MACHINE:
    case MODE_PICK_TRAP:
      if (cell != NO_CELL) ConnectClick(cell);
      break;
    case MODE_DISCONNECT:
      if (cell != NO_CELL) DisconnectClick(cell);
      break;
    case MODE_SELECT_REGION:
      if (button != 0) {
        // A release off the map drops the region, unlike an abandoned drag, which keeps what was
        // selected so far.
        if (cell != NO_CELL) {
          ExtendRegion(CellX(cell), CellY(cell));
          FinishRegion(CellX(cell), CellY(cell));
        } else {
          ClearRegion();
        }
      }
      break;
    default: break;
  }
  return 0;
}

LRESULT OnMapCaptureChanged() {
  AbandonDrag();
  return 0;
}

LRESULT OnMapTimer(WPARAM timer) {
  if (timer == PREVIEW_TIMER_ID) PreviewTick();
  return 0;
}

}  // namespace

LRESULT CALLBACK MapWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return OnMapPaint(window);
    case WM_HSCROLL: return OnMapScroll(false, wParam);
    case WM_VSCROLL: return OnMapScroll(true, wParam);
    case WM_MOUSEMOVE: return OnMapMouseMove(window, wParam, lParam);
    case WM_LBUTTONDOWN: return OnMapButtonDown(window, message, wParam, lParam);
    case WM_RBUTTONDOWN: return OnMapButtonDown(window, message, wParam, lParam);
    case WM_LBUTTONUP: return OnMapButtonUp(window, lParam);
    case WM_RBUTTONUP: return OnMapButtonUp(window, lParam);
    case WM_CAPTURECHANGED: return OnMapCaptureChanged();
    case WM_TIMER: return OnMapTimer(wParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void DrawMapCells(HDC surface, const RECT& rect) {
  if (gLevelSet.count == 0) return;
  const int s = gSettings.BITMAP_MULTIPLIER;
  // At scale 32 with ScrollX 16, a rectangle from 40 to 100 covers columns 56 / 32 = 1 to 116 / 32
  // + 1 = 4. The + 1 takes in a cell that is only partly inside the far edge. ClampToMap keeps the
  // four bounds on the map, so the loops read no cell outside it.
  const int firstRow = ClampToMap((rect.top + ScrollY) / s);
  const int lastRow = ClampToMap((rect.bottom + ScrollY) / s + 1);
  const int firstColumn = ClampToMap((rect.left + ScrollX) / s);
  const int lastColumn = ClampToMap((rect.right + ScrollX) / s + 1);
  TileRenderer renderer;
  BeginTileDrawing(&renderer, BackBuffer, surface, gTileBitmap, s, ScrollX, ScrollY);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const int cell = MapCell(column, row);
      const bool highlighted =
          Region.active && InRegion(column, row, Region.x1, Region.y1, Region.x2, Region.y2);
      DrawCell(&renderer, DisplayTile(gWorkingLevel.top[cell]),
               DisplayTile(gWorkingLevel.bottom[cell]), column, row, highlighted);
    }
  }
  EndTileDrawing(&renderer);
  // The mark comes after the tiles, which would otherwise cover it, and is skipped when its cell
  // was not among those just redrawn.
  if (FindingMark == NO_CELL) return;
  const int markColumn = CellX(FindingMark), markRow = CellY(FindingMark);
  if (markColumn >= firstColumn && markColumn <= lastColumn && markRow >= firstRow && markRow <= lastRow)
    DrawFindingMark(markColumn, markRow);
}

void HandleChar(int character) {
  switch (character) {
    case '\b': EraseCell(CursorCell); break;
    case 27:
      if (EditMode != MODE_PLACE) SetEditMode(MODE_PLACE);
      break;
    case '(':
      // LayoutPalette stores the scale in MODE_PLACE only, so in other modes these two keys leave
      // PALETTE_SCALE as it was.
      if (gSettings.PALETTE_SCALE > kMinScale) LayoutPalette(gSettings.PALETTE_SCALE - 1);
      break;
    case ')':
      if (gSettings.PALETTE_SCALE < kMaxScale) LayoutPalette(gSettings.PALETTE_SCALE + 1);
      break;
    case '+':
      if (gSettings.BITMAP_MULTIPLIER < kMaxScale) SetMapScale(gSettings.BITMAP_MULTIPLIER + 1);
      break;
    case '-':
      if (gSettings.BITMAP_MULTIPLIER > kMinScale) SetMapScale(gSettings.BITMAP_MULTIPLIER - 1);
      break;
    case '0': ToggleOption(&gSettings.SHOW_ERRDLG, CMD_OPTIONS_SHOW_ERRORS, false); break;
    case '1': ToggleOption(&gSettings.SHOW_INVWALL, CMD_OPTIONS_SHOW_INVISIBLE, true); break;
    case '2': ToggleOption(&gSettings.SHOW_BLUE, CMD_OPTIONS_SHOW_BLUE, true); break;
    case '3': ToggleOption(&gSettings.SHOW_CONCEALED, CMD_OPTIONS_SHOW_CONCEALED, true); break;
    case '9': ToggleOption(&gSettings.CHECK, CMD_OPTIONS_CHECK, false); break;
    default: break;
  }
}

void EndMapDrag() {
  // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and
  // AbandonDrag must then find no drag. The test below leaves alone a capture that another window
  // holds.
  DragButton = 0;
  HWND map = gPanes[UI_PANE_MAP];
  if (map && GetCapture() == map) ReleaseCapture();
}

// Any nonzero value counts as on, so a setting of 5 becomes 0 and the next call makes it 1.
void ToggleOption(int16_t* setting, int command, bool repaint) {
  *setting = *setting == 0 ? 1 : 0;
  CheckMenuCommand(command, *setting);
  if (repaint) UiInvalidatePane(UI_PANE_MAP, false);
}

void SetMapScale(int scale) {
  // The test needs the old scale, so it precedes the assignment. Smaller cells may no longer reach
  // parts of the BackBuffer, which would go on showing the old picture. PATCOPY fills with the
  // brush that the main window selected into the BackBuffer.
  if (scale < gSettings.BITMAP_MULTIPLIER && BackBuffer)
    PatBlt(BackBuffer, 0, 0, ClientWidth, ClientHeight, PATCOPY);
  gSettings.BITMAP_MULTIPLIER = static_cast<int16_t>(scale);
  LayoutMapScroll(ClientWidth, ClientHeight);
  UiInvalidatePane(UI_PANE_MAP, false);
  // The tracked cell belonged to the old scale, and a change of scale by key brings no mouse move
  // to correct it.
  TrackCursor(-1, -1);
}
