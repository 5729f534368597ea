// The decoded level: a plain value holding the texts, the limits, both map
// layers and the trap, clone and monster tables.
#pragma once
#include <cstdint>

#include "level/tiles.h"

constexpr int MAP_SIZE = 32;                        // columns and rows
constexpr int LAYER_CELLS = MAP_SIZE * MAP_SIZE;  // cells of one layer, row order
constexpr int NO_CELL = -1;
constexpr int LEVEL_TEXT_SIZE = 256;  // title and hint buffers
constexpr int MAX_TEXT_LENGTH = 254;  // longest title or hint that encodes
constexpr int PASSWORD_SIZE = 5;      // four capital letters and a zero
constexpr int MAX_TRAPS = 25;
constexpr int MAX_CLONES = 31;
constexpr int MAX_MONSTERS = 127;

// The placeholder password of the new-level template and of section records.
constexpr char TEMPLATE_PASSWORD[PASSWORD_SIZE] = "KERB";

// Connects the trap button at (buttonX, buttonY) to the trap at (trapX, trapY).
struct TrapLink {
  int16_t buttonX, buttonY, trapX, trapY;
};

// Connects the clone button at (buttonX, buttonY) to the machine at (machineX, machineY).
struct CloneLink {
  int16_t buttonX, buttonY, machineX, machineY;
};

// The position of a monster tile on the top layer.
struct MonsterEntry {
  int8_t x, y;
};

struct LevelMap {
  uint16_t number;  // as stored in the record; windows show the position instead
  char title[LEVEL_TEXT_SIZE];
  char password[PASSWORD_SIZE];
  char hint[LEVEL_TEXT_SIZE];  // empty: no hint
  uint16_t timeLimit;
  uint16_t chipsRequired;
  TileCode top[LAYER_CELLS];
  TileCode bottom[LAYER_CELLS];  // FLOOR where nothing is buried
  uint16_t trapCount;
  TrapLink traps[MAX_TRAPS];
  uint16_t cloneCount;
  CloneLink clones[MAX_CLONES];
  uint16_t monsterCount;
  MonsterEntry monsters[MAX_MONSTERS];  // order matters: the preview follows it
};

// The cell of (x, y), y * 32 + x; NO_CELL when either lies outside 0 to 31.
inline int MapCell(int x, int y) {
  return (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) ? NO_CELL : y * MAP_SIZE + x;
}
inline int CellX(int cell) { return cell % MAP_SIZE; }
inline int CellY(int cell) { return cell / MAP_SIZE; }

// Whether two maps hold the same level: texts compared up to their zero, the
// tables only over the entries in use. Never fails.
bool MapsEqual(const LevelMap& a, const LevelMap& b);
