// A level's map as a picture in memory, drawn from the tile bitmap cell by
// cell as the map pane draws it, and its PNG file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level_map.h"

// Red, green and blue bytes of each pixel, the top row first.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Decodes a tile bitmap file (the editor's TILES.bmp) into sheet. False, sheet
// empty, when the bytes hold no bitmap that can be read.
bool DecodeTileSheet(const uint8_t* bytes, size_t size, RgbPicture* sheet);

// The whole 32 x 32 map at scale pixels a cell (4 to 255; any other scale
// gives an empty picture), both layers combined as the map pane combines them
// under the show options of gSettings. A picture cell is shrunk or stretched
// by keeping the rows and columns that the map pane's stretched copy keeps,
// so that the pixels are those the editor shows; cells that lie beyond the
// sheet, as an unknown code's may, read as black.
RgbPicture DrawMapPicture(const RgbPicture& sheet, const LevelMap& map, int scale);

// The PNG file of picture. False when it cannot be encoded (an empty picture,
// or no memory).
bool EncodePng(const RgbPicture& picture, std::vector<uint8_t>* png);
