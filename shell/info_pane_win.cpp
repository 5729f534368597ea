// The info pane's lines and pictures.
#include "shell/info_pane_win.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "edit/cell_rule.h"
#include "edit/editor_state.h"
#include "level/objects.h"
#include "settings/settings.h"
#include "shell/viewport_win.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

namespace {

// Text and drawing are kept apart: OnInfoPaint walks the fixed heights, asks InfoLine twice for
// each and draws what is not empty, then copies the tile pictures from gTileBitmap. InfoLine needs
// no device context, as it builds its text from the scroll position, CurrentTile, CursorCell and
// gWorkingLevel.
constexpr int kTextX = 10;
constexpr int kLineSize = 64;
constexpr int kLineHeights[] = {2, 18, 38, 100, 116, 132, 144};

// The connection of a valid cell: the first rule that the cell's tiles match
// decides, and without a link there is no line.
void ConnectionLine(int x, int y, TileCode top, TileCode bottom, char* text, int size) {
  // The branches are exclusive. A clone button lying over a clone machine is treated as the
  // machine, and if that has no link, the button is not tried. The coordinates shown are those of
  // the link's other end.
  const LevelMap& map = gWorkingLevel;
  int atX = 0, atY = 0, index = OBJ_NOT_FOUND;
  if (bottom == CLONE_MCHN) {
    index = FindCloneMachine(map, x, y);
    if (index != OBJ_NOT_FOUND) atX = map.clones[index].buttonX, atY = map.clones[index].buttonY;
  } else if (bottom == CLONE_BUTTON || top == CLONE_BUTTON) {
    index = FindCloneButton(map, x, y);
    if (index != OBJ_NOT_FOUND) atX = map.clones[index].machineX, atY = map.clones[index].machineY;
  } else if (top == TRAP || bottom == TRAP) {
    index = FindTrap(map, x, y);
    if (index != OBJ_NOT_FOUND) atX = map.traps[index].buttonX, atY = map.traps[index].buttonY;
  } else if (top == TRAP_BUTTON || bottom == TRAP_BUTTON) {
    index = FindTrapButton(map, x, y);
    if (index != OBJ_NOT_FOUND) atX = map.traps[index].trapX, atY = map.traps[index].trapY;
  }
  if (index != OBJ_NOT_FOUND) snprintf(text, size, "* = [%d,%d]", atX, atY);
}

void CopyCell(HDC surface, HDC source, TileCode tile, int x, int y) {
  // The tile bitmap is laid out in columns of 16: tile 37 lies in column 37 / 16 = 2, row 37 % 16
  // = 5.
  BitBlt(surface, x, y, TILE_CELL_SIZE, TILE_CELL_SIZE, source, (tile / 16) * TILE_CELL_SIZE,
         (tile % 16) * TILE_CELL_SIZE, SRCCOPY);
}

LRESULT OnInfoPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC surface = BeginPaint(window, &paint);
  SetBkColor(surface, gSettings.BKGINFO);
  char text[kLineSize];
  for (int y : kLineHeights) {
    for (bool second : {false, true}) {
      InfoLine(y, second, text, sizeof text);
      if (text[0] != '\0') TextOutA(surface, kTextX, y, text, static_cast<int>(strlen(text)));
    }
  }
  HDC source = CreateCompatibleDC(surface);
  HGDIOBJ previous = SelectObject(source, gTileBitmap);
  CopyCell(surface, source, CurrentTile, 94, 4);
  if (CursorCell != NO_CELL) {
    CopyCell(surface, source, gWorkingLevel.top[CursorCell], 16, 60);
    CopyCell(surface, source, gWorkingLevel.bottom[CursorCell], 56, 60);
  }
  // The bitmap must leave this context before it is deleted, since GDI lets a bitmap be selected
  // into only one context at a time.
  SelectObject(source, previous);
  DeleteDC(source);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

LRESULT CALLBACK InfoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return OnInfoPaint(window);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void InfoLine(int y, bool second, char* text, int size) {
  text[0] = '\0';
  const int s = gSettings.BITMAP_MULTIPLIER;
  const int cell = CursorCell;
  // Scroll offsets are in pixels; dividing by the cell size gives cells, so ScrollX 96 with s = 32
  // shows as 3.
  if (y == 2 && !second) snprintf(text, size, "TLC: [%2d,%2d] ", ScrollX / s, ScrollY / s);
  if (y == 38 && !second) snprintf(text, size, "Tile: %s ", TileName(CurrentTile));
  // Everything below reads the level at this cell, so NO_CELL must end here, with the two lines
  // above already written.
  if (cell == NO_CELL) return;
  const int x = CellX(cell), row = CellY(cell);
  const TileCode top = gWorkingLevel.top[cell], bottom = gWorkingLevel.bottom[cell];
  const bool valid = CellIsValid(top, bottom);
  if (second) {
    // This does not depend on validity, so a monster in an invalid cell yields both texts at 144,
    // and the later pass covers the mark.
    if (y == 144 && (TileAttributes(top) & TILE_MONSTER) != 0 && bottom != CLONE_MCHN)
      snprintf(text, size, "%s",
               FindMonster(gWorkingLevel, x, row) != OBJ_NOT_FOUND ? "Monster MOVES"
                                                                   : "Monster DOES NOT MOVE");
    return;
  }
  switch (y) {
    case 18: snprintf(text, size, "Cur: [%2d,%2d] ", x, row); break;
    case 100: snprintf(text, size, "Top: %s ", TileName(top)); break;
    case 116: snprintf(text, size, "Bottom: %s ", TileName(bottom)); break;
    case 132:
      if (valid) ConnectionLine(x, row, top, bottom, text, size);
      break;
    case 144:
      if (!valid) snprintf(text, size, "** INVALID **");
      break;
    default: break;
  }
}
