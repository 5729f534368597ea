// Review sheets of the tile bitmaps: every cell enlarged and labelled, and the palette at its usual size.
#pragma once
#include "tools/tilegen/canvas.h"

// All 208 cells of a tile bitmap at twice their size, in the bitmap's own
// layout, each labelled with its tile code in hexadecimal and the tile's name.
Canvas ContactSheet(const Canvas& tiles);

// The 112 tiles as the palette shows them at 20 pixels (a plain stretch):
// the seamless palette block on the left and a grid labelled with codes on the right.
Canvas PaletteSheet(const Canvas& tiles);
