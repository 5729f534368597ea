// The two tile bitmaps: 13 columns of 16 cells, numbered down the columns.
#pragma once
#include "tools/tilegen/canvas.h"

constexpr int SHEET_WIDTH = 416;
constexpr int SHEET_HEIGHT = 512;
constexpr unsigned SHEET_CELLS = 208;

// Top-left corner of cell c: x = (c / 16) * 32, y = (c mod 16) * 32.
inline int CellX(unsigned cell) { return static_cast<int>(cell / 16) * 32; }
inline int CellY(unsigned cell) { return static_cast<int>(cell % 16) * 32; }

// The colour bitmap: palette indices 0 to 15. Cells 0 to 111 hold every tile
// whole, 112 to 159 the figures 0x40 to 0x6F on white, 160 to 207 their masks.
Canvas BuildColourTiles();

// The black-and-white bitmap with the same layout, holding only BLACK and WHITE.
Canvas BuildMonoTiles();

// The black-and-white rendering of the picture of tile `code`: each colour
// becomes a pattern (a few tiles choose their own), and a black edge marks
// where a light pattern meets a darker one or the outside of a figure.
// CLEAR stays CLEAR.
Canvas ToMono(const Canvas& picture, unsigned code);
