// The monster order dialog's model: moves on a copy of the monster list, the
// lines, the map mark and OK.
#include "dialogs/monster_order.h"

#include <cstdio>
#include <cstring>

#include "edit/editor_state.h"
#include "edit/region.h"
#include "edit/working_level.h"
#include "level/tiles.h"
#include "settings/settings.h"

namespace {

// Reorders monsters on a copy, so that the working level stays as it is until OK. OpenMonsterOrder
// makes the copy, MoveMonster rearranges it and sets changed, and KeepMonsterOrder writes it back.
// Functions that take an index accept any int, because this test turns away -1 and places beyond
// the count.
bool IsMonster(const MonsterOrder& order, int s) { return s >= 0 && s < order.count; }

}  // namespace

MonsterOrder OpenMonsterOrder() {
  MonsterOrder order{};
  // The limit keeps the copy below inside the fixed array.
  order.count = gWorkingLevel.monsterCount < MAX_MONSTERS ? gWorkingLevel.monsterCount : MAX_MONSTERS;
  memcpy(order.monsters, gWorkingLevel.monsters, order.count * sizeof(MonsterEntry));
  order.changed = false;
  return order;
}

MonsterButtons MonsterButtonStates(const MonsterOrder& order, int s, bool writable) {
  const bool w = writable && IsMonster(order, s);
  const bool up = w && s > 0;
  // With 3 monsters, s = 0 allows only down and last, s = 2 only first and up; a single monster
  // cannot move at all.
  const bool down = w && s < order.count - 1;
  return {up, up, down, down};
}

void MonsterLine(const MonsterOrder& order, int i, char* text, size_t size) {
  if (size == 0) return;
  text[0] = '\0';
  if (!IsMonster(order, i)) return;
  const MonsterEntry& m = order.monsters[i];
  const int cell = MapCell(m.x, m.y);
  // NO_CELL must be caught before it is used as an index into the top layer.
  const char* name = cell == NO_CELL ? "UNKNOWN" : TileName(gWorkingLevel.top[cell]);
  snprintf(text, size, "%2d - %2d:%2d %s", i + 1, m.x, m.y, name);
}

int MoveMonster(MonsterOrder* order, MonsterMove move, int s) {
  const MonsterButtons buttons = MonsterButtonStates(*order, s, gSettings.READONLY == 0);
  const bool allowed = move == MOVE_FIRST  ? buttons.moveFirst
                       : move == MOVE_UP   ? buttons.moveUp
                       : move == MOVE_DOWN ? buttons.moveDown
                                           : buttons.moveLast;
  if (!allowed) return s;
  const int last = order->count - 1;
  const int to = move == MOVE_FIRST ? 0 : move == MOVE_UP ? s - 1 : move == MOVE_DOWN ? s + 1 : last;
  const MonsterEntry moved = order->monsters[s];
  // The entries between the two places shift by one to close the gap; they overlap, hence memmove.
  // In A B C D, moving s = 3 first shifts A B C up a place and puts D at 0.
  if (to < s)
    memmove(&order->monsters[to + 1], &order->monsters[to], (s - to) * sizeof(MonsterEntry));
  else
    memmove(&order->monsters[s], &order->monsters[s + 1], (to - s) * sizeof(MonsterEntry));
  order->monsters[to] = moved;
  order->changed = true;
  return to;
}

void MarkMonster(const MonsterOrder& order, int s) {
  if (IsMonster(order, s)) BeginRegion(order.monsters[s].x, order.monsters[s].y);
}

void KeepMonsterOrder(const MonsterOrder& order) {
  // Moving a monster away and back still counts as a change.
  if (order.changed) {
    // The snapshot has to come before the list is overwritten, or undo would hold the new order.
    TakeUndoSnapshot(true);
    MonsterEntry list[MAX_MONSTERS] = {};
    memcpy(list, order.monsters, order.count * sizeof(MonsterEntry));
    memcpy(gWorkingLevel.monsters, list, sizeof list);
    MarkLevelModified(true);
  }
  DiscardMonsterOrder();
}

void DiscardMonsterOrder() {
  ClearRegion();
}
