// Benchmark of the movement preview's rules: a level whose 127 monsters all
// stand on ice or force floors, so that every one of them moves on every
// tick. Prints the ticks per second and the time of one tick.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "level/objects.h"
#include "level/random.h"
#include "preview/monster_moves.h"

namespace {

constexpr int TICKS = 20000;
constexpr int SPEED_FRAC = 3;
constexpr TileCode ICE = 0x0C, FORCE_E = 0x13, FORCE_W = 0x14;

// Walls round an ice rink split by a column of force floors, east on odd
// rows and west on even ones; monsters of every kind slide to and fro along
// the rows, bouncing off the walls and each other.
LevelMap CrowdedRink() {
  LevelMap map;
  memset(&map, 0, sizeof map);
  for (int y = 0; y < MAP_SIZE; ++y)
    for (int x = 0; x < MAP_SIZE; ++x) {
      const bool border = x == 0 || y == 0 || x == MAP_SIZE - 1 || y == MAP_SIZE - 1;
      const TileCode force = y % 2 ? FORCE_E : FORCE_W;
      map.top[MapCell(x, y)] = border ? TileCode{WALL} : x == MAP_SIZE / 2 ? force : ICE;
    }
  static const int kColumns[] = {3, 9, 21, 27, 6};
  for (int i = 0; i < MAX_MONSTERS; ++i) {
    const int x = kColumns[i / 30], y = 1 + i % 30;
    const int cell = MapCell(x, y);
    map.bottom[cell] = map.top[cell];
    map.top[cell] = static_cast<TileCode>(0x40 + (i % 9) * 4 + (i % 2 ? 1 : 3));
    AddMonster(&map, x, y);
  }
  return map;
}

}  // namespace

int main() {
  SeedRandom(1);
  static LevelMap level;
  level = CrowdedRink();
  static PreviewState state;
  BeginMoves(&state, level, SPEED_FRAC);
  const auto start = std::chrono::steady_clock::now();
  for (int tick = 0; tick < TICKS; ++tick) AdvanceMoves(&state, &level);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Outside the timing: how many of the monsters change cell on a tick.
  long moved = 0;
  for (int tick = 0; tick < 300; ++tick) {
    MonsterEntry before[MAX_MONSTERS];
    memcpy(before, level.monsters, sizeof before);
    AdvanceMoves(&state, &level);
    for (int i = 0; i < level.monsterCount; ++i)
      moved += before[i].x != level.monsters[i].x || before[i].y != level.monsters[i].y;
  }
  printf("movement preview: %d ticks of %d listed monsters on ice and force floors\n", TICKS,
         MAX_MONSTERS);
  printf("  %.3f s, %.0f ticks per second, %.2f us per tick\n", seconds, TICKS / seconds,
         seconds * 1e6 / TICKS);
  printf("  afterwards: %d monsters listed, %.1f of them changing cell per tick\n",
         level.monsterCount, moved / 300.0);
  return 0;
}
