// Switching the editing mode, and the prompt lines of each mode.
#include "edit/edit_mode.h"

#include "edit/editor_state.h"
#include "edit/region.h"
#include "ui/ui.h"

namespace {

// Indexed by mode.
const ModePromptLines kPrompts[] = {
    {0, {}},                                                                   // MODE_PLACE
    {6, {"SELECT", "BUTTON TO", "CONNECT", "or", "Press", "ESC"}},             // MODE_PICK_BUTTON
    {5, {"SELECT", "CLONE MACHINE", "or", "Press", "ESC"}},                    // MODE_PICK_CLONE_MACHINE
    {5, {"SELECT", "TRAP", "or", "Press", "ESC"}},                             // MODE_PICK_TRAP
    {5, {"SELECT", "PIECES TO", "DISCONNECT", "Press ESC", "when done"}},      // MODE_DISCONNECT
    {5, {"SELECT", "REGION TO", "CUT/PASTE", "Press ESC", "to abort"}},        // MODE_SELECT_REGION
    {2, {"Press ESC", "to abort"}},                                            // MODE_PREVIEW
};

}  // namespace

// The exit actions run while EditMode still holds the old mode, and the preview starts last, once
// the new mode is set and the drag has ended. A call with MODE_PREVIEW during a preview therefore
// stops and restarts it.
void SetEditMode(int mode) {
  if (mode < MODE_PLACE || mode > MODE_PREVIEW) return;
  if (EditMode == MODE_SELECT_REGION) ClearRegion();
  if (EditMode == MODE_PREVIEW) UiStopPreview();
  EditMode = mode;
  UiEndDrag();
  UiShowModePrompt(mode);
  if (mode == MODE_PREVIEW) UiStartPreview();
}

const ModePromptLines& ModePrompt(int mode) {
  // Counts the rows of kPrompts, here 7, so modes 0 to 6 have their own; -1 or 7 falls back to the
  // MODE_PLACE row, whose count is 0.
  const int known = sizeof kPrompts / sizeof kPrompts[0];
  return kPrompts[(mode >= 0 && mode < known) ? mode : MODE_PLACE];
}
