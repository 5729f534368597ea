// The pictures of the 112 tiles, drawn in code: terrain cells and the figures with their masks.
#pragma once
#include "tools/tilegen/canvas.h"

constexpr int CELL = 32;  // side of one picture cell in pixels

// The whole opaque 32 x 32 picture of a tile code 0x00 to 0x6F (figures on a
// floor background); an empty surface for any other code.
Canvas DrawTile(unsigned code);

// The figure of a code 0x40 to 0x6F alone: painted where the figure is, CLEAR
// elsewhere. An empty (all CLEAR) surface for any other code.
Canvas DrawFigure(unsigned code);

// Paints the whole picture of a terrain code 0x00 to 0x3F; any other code leaves `c` as it is.
void DrawTerrain(Canvas& c, unsigned code);

// The floor every figure is shown on in the palette.
void DrawFloor(Canvas& c);

// Chip facing a direction (0 north, 1 west, 2 south, 3 east), CLEAR around him;
// burned gives the charred figure of the two "BURNED CHIP" pictures.
Canvas DrawChip(unsigned direction, bool burned);
