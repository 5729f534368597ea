// Connecting trap buttons to traps and clone buttons to clone machines with
// two clicks, and removing the connections of a clicked cell.
#pragma once
#include "edit/editor_state.h"
#include "level/level_map.h"

// What one layer's part of a connect click came to.
enum ConnectResultKind { CONNECT_DONE, CONNECT_TRY_OTHER_LAYER, CONNECT_REFUSED };
struct ConnectResult {
  ConnectResultKind kind;
  const char* message;  // the refusal to report; nullptr unless CONNECT_REFUSED
};

// A click on cell in MODE_PICK_BUTTON, MODE_PICK_CLONE_MACHINE or
// MODE_PICK_TRAP: takes an undo snapshot, then tries the top tile and, when
// that leads nowhere, the bottom tile. A refusal is reported through
// ReportError (topic 306) and leaves the mode as it was. A cell outside the
// map is ignored.
void ConnectClick(int cell);

// One layer's part of a connect click on (x, y) by the current EditMode:
// chooses the button, or connects the chosen button and returns to MODE_PLACE.
ConnectResult ConnectStep(int x, int y, MapLayer layer, TileCode tile);

// A click on cell in MODE_DISCONNECT: takes an undo snapshot and removes the
// connections of the top tile, else of the bottom tile; when neither had any,
// reports "Tile not connected to anything." (topic 307). A cell outside the
// map is ignored.
void DisconnectClick(int cell);

// Removes the connections tile at (x, y) takes part in and marks the level
// modified. Returns false, changing nothing, when there were none.
bool DisconnectTile(int x, int y, TileCode tile);
