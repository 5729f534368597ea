// The working-level cycle: show, commit, modified marks, undo and redo, revert
// and the read-only state with the menu items that follow it.
#include "edit/working_level.h"

#include <cstdio>
#include <initializer_list>

#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "edit/finding_mark.h"
#include "edit/menu_state.h"
#include "level/level_codec.h"
#include "settings/settings.h"
#include "ui/ui.h"

namespace {

// The levels the New Level command stops at, one short of MAX_LEVELS.
constexpr int kNewLevelLimit = 255;

void RepaintLevel() {
  UiInvalidatePane(UI_PANE_MAP, false);
  UiInvalidatePane(UI_PANE_INFO, true);
}

void ShowUndoState() {
  EnableMenuCommand(CMD_EDIT_UNDO, gUndoHistory.CanUndo());
  EnableMenuCommand(CMD_EDIT_REDO, gUndoHistory.CanRedo());
}

// After Undo or Redo has put a step of the history in place of the working
// level: the step's mark, counted as Undo counts it, and the level shown.
void ShowStep(bool modified) {
  ClearFindingMark();
  MarkLevelModified(modified);
  ShowLevelTitle();
  RepaintLevel();
  // With more than one step, a step back or forward ends a run of Backspace
  // erasures as a snapshot does, so that the next erasure is a step of its
  // own and drops what could be redone.
  if (gSettings.UNDO_LEVELS > 1) ++gUndoSnapshotCount;
  ShowUndoState();
}

}  // namespace

void ShowLevel(int index, bool fromRevert) {
  ClearFindingMark();
  const int count = gLevelSet.count;
  if (index >= count) index = count - 1;
  if (index < 0) index = 0;
  if (count > 0) {
    DecodeLevel(gLevelSet.entries[index], &gWorkingLevel);
    // A level shown starts a history of its own. The level as shown counts as
    // a snapshot, which ends a run of Backspace erasures, but is no step to
    // go back to, so it is not kept. Revert keeps the history: its own
    // snapshot is the step that brings the changes back.
    if (!fromRevert) {
      gUndoHistory.Clear();
      ++gUndoSnapshotCount;
    }
    ShowUndoState();
    // The index moves with the working level before the mark is cleared: that
    // may run the autosave, which files the working level at the current index.
    gCurrentLevel = static_cast<uint16_t>(index);
    MarkLevelModified(false);
    for (int command : {CMD_EDIT_SELECT, CMD_EDIT_CUT_LEVEL, CMD_EDIT_CUT_LEVELS,
                        CMD_EDIT_COPY_LEVEL, CMD_EDIT_COPY_LEVELS, CMD_LEVEL_DELETE,
                        CMD_LEVEL_PROPERTIES})
      EnableMenuCommand(command, 1);
    ShowLevelPosition();
  } else {
    MarkLevelModified(false);
    gCurrentLevel = 0;
    ShowLevelTitle();
    EnableMenuCommand(CMD_LEVEL_NEW, gSettings.READONLY == 0);
    for (int command = CMD_LEVEL_DELETE; command <= CMD_LEVEL_PROPERTIES; ++command)
      EnableMenuCommand(command, 0);
  }
  EnableMenuCommand(CMD_LEVEL_ORDER, 1);
  for (int command : {CMD_PLAYTEST_RUN, CMD_PLAYTEST_TWORLD, CMD_PLAYTEST_TWORLD_LYNX})
    EnableMenuCommand(command, 1);
  RepaintLevel();
}

void ShowLevelTitle() {
  char title[SETTINGS_STRING_SIZE + 16];
  if (gLevelSet.count > 0)
    snprintf(title, sizeof title, "%d: %s", gCurrentLevel + 1, gWorkingLevel.title);
  else
    snprintf(title, sizeof title, "%s: [New]", gSettings.FILENAME);
  UiSetMainTitle(title);
}

void ShowLevelPosition() {
  const int count = gLevelSet.count, index = gCurrentLevel;
  ShowLevelTitle();
  EnableMenuCommand(CMD_LEVEL_NEW, count < kNewLevelLimit);
  EnableMenuCommand(CMD_LEVEL_NEXT, index < count - 1);
  EnableMenuCommand(CMD_LEVEL_PREVIOUS, index > 0);
  EnableMenuCommand(CMD_LEVEL_GOTO, count > 1);
}

bool CommitLevel() {
  // The movement preview is stopped here before the level is stored, so that
  // the record holds the level as edited, not as animated.
  UiStopPreview();
  if (gCurrentLevel >= gLevelSet.count || !gLevelModified) return true;
  gSetModified = true;
  Autosave();
  if (!EncodeLevel(&gLevelSet.entries[gCurrentLevel], gWorkingLevel)) return false;
  MarkLevelModified(false);
  // No step is the level as stored any more: an Undo after a save must leave
  // the level modified, or the undone edits would never be saved.
  gUndoHistory.MarkAllModified();
  return true;
}

void MarkLevelModified(bool modified) {
  // An edit takes away the mark Check Level Set's Go To left on a cell.
  if (modified) ClearFindingMark();
  gLevelModified = modified;
  if (gSettings.AUTOSAVE_CNT != 0) CountChanges(modified ? 1 : 0);
  EnableMenuCommand(CMD_EDIT_REVERT, modified);
}

int TakeUndoSnapshot(bool take) {
  if (take) {
    gUndoHistory.Take(gWorkingLevel, gLevelModified, gSettings.UNDO_LEVELS);
    ShowUndoState();
    ++gUndoSnapshotCount;
  }
  return gUndoSnapshotCount;
}

void UndoLevel() {
  bool modified = gLevelModified;
  if (gUndoHistory.Undo(&gWorkingLevel, &modified, gSettings.UNDO_LEVELS)) ShowStep(modified);
}

void RedoLevel() {
  bool modified = gLevelModified;
  if (gUndoHistory.Redo(&gWorkingLevel, &modified)) ShowStep(modified);
}

void SetUndoLevels(int levels) {
  gSettings.UNDO_LEVELS = static_cast<int16_t>(levels);
  gUndoHistory.Limit(levels);
  ShowUndoState();
}

bool RevertLevel() {
  if (gSettings.CONFIRM_REVERT != 0) {
    const int answer =
        UiMessageBox(UiMainWindow(), "Revert to original level:\nAre you sure?", "Revert!",
                     UI_MB_YESNO | UI_MB_ICONEXCLAMATION | UI_MB_DEFBUTTON2);
    // The box has taken the mouse: a drag begun before Ctrl+R must not go on
    // painting over the reverted level.
    UiEndDrag();
    if (answer != UI_IDYES) return false;
  }
  TakeUndoSnapshot(true);
  ShowLevel(gCurrentLevel, true);
  return true;
}

void SwitchReadOnly(int state) {
  const bool writable = state == 0 || state == 2;
  WasReadOnly = gSettings.READONLY == 0 ? 0 : static_cast<int16_t>(state);
  gSettings.READONLY = static_cast<int16_t>(state == 2 ? 0 : state);
  for (int command : {CMD_FILE_SAVE, CMD_EDIT_CUT_LEVEL, CMD_EDIT_CUT_LEVELS, CMD_PIECE_CONNECT,
                      CMD_PIECE_DISCONNECT})
    EnableMenuCommand(command, writable);
  // New Level and Delete Level also keep to the level count, as ShowLevel
  // left them: a full set takes no new level and an empty one has none to delete.
  EnableMenuCommand(CMD_LEVEL_NEW, writable && gLevelSet.count < kNewLevelLimit);
  EnableMenuCommand(CMD_LEVEL_DELETE, writable && gLevelSet.count > 0);
  CheckMenuCommand(CMD_OPTIONS_READ_ONLY, !writable);
}
