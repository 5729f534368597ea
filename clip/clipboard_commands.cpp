// The clipboard rows of the command table.
#include "clip/clipboard_commands.h"

#include "clip/clipboard_transfer.h"
#include "edit/edit_mode.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "settings/settings.h"

namespace {

bool Writable() { return gSettings.READONLY == 0; }

}  // namespace

void SectionCommand(bool cut) {
  if (cut) {
    if (!Writable()) return;
    // Taken before the copy because a successful cut then fills the region with FLOOR; a plain
    // copy changes no cells.
    TakeUndoSnapshot(true);
  }
  CopySectionToClipboard(cut);
  // Runs even when the copy returned false.
  SetEditMode(MODE_PLACE);
}

void ThisLevelCommand(bool cut) {
  if ((cut && !Writable()) || gLevelSet.count == 0) return;
  CopyLevelsToClipboard({gCurrentLevel}, cut, true);
}

void PasteCommand(int cell) {
  // PasteAtCell takes its own undo snapshot, so none is needed here.
  if (Writable()) PasteAtCell(cell);
}
