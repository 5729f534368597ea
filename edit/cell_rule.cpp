// Judging the cells of a map as they stand, for the info pane and kerbmaze-tool check.
#include "edit/cell_rule.h"

bool CellIsValid(TileCode top, TileCode bottom) {
  // A byte a level file holds outside the tile table is no tile at all.
  if (top >= TILE_COUNT || bottom >= TILE_COUNT) return false;
  const uint32_t topAttr = TileAttributes(top);
  const uint32_t bottomAttr = TileAttributes(bottom);
  if (!(bottomAttr & TILE_BURIABLE)) return false;
  if (topAttr & TILE_MUST_BURY) return false;
  if (bottom == CLONE_MCHN && !(topAttr & TILE_CLONABLE)) return false;
  if ((topAttr | bottomAttr) & TILE_INTERNAL) return false;
  if (!(topAttr & (TILE_CLONABLE | TILE_SLIDE)) && bottom != FLOOR) return false;
  return true;
}

bool CellIsValid(const LevelMap& map, int x, int y) {
  const int cell = MapCell(x, y);
  if (cell == NO_CELL) return false;
  return CellIsValid(map.top[cell], map.bottom[cell]);
}

int CountTile(const LevelMap& map, TileCode tile) {
  int count = 0;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    count += (map.top[cell] == tile) + (map.bottom[cell] == tile);
  return count;
}
