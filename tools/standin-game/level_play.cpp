// Chip's steps on the stand-in's board.
#include "tools/standin-game/level_play.h"

namespace {

// Changes a two-layer level as Chip walks on it and works out which part of it is visible.
// FindChip supplies the cell that MoveChip then keeps up to date together with both layers, and
// BoardOrigin takes that same cell. Nothing is remembered here between calls, so the caller must
// keep the level and the cell in step.
constexpr TileCode CHIP_N = 0x6C;

bool IsChip(TileCode tile) { return (TileAttributes(tile) & TILE_CHIP) != 0; }

bool IsWall(TileCode tile) {
  return tile == WALL || tile == INV_WALL || tile == REAL_WALL || tile == HIDDEN_WALL;
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

int FindChip(const LevelMap& level) {
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if (IsChip(level.top[cell])) return cell;
  return NO_CELL;
}

int ChipsLeft(const LevelMap& level) {
  int count = 0;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    count += (level.top[cell] == COMPUTER_CHIP) + (level.bottom[cell] == COMPUTER_CHIP);
  return count;
}

MoveResult MoveChip(LevelMap* level, int* chipCell, Direction direction) {
  const int from = *chipCell;
  if (from < 0 || from >= LAYER_CELLS || !IsChip(level->top[from])) return MOVE_BLOCKED;
  // The figure's tiles follow the order of Direction: 0x6C + DIR_EAST (3) is 0x6F.
  const TileCode chip = static_cast<TileCode>(CHIP_N + direction);
  level->top[from] = chip;
  static const int kStepX[] = {0, -1, 0, 1};
  static const int kStepY[] = {-1, 0, 1, 0};
  const int to = MapCell(CellX(from) + kStepX[direction], CellY(from) + kStepY[direction]);
  if (to == NO_CELL) return MOVE_BLOCKED;
  TileCode& top = level->top[to];
  TileCode& bottom = level->bottom[to];
  if (IsWall(top)) return MOVE_BLOCKED;
  // Taken before the next test, so a chip lying on another tile does not count as a second
  // occupied layer and Chip can step in.
  if (top == COMPUTER_CHIP) top = FLOOR;
  if (top != FLOOR && bottom != FLOOR) return MOVE_BLOCKED;
  const bool exit = top == EXIT_TILE;
  if (top != FLOOR) bottom = top;
  top = chip;
  level->top[from] = level->bottom[from];
  level->bottom[from] = FLOOR;
  *chipCell = to;
  return exit ? MOVE_EXIT : MOVE_DONE;
}

void BoardOrigin(int chipCell, int* left, int* top) {
  if (chipCell < 0 || chipCell >= LAYER_CELLS) {
    *left = *top = 0;
    return;
  }
  const int last = MAP_SIZE - BOARD_CELLS;
  *left = Clamp(CellX(chipCell) - BOARD_CELLS / 2, 0, last);
  *top = Clamp(CellY(chipCell) - BOARD_CELLS / 2, 0, last);
}
