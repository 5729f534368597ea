// Tile table: names and attribute words of the codes that rules single out.
#include "level/tiles.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Tiles, NamesAndAttributesOfSingledOutCodes) {
  static const struct {
    unsigned code;
    const char* name;
    uint32_t attributes;
  } kCases[] = {
      {0x00, "FLOOR", 0x202},       {0x22, "SOCKET", 0x000},
      {0x20, "<combination>", 0x080}, {0x31, "CLONE MCHN", 0x202},
      {0x34, "BURNED CHIP", 0x080}, {0x35, "BURNED CHIP", 0x080},
      {0x3C, "CHIP SWIM - N", 0x088}, {0x63, "PARAMECIUM - E", 0x405},
      {0x64, "KEY - BLUE", 0x223},  {0x6F, "CHIP - E", 0x809},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(c.name, TileName(c.code));
    EXPECT_EQ(c.attributes, TileAttributes(c.code));
  }
}

TEST(Tiles, EveryNameFitsAndNoCodeMustBeBuried) {
  for (unsigned code = 0; code < TILE_COUNT; ++code) {
    SCOPED_TRACE(code);
    EXPECT_LE(strlen(TileName(code)), 14u);
    EXPECT_EQ(0u, TileAttributes(code) & TILE_MUST_BURY);
    EXPECT_EQ(0u, TileAttributes(code) & ~0xFFFu);
    // Every figure with a mask lies in the range that has mask cells.
    if (TileAttributes(code) & TILE_TRANSPARENT) {
      EXPECT_GE(code, FIRST_FIGURE);
    }
  }
  EXPECT_STREQ("UNKNOWN", TileName(0x70));
  EXPECT_EQ(0u, TileAttributes(0xFF));
}
