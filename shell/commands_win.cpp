// The command table of the main window, the Paste label and the scrolling keys.
#include "shell/commands_win.h"

#include <cstddef>

#include "check/check_dialog_win.h"
#include "clip/clipboard_commands.h"
#include "clip/select_clip_win.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/level_properties.h"
#include "dialogs/number_commands.h"
#include "edit/autosave.h"
#include "edit/edit_mode.h"
#include "edit/editor_state.h"
#include "edit/menu_state.h"
#include "edit/region.h"
#include "edit/report_error.h"
#include "edit/working_level.h"
#include "level/level_list.h"
#include "playtest/playtest.h"
#include "playtest/tworld_commands.h"
#include "reports/picture_command.h"
#include "reports/print_win.h"
#include "reports/summary_command.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "shell/file_commands.h"
#include "shell/map_view_win.h"
#include "shell/viewport_win.h"
#include "ui/commands.h"
#include "ui/messages.h"
#include "win/help_win.h"
#include "win/window_state_win.h"

namespace {

// Command ids enter through HandleCommand, which filters them by edit mode and CommandAllowed,
// then runs a handler defined here or a function of another module. New and Delete share gLevelSet
// and gCurrentLevel: they change the list first, and only after success show a level, mark the set
// modified and announce the change through UiLevelsChanged. UpdatePasteLabel works apart from the
// table and rewrites one menu item from the clipboard's formats. The key handlers turn keys into
// ScrollMap distances built from BITMAP_MULTIPLIER.
constexpr int kEditMenuPosition = 1;
constexpr unsigned kNewLevelLimit = 255;  // one short of a full set
constexpr int kLabelSize = 64;

bool Writable() { return gSettings.READONLY == 0; }

void OnExit(HWND window) { SendMessageA(window, WM_CLOSE, 0, 0); }

void OnRegionFill(TileCode tile) {
  if (!Writable()) return;
  // The snapshot has to come before the fill; taken after it, undo would bring back the region
  // already filled.
  TakeUndoSnapshot(true);
  FillRegion(tile);
  SetEditMode(MODE_PLACE);
}

void OnNewLevel() {
  if (!Writable()) {
    ReportError(305, "Can't - file is read-only");
    return;
  }
  // A set of 254 levels can still grow to 255; from 255 on the command ends without a message.
  if (gLevelSet.count >= kNewLevelLimit) return;
  // Edits in progress must be stored while gCurrentLevel still refers to their entry, because
  // ShowLevel below puts another level in the working level's place.
  CommitLevel();
  if (!InsertLevel(gLevelSet.entries, &gLevelSet.count, gCurrentLevel, LevelListSettings())) return;
  ShowLevel(gCurrentLevel);
  gSettings.LEVEL = 0;
  CurrentTile = FLOOR;
  gSetModified = true;
  CountChanges(1);
  UiLevelsChanged();
}

void OnDeleteLevel() {
  if (!Writable()) {
    ReportError(305, "Can't - file is read-only");
    return;
  }
  if (gLevelSet.count == 0) return;
  // DeleteLevel reports the level to show next through this local copy, so a failed deletion
  // leaves gCurrentLevel untouched. Nothing is committed beforehand, since the working level
  // belongs to the entry being removed.
  uint16_t current = gCurrentLevel;
  if (!DeleteLevel(gLevelSet.entries, &gLevelSet.count, current, &current)) return;
  ShowLevel(current);
  gSetModified = true;
  CountChanges(1);
  UiLevelsChanged();
}

void OnNextLevel() {
  CommitLevel();
  if (gCurrentLevel < gLevelSet.count) ShowLevel(gCurrentLevel + 1);
}

void OnPreviousLevel() {
  CommitLevel();
  if (gCurrentLevel > 0) ShowLevel(gCurrentLevel - 1);
}

void OnPlaytest() {
  if (gLevelSet.count > 0) Playtest(gCurrentLevel);
}

void OnPlayInTworld(TworldRules rules) {
  if (gLevelSet.count > 0) PlayInTworld(gCurrentLevel, rules);
}

void OnScale() {
  const int scale = AskMapScale();
  if (scale != -1) SetMapScale(scale);
}

void OnReadOnly() {
  // SwitchReadOnly keeps the state it replaces in WasReadOnly, so it must see
  // the state from before the toggle: a write-protected set made writable is
  // then saved under a new name at the close, not over its file.
  const int16_t before = gSettings.READONLY;
  ToggleOption(&gSettings.READONLY, CMD_OPTIONS_READ_ONLY, false);
  // A nonzero READONLY after the toggle becomes state 1, zero becomes 2. If it was -1 and the
  // toggle yields 0, SwitchReadOnly(2) runs with READONLY back at -1.
  const int state = gSettings.READONLY != 0 ? 1 : 2;
  gSettings.READONLY = before;
  SwitchReadOnly(state);
}

}  // namespace

void HandleCommand(HWND window, int command) {
  if (EditMode == MODE_PREVIEW && command != CMD_FILE_EXIT) return;
  // This gate stands before both the recent files and the table, so a refused id reaches no
  // handler.
  if (!CommandAllowed(command & 0xFFFF)) return;
  const int id = command & 0xFFFF;
  // The recent files own a contiguous range of ids, and the offset into it is the list index:
  // CMD_FILE_RECENT_FIRST + 2 opens entry 2, the third most recent.
  if (id >= CMD_FILE_RECENT_FIRST && id <= CMD_FILE_RECENT_LAST) {
    OpenRecentFile(id - CMD_FILE_RECENT_FIRST);
    return;
  }
  switch (id) {
    case CMD_FILE_NEW: NewLevelSet(); break;
    case CMD_FILE_OPEN: OpenLevelSet(); break;
    // An unnamed set has an empty FILENAME, which SaveLevelSet takes as a request for the save
    // dialog, so Save then acts like Save As.
    case CMD_FILE_SAVE: SaveLevelSet(gSettings.FILENAME); break;
    case CMD_FILE_SAVE_AS: SaveLevelSet(""); break;
    case CMD_FILE_SUMMARY: SummaryCommand(); break;
    case CMD_FILE_SAVE_PICTURE: SaveLevelPictureCommand(); break;
    case CMD_FILE_PRINT: PrintCommand(); break;
    case CMD_FILE_EXIT: OnExit(window); break;
    case CMD_EDIT_UNDO: UndoLevel(); break;
    case CMD_EDIT_REDO: RedoLevel(); break;
    case CMD_EDIT_REVERT: RevertLevel(); break;
    case CMD_EDIT_SELECT: SetEditMode(MODE_SELECT_REGION); break;
    case CMD_EDIT_CUT: SectionCommand(true); break;
    case CMD_EDIT_COPY: SectionCommand(false); break;
    case CMD_EDIT_ERASE: OnRegionFill(FLOOR); break;
    case CMD_EDIT_FILL: OnRegionFill(CurrentTile); break;
    case CMD_EDIT_CUT_LEVEL: ThisLevelCommand(true); break;
    // Cutting is refused here while the set is read-only; copying levels, two cases below, needs
    // no such check.
    case CMD_EDIT_CUT_LEVELS: if (Writable()) ChooseLevelsForClipboard(true); break;
    case CMD_EDIT_COPY_LEVEL: ThisLevelCommand(false); break;
    case CMD_EDIT_COPY_LEVELS: ChooseLevelsForClipboard(false); break;
    case CMD_EDIT_PASTE: PasteCommand(CursorCell); break;
    case CMD_LEVEL_NEW: OnNewLevel(); break;
    case CMD_LEVEL_DELETE: OnDeleteLevel(); break;
    case CMD_LEVEL_NEXT: OnNextLevel(); break;
    case CMD_LEVEL_PREVIOUS: OnPreviousLevel(); break;
    case CMD_LEVEL_GOTO: GotoLevelCommand(); break;
    case CMD_LEVEL_PROPERTIES: LevelPropertiesCommand(); break;
    case CMD_LEVEL_ORDER: ShowLevelOrder(); break;
    case CMD_LEVEL_MONSTER_ORDER: ShowMonsterOrder(); break;
    case CMD_LEVEL_CHECK: ShowCheckDialog(); break;
    case CMD_PLAYTEST_RUN: OnPlaytest(); break;
    case CMD_PLAYTEST_BACKUP: BackupEntpack(); break;
    case CMD_PLAYTEST_RESTORE: RestoreEntpack(); break;
    case CMD_PLAYTEST_PREVIEW: SetEditMode(MODE_PREVIEW); break;
    case CMD_PLAYTEST_TWORLD: OnPlayInTworld(TWORLD_MS); break;
    case CMD_PLAYTEST_TWORLD_LYNX: OnPlayInTworld(TWORLD_LYNX); break;
    case CMD_PIECE_CONNECT: SetEditMode(MODE_PICK_BUTTON); break;
    case CMD_PIECE_DISCONNECT: SetEditMode(MODE_DISCONNECT); break;
    case CMD_PIECE_SELECT_TILE: ShowTilePicker(); break;
    case CMD_OPTIONS_SHOW_ERRORS: ToggleOption(&gSettings.SHOW_ERRDLG, command, false); break;
    case CMD_OPTIONS_SHOW_BLUE: ToggleOption(&gSettings.SHOW_BLUE, command, true); break;
    case CMD_OPTIONS_SHOW_INVISIBLE: ToggleOption(&gSettings.SHOW_INVWALL, command, true); break;
    case CMD_OPTIONS_SHOW_CONCEALED: ToggleOption(&gSettings.SHOW_CONCEALED, command, true); break;
    case CMD_OPTIONS_CHECK: ToggleOption(&gSettings.CHECK, command, false); break;
    case CMD_OPTIONS_SCALE: OnScale(); break;
    case CMD_OPTIONS_FORCE_BW: ToggleOption(&gSettings.FORCE_BW, command, false); break;
    case CMD_OPTIONS_READ_ONLY: OnReadOnly(); break;
    case CMD_OPTIONS_AUTOSAVE: AutosaveCommand(); break;
    case CMD_OPTIONS_UNDO_STEPS: UndoStepsCommand(); break;
    case CMD_HELP_CONTENTS: ShowHelpContents(window); break;
    case CMD_HELP_ABOUT: ShowAboutBox(); break;
    default: break;
  }
}

void UpdatePasteLabel() {
  if (!Writable()) {
    EnableMenuCommand(CMD_EDIT_PASTE, 0);
    return;
  }
  // GetSubMenu counts from 0, so position 1 is the second menu of the bar. Moving the Edit menu
  // means changing the constant.
  HMENU editMenu = GetSubMenu(gMainMenu, kEditMenuPosition);
  char label[kLabelSize] = "";
  MENUITEMINFOA item = {};
  // The record's first form, without hbmpItem: Windows 95 and NT 4 refuse a
  // longer one.
  item.cbSize = offsetof(MENUITEMINFOA, hbmpItem);
  // MIIM_STRING is unknown to Windows 95 and NT 4: a string item's text goes
  // with its type there.
  item.fMask = MIIM_STATE | MIIM_TYPE;
  item.fType = MFT_STRING;
  item.dwTypeData = label;
  item.cch = sizeof label;
  // Reads the present text and state first, so that the write at the end puts back the same values
  // if the clipboard cannot be opened.
  GetMenuItemInfoA(editMenu, CMD_EDIT_PASTE, FALSE, &item);
  if (OpenClipboard(gMainWindow)) {
    const char* text = "Paste";
    bool enable = false;
    // Levels are tested first and win when the clipboard holds both formats.
    if (IsClipboardFormatAvailable(gLevelsFormat)) {
      text = "Paste Levels";
      enable = true;
    } else if (IsClipboardFormatAvailable(gSectionFormat)) {
      text = "Paste Map Section";
      enable = true;
    }
    CloseClipboard();
    lstrcpynA(label, text, sizeof label);
    // MFS_ENABLED is zero, so or-ing it in clears nothing; the old grey bits must be masked off
    // first. Other state bits are kept.
    item.fState = (item.fState & ~(MFS_GRAYED | MFS_DISABLED)) | (enable ? MFS_ENABLED : MFS_GRAYED);
  }
  item.dwTypeData = label;
  SetMenuItemInfoA(editMenu, CMD_EDIT_PASTE, FALSE, &item);
}

// Windows repeats WM_KEYDOWN while a key is held, so a held arrow goes on scrolling by s each
// time.
LRESULT OnScrollKeyDown(HWND window, WPARAM key, LPARAM flags) {
  const int s = gSettings.BITMAP_MULTIPLIER;
  switch (key) {
    case VK_LEFT: ScrollMap(-s, 0, true); return 0;
    case VK_UP: ScrollMap(0, -s, true); return 0;
    case VK_RIGHT: ScrollMap(s, 0, true); return 0;
    case VK_DOWN: ScrollMap(0, s, true); return 0;
    default: return DefWindowProcA(window, WM_KEYDOWN, key, flags);
  }
}

LRESULT OnScrollKeyUp(HWND window, WPARAM key, LPARAM flags) {
  const int s = gSettings.BITMAP_MULTIPLIER;
  switch (key) {
    // A page is one cell less than the client height, which keeps one row in view as overlap: with
    // a height of 320 and s = 32 the map moves 288, or nine rows.
    case VK_PRIOR: ScrollMap(0, -(ClientHeight - s), true); break;
    case VK_NEXT: ScrollMap(0, ClientHeight - s, true); break;
    case VK_HOME: ScrollMap(0, 0, false); break;
    // With false the numbers are a position, not a distance. This one relies on ScrollMap to bring
    // it back to the map's far corner.
    case VK_END: ScrollMap(32767, 32767, false); break;
    default: break;
  }
  return DefWindowProcA(window, WM_KEYUP, key, flags);
}
