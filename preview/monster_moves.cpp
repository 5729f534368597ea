// The monster movement rules of the preview: the per-tile rule words, the turn
// orders of the kinds and the turns of force floors and ice corners, with the
// steps that read them.
#include "preview/monster_moves.h"

#include <cstdlib>
#include <initializer_list>

#include "level/objects.h"
#include "level/random.h"

namespace {

// Every kind may enter; nothing dies, no walls.
constexpr uint32_t OPEN = 0x0003FE00;

// Indexed by tile code; codes not named here stop every monster.
const uint32_t kMoveRules[TILE_COUNT] = {
    // 0x00 FLOOR, WALL, CHIP, WATER (only the glider lives), FIRE (no bug or
    // walker enters, only the fireball lives), INV WALL, PANEL - N, PANEL - W
    OPEN, 0, 0, 0x0003FFEF, 0x00037DFD, 0, 0x0007FE00, 0x000BFE00,
    // 0x08 PANEL - S, PANEL - E, BLOCK, DIRT, ICE, FORCE - S, CLONE - N, CLONE - W
    0x0013FE00, 0x0023FE00, 0, 0, 0x0043FE00, OPEN, OPEN, OPEN,
    // 0x10 CLONE - S, CLONE - E, FORCE - N, FORCE - E, FORCE - W, EXIT, two doors
    OPEN, OPEN, OPEN, OPEN, OPEN, 0, 0, 0,
    // 0x18 two doors, ICE - SE, ICE - SW, ICE - NW, ICE - NE (walls on the
    // outer sides of the corner), the two blue walls
    0, 0, 0x004FFE00, 0x0067FE00, 0x0073FE00, 0x005BFE00, 0, 0,
    // 0x20 combination, THIEF, SOCKET, DOOR TOGGLE, CLONE BUTTON,
    // TOGGLE-CLOSED, TOGGLE-OPEN, TRAP BUTTON
    0, 0, 0, OPEN, OPEN, 0, OPEN, OPEN,
    // 0x28 TANK BUTTON, TELEPORT, BOMB (every kind enters and dies), TRAP,
    // HIDDEN WALL, GRAVEL, POP-UP WALL, HINT
    OPEN, 0x0043FE00, 0x0003FFFF, OPEN, 0, 0, 0, OPEN,
    // 0x30 PANEL - SE, CLONE MCHN, FORCE - RANDOM, 0x33 to 0x37 the game's own states
    0x0033FE00, 0, OPEN, 0, 0, 0, 0, 0,
    // 0x38 the game's own states, 0x3C CHIP SWIM
    0, 0, 0, 0, OPEN, OPEN, OPEN, OPEN,
    // 0x40 to 0x63 the monsters: a monster on top stops every monster
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    // 0x60 the paramecia, 0x64 the keys
    0, 0, 0, 0, OPEN, OPEN, OPEN, OPEN,
    // 0x68 the boots, 0x6C CHIP
    0, 0, 0, 0, OPEN, OPEN, OPEN, OPEN,
};

constexpr int kDieShift = 0;
constexpr int kEnterShift = 9;
constexpr int kWallShift = 18;

// The relative tries of TurnOrder; the last two are the special ones.
enum : int { AHEAD = 0, LEFT = 1, BACK = 2, RIGHT = 3, RANDOM_TRY = 4, TOWARDS_CHIP = 5 };

struct Tries {
  int count;
  int tries[4];
};

// Indexed by kind.
const Tries kTurnOrder[KIND_COUNT] = {
    {4, {LEFT, AHEAD, RIGHT, BACK}},   // bug
    {4, {AHEAD, RIGHT, LEFT, BACK}},   // fireball
    {2, {AHEAD, BACK}},                // ball
    {1, {AHEAD}},                      // tank
    {4, {AHEAD, LEFT, RIGHT, BACK}},   // glider
    {1, {TOWARDS_CHIP}},               // teeth
    {2, {AHEAD, RANDOM_TRY}},          // walker
    {1, {RANDOM_TRY}},                 // blob
    {4, {RIGHT, AHEAD, LEFT, BACK}},   // paramecium
};

// The direction a monster leaves a force floor or an ice corner in, by the
// direction it faces.
struct SlideTurn {
  TileCode tile;
  int leave[4];  // facing north, west, south, east
};

const SlideTurn kSlideTurns[] = {
    {0x1A, {DIR_EAST, DIR_SOUTH, DIR_SOUTH, DIR_EAST}},   // ICE - SE
    {0x1B, {DIR_WEST, DIR_WEST, DIR_SOUTH, DIR_SOUTH}},   // ICE - SW
    {0x1C, {DIR_NORTH, DIR_WEST, DIR_WEST, DIR_NORTH}},   // ICE - NW
    {0x1D, {DIR_NORTH, DIR_NORTH, DIR_EAST, DIR_EAST}},   // ICE - NE
    {0x12, {DIR_NORTH, DIR_NORTH, DIR_NORTH, DIR_NORTH}}, // FORCE - N
    {0x13, {DIR_EAST, DIR_EAST, DIR_EAST, DIR_EAST}},     // FORCE - E
    {0x14, {DIR_WEST, DIR_WEST, DIR_WEST, DIR_WEST}},     // FORCE - W
    {0x0D, {DIR_SOUTH, DIR_SOUTH, DIR_SOUTH, DIR_SOUTH}}, // FORCE - S
};

// How arriving on an ice corner turns a monster: to turned when it faced
// facing, else to otherwise.
struct CornerTurn {
  TileCode tile;
  int facing, turned, otherwise;
};

const CornerTurn kCornerTurns[] = {
    {0x1A, DIR_NORTH, DIR_EAST, DIR_SOUTH},  // ICE - SE
    {0x1B, DIR_NORTH, DIR_WEST, DIR_SOUTH},  // ICE - SW
    {0x1C, DIR_SOUTH, DIR_WEST, DIR_NORTH},  // ICE - NW
    {0x1D, DIR_SOUTH, DIR_EAST, DIR_NORTH},  // ICE - NE
};

// The force floors that turn a monster arriving on them, and where to.
struct ForceTurn {
  TileCode tile;
  int direction;
};

const ForceTurn kForceTurns[] = {
    {0x0D, DIR_SOUTH}, {0x12, DIR_NORTH}, {0x13, DIR_EAST}, {0x14, DIR_WEST},
};

constexpr TileCode ICE = 0x0C;
constexpr TileCode ICE_SE = 0x1A;  // the first of the four ice corners
constexpr TileCode ICE_NE = 0x1D;  // the last
constexpr TileCode FORCE_RANDOM = 0x32;
constexpr TileCode DOOR_TOGGLE = 0x23;
constexpr TileCode TOGGLE_CLOSED = 0x25;
constexpr TileCode TOGGLE_OPEN = 0x26;
constexpr TileCode TANK_BUTTON = 0x28;
constexpr TileCode BOMB = 0x2A;
constexpr TileCode FIRST_MONSTER = 0x40;
constexpr TileCode LAST_MONSTER = 0x63;
constexpr TileCode FIRST_TANK = 0x4C;
constexpr TileCode LAST_TANK = 0x4F;
constexpr TileCode FIRST_CHIP = 0x6C;
constexpr TileCode LAST_CHIP = 0x6F;

int Turn(int direction, int by) { return (direction + by) & 3; }

TileCode Facing(TileCode tile, int direction) {
  return static_cast<TileCode>(TileKind(tile) | static_cast<unsigned>(direction & 3));
}

bool HasWall(TileCode tile, int direction) {
  return (MoveRules(tile) >> (kWallShift + direction) & 1u) != 0;
}

const SlideTurn* FindSlideTurn(TileCode tile) {
  for (const SlideTurn& turn : kSlideTurns)
    if (turn.tile == tile) return &turn;
  return nullptr;
}

int RandomDirection() { return RandomValue() & 3; }

// The step of a monster that may go: it takes direction when the cell there
// can be entered.
struct Step {
  const LevelMap& level;
  int x, y, kind;
  TileCode* tile;
  int *targetX, *targetY;

  bool Try(int direction) const {
    int nextX, nextY;
    if (!StepFrom(x, y, direction, &nextX, &nextY) || !CanEnter(level, nextX, nextY, kind, direction))
      return false;
    *targetX = nextX;
    *targetY = nextY;
    *tile = Facing(*tile, direction);
    return true;
  }
  // The wall test on the tile the monster stands on comes first.
  bool TryLeaving(TileCode bottom, int direction) const {
    return !HasWall(bottom, direction) && Try(direction);
  }
};

// The absolute tries of a teeth monster: towards Chip along the longer
// difference first; none on a zero difference, none at all without Chip.
int TeethTries(const PreviewState& state, int x, int y, int tries[2]) {
  if (!state.chipFound) return 0;
  const int dx = x - state.chipX, dy = y - state.chipY;
  int count = 0;
  const int horizontal = dx > 0 ? DIR_WEST : dx < 0 ? DIR_EAST : -1;
  const int vertical = dy > 0 ? DIR_NORTH : dy < 0 ? DIR_SOUTH : -1;
  const int first = std::abs(dx) > std::abs(dy) ? horizontal : vertical;
  const int second = first == horizontal ? vertical : horizontal;
  if (first >= 0) tries[count++] = first;
  if (second >= 0) tries[count++] = second;
  return count;
}

void ChooseByKind(const PreviewState& state, const Step& step, TileCode bottom, int direction) {
  if (step.kind == KIND_TEETH) {
    int tries[2];
    const int count = TeethTries(state, step.x, step.y, tries);
    for (int i = 0; i < count; ++i)
      if (step.TryLeaving(bottom, tries[i])) return;
    return;
  }
  const Tries& order = kTurnOrder[step.kind];
  for (int i = 0; i < order.count; ++i) {
    if (order.tries[i] == RANDOM_TRY) {
      const int r = RandomDirection();
      for (int j = 0; j < 4; ++j)
        if (step.TryLeaving(bottom, Turn(r, j))) return;
    } else if (step.TryLeaving(bottom, Turn(direction, order.tries[i]))) {
      return;
    }
  }
}

}  // namespace

uint32_t MoveRules(unsigned tile) { return tile < TILE_COUNT ? kMoveRules[tile] : 0; }

int MonsterKind(unsigned tile) {
  if (tile < FIRST_MONSTER || tile > LAST_MONSTER) return NO_KIND;
  return static_cast<int>((tile - FIRST_MONSTER) / 4);
}

bool StepFrom(int x, int y, int direction, int* nextX, int* nextY) {
  static const int kDx[4] = {0, -1, 0, 1};
  static const int kDy[4] = {-1, 0, 1, 0};
  const int nx = x + kDx[direction & 3], ny = y + kDy[direction & 3];
  if (MapCell(nx, ny) == NO_CELL) return false;
  *nextX = nx;
  *nextY = ny;
  return true;
}

bool CanEnter(const LevelMap& level, int x, int y, int kind, int direction) {
  const int cell = MapCell(x, y);
  if (cell == NO_CELL || kind < 0 || kind >= KIND_COUNT) return false;
  const uint32_t top = MoveRules(level.top[cell]), bottom = MoveRules(level.bottom[cell]);
  const uint32_t enter = 1u << (kEnterShift + kind);
  return (top & enter) != 0 && (bottom & enter) != 0 && !HasWall(level.top[cell], Turn(direction, 2));
}

void ChooseMove(const PreviewState& state, const LevelMap& level, TileCode* tile, int x, int y,
                int* targetX, int* targetY) {
  const int cell = MapCell(x, y);
  const int kind = MonsterKind(*tile);
  if (cell == NO_CELL || kind == NO_KIND) return;
  const TileCode bottom = level.bottom[cell];
  const int d = TileDirection(*tile);
  const Step step = {level, x, y, kind, tile, targetX, targetY};
  if (bottom == ICE) {
    if (!step.Try(d)) step.Try(Turn(d, 2));
  } else if (const SlideTurn* slide = FindSlideTurn(bottom)) {
    const int e = slide->leave[d];
    // A force floor turns the monster whether or not it can go; an ice
    // corner it cannot leave sends it back the other way.
    const bool corner = bottom >= ICE_SE && bottom <= ICE_NE;
    if (!step.Try(e)) *tile = Facing(*tile, corner ? Turn(e, 2) : e);
  } else if (bottom == FORCE_RANDOM) {
    const int r = RandomDirection();
    for (int j = 0; j < 3; ++j)
      if (step.Try(Turn(r, j))) break;
  } else {
    ChooseByKind(state, step, bottom, d);
  }
}

bool FindTeleportExit(const LevelMap& level, int x, int y, TileCode tile, int* exitX, int* exitY) {
  const int start = MapCell(x, y);
  const int kind = MonsterKind(tile);
  if (start == NO_CELL || kind == NO_KIND) return false;
  const int d = TileDirection(tile);
  for (int n = 1; n <= LAYER_CELLS; ++n) {
    const int cell = (start - n + LAYER_CELLS) % LAYER_CELLS;
    if (level.top[cell] != TELEPORT) continue;
    int nx, ny;
    if (StepFrom(CellX(cell), CellY(cell), d, &nx, &ny) && CanEnter(level, nx, ny, kind, d)) {
      *exitX = nx;
      *exitY = ny;
      return true;
    }
  }
  return false;
}

MoveOutcome ArriveAt(PreviewState* state, LevelMap* level, int x, int y, TileCode tile, int i) {
  const int kind = MonsterKind(tile);
  // The list's table is shorter than UnderTiles: i must name an entry of both.
  if (MapCell(x, y) == NO_CELL || kind == NO_KIND || i < 0 || i >= MAX_MONSTERS) return MOVE_NONE;
  int cell = MapCell(x, y);
  TileCode arrivedOn = level->top[cell];
  if (arrivedOn == TELEPORT) {
    // The teleports this arrival has passed through: each carries the monster
    // on only once, so a chain that comes back ends where it returned.
    bool passed[LAYER_CELLS] = {};
    while (arrivedOn == TELEPORT && !passed[cell]) {
      passed[cell] = true;
      int exitX, exitY;
      if (!FindTeleportExit(*level, x, y, tile, &exitX, &exitY)) break;
      x = exitX;
      y = exitY;
      cell = MapCell(x, y);
      arrivedOn = level->top[cell];
    }
  }
  for (const ForceTurn& force : kForceTurns)
    if (arrivedOn == force.tile) tile = Facing(tile, force.direction);
  for (const CornerTurn& corner : kCornerTurns)
    if (arrivedOn == corner.tile)
      tile = Facing(tile, TileDirection(tile) == static_cast<unsigned>(corner.facing)
                              ? corner.turned
                              : corner.otherwise);
  if (arrivedOn == FORCE_RANDOM) tile = Facing(tile, RandomDirection());
  if (arrivedOn == DOOR_TOGGLE) ++state->toggleCount;
  if (arrivedOn == TANK_BUTTON) ++state->tankCount;
  if (arrivedOn == BOMB) {
    level->top[cell] = level->bottom[cell];
    level->bottom[cell] = FLOOR;
  }
  if (arrivedOn >= FIRST_CHIP && arrivedOn <= LAST_CHIP) state->stop = true;
  if ((MoveRules(arrivedOn) >> (kDieShift + kind) & 1u) != 0) {
    state->UnderTiles[i] = FLOOR;
    return MOVE_DIED;
  }
  state->UnderTiles[i] = level->bottom[cell];
  level->bottom[cell] = level->top[cell];
  level->top[cell] = tile;
  level->monsters[i] = {static_cast<int8_t>(x), static_cast<int8_t>(y)};
  return MOVE_MOVED;
}

MoveOutcome MoveMonster(PreviewState* state, LevelMap* level, int i) {
  if (i < 0 || i >= level->monsterCount || i >= MAX_MONSTERS) return MOVE_NONE;
  const int x = level->monsters[i].x, y = level->monsters[i].y;
  const int cell = MapCell(x, y);
  if (cell == NO_CELL) return MOVE_NONE;
  TileCode tile = level->top[cell];
  if (MonsterKind(tile) == NO_KIND) return MOVE_NONE;
  const TileCode bottom = level->bottom[cell];
  if (state->phase != 0 && (TileAttributes(bottom) & TILE_SLIDE) == 0) return MOVE_NONE;
  int targetX = x, targetY = y;
  if (bottom == TELEPORT) {
    // No choice: the monster goes through the teleport it stands on.
  } else if (bottom == TRAP) {
    const int link = FindTrap(*level, x, y);
    if (link == OBJ_NOT_FOUND) return MOVE_NONE;
    const int button = MapCell(level->traps[link].buttonX, level->traps[link].buttonY);
    // A button that names no cell can never be pressed.
    if (button == NO_CELL || level->top[button] == TRAP_BUTTON) return MOVE_NONE;
    ChooseMove(*state, *level, &tile, x, y, &targetX, &targetY);
  } else if (bottom == CLONE_MCHN) {
    return MOVE_NONE;
  } else {
    ChooseMove(*state, *level, &tile, x, y, &targetX, &targetY);
  }
  level->top[cell] = bottom;
  level->bottom[cell] = static_cast<TileCode>(state->UnderTiles[i]);
  return ArriveAt(state, level, targetX, targetY, tile, i);
}

void SwapToggleWalls(LevelMap* level) {
  for (TileCode* layer : {level->top, level->bottom})
    for (int cell = 0; cell < LAYER_CELLS; ++cell) {
      if (layer[cell] == TOGGLE_CLOSED)
        layer[cell] = TOGGLE_OPEN;
      else if (layer[cell] == TOGGLE_OPEN)
        layer[cell] = TOGGLE_CLOSED;
    }
}

void ReverseTanks(LevelMap* level) {
  for (TileCode& tile : level->top)
    if (tile >= FIRST_TANK && tile <= LAST_TANK) tile ^= 2;
}

void BeginMoves(PreviewState* state, const LevelMap& level, int speedFrac) {
  for (uint32_t& slot : state->UnderTiles) slot = FLOOR;
  state->chipFound = false;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if ((TileAttributes(level.top[cell]) & TILE_CHIP) != 0) {
      state->chipX = CellX(cell);
      state->chipY = CellY(cell);
      state->chipFound = true;
    }
  state->speedFrac = speedFrac < 1 ? 1 : speedFrac;
  state->phase = state->speedFrac;
  state->toggleCount = state->tankCount = 0;
  state->stop = false;
}

bool AdvanceMoves(PreviewState* state, LevelMap* level) {
  if (++state->phase >= state->speedFrac) state->phase = 0;
  state->toggleCount = state->tankCount = 0;
  state->stop = false;
  if (level->monsterCount > MAX_MONSTERS) level->monsterCount = MAX_MONSTERS;

  // The machines whose button something stands on, taken before anything
  // moves: a monster leaving the button in this tick still presses it.
  CloneLink pressed[MAX_CLONES];
  int pressedCount = 0;
  if (state->phase == 0) {
    for (int c = 0; c < level->cloneCount && c < MAX_CLONES; ++c) {
      const CloneLink& link = level->clones[c];
      const int button = MapCell(link.buttonX, link.buttonY);
      if (button == NO_CELL || MapCell(link.machineX, link.machineY) == NO_CELL) continue;
      if (level->bottom[button] == CLONE_BUTTON &&
          FindMonster(*level, link.machineX, link.machineY) != OBJ_NOT_FOUND)
        pressed[pressedCount++] = link;
    }
  }

  for (int i = 0; i < level->monsterCount;) {
    if (MoveMonster(state, level, i) != MOVE_DIED) {
      ++i;
      continue;
    }
    // Every entry naming the cell it left goes, each with its own under-tile
    // slot so that the slots stay in step with the list: a level file may
    // list a cell twice, and an entry left behind would name an empty cell,
    // keep the list from emptying and take over the next monster to come.
    // Entries before i have had their turn: one removed there brings the
    // next to move down a place.
    const MonsterEntry left = level->monsters[i];
    for (int j = level->monsterCount - 1; j >= 0; --j) {
      if (level->monsters[j].x != left.x || level->monsters[j].y != left.y) continue;
      DeleteArrayEntry(state->UnderTiles, j, sizeof state->UnderTiles[0], level->monsterCount);
      if (j < i) --i;
    }
    RemoveMonster(level, left.x, left.y);
  }

  if (state->phase == 0) {
    for (int c = 0; c < pressedCount; ++c) {
      const int mx = pressed[c].machineX, my = pressed[c].machineY;
      const int m = FindMonster(*level, mx, my);
      if (m == OBJ_NOT_FOUND) continue;
      const int machine = MapCell(mx, my);
      const TileCode pattern = level->top[machine];
      level->bottom[machine] = FLOOR;
      MoveMonster(state, level, m);
      level->top[machine] = pattern;
      level->bottom[machine] = CLONE_MCHN;
      // The monster that left is the copy; the one that stays keeps the machine.
      if ((level->monsters[m].x != mx || level->monsters[m].y != my) &&
          AddMonster(level, mx, my))
        state->UnderTiles[level->monsterCount - 1] = FLOOR;
    }
    if (state->toggleCount % 2 != 0) SwapToggleWalls(level);
    if (state->tankCount % 2 != 0) ReverseTanks(level);
  }
  return level->monsterCount == 0 || state->stop;
}
