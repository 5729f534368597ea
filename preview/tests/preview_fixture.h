// Small maps for the preview tests, drawn as text: each character a top tile
// over FLOOR, every cell outside the rows a wall, and the figures (monsters,
// blocks on buttons) placed over them and listed in the order given.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "preview/monster_moves.h"

// Monster codes: the kind's first code plus a direction.
enum : TileCode {
  BUG = 0x40, FIREBALL = 0x44, BALL = 0x48, TANK = 0x4C, GLIDER = 0x50,
  TEETH = 0x54, WALKER = 0x58, BLOB = 0x5C, PARAMECIUM = 0x60,
};
constexpr TileCode N = 0, W = 1, S = 2, E = 3;
constexpr TileCode WATER = 0x03, FIRE = 0x04, ICE_TILE = 0x0C, FORCE_S = 0x0D, FORCE_N = 0x12;
constexpr TileCode FORCE_E = 0x13, ICE_SE = 0x1A, ICE_SW = 0x1B, ICE_NW = 0x1C, ICE_NE = 0x1D;
constexpr TileCode PANEL_E = 0x09, PANEL_W = 0x07, KEY_BLUE = 0x64;
constexpr TileCode CHIP_N = 0x6C, CHIP_W = 0x6D, CHIP_E = 0x6F;
constexpr TileCode DOOR_TOGGLE = 0x23, TOGGLE_CLOSED = 0x25, TOGGLE_OPEN = 0x26;
constexpr TileCode TANK_BUTTON = 0x28, BOMB = 0x2A, FORCE_RANDOM = 0x32;

// A tile put on a cell: top over bottom; listed figures enter the monster list.
struct Figure {
  int x, y;
  TileCode top, bottom;
  bool listed;
};

inline LevelMap DrawMap(const std::vector<std::string>& rows, const std::vector<Figure>& figures) {
  static const std::map<char, TileCode> kLegend = {
      {'.', FLOOR},       {'#', WALL},          {'~', WATER},       {'f', FIRE},
      {'o', BOMB},        {'=', ICE_TILE},      {'T', TELEPORT},    {'t', TRAP_BUTTON},
      {'C', CLONE_BUTTON}, {'j', TANK_BUTTON},  {'G', DOOR_TOGGLE}, {'q', TOGGLE_CLOSED},
      {'p', TOGGLE_OPEN}, {'@', CHIP_S},        {'>', FORCE_E},     {'^', FORCE_N},
      {'1', ICE_SE},      {'2', ICE_SW},        {'3', ICE_NW},      {'4', ICE_NE},
      {'v', FORCE_S},     {'E', PANEL_E},       {'W', PANEL_W},     {'?', FORCE_RANDOM},
      {'B', MOVABLE},     {'r', TRAP},
  };
  LevelMap map = BlankLevel("PREVIEW");
  memset(map.top, WALL, sizeof map.top);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      map.top[MapCell(static_cast<int>(x), static_cast<int>(y))] = kLegend.at(rows[y][x]);
  for (const Figure& f : figures) {
    map.top[MapCell(f.x, f.y)] = f.top;
    map.bottom[MapCell(f.x, f.y)] = f.bottom;
    if (f.listed) map.monsters[map.monsterCount++] = {static_cast<int8_t>(f.x), static_cast<int8_t>(f.y)};
  }
  return map;
}

// A listed monster on a cell whose bottom is bottom.
inline Figure Monster(int x, int y, TileCode code, TileCode bottom = FLOOR) {
  return {x, y, code, bottom, true};
}

// An unlisted tile standing on bottom, as a block on a button.
inline Figure Cover(int x, int y, TileCode bottom) { return {x, y, MOVABLE, bottom, false}; }

struct Animation {
  LevelMap level;
  PreviewState state;
  bool over = false;
};

// Runs ticks timer ticks of the rules on level; speedFrac 1 makes every tick a
// whole move.
inline Animation Animate(const LevelMap& level, int ticks, int speedFrac = 1) {
  Animation a;
  a.level = level;
  BeginMoves(&a.state, a.level, speedFrac);
  for (int i = 0; i < ticks; ++i) a.over = AdvanceMoves(&a.state, &a.level);
  return a;
}

inline TileCode Top(const LevelMap& level, int x, int y) { return level.top[MapCell(x, y)]; }
inline TileCode Bottom(const LevelMap& level, int x, int y) { return level.bottom[MapCell(x, y)]; }
