// The tick counter's colours: one hexadecimal digit per cell.
#include "tools/standin-game/tick_pattern.h"

int TickCellColour(uint32_t ticks, int cell) {
  if (cell < 0 || cell >= TICK_CELLS) return 0;
  return static_cast<int>((ticks >> (4 * cell)) & 15u);
}

bool TicksFromColours(const int (&colours)[TICK_CELLS], uint32_t* ticks) {
  uint32_t value = 0;
  // The highest cell goes in first so that cell 0 ends as the lowest digit: colours {2, 1, 0, 0}
  // give 0x12, or 18.
  for (int cell = TICK_CELLS - 1; cell >= 0; --cell) {
    // A failed match, -1, stops here and leaves *ticks unchanged.
    if (colours[cell] < 0 || colours[cell] > 15) return false;
    value = (value << 4) | static_cast<uint32_t>(colours[cell]);
  }
  *ticks = value;
  return true;
}
