// The program-wide state of the editing engine, at its start-up values.
#include "edit/editor_state.h"

int EditMode = MODE_PLACE;
TileCode CurrentTile = FLOOR;
TileCode PreviousTile = FLOOR;

LevelSet gLevelSet;
LevelMap gWorkingLevel;
uint16_t gCurrentLevel = 0;
bool gLevelModified = false;
bool gSetModified = false;

UndoHistory gUndoHistory;
int gUndoSnapshotCount = 0;
int gBackspaceSnapshot = -1;

int16_t WasReadOnly = 0;

MapPosition gRememberedMachine = {0, 0};
MapPosition gChosenButton = {0, 0};

MapRegion Region = {0, 32, 32, 32, 32, 32, 32};

int32_t ScrollX = 0;
int32_t ScrollY = 0;
