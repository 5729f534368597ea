// Changing one cell of the working level under the burial rules, keeping the
// monster list and the trap and clone links in step with what the cell holds.
#pragma once
#include "edit/cell_rule.h"
#include "edit/editor_state.h"
#include "level/level_map.h"
#include "ui/ui.h"

// Puts tile into cell on one layer of the working level; addMonster asks for a
// monster-list entry for the cell. Does nothing while the set is read-only, for
// a cell outside the map, or when the cell already holds tile there; a broken
// burial rule (while CHECK is on) is reported through ReportError instead.
void PlaceTile(int cell, TileCode tile, MapLayer layer, bool addMonster);

// What a click or drag of the map view does with CurrentTile in MODE_PLACE:
// the left button puts it alone in the cell, the right button puts a monster
// over what lies beneath or buries any other tile. Refusals are PlaceTile's.
void PlaceCurrentTile(int cell, bool rightButton);

// Backspace over cell in MODE_PLACE: clears both layers of a cell that holds
// anything. A run of erasures with no other undo snapshot between them is one
// undo step. Does nothing while the set is read-only or empty, in another
// mode, or for NO_CELL.
void EraseCell(int cell);

// Removes the monster entry and the trap and clone links that oldTile at (x, y)
// takes part in, before it leaves the cell. Never fails.
void ClearCellLinks(LevelMap* map, TileCode oldTile, int x, int y);

// The map-pane pixels of cell (x, y) at the current scale and scroll offsets,
// right and bottom edges included.
UiRect CellRect(int x, int y);

// The cell under map-pane point (px, py), or NO_CELL when it lies beside the map.
int CellAtPoint(int px, int py);
