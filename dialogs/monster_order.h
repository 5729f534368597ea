// The monster order dialog's model: a copy of the working level's monster
// list, its lines, the four moves with their button states, and OK.
#pragma once
#include <cstddef>

#include "level/level_map.h"

// A list line: "%2d - %2d:%2d %s" with a tile name.
constexpr int MONSTER_LINE_SIZE = 48;

struct MonsterOrder {
  uint16_t count;  // the working level's monster count; never changed here
  MonsterEntry monsters[MAX_MONSTERS];
  bool changed;  // a monster was moved
};

// Which move buttons are enabled for a selection (-1 for none).
struct MonsterButtons {
  bool moveFirst, moveUp, moveDown, moveLast;
};

enum MonsterMove { MOVE_FIRST, MOVE_UP, MOVE_DOWN, MOVE_LAST };

// The copy of the working level's list, unchanged so far.
MonsterOrder OpenMonsterOrder();

// The button states for selection s while the set is writable or not.
MonsterButtons MonsterButtonStates(const MonsterOrder& order, int s, bool writable);

// Line i: its 1-based position, the column and row, and the name of the top
// layer's tile there in the working level ("UNKNOWN" off the map), e.g.
// " 3 -  4: 7 BUG - N". Writes at most size - 1 characters and a zero.
void MonsterLine(const MonsterOrder& order, int i, char* text, size_t size);

// Moves entry s as the button does and returns its new place; a move its
// button's state forbids (READONLY, s out of range, no place to go) changes
// nothing and returns s.
int MoveMonster(MonsterOrder* order, MonsterMove move, int s);

// Marks the cell of entry s on the map with the one-cell region, clearing any
// earlier one. Changes nothing for s out of range.
void MarkMonster(const MonsterOrder& order, int s);

// OK: when a monster moved, takes an undo snapshot of the working level,
// copies the whole list over its own (the places beyond the count hold zeros)
// and sets the level-modified mark. Then, as Cancel does, clears the map mark.
void KeepMonsterOrder(const MonsterOrder& order);

// Cancel: clears the map mark; the working level is untouched.
void DiscardMonsterOrder();
