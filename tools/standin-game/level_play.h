// The stand-in game's rules on a decoded level: where Chip stands, how an
// arrow key moves him, and which 9 x 9 part of the map the board shows.
#pragma once
#include "level/level_map.h"

// Directions in the order of the directional tiles: the low two bits of a
// figure's code from 0x3C upward.
enum Direction : int { DIR_NORTH = 0, DIR_WEST = 1, DIR_SOUTH = 2, DIR_EAST = 3 };

constexpr int BOARD_CELLS = 9;  // the board shows 9 x 9 cells of the map

// The first cell in row order whose top layer holds Chip (any direction), or
// NO_CELL when the level has none.
int FindChip(const LevelMap& level);

// The computer chips still lying on either layer.
int ChipsLeft(const LevelMap& level);

enum MoveResult : int {
  MOVE_BLOCKED,  // off the map, a wall, a cell whose two layers are both taken, or no Chip
  MOVE_DONE,     // Chip stands on the new cell
  MOVE_EXIT,     // Chip reached the exit: the level is won
};

// Moves Chip from *chipCell one cell in direction. He turns to face it in any
// case; the walls ("WALL", "INV WALL", "'REAL' WALL", "HIDDEN WALL") stop
// him. A computer chip he steps on is taken; any other tile goes under him
// when the bottom layer of its cell is free, else the cell stops him. The
// cell he leaves gets back what lay under him. *chipCell follows him.
MoveResult MoveChip(LevelMap* level, int* chipCell, Direction direction);

// The map position of the board's top-left cell: Chip in the middle where the
// map allows, the view kept inside the map; (0, 0) without Chip.
void BoardOrigin(int chipCell, int* left, int* top);
