// The tile vocabulary: display names and attribute words of the 112 tile codes.
#include "level/tiles.h"

namespace {

struct TileInfo {
  const char* name;
  uint32_t attributes;
};

// Indexed by TileCode. Only the low 12 bits of an attribute word are used.
// Written only by ReplaceTileAttributes.
TileInfo kTiles[TILE_COUNT] = {
    {"FLOOR", 0x202},  // 0x00
    {"WALL", 0x200},  // 0x01
    {"COMPUTER CHIP", 0x202},  // 0x02
    {"WATER", 0x202},  // 0x03
    {"FIRE", 0x202},  // 0x04
    {"INV WALL", 0x200},  // 0x05
    {"PANEL - N", 0x202},  // 0x06
    {"PANEL - W", 0x202},  // 0x07
    {"PANEL - S", 0x202},  // 0x08
    {"PANEL - E", 0x202},  // 0x09
    {"MOVABLE", 0xA00},  // 0x0A
    {"DIRT", 0x202},  // 0x0B
    {"ICE", 0xA02},  // 0x0C
    {"FORCE - S", 0xA02},  // 0x0D
    {"CLONE - N", 0x400},  // 0x0E
    {"CLONE - W", 0x400},  // 0x0F
    {"CLONE - S", 0x400},  // 0x10
    {"CLONE - E", 0x400},  // 0x11
    {"FORCE - N", 0xA02},  // 0x12
    {"FORCE - E", 0xA02},  // 0x13
    {"FORCE - W", 0xA02},  // 0x14
    {"EXIT", 0x102},  // 0x15
    {"DOOR - BLUE", 0x240},  // 0x16
    {"DOOR - RED", 0x240},  // 0x17
    {"DOOR - GREEN", 0x240},  // 0x18
    {"DOOR - YELLOW", 0x240},  // 0x19
    {"ICE - SE", 0xA00},  // 0x1A
    {"ICE - SW", 0xA00},  // 0x1B
    {"ICE - NW", 0xA00},  // 0x1C
    {"ICE - NE", 0xA00},  // 0x1D
    {"'FAKE' WALL", 0x202},  // 0x1E
    {"'REAL' WALL", 0x202},  // 0x1F
    {"<combination>", 0x080},  // 0x20
    {"THIEF", 0x002},  // 0x21
    {"SOCKET", 0x000},  // 0x22
    {"DOOR TOGGLE", 0x202},  // 0x23
    {"CLONE BUTTON", 0x202},  // 0x24
    {"TOGGLE-CLOSED", 0x202},  // 0x25
    {"TOGGLE-OPEN", 0x202},  // 0x26
    {"TRAP BUTTON", 0x202},  // 0x27
    {"TANK BUTTON", 0x202},  // 0x28
    {"TELEPORT", 0x800},  // 0x29
    {"BOMB", 0x202},  // 0x2A
    {"TRAP", 0x202},  // 0x2B
    {"HIDDEN WALL", 0x200},  // 0x2C
    {"GRAVEL", 0x202},  // 0x2D
    {"RECESSED WALL", 0x200},  // 0x2E
    {"HINT", 0x002},  // 0x2F
    {"PANEL - SE", 0x202},  // 0x30
    {"CLONE MCHN", 0x202},  // 0x31
    {"FORCE - RANDOM", 0xA02},  // 0x32
    {"SPLASH", 0x080},  // 0x33
    {"BURNED CHIP", 0x080},  // 0x34
    {"BURNED CHIP", 0x080},  // 0x35
    {"NOT USED", 0x080},  // 0x36
    {"NOT USED", 0x080},  // 0x37
    {"NOT USED", 0x080},  // 0x38
    {"EXIT 2", 0x080},  // 0x39
    {"EXIT 3", 0x080},  // 0x3A
    {"EXIT 4", 0x080},  // 0x3B
    {"CHIP SWIM - N", 0x088},  // 0x3C
    {"CHIP SWIM - W", 0x088},  // 0x3D
    {"CHIP SWIM - S", 0x088},  // 0x3E
    {"CHIP SWIM - E", 0x088},  // 0x3F
    {"BUG - N", 0x405},  // 0x40
    {"BUG - W", 0x405},  // 0x41
    {"BUG - S", 0x405},  // 0x42
    {"BUG - E", 0x405},  // 0x43
    {"FIREBALL - N", 0x405},  // 0x44
    {"FIREBALL - W", 0x405},  // 0x45
    {"FIREBALL - S", 0x405},  // 0x46
    {"FIREBALL - E", 0x405},  // 0x47
    {"BALL - N", 0x405},  // 0x48
    {"BALL - W", 0x405},  // 0x49
    {"BALL - S", 0x405},  // 0x4A
    {"BALL - E", 0x405},  // 0x4B
    {"TANK - N", 0x405},  // 0x4C
    {"TANK - W", 0x405},  // 0x4D
    {"TANK - S", 0x405},  // 0x4E
    {"TANK - E", 0x405},  // 0x4F
    {"GLIDER - N", 0x405},  // 0x50
    {"GLIDER - W", 0x405},  // 0x51
    {"GLIDER - S", 0x405},  // 0x52
    {"GLIDER - E", 0x405},  // 0x53
    {"TEETH - N", 0x405},  // 0x54
    {"TEETH - W", 0x405},  // 0x55
    {"TEETH - S", 0x405},  // 0x56
    {"TEETH - E", 0x405},  // 0x57
    {"WALKER - N", 0x405},  // 0x58
    {"WALKER - W", 0x405},  // 0x59
    {"WALKER - S", 0x405},  // 0x5A
    {"WALKER - E", 0x405},  // 0x5B
    {"BLOB - N", 0x405},  // 0x5C
    {"BLOB - W", 0x405},  // 0x5D
    {"BLOB - S", 0x405},  // 0x5E
    {"BLOB - E", 0x405},  // 0x5F
    {"PARAMECIUM - N", 0x405},  // 0x60
    {"PARAMECIUM - W", 0x405},  // 0x61
    {"PARAMECIUM - S", 0x405},  // 0x62
    {"PARAMECIUM - E", 0x405},  // 0x63
    {"KEY - BLUE", 0x223},  // 0x64
    {"KEY - RED", 0x223},  // 0x65
    {"KEY - GREEN", 0x223},  // 0x66
    {"KEY - YELLOW", 0x223},  // 0x67
    {"FLIPPERS", 0x003},  // 0x68
    {"FIRE BOOTS", 0x003},  // 0x69
    {"ICE SKATES", 0x003},  // 0x6A
    {"SUCTION SHOES", 0x003},  // 0x6B
    {"CHIP - N", 0x809},  // 0x6C
    {"CHIP - W", 0x809},  // 0x6D
    {"CHIP - S", 0x809},  // 0x6E
    {"CHIP - E", 0x809},  // 0x6F
};

}  // namespace

const char* TileName(unsigned code) {
  return code < TILE_COUNT ? kTiles[code].name : "UNKNOWN";
}

uint32_t TileAttributes(unsigned code) {
  return code < TILE_COUNT ? kTiles[code].attributes : 0;
}

uint32_t ReplaceTileAttributes(unsigned code, uint32_t attributes) {
  if (code >= TILE_COUNT) return 0;
  const uint32_t old = kTiles[code].attributes;
  kTiles[code].attributes = attributes;
  return old;
}
