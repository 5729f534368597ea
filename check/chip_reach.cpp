// The flood fill of where Chip could ever go, over a model that lets him go
// wherever the game might ever let him, so that a cell it leaves out is one
// he never reaches in any play: a finding drawn from it proves that a level
// cannot be won, and a level that can be won never raises one.
//
// - Chip starts from every cell that holds him, on either layer, and steps
//   one cell north, west, south or east at a time, until nothing more is
//   reached.
// - Closed for good: a cell whose top tile is a wall that never opens for
//   him (WALL, INV WALL, 'REAL' WALL, HIDDEN WALL) or a clone machine, and a
//   cell with a clone machine beneath, which stays a machine whatever stands
//   on it.
// - A door opens once a key of its colour lies on a cell reached.
// - A socket opens once the computer chips on the cells reached without
//   passing any socket reach the level's chips required.
// - Every other tile is open: blocks, water, fire, ice, force floors, thin
//   walls, toggle walls, traps, popup walls, dirt, gravel, thieves, buttons,
//   bombs, the exit, and any code outside the tile table.
// - Every teleport leads to every other teleport.
// - Chips and keys count wherever they lie on a cell reached, under a block too.
// - Monsters are left out: they never close a cell.
#include "check/chip_reach.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr TileCode SOCKET = 0x22;
constexpr TileCode FIRST_DOOR = 0x16;  // blue, red, green, yellow
constexpr TileCode FIRST_KEY = 0x64;   // in the doors' order
constexpr int COLOURS = 4;

// What a cell asks of Chip before he may enter it.
enum Gate : uint8_t { GATE_OPEN, GATE_CLOSED, GATE_SOCKET, GATE_DOOR };  // GATE_DOOR + colour

int Colour(TileCode tile, TileCode first) {
  return tile >= first && tile < first + COLOURS ? tile - first : -1;
}

Gate GateOf(TileCode top, TileCode bottom) {
  if (ClosedForChip(top) || bottom == CLONE_MCHN) return GATE_CLOSED;
  if (top == SOCKET) return GATE_SOCKET;
  const int door = Colour(top, FIRST_DOOR);
  return door >= 0 ? static_cast<Gate>(GATE_DOOR + door) : GATE_OPEN;
}

// The level as the fill sees it: each cell's gate, and the teleports.
struct Plan {
  uint8_t gate[LAYER_CELLS];
  bool teleport[LAYER_CELLS];
  int16_t teleports[LAYER_CELLS];
  int teleportCount;
  int16_t starts[LAYER_CELLS];
  int startCount;
};

// The gates that are open for now: the keys in reach and whether sockets opened.
struct Opened {
  bool keys[COLOURS];
  bool sockets;
};

bool Enters(const Plan& plan, const Opened& opened, int cell) {
  const uint8_t gate = plan.gate[cell];
  if (gate == GATE_OPEN) return true;
  if (gate == GATE_CLOSED) return false;
  if (gate == GATE_SOCKET) return opened.sockets;
  return opened.keys[gate - GATE_DOOR];
}

// Marks in reached every cell reachable from the starts through the gates open.
void Fill(const Plan& plan, const Opened& opened, bool* reached) {
  memset(reached, 0, LAYER_CELLS);
  int16_t pending[LAYER_CELLS];
  int count = 0;
  const auto reach = [&](int cell) {
    if (reached[cell] || !Enters(plan, opened, cell)) return;
    reached[cell] = true;
    pending[count++] = static_cast<int16_t>(cell);
  };
  for (int i = 0; i < plan.startCount; ++i) {
    const int cell = plan.starts[i];
    if (!reached[cell]) {
      reached[cell] = true;  // where Chip stands, whatever the gate
      pending[count++] = static_cast<int16_t>(cell);
    }
  }
  bool teleported = false;
  while (count > 0) {
    const int cell = pending[--count];
    const int x = CellX(cell), y = CellY(cell);
    if (x > 0) reach(cell - 1);
    if (x < MAP_SIZE - 1) reach(cell + 1);
    if (y > 0) reach(cell - MAP_SIZE);
    if (y < MAP_SIZE - 1) reach(cell + MAP_SIZE);
    if (plan.teleport[cell] && !teleported) {
      teleported = true;
      for (int i = 0; i < plan.teleportCount; ++i) reach(plan.teleports[i]);
    }
  }
}

}  // namespace

bool ClosedForChip(TileCode tile) {
  return tile == WALL || tile == INV_WALL || tile == REAL_WALL || tile == HIDDEN_WALL ||
         tile == CLONE_MCHN;
}

void FindChipReach(const LevelMap& map, ChipReach* reach) {
  Plan plan;
  plan.teleportCount = plan.startCount = 0;
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    const TileCode top = map.top[cell], bottom = map.bottom[cell];
    plan.gate[cell] = GateOf(top, bottom);
    plan.teleport[cell] = top == TELEPORT || bottom == TELEPORT;  // one under a block too
    if (plan.teleport[cell]) plan.teleports[plan.teleportCount++] = static_cast<int16_t>(cell);
    if ((TileAttributes(top) | TileAttributes(bottom)) & TILE_CHIP)
      plan.starts[plan.startCount++] = static_cast<int16_t>(cell);
  }
  reach->starts = plan.startCount;
  Opened opened = {{false, false, false, false}, false};
  for (;;) {
    Fill(plan, opened, reach->reached);
    Opened now = opened;
    reach->chips = 0;
    for (int cell = 0; cell < LAYER_CELLS; ++cell) {
      if (!reach->reached[cell]) continue;
      for (TileCode tile : {map.top[cell], map.bottom[cell]}) {
        reach->chips += tile == COMPUTER_CHIP;
        const int key = Colour(tile, FIRST_KEY);
        if (key >= 0) now.keys[key] = true;
      }
    }
    // Counted while every socket was shut: no chip behind one is in the count.
    if (reach->chips >= map.chipsRequired) now.sockets = true;
    if (memcmp(&now, &opened, sizeof now) == 0) return;
    opened = now;
  }
}
