// Lookup, append and removal over the monster, trap and clone tables of a map.
#include "level/objects.h"

#include <cstring>

namespace {

// All five predicates share one signature, so Find and Remove can take any of them as a plain
// function pointer. A link table has one predicate for each end of the link, and the same table
// can so be searched by its button or by what the button acts on.
bool MonsterAt(const MonsterEntry& m, int x, int y) { return m.x == x && m.y == y; }
bool TrapButtonAt(const TrapLink& t, int x, int y) { return t.buttonX == x && t.buttonY == y; }
bool TrapAt(const TrapLink& t, int x, int y) { return t.trapX == x && t.trapY == y; }
bool CloneButtonAt(const CloneLink& c, int x, int y) { return c.buttonX == x && c.buttonY == y; }
bool MachineAt(const CloneLink& c, int x, int y) { return c.machineX == x && c.machineY == y; }

// The capacity is deduced from the array passed in, so a caller cannot hand over a bound that
// disagrees with the table.
template <typename Entry, int capacity>
int Find(const Entry (&table)[capacity], uint16_t count, bool (*at)(const Entry&, int, int), int x,
         int y) {
  // A count above the capacity is cut down for this scan alone, so the loop stays inside the
  // table; the map is const here and keeps its count.
  const int n = count < capacity ? count : capacity;
  for (int i = 0; i < n; ++i)
    if (at(table[i], x, y)) return i;
  return OBJ_NOT_FOUND;
}

// Examines the same index again after a removal: the next entry has moved into it.
template <typename Entry, int capacity>
int Remove(Entry (&table)[capacity], uint16_t* count, bool (*at)(const Entry&, int, int), int x,
           int y) {
  // Unlike in Find, the lowered count is written back to the map, even when no entry matches.
  if (*count > capacity) *count = capacity;
  int removed = 0;
  int i = 0;
  while (i < *count) {
    if (at(table[i], x, y)) {
      // DeleteArrayEntry needs the count from before the removal: with 5 entries and i = 1 it
      // moves 5 - 1 - 1 = 3 entries down. The freed last slot keeps its old contents and is out of
      // use only because the count has dropped.
      const int before = *count;
      --*count;
      DeleteArrayEntry(table, i, sizeof(Entry), before);
      ++removed;
    } else {
      ++i;
    }
  }
  return removed;
}

}  // namespace

int FindMonster(const LevelMap& map, int x, int y) {
  return Find(map.monsters, map.monsterCount, MonsterAt, x, y);
}
int FindTrapButton(const LevelMap& map, int x, int y) {
  return Find(map.traps, map.trapCount, TrapButtonAt, x, y);
}
int FindTrap(const LevelMap& map, int x, int y) {
  return Find(map.traps, map.trapCount, TrapAt, x, y);
}
int FindCloneButton(const LevelMap& map, int x, int y) {
  return Find(map.clones, map.cloneCount, CloneButtonAt, x, y);
}
int FindCloneMachine(const LevelMap& map, int x, int y) {
  return Find(map.clones, map.cloneCount, MachineAt, x, y);
}

bool AddMonster(LevelMap* map, int x, int y) {
  if (map->monsterCount >= MAX_MONSTERS || FindMonster(*map, x, y) != OBJ_NOT_FOUND) return false;
  // The position is stored in signed bytes, so x and y must lie in -128 to 127 for a later lookup
  // to match them.
  map->monsters[map->monsterCount++] = {static_cast<int8_t>(x), static_cast<int8_t>(y)};
  return true;
}

bool AddTrap(LevelMap* map, int buttonX, int buttonY, int trapX, int trapY) {
  // A full table is the only reason to refuse. The same link can be listed twice, and
  // RemoveTrapButton then takes out both copies.
  if (map->trapCount >= MAX_TRAPS) return false;
  map->traps[map->trapCount++] = {static_cast<int16_t>(buttonX), static_cast<int16_t>(buttonY),
                                  static_cast<int16_t>(trapX), static_cast<int16_t>(trapY)};
  return true;
}

bool AddClone(LevelMap* map, int buttonX, int buttonY, int machineX, int machineY) {
  if (map->cloneCount >= MAX_CLONES) return false;
  map->clones[map->cloneCount++] = {static_cast<int16_t>(buttonX), static_cast<int16_t>(buttonY),
                                    static_cast<int16_t>(machineX), static_cast<int16_t>(machineY)};
  return true;
}

int RemoveMonster(LevelMap* map, int x, int y) {
  return Remove(map->monsters, &map->monsterCount, MonsterAt, x, y);
}
int RemoveTrapButton(LevelMap* map, int x, int y) {
  return Remove(map->traps, &map->trapCount, TrapButtonAt, x, y);
}
int RemoveTrap(LevelMap* map, int x, int y) {
  return Remove(map->traps, &map->trapCount, TrapAt, x, y);
}
int RemoveCloneButton(LevelMap* map, int x, int y) {
  return Remove(map->clones, &map->cloneCount, CloneButtonAt, x, y);
}
int RemoveCloneMachine(LevelMap* map, int x, int y) {
  return Remove(map->clones, &map->cloneCount, MachineAt, x, y);
}

bool DeleteArrayEntry(void* array, int entry, int size, int numEntries) {
  if (!array || size <= 0 || numEntries <= 0 || entry < 0 || entry >= numEntries) return false;
  uint8_t* bytes = static_cast<uint8_t*>(array);
  // Source and destination overlap once two or more entries follow, hence memmove. With size 4, 5
  // entries and entry 1, 12 bytes move from offset 8 to offset 4; for the last entry the length is
  // 0 and nothing moves.
  memmove(bytes + static_cast<size_t>(entry) * size, bytes + static_cast<size_t>(entry + 1) * size,
          static_cast<size_t>(numEntries - entry - 1) * size);
  return true;
}
