// The selected region of the map and the fill that acts on it.
#include "edit/region.h"

#include "edit/editor_state.h"
#include "edit/menu_state.h"
#include "edit/tile_placement.h"
#include "ui/ui.h"

namespace {

constexpr int kOutside = MAP_SIZE;  // the inactive anchor and corners

bool OnMap(int column, int row) { return MapCell(column, row) != NO_CELL; }

// Marks the map-pane rectangle from the top-left of the first cell to the
// bottom-right of the last one for repainting, without erasing.
void InvalidateCells(int x1, int y1, int x2, int y2) {
  const UiRect first = CellRect(x1, y1), last = CellRect(x2, y2);
  UiInvalidateMapRect({first.left, first.top, last.right, last.bottom}, false);
}

void EnableRegionCommands(int enable) {
  for (int command = CMD_EDIT_CUT; command <= CMD_EDIT_FILL; ++command)
    EnableMenuCommand(command, enable);
}

}  // namespace

void BeginRegion(int column, int row) {
  if (!OnMap(column, row)) return;
  if (Region.active) ClearRegion();
  Region.anchorX = Region.x1 = Region.x2 = column;
  Region.anchorY = Region.y1 = Region.y2 = row;
  InvalidateCells(column, row, column, row);
  Region.active = 1;
}

void ExtendRegion(int column, int row) {
  if (!Region.active || !OnMap(column, row)) return;
  const MapRegion old = Region;
  if (column < Region.anchorX) {
    Region.x1 = column;
    Region.x2 = Region.anchorX;
  } else {
    Region.x1 = Region.anchorX;
    Region.x2 = column;
  }
  if (row < Region.anchorY) {
    Region.y1 = row;
    Region.y2 = Region.anchorY;
  } else {
    Region.y1 = Region.anchorY;
    Region.y2 = row;
  }
  InvalidateCells(old.x1, old.y1, old.x2, old.y2);
  InvalidateCells(Region.x1, Region.y1, Region.x2, Region.y2);
}

void FinishRegion(int column, int row) {
  if (!Region.active || !OnMap(column, row)) return;
  ExtendRegion(column, row);
  EnableRegionCommands(1);
}

void ClearRegion() {
  EnableRegionCommands(0);
  InvalidateCells(Region.x1, Region.y1, Region.x2, Region.y2);
  Region = {0, kOutside, kOutside, kOutside, kOutside, kOutside, kOutside};
}

bool InRegion(int column, int row, int x1, int y1, int x2, int y2) {
  return x1 <= column && column <= x2 && y1 <= row && row <= y2;
}

void FillRegion(TileCode tile) {
  if (!Region.active) return;
  // Copied: the box of a refused placement runs a message loop of its own.
  const int x1 = Region.x1, y1 = Region.y1, x2 = Region.x2, y2 = Region.y2;
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) {
      PlaceTile(MapCell(x, y), tile, LAYER_TOP, false);
      PlaceTile(MapCell(x, y), FLOOR, LAYER_BOTTOM, false);
    }
  }
}
