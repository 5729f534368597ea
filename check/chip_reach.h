// Where Chip could ever go on a level: the flood fill that Check Level Set's
// two rules on winning a level read. The model is written down in
// chip_reach.cpp.
#pragma once
#include "level/level_map.h"

// True for the tiles no play ever opens to Chip: the walls that stay walls
// (WALL, INV WALL, 'REAL' WALL, HIDDEN WALL) and the clone machine. False for
// every other code, also one outside the tile table.
bool ClosedForChip(TileCode tile);

// The cells Chip might ever stand on, from every cell that holds him.
struct ChipReach {
  bool reached[LAYER_CELLS];
  int starts;  // cells holding Chip, on either layer; 0: nothing is reached
  int chips;   // computer chips on the cells reached, both layers counted
};

// Fills reach for map. Never fails.
void FindChipReach(const LevelMap& map, ChipReach* reach);
