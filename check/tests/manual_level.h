// The first level of the manual's "A first level, step by step", as a reader
// who follows its steps makes it: drawn once here for the check's tables, the
// editor's end-to-end check and the play in Tile World.
#pragma once
#include <cstring>

#include "level/level_map.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"

// The walls round the middle run from (3, 3) to (11, 11) with the gap, and the
// socket, at (7, 3); the exit lies just behind it at (7, 4) and the bug at
// (9, 9), where it circles on four cells of its own. Chip stands at (0, 0)
// and the block, with a chip beneath, at (0, 1) on his way. Chips Req'd is 5,
// as the dialog shows. Before the mend the steps put the other four chips
// inside the walls, at (5, 5) to (6, 6); the mended steps put them outside, at
// (1, 1) to (4, 1), and give the level a time limit.
inline LevelMap ManualFirstLevel(bool mended) {
  LevelMap map = BlankLevel("MY FIRST LEVEL");
  memcpy(map.password, "QZJX", PASSWORD_SIZE);
  constexpr TileCode CHIP_S_TILE = 0x6E, SOCKET_TILE = 0x22, BUG_N = 0x40;
  map.top[MapCell(0, 0)] = CHIP_S_TILE;
  for (int i = 3; i <= 11; ++i) {
    map.top[MapCell(i, 3)] = map.top[MapCell(i, 11)] = WALL;
    map.top[MapCell(3, i)] = map.top[MapCell(11, i)] = WALL;
  }
  map.top[MapCell(7, 3)] = SOCKET_TILE;
  map.top[MapCell(7, 4)] = EXIT_TILE;
  map.top[MapCell(0, 1)] = MOVABLE;
  map.bottom[MapCell(0, 1)] = COMPUTER_CHIP;
  for (int i = 0; i < 4; ++i)
    map.top[mended ? MapCell(1 + i, 1) : MapCell(5 + i % 2, 5 + i / 2)] = COMPUTER_CHIP;
  map.top[MapCell(9, 9)] = BUG_N;
  AddMonster(&map, 9, 9);
  map.chipsRequired = 5;
  if (mended) map.timeLimit = 100;
  return map;
}

// The keys that win the mended level from the start: down pushes the block
// away onto (0, 2) and takes its chip, right along row 1 takes the other four,
// and down through the socket, which the five open, ends on the exit.
inline const char* const kManualLevelMoves[] = {"Down",  "Right", "Right", "Right", "Right", "Right",
                                               "Right", "Right", "Down",  "Down",  "Down"};
