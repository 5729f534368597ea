// The program-wide state of the editing engine: the level set and its working
// level, the marks, the undo history, the editing mode, the tiles the mouse
// places, the region and the map viewport that cell positions depend on.
#pragma once
#include <cstdint>

#include "edit/undo_history.h"
#include "level/level_map.h"
#include "level/level_set.h"

// The editing modes: what mouse input on the map does. Changed only by SetEditMode.
enum : int {
  MODE_PLACE = 0,
  MODE_PICK_BUTTON = 1,
  MODE_PICK_CLONE_MACHINE = 2,
  MODE_PICK_TRAP = 3,
  MODE_DISCONNECT = 4,
  MODE_SELECT_REGION = 5,
  MODE_PREVIEW = 6,
};

// The two layers of a cell.
enum MapLayer : int { LAYER_TOP = 0, LAYER_BOTTOM = 1 };

// A column and row of the map.
struct MapPosition {
  int x, y;
};

// The one rectangle of selected cells. While active: x1 <= x2, y1 <= y2, all
// in 0..31, and the anchor is one of the corners. While inactive the anchor
// and the corners hold 32, just outside the map.
struct MapRegion {
  int active;
  int anchorX, anchorY;
  int x1, y1;
  int x2, y2;
};

extern int EditMode;
extern TileCode CurrentTile;   // the tile the mouse places
extern TileCode PreviousTile;  // the tile that was current before the latest choice

extern LevelSet gLevelSet;        // the levels of the file being edited
extern LevelMap gWorkingLevel;    // the current level, decoded, with the user's changes
extern uint16_t gCurrentLevel;    // index of the current level; 0 while the set is empty
extern bool gLevelModified;       // the working level holds changes not yet committed
extern bool gSetModified;         // the set differs from its file

extern UndoHistory gUndoHistory;  // the working level's undo and redo steps
extern int gUndoSnapshotCount;    // snapshots taken since start
// The snapshot count of the undo snapshot the last Backspace took; -1 before
// the first. A run of erasures with no other snapshot between them is one step.
extern int gBackspaceSnapshot;

// The read-only state's value before the last SwitchReadOnly; 0 when the set was
// writable then. The read-only state itself is the READONLY setting.
extern int16_t WasReadOnly;

extern MapPosition gRememberedMachine;  // the last trap or clone machine PlaceTile put down
extern MapPosition gChosenButton;       // the button picked in MODE_PICK_BUTTON

extern MapRegion Region;

// Map coordinates, in pixels, of the map pane's top-left pixel; kept by the
// map view's scrolling and never below 0.
extern int32_t ScrollX;
extern int32_t ScrollY;
