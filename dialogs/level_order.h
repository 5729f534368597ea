// The level order dialog's model: a private copy of the level list with its
// lines, the tracked index of the level shown in the editor, the two marks,
// the operations of its buttons, the button states and its exits.
#pragma once
#include <cstdint>

#include "level/level_set.h"
#include "ui/ui.h"

// Insert and Clone stop at this many levels, one short of MAX_LEVELS.
constexpr unsigned ORDER_LEVEL_LIMIT = 255;
// A list line: "%d: %s" with a position up to 256 and a title up to 255 characters.
constexpr int ORDER_LINE_SIZE = 264;
// The last line of the list, standing for the place after the last level.
constexpr char ORDER_END_LINE[] = "<end>";

struct LevelOrder {
  uint16_t count;
  LevelEntry entries[MAX_LEVELS];  // the copy; owned while the dialog is open
  uint16_t current;                // the entry of the copy shown in the editor
  bool changed;                    // a level was moved, inserted, deleted or cloned
  bool renumber;                   // the lines' numbers or texts are out of date
  bool stored;                     // Properties stored a change into the copy
  bool workingModified;            // the working level's mark when the dialog opened
  char lines[MAX_LEVELS][ORDER_LINE_SIZE];  // line i stands for entry i
};

// Which buttons are enabled for a selection (-1 for none).
struct OrderButtons {
  bool moveUp, moveDown, insert, remove, clone, renumber, properties, go;
};

// Copies the set into order with the working level, unsaved edits included,
// in its current entry, and builds the lines without renaming. Returns false,
// order left empty, when memory runs out.
bool OpenLevelOrder(LevelOrder* order);

// The button states for selection s while the set is writable or not.
OrderButtons OrderButtonStates(const LevelOrder& order, int s, bool writable);

// The operations on selection s; each returns the line to select afterwards.
// An operation that its button's state forbids (READONLY, s out of range, 255
// levels) changes nothing and returns s.
int MoveOrderLevelUp(LevelOrder* order, int s);
int MoveOrderLevelDown(LevelOrder* order, int s);
int InsertOrderLevel(LevelOrder* order, int s);  // a new level at s; "<end>" appends
int DeleteOrderLevel(LevelOrder* order, int s);
int CloneOrderLevel(LevelOrder* order, int s);  // a copy with a new password at s + 1

// Rebuilds every line, retitling "LEVEL n" levels after their places when
// AUTORENAME is on, and clears the renumber mark. Returns the tracked level.
int RenumberLevelOrder(LevelOrder* order);

// Runs the properties dialog over owner on a scratch copy of level s and, when
// it stored a change, puts it into the copy and line s. The working level's
// mark is kept, and set again when s is the level shown. Returns s.
int EditOrderLevelProperties(LevelOrder* order, int s, UiWindow owner);

// Leaves by OK (show is order->current), Goto or a double-click (show is the
// line's index): the copy replaces the set's levels and the level at show
// (clamped into the set) is shown. The set is marked modified, and one change
// counted toward the autosave, when a level was moved, inserted, deleted,
// cloned or given new properties; it is marked modified without a count when
// the working level held unsaved edits, which now live in the set.
void KeepLevelOrder(LevelOrder* order, int show);

// Leaves by Cancel: the copy is released; the set, the working level and its
// mark are as they were when the dialog opened.
void DiscardLevelOrder(LevelOrder* order);
