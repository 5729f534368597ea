// The capture's table from screen pixels to its colours: the system's
// matching rule, and the rows of a frame in either order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "capture/colour_map.h"

namespace {

// The sixteen colours of the capture's table.
const MapColour kColours[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

uint32_t Pixel(int red, int green, int blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
}

uint8_t MapOne(const ColourMap& map, uint32_t pixel) {
  uint8_t index = 0xEE;
  MapPixels(map, &pixel, 1, 1, &index, 1);
  return index;
}

}  // namespace

TEST(ColourMap, PixelsTakeTheNearestColourAfterTheSystemsFiveBitCut) {
  static ColourMap map;
  BuildColourMap(kColours, 16, &map);
  static const struct {
    const char* what;
    uint32_t pixel;
    uint8_t index;
  } kCases[] = {
      {"black", Pixel(0, 0, 0), 0},
      {"maroon", Pixel(128, 0, 0), 1},
      {"silver", Pixel(192, 192, 192), 7},
      {"grey", Pixel(128, 128, 128), 8},
      {"white", Pixel(255, 255, 255), 15},
      {"the top byte is not looked at", 0xFF000000u | Pixel(0, 0, 255), 12},
      {"near yellow", Pixel(250, 240, 10), 11},
      // Halfway between black and maroon: cut to 0x40 and taken at 0x44,
      // nearer maroon, where the plain distance would tie and keep black.
      {"halfway, red", Pixel(0x40, 0, 0), 1},
      {"just below halfway", Pixel(0x3F, 0, 0), 0},
      {"between grey and silver, cut to nearer silver", Pixel(160, 160, 160), 7},
      {"between grey and silver, nearer grey", Pixel(159, 159, 159), 8},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.index, MapOne(map, c.pixel));
  }
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(i, MapOne(map, Pixel(kColours[i].red, kColours[i].green, kColours[i].blue))) << "colour " << i;
}

TEST(ColourMap, RowsLandOutStrideApartInEitherOrder) {
  static ColourMap map;
  BuildColourMap(kColours, 16, &map);
  // Three rows of five pixels: colours 9, 10 and 12 across, each row ending
  // in white; rows of the frame are 8 bytes apart, with padding left alone.
  std::vector<uint32_t> pixels;
  for (uint32_t colour : {Pixel(255, 0, 0), Pixel(0, 255, 0), Pixel(0, 0, 255)}) {
    for (int x = 0; x < 4; ++x) pixels.push_back(colour);
    pixels.push_back(Pixel(255, 255, 255));
  }
  const std::vector<uint8_t> downwards = {9, 9, 9, 9, 15, 0xAA, 0xAA, 0xAA, 10, 10, 10, 10,
                                          15, 0xAA, 0xAA, 0xAA, 12, 12, 12, 12, 15, 0xAA, 0xAA, 0xAA};
  std::vector<uint8_t> out(24, 0xAA);
  MapPixels(map, pixels.data(), 5, 3, out.data(), 8);
  EXPECT_EQ(downwards, out);
  // Top-down pixels into a bottom-up frame: from its last row back.
  const std::vector<uint8_t> upwards = {12, 12, 12, 12, 15, 0xAA, 0xAA, 0xAA, 10, 10, 10, 10,
                                        15, 0xAA, 0xAA, 0xAA, 9, 9, 9, 9, 15, 0xAA, 0xAA, 0xAA};
  out.assign(24, 0xAA);
  MapPixels(map, pixels.data(), 5, 3, out.data() + 16, -8);
  EXPECT_EQ(upwards, out);
}
