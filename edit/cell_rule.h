// Judging the cells of a map as they stand: the cell rule and tile counts.
#pragma once
#include "level/level_map.h"

// False when bottom may not lie buried, top may lie only buried, a clone
// machine lies under a tile that cannot be cloned, either tile is a state of
// play, or something other than FLOOR lies under a tile that allows nothing
// beneath it. A code outside the tile table is invalid on either layer. Does
// not depend on CHECK.
bool CellIsValid(TileCode top, TileCode bottom);

// The cell rule for the cell (x, y) of map; false for a position off the map.
bool CellIsValid(const LevelMap& map, int x, int y);

// The number of cells of both layers holding tile.
int CountTile(const LevelMap& map, TileCode tile);
