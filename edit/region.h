// The selected region of the map: drawing it out corner by corner, ending it,
// and filling every cell of it through the placement rules.
#pragma once
#include "level/level_map.h"

// Starts a one-cell region at (column, row), ending any active one first.
// A cell outside the map changes nothing.
void BeginRegion(int column, int row);

// Moves the corner opposite the anchor to (column, row). Changes nothing while
// no region is active or for a cell outside the map.
void ExtendRegion(int column, int row);

// ExtendRegion, then makes Cut, Copy, Erase and Fill available (the writing
// ones stay grey while the set is read-only). Changes nothing while no region
// is active or for a cell outside the map.
void FinishRegion(int column, int row);

// Ends the region: greys Cut, Copy, Erase and Fill and repaints what it covered.
void ClearRegion();

// Whether (column, row) lies in the rectangle (x1, y1)-(x2, y2), edges included.
bool InRegion(int column, int row, int x1, int y1, int x2, int y2);

// Places tile on the top layer and FLOOR beneath, without monster entries, in
// every cell of the active region, column by column, so (x2, y2) comes last.
// Does nothing while no region is active.
void FillRegion(TileCode tile);
