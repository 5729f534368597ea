// Comparison of decoded levels by their meaning rather than their bytes.
#include "level/level_map.h"

#include <cstring>

namespace {

// The bytes can be compared directly because each entry type holds only integers of one size, with
// no padding between them.
template <typename Entry>
bool SameEntries(const Entry* a, const Entry* b, int n) {
  return n == 0 || memcmp(a, b, sizeof(Entry) * n) == 0;
}

}  // namespace

// The order of the tests matters: counts are found equal and within capacity before any table is
// read, so a count of 40 traps gives false instead of a read past the 25 entries.
bool MapsEqual(const LevelMap& a, const LevelMap& b) {
  return a.number == b.number && strncmp(a.title, b.title, LEVEL_TEXT_SIZE) == 0 &&
         strncmp(a.password, b.password, PASSWORD_SIZE) == 0 &&
         strncmp(a.hint, b.hint, LEVEL_TEXT_SIZE) == 0 && a.timeLimit == b.timeLimit &&
         a.chipsRequired == b.chipsRequired && memcmp(a.top, b.top, LAYER_CELLS) == 0 &&
         memcmp(a.bottom, b.bottom, LAYER_CELLS) == 0 && a.trapCount == b.trapCount &&
         a.cloneCount == b.cloneCount && a.monsterCount == b.monsterCount &&
         a.trapCount <= MAX_TRAPS && a.cloneCount <= MAX_CLONES && a.monsterCount <= MAX_MONSTERS &&
         SameEntries(a.traps, b.traps, a.trapCount) && SameEntries(a.clones, b.clones, a.cloneCount) &&
         SameEntries(a.monsters, b.monsters, a.monsterCount);
}
