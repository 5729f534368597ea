// The opaque picture of any tile: terrain as drawn, figures over the floor.
#include "level/tiles.h"
#include "tools/tilegen/tile_art.h"

Canvas DrawTile(unsigned code) {
  Canvas c(CELL, CELL);
  if (code >= TILE_COUNT) return c;
  if (code < FIRST_FIGURE) {
    DrawTerrain(c, code);
    return c;
  }
  DrawFloor(c);
  Paste(c, DrawFigure(code), 0, 0);
  return c;
}
