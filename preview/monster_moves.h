// The rules by which the movement preview advances the monsters of a level:
// one timer tick at a time, in monster-list order, with the fast sub-steps of
// monsters on ice, force floors and teleports. Works on any LevelMap, so the
// preview, its tests, the fuzz target and the benchmark share it.
#pragma once
#include <cstdint>

#include "level/level_map.h"

// Directions: adding 1 turns left, 3 right, 2 back (modulo 4).
enum : int { DIR_NORTH = 0, DIR_WEST = 1, DIR_SOUTH = 2, DIR_EAST = 3 };

// Monster kinds, (code - 0x40) / 4 of the codes 0x40 to 0x63.
enum : int {
  KIND_BUG, KIND_FIREBALL, KIND_BALL, KIND_TANK, KIND_GLIDER,
  KIND_TEETH, KIND_WALKER, KIND_BLOB, KIND_PARAMECIUM, KIND_COUNT,
  NO_KIND = -1,
};

// The outcomes of one monster's step.
enum MoveOutcome : int { MOVE_NONE = 0, MOVE_MOVED = 1, MOVE_DIED = 2 };

// One slot per monster-list index; more than the list can hold.
constexpr int UNDER_TILE_SLOTS = 256;

// What the animation keeps between ticks.
struct PreviewState {
  // What lay on the bottom layer of the cell each listed monster last entered,
  // before it pushed the tile it stands on down; FLOOR at the start.
  uint32_t UnderTiles[UNDER_TILE_SLOTS];
  // Chip's cell: the last top-layer TILE_CHIP in row order. While the level
  // holds no Chip the position found in an earlier level stays, unused.
  int chipX, chipY;
  bool chipFound;
  int speedFrac;  // ticks per whole move, at least 1
  int phase;      // 0 on the ticks that are whole moves
  // Counted during one tick, acted on only when it is a whole move.
  int toggleCount, tankCount;
  bool stop;  // a monster reached Chip
};

// The 32-bit rule word of a tile: die bits 0-8 by kind, enter bits 9-17, the
// walls at bits 18-21 by direction and the sliding mark at bit 22. 0 for a
// code outside the tile set.
uint32_t MoveRules(unsigned tile);

// The kind of a monster tile, or NO_KIND for any other code.
int MonsterKind(unsigned tile);

// Prepares state for a new animation of level: UnderTiles all FLOOR, Chip
// found, and the phase set so that the first tick is a whole move. A
// speedFrac below 1 counts as 1.
void BeginMoves(PreviewState* state, const LevelMap& level, int speedFrac);

// One timer tick: every listed monster takes its step, monsters that die
// leave the list, and on a whole move the pressed clone machines copy their
// monster and the toggle walls and tanks answer their buttons. Returns true
// when the animation is over: the list is empty or a monster reached Chip.
bool AdvanceMoves(PreviewState* state, LevelMap* level);

// One step of monster-list entry i. An entry off the map or on a tile that is
// no monster does not move. A monster that died is gone from the map but
// still listed; the caller removes it.
MoveOutcome MoveMonster(PreviewState* state, LevelMap* level, int i);

// A monster's intended step from (x, y): its tile *tile may turn and the
// target (*targetX, *targetY), which starts at (x, y), may change.
void ChooseMove(const PreviewState& state, const LevelMap& level, TileCode* tile, int x, int y,
                int* targetX, int* targetY);

// Lands monster tile on (x, y) for entry i, with the effects of the tile it
// arrives on; a chain of teleports that comes back to one already passed in
// this step ends on that teleport. Nothing lands off the map, for a tile
// that is no monster or for an index outside the monster list's table.
MoveOutcome ArriveAt(PreviewState* state, LevelMap* level, int x, int y, TileCode tile, int i);

// The cell one step beyond the first teleport, going backwards in reading
// order from the cell before (x, y) and ending with (x, y), that the monster
// can leave in its direction. Returns false when there is none.
bool FindTeleportExit(const LevelMap& level, int x, int y, TileCode tile, int* exitX, int* exitY);

// Whether a monster of kind coming in direction may enter (x, y): both tiles
// let the kind in and the top tile has no wall on the side it comes through.
// False off the map or for a kind outside 0 to 8.
bool CanEnter(const LevelMap& level, int x, int y, int kind, int direction);

// The cell one step from (x, y) in direction; false when it leaves the map.
bool StepFrom(int x, int y, int direction, int* nextX, int* nextY);

// Every open toggle wall closes and every closed one opens, on both layers.
void SwapToggleWalls(LevelMap* level);

// Every tank on the top layer turns round; buried tanks stay as they are.
void ReverseTanks(LevelMap* level);
