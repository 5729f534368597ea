// The tile vocabulary: 112 tile codes, each with a display name and an
// attribute word that drives placement, drawing, the palette and the preview.
#pragma once
#include <cstdint>

using TileCode = uint8_t;

constexpr unsigned TILE_COUNT = 112;  // codes 0x00 to 0x6F

enum : uint32_t {
  TILE_TRANSPARENT = 0x001,  // a figure drawn over what lies beneath, through its mask
  TILE_BURIABLE = 0x002,     // may lie on the bottom layer
  TILE_MONSTER = 0x004,      // named by the monster list
  TILE_CHIP = 0x008,         // the player figure
  TILE_MUST_BURY = 0x010,    // may lie only on the bottom layer
  TILE_KEY = 0x020,
  TILE_DOOR = 0x040,
  TILE_INTERNAL = 0x080,     // a state the game produces during play
  TILE_EXIT = 0x100,
  TILE_PAINTABLE = 0x200,    // painted by dragging the mouse
  TILE_CLONABLE = 0x400,     // may stand on a clone machine, over any tile
  TILE_SLIDE = 0x800,        // may have any tile beneath it
};

// Tile codes that rules and drawing name directly.
enum : TileCode {
  FLOOR = 0x00,
  WALL = 0x01,
  COMPUTER_CHIP = 0x02,
  INV_WALL = 0x05,
  MOVABLE = 0x0A,
  DIRT = 0x0B,
  CLONE_N = 0x0E,
  CLONE_E = 0x11,
  EXIT_TILE = 0x15,
  FAKE_WALL = 0x1E,
  REAL_WALL = 0x1F,
  CLONE_BUTTON = 0x24,
  TRAP_BUTTON = 0x27,
  TELEPORT = 0x29,
  TRAP = 0x2B,
  HIDDEN_WALL = 0x2C,
  CLONE_MCHN = 0x31,
  FIRST_FIGURE = 0x40,  // codes 0x40 to 0x6F have figure and mask cells
  CHIP_S = 0x6E,
};

// The display name of a code, at most 14 characters; "UNKNOWN" for a code
// outside the table (a level file may hold such bytes).
const char* TileName(unsigned code);

// The attribute word of a code; 0 for a code outside the table.
uint32_t TileAttributes(unsigned code);

// Replaces the attribute word of a code of the table and returns the old one;
// a code outside the table is ignored (returns 0). The table is constant for
// the program: tests use this to try rules that read a flag no tile carries
// (TILE_MUST_BURY), which apply as soon as the table sets it.
uint32_t ReplaceTileAttributes(unsigned code, uint32_t attributes);

// From 0x3C upward the low two bits of a code are its direction (0 north,
// 1 west, 2 south, 3 east) and the code with them cleared names its kind.
inline unsigned TileDirection(unsigned code) { return code & 3u; }
inline unsigned TileKind(unsigned code) { return code & ~3u; }

// Bitmap cell numbers: cells run down 13 columns of 16. Figures 0x40 to 0x6F
// have a picture on white at code + 48 and a mask at code + 96.
inline unsigned FigureCell(unsigned code) { return code + 48; }
inline unsigned MaskCell(unsigned code) { return code + 96; }
