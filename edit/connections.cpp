// Connecting and disconnecting trap and clone buttons, click by click.
#include "edit/connections.h"

#include "edit/edit_mode.h"
#include "edit/report_error.h"
#include "edit/working_level.h"
#include "level/objects.h"
#include "ui/messages.h"
#include "ui/ui.h"

namespace {

constexpr ConnectResult kDone = {CONNECT_DONE, nullptr};
constexpr ConnectResult kTryOther = {CONNECT_TRY_OTHER_LAYER, nullptr};

ConnectResult Refused(const char* message) { return {CONNECT_REFUSED, message}; }

// Remembers only the button's cell, not the layer it lies on; the second click reads gChosenButton
// to make the connection. Switching to nextMode is what makes that click look for a target.
ConnectResult ChooseButton(int x, int y, int nextMode) {
  gChosenButton = {x, y};
  SetEditMode(nextMode);
  return kDone;
}

}  // namespace

void ConnectClick(int cell) {
  if (cell < 0 || cell >= LAYER_CELLS) return;
  const int x = CellX(cell), y = CellY(cell);
  // The snapshot comes before ConnectStep because that may change the map at once. It is taken
  // even for a click that ends in a refusal.
  TakeUndoSnapshot(true);
  ConnectResult result = ConnectStep(x, y, LAYER_TOP, gWorkingLevel.top[cell]);
  if (result.kind == CONNECT_TRY_OTHER_LAYER)
    result = ConnectStep(x, y, LAYER_BOTTOM, gWorkingLevel.bottom[cell]);
  if (result.kind == CONNECT_REFUSED)
    ReportError(306, "%s", result.message);
  else
    UiInvalidatePane(UI_PANE_INFO, true);
}

// Asks for the other layer only when called with LAYER_TOP, so the second call from ConnectClick
// ends in done or refused. For example, with a trap button under a block in MODE_PICK_BUTTON, the
// top gives CONNECT_TRY_OTHER_LAYER and the bottom chooses the button.
ConnectResult ConnectStep(int x, int y, MapLayer layer, TileCode tile) {
  LevelMap& map = gWorkingLevel;
  switch (EditMode) {
    case MODE_PICK_BUTTON:
      if (tile == CLONE_BUTTON) return ChooseButton(x, y, MODE_PICK_CLONE_MACHINE);
      if (tile == TRAP_BUTTON) return ChooseButton(x, y, MODE_PICK_TRAP);
      return layer == LAYER_TOP ? kTryOther : Refused("Tile on top is not a trap or clone button");
    case MODE_PICK_CLONE_MACHINE:
      // Only a machine on the bottom layer, under a monster or block, is connected.
      if (layer == LAYER_TOP) return kTryOther;
      if (tile != CLONE_MCHN) return Refused("Bottom tile is not a clone machine");
      // A button has one connection: a new one replaces the old. A full table
      // stores nothing, and the level counts as changed all the same.
      RemoveCloneButton(&map, gChosenButton.x, gChosenButton.y);
      AddClone(&map, gChosenButton.x, gChosenButton.y, x, y);
      MarkLevelModified(true);
      SetEditMode(MODE_PLACE);
      return kDone;
    case MODE_PICK_TRAP:
      // Unlike a clone machine, a trap is accepted on either layer.
      if (tile != TRAP) return layer == LAYER_TOP ? kTryOther : Refused("Tile is not a trap.");
      RemoveTrapButton(&map, gChosenButton.x, gChosenButton.y);
      AddTrap(&map, gChosenButton.x, gChosenButton.y, x, y);
      MarkLevelModified(true);
      SetEditMode(MODE_PLACE);
      return kDone;
    default:
      return Refused("Internal error in CONNECT1");
  }
}

void DisconnectClick(int cell) {
  if (cell < 0 || cell >= LAYER_CELLS) return;
  const int x = CellX(cell), y = CellY(cell);
  TakeUndoSnapshot(true);
  // The || stops at the first layer that loses a connection, so one click does not clear both. The
  // mode is left as it is, ready for further clicks.
  if (DisconnectTile(x, y, gWorkingLevel.top[cell]) ||
      DisconnectTile(x, y, gWorkingLevel.bottom[cell]))
    UiInvalidatePane(UI_PANE_INFO, true);
  else
    ReportError(307, "Tile not connected to anything.");
}

// Buttons are looked up by their own cell, traps and machines by theirs as the target. Any other
// tile leaves removed at 0 and so counts as unconnected.
bool DisconnectTile(int x, int y, TileCode tile) {
  LevelMap* map = &gWorkingLevel;
  int removed = 0;
  switch (tile) {
    case CLONE_BUTTON: removed = RemoveCloneButton(map, x, y); break;
    case TRAP_BUTTON: removed = RemoveTrapButton(map, x, y); break;
    case TRAP: removed = RemoveTrap(map, x, y); break;
    case CLONE_MCHN: removed = RemoveCloneMachine(map, x, y); break;
  }
  if (removed == 0) return false;
  MarkLevelModified(true);
  return true;
}
