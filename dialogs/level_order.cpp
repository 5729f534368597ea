// The level order dialog's model: the copy of the list, its lines, the
// tracked level, the marks and the exits.
#include "dialogs/level_order.h"

#include <cstdio>
#include <cstring>

#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "edit/menu_state.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "settings/level_options.h"
#include "settings/settings.h"

namespace {

constexpr char kLineFormat[] = "%d: %s";
// An inserted line carries no number until the lines are rebuilt.
constexpr char kNewLine[] = "<UNTITLED>";

bool Writable() { return gSettings.READONLY == 0; }

// The end line, s == count, is a place in the list but not a level.
bool IsLevel(const LevelOrder& order, int s) { return s >= 0 && s < order.count; }

void SetLine(LevelOrder* order, int i, const char* text) {
  snprintf(order->lines[i], ORDER_LINE_SIZE, "%s", text);
}

// Line i goes; the later lines move up one place.
void RemoveLine(LevelOrder* order, int i) {
  memmove(order->lines[i], order->lines[i + 1], (MAX_LEVELS - 1 - i) * ORDER_LINE_SIZE);
}

// A line with text comes in at i; the later lines move down one place. The
// copy holds at most ORDER_LEVEL_LIMIT levels, so the last slot is free.
void InsertLine(LevelOrder* order, int i, const char* text) {
  memmove(order->lines[i + 1], order->lines[i], (MAX_LEVELS - 1 - i) * ORDER_LINE_SIZE);
  SetLine(order, i, text);
}

void SwapLines(LevelOrder* order, int i, int j) {
  char line[ORDER_LINE_SIZE];
  memcpy(line, order->lines[i], ORDER_LINE_SIZE);
  memcpy(order->lines[i], order->lines[j], ORDER_LINE_SIZE);
  memcpy(order->lines[j], line, ORDER_LINE_SIZE);
}

// The lines from the name-list builder; they stay as they were when memory runs out.
bool BuildLines(LevelOrder* order, bool renumber) {
  // With renumber set the builder may retitle the entries themselves, not just the lines made from
  // them.
  char** names = BuildLevelNames(order->entries, kLineFormat, order->count, renumber,
                                  LevelListSettings());
  if (!names) return false;
  for (int i = 0; i < order->count; ++i) SetLine(order, i, names[i]);
  FreeLevelNames(names);
  return true;
}

// Any change of places leaves the numbers in the lines stale, so both marks go up together;
// renumber is what enables the Renumber button.
void MarkStructureChanged(LevelOrder* order) { order->changed = order->renumber = true; }

}  // namespace

bool OpenLevelOrder(LevelOrder* order) {
  // Set first, so that a failed copy leaves an order that owns nothing.
  order->count = 0;
  if (!CopyLevels(order->entries, gLevelSet.entries, gLevelSet.count)) return false;
  order->count = gLevelSet.count;
  order->current = gCurrentLevel;
  order->changed = order->renumber = order->stored = false;
  order->workingModified = gLevelModified;
  // The record in the set lacks the unsaved edits, so the working level is encoded over its entry
  // in the copy. An empty set has no current entry, hence the test of count. If either step fails,
  // the whole copy is released again.
  if ((order->count > 0 && !EncodeLevel(&order->entries[order->current], gWorkingLevel)) ||
      !BuildLines(order, false)) {
    ReleaseLevels(order->entries, order->count);
    order->count = 0;
    return false;
  }
  return true;
}

// Selection s may be a level (0 to n - 1) or the end line (n). With n = 3 and a writable set, s =
// 3 allows only Insert, s = 2 allows Move Up but not Move Down, and s = -1 turns off all but
// Renumber, which depends on its mark alone. Properties and Goto stay available in a read-only
// set.
OrderButtons OrderButtonStates(const LevelOrder& order, int s, bool writable) {
  const int n = order.count;
  const bool selected = s >= 0 && s <= n;
  const bool w = writable && selected;
  const bool room = n < static_cast<int>(ORDER_LEVEL_LIMIT);
  OrderButtons buttons;
  buttons.moveUp = w && s > 0 && s < n;
  buttons.moveDown = w && s < n - 1;
  buttons.insert = w && room;
  buttons.remove = w && s < n;
  buttons.clone = w && s < n && room;
  buttons.renumber = order.renumber;
  buttons.properties = selected && s < n;
  buttons.go = selected && s < n;
  return buttons;
}

// Lines and entries are swapped in step, so line i keeps standing for entry i, and the tracked
// index is handed along to follow its level. Moving s = 2 up swaps places 1 and 2 and returns 1,
// so the selection stays on the moved level.
int MoveOrderLevelUp(LevelOrder* order, int s) {
  if (!OrderButtonStates(*order, s, Writable()).moveUp) return s;
  SwapLines(order, s - 1, s);
  SwapLevels(order->entries, s - 1, s, &order->current);
  MarkStructureChanged(order);
  return s - 1;
}

int MoveOrderLevelDown(LevelOrder* order, int s) {
  if (!OrderButtonStates(*order, s, Writable()).moveDown) return s;
  SwapLines(order, s, s + 1);
  SwapLevels(order->entries, s, s + 1, &order->current);
  MarkStructureChanged(order);
  return s + 1;
}

int InsertOrderLevel(LevelOrder* order, int s) {
  if (!OrderButtonStates(*order, s, Writable()).insert) return s;
  // The entry comes first: if it cannot be made, the lines have not been touched and still match
  // the entries.
  if (!InsertLevel(order->entries, &order->count, s, LevelListSettings(), &order->current)) return s;
  InsertLine(order, s, kNewLine);
  MarkStructureChanged(order);
  return s;
}

int DeleteOrderLevel(LevelOrder* order, int s) {
  if (!OrderButtonStates(*order, s, Writable()).remove) return s;
  if (!DeleteLevel(order->entries, &order->count, s, &order->current)) return s;
  RemoveLine(order, s);
  MarkStructureChanged(order);
  return s;
}

// Opens a new entry at s + 1, then replaces its record with a copy of entry s. The new record is
// released before the copy overwrites it, or its memory would be lost; if the copy fails, the
// entry is taken out again and the lines stay as they are.
int CloneOrderLevel(LevelOrder* order, int s) {
  if (!OrderButtonStates(*order, s, Writable()).clone) return s;
  if (!InsertLevel(order->entries, &order->count, s + 1, LevelListSettings(), &order->current)) return s;
  LevelEntry& clone = order->entries[s + 1];
  ReleaseEntry(&clone);
  if (!CopyEntry(&clone, order->entries[s], s + 1, true, LevelListSettings())) {
    DeleteLevel(order->entries, &order->count, s + 1, &order->current);
    return s;
  }
  // Line s lies before the gap, so the move does not disturb the text being copied. The clone
  // shows the same number as its source until Renumber.
  InsertLine(order, s + 1, order->lines[s]);
  MarkStructureChanged(order);
  return s;
}

int RenumberLevelOrder(LevelOrder* order) {
  if (BuildLines(order, true)) order->renumber = false;
  return order->current;
}

int EditOrderLevelProperties(LevelOrder* order, int s, UiWindow owner) {
  if (!IsLevel(*order, s)) return s;
  LevelMap* scratch = new LevelMap;
  DecodeLevel(order->entries[s], scratch);
  const bool savedMark = gLevelModified;
  // The global mark serves as the dialog's answer: cleared beforehand, it is set afterwards only
  // if a change was stored in scratch. The mark of the working level is put back right after it
  // has been read.
  gLevelModified = false;
  UiEditLevelProperties(owner, scratch);
  const bool stored = gLevelModified && EncodeLevel(&order->entries[s], *scratch);
  gLevelModified = savedMark;
  if (stored) {
    snprintf(order->lines[s], ORDER_LINE_SIZE, kLineFormat, s + 1, scratch->title);
    order->renumber = order->stored = true;
    if (s == order->current) MarkLevelModified(true);
  }
  delete scratch;
  return s;
}

// Hands the records over by copying the entries as they are, without duplicating what they own.
// The set's old records must be released before they are overwritten, and the copy's count set to
// 0 so that the records have one owner.
void KeepLevelOrder(LevelOrder* order, int show) {
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  memcpy(gLevelSet.entries, order->entries, order->count * sizeof(LevelEntry));
  gLevelSet.count = order->count;
  order->count = 0;  // the set owns the records now
  ShowLevel(show);
  if (order->changed) UiLevelsChanged();
  if (order->changed || order->stored) {
    gSetModified = true;
    // Counted last, when the set, the level shown and the modified mark are already up to date.
    CountChanges(1);
  } else if (order->workingModified) {
    gSetModified = true;
  }
}

void DiscardLevelOrder(LevelOrder* order) {
  ReleaseLevels(order->entries, order->count);
  order->count = 0;
  // Properties on the level shown may have set the mark while the dialog was open, so the saved
  // value and the Revert command that goes with it are restored.
  gLevelModified = order->workingModified;
  EnableMenuCommand(CMD_EDIT_REVERT, gLevelModified);
}
