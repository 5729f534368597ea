// The tick counter that the stand-in game draws in the top-left corner of its
// board at every timer tick, so that a capture can tell every frame apart and
// a test can predict the corner of a frame pixel for pixel.
#pragma once
#include <cstdint>

// The strip: TICK_STRIP_WIDTH x TICK_STRIP_HEIGHT board pixels at the board's
// client origin, filled with colour 0 (black), holding TICK_CELLS squares of
// TICK_CELL_SIZE pixels. Cell i's top-left corner is at (TickCellLeft(i),
// TICK_CELL_TOP); it is filled with colour TickCellColour(ticks, i). Every
// other pixel of the strip is black, so each square is a run of one colour
// between black pixels however a run-length coder groups them.
constexpr int TICK_CELLS = 4;
constexpr int TICK_CELL_SIZE = 8;
constexpr int TICK_CELL_GAP = 2;  // black pixels around and between the squares
constexpr int TICK_CELL_TOP = TICK_CELL_GAP;
constexpr int TICK_STRIP_WIDTH = TICK_CELLS * (TICK_CELL_SIZE + TICK_CELL_GAP) + TICK_CELL_GAP;
constexpr int TICK_STRIP_HEIGHT = TICK_CELL_SIZE + 2 * TICK_CELL_GAP;

// The counter covers TICK_CELLS hexadecimal digits and then starts again at 0.
constexpr uint32_t TICK_PERIOD = 1u << (4 * TICK_CELLS);

// The left edge of cell (0 to TICK_CELLS - 1) in board pixels.
constexpr int TickCellLeft(int cell) { return TICK_CELL_GAP + cell * (TICK_CELL_SIZE + TICK_CELL_GAP); }

// The colour of cell after ticks timer ticks: hexadecimal digit number cell
// of ticks, the least significant in cell 0, so cell 0 changes at every tick.
// A colour c from 0 to 15 is the sixteen-colour entry c of the system's stock
// default palette: palette entry c for c below 8, entry c + 4 from 8 upward
// (the colour table a 16-colour capture uses). Returns 0 for a cell outside
// the strip.
int TickCellColour(uint32_t ticks, int cell);

// The counter, modulo TICK_PERIOD, that the TICK_CELLS colours show; the
// inverse of TickCellColour. Returns false for a colour outside 0 to 15.
bool TicksFromColours(const int (&colours)[TICK_CELLS], uint32_t* ticks);
