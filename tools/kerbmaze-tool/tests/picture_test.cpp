// kerbmaze-tool picture: a small fixture level's PNG decoded and compared
// pixel by pixel with the tile generator's own pictures, placed and combined
// by hand as the map pane combines them, at the scales of the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/kerbmaze-tool/tests/png_reading.h"
#include "tools/kerbmaze-tool/tests/tool_fixture.h"
#include "tools/tilegen/tile_sheet.h"

namespace {

enum Op { COPY, OR, AND };
struct Layer {
  unsigned cell;  // picture cell of the colour tile bitmap
  Op op;
};

// The fixture's cells with the pictures that must show there, under the
// show options of a fresh editor (all three on).
const struct {
  const char* what;
  int x, y;
  TileCode top, bottom;
  std::vector<Layer> layers;
} kCells[] = {
    {"floor", 0, 0, FLOOR, FLOOR, {{FLOOR, COPY}}},
    {"a wall", 1, 0, WALL, FLOOR, {{WALL, COPY}}},
    {"a bug over a trap, through its mask", 2, 0, 0x40, TRAP, {{TRAP, COPY}, {0x40 + 96, OR}, {0x40 + 48, AND}}},
    {"a key under a block shows over it", 3, 0, MOVABLE, 0x64, {{MOVABLE, COPY}, {0x64 + 96, OR}, {0x64 + 48, AND}}},
    {"a bomb under dirt, ORed into it", 4, 0, DIRT, 0x2A, {{DIRT, COPY}, {0x2A, OR}}},
    {"an invisible wall as a wall", 5, 0, INV_WALL, FLOOR, {{WALL, COPY}}},
    {"a hidden wall as a wall", 6, 0, HIDDEN_WALL, FLOOR, {{WALL, COPY}}},
    {"a 'fake' blue wall as floor", 7, 0, FAKE_WALL, FLOOR, {{FLOOR, COPY}}},
    {"a 'real' blue wall as a wall", 0, 1, REAL_WALL, FLOOR, {{WALL, COPY}}},
    {"Chip on the exit", 1, 1, CHIP_S, EXIT_TILE, {{EXIT_TILE, COPY}, {CHIP_S + 96, OR}, {CHIP_S + 48, AND}}},
    {"water in the bottom right corner", 31, 31, 0x03, FLOOR, {{0x03, COPY}}},
};

// Pixel (x, y) of picture cell `cell` of the generator's colour bitmap as RGB.
uint32_t SheetPixel(const Canvas& sheet, unsigned cell, int x, int y) {
  return kVgaColours[sheet.At(CellX(cell) + x, CellY(cell) + y)];
}

TEST_F(Tool, PictureShowsTheTilePicturesPlacedByHand) {
  LevelMap level = BlankLevel("Fixture");
  for (const auto& c : kCells) {
    level.top[MapCell(c.x, c.y)] = c.top;
    level.bottom[MapCell(c.x, c.y)] = c.bottom;
  }
  const std::string set = WriteSet("fixture.dat", {BlankLevel("Before"), level});
  const Canvas sheet = BuildColourTiles();
  // At the report's scales a shrunk cell keeps, of each run of 32 / scale
  // source pixels, the last column and the first row, as the map pane's
  // stretched copy does under Wine; scale 64 doubles every pixel.
  static const struct {
    int scale;
    int columnStep, columnFrom, rowStep, rowFrom;  // source = step * target + from, or / -step
  } kScales[] = {{32, 1, 0, 1, 0}, {16, 2, 1, 2, 0}, {8, 4, 3, 4, 0}, {64, -2, 0, -2, 0}};
  for (const auto& s : kScales) {
    const int scale = s.scale;
    SCOPED_TRACE("scale " + std::to_string(scale));
    const auto source = [](int target, int step, int from) { return step > 0 ? step * target + from : target / -step; };
    const std::string png = dir_.File("level.png");
    const Result result = RunCommand({"picture", set, "2", png, "--scale", std::to_string(scale)});
    ASSERT_EQ(0, result.status) << result.err;
    const RgbPicture picture = ReadPng(png);
    ASSERT_EQ(32 * scale, picture.width);
    ASSERT_EQ(32 * scale, picture.height);
    // Every cell that the table leaves out is floor.
    std::vector<std::vector<Layer>> cells(LAYER_CELLS, {{FLOOR, COPY}});
    for (const auto& c : kCells) cells[MapCell(c.x, c.y)] = c.layers;
    int wrong = 0;
    for (int cell = 0; cell < LAYER_CELLS && wrong < 5; ++cell) {
      for (int y = 0; y < scale; ++y) {
        for (int x = 0; x < scale; ++x) {
          uint32_t expected = 0;
          for (const Layer& layer : cells[cell]) {
            const uint32_t pixel = SheetPixel(sheet, layer.cell, source(x, s.columnStep, s.columnFrom),
                                              source(y, s.rowStep, s.rowFrom));
            expected = layer.op == COPY ? pixel : layer.op == OR ? expected | pixel : expected & pixel;
          }
          const size_t at = ((static_cast<size_t>(CellY(cell)) * scale + y) * picture.width +
                             CellX(cell) * scale + x) * 3;
          const uint32_t actual = picture.pixels[at] << 16 | picture.pixels[at + 1] << 8 | picture.pixels[at + 2];
          if (actual != expected && wrong++ < 5)
            ADD_FAILURE() << "cell (" << CellX(cell) << "," << CellY(cell) << ") pixel (" << x << "," << y
                          << "): " << std::hex << actual << ", expected " << expected;
        }
      }
    }
  }
}

}  // namespace
