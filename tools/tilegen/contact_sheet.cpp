// Contact sheets: enlarged, labelled cells on white, drawn with the pixel font.
#include "tools/tilegen/contact_sheet.h"

#include <cstdio>

#include "level/tiles.h"
#include "tools/tilegen/pixel_font.h"
#include "tools/tilegen/tile_sheet.h"

namespace {

// Arranges the cells of a tile bitmap on two labelled white sheets. ContactSheet cuts out each
// cell, stretches it, copies it into place, frames it and writes its code and name below.
// PaletteSheet shrinks the palette's columns as one block, then adds each tile separately with its
// code. Both leave the bitmap unchanged and return a new canvas.
constexpr int kMargin = 8;
constexpr int kBig = 64;             // a cell at twice its size
constexpr int kBigPitchX = kBig + 12;
constexpr int kBigPitchY = kBig + 20;
constexpr int kSmall = 20;           // the palette's default cell size
constexpr int kPaletteColumns = 7;   // the palette shows the first 7 columns of the bitmap

// The frame lies one pixel outside the given rectangle, so it never covers the picture; the top
// and bottom strips include the corners.
void Frame(Canvas& c, int x, int y, int w, int h) {
  FillRect(c, x - 1, y - 1, x + w + 1, y, DARK_GREY);
  FillRect(c, x - 1, y + h, x + w + 1, y + h + 1, DARK_GREY);
  FillRect(c, x - 1, y, x, y + h, DARK_GREY);
  FillRect(c, x + w, y, x + w + 1, y + h, DARK_GREY);
}

Canvas CellPicture(const Canvas& tiles, unsigned cell) { return Crop(tiles, CellX(cell), CellY(cell), 32, 32); }

}  // namespace

Canvas ContactSheet(const Canvas& tiles) {
  Canvas sheet(2 * kMargin + 13 * kBigPitchX, 2 * kMargin + 16 * kBigPitchY, WHITE);
  for (unsigned cell = 0; cell < SHEET_CELLS; ++cell) {
    // Cells run down columns of 16: cell 37 goes to column 2, row 5.
    int x = kMargin + int(cell / 16) * kBigPitchX, y = kMargin + int(cell % 16) * kBigPitchY;
    Copy(sheet, Stretch(CellPicture(tiles, cell), kBig, kBig), x, y);
    Frame(sheet, x, y, kBig, kBig);
    // The figures and then their masks follow the tiles, 48 cells each, and both runs start at
    // code 0x40: cell 112 gives 112 - 48 = 64, and cell 160 gives 160 - 96 = 64.
    unsigned code = cell < TILE_COUNT ? cell : cell < TILE_COUNT + 48 ? cell - 48 : cell - 96;
    const char* part = cell < TILE_COUNT ? "" : cell < TILE_COUNT + 48 ? " FIGURE" : " MASK";
    char label[24];
    std::snprintf(label, sizeof label, "0x%02X%s", code, part);
    DrawText(sheet, x, y + kBig + 3, label, BLACK);
    DrawText(sheet, x, y + kBig + 10, TileName(code), BLACK);
  }
  return sheet;
}

Canvas PaletteSheet(const Canvas& tiles) {
  constexpr int kPitchX = kSmall + 12, kPitchY = kSmall + 9;
  // The grid starts one margin to the right of the block: 16 + 140 + 8 = 164.
  const int gridX = 2 * kMargin + kPaletteColumns * kSmall + kMargin;
  Canvas sheet(gridX + kPaletteColumns * kPitchX + kMargin, 2 * kMargin + 16 * kPitchY, WHITE);
  Canvas block = Stretch(Crop(tiles, 0, 0, kPaletteColumns * 32, 16 * 32), kPaletteColumns * kSmall, 16 * kSmall);
  Copy(sheet, block, kMargin, kMargin);
  Frame(sheet, kMargin, kMargin, block.width, block.height);
  for (unsigned code = 0; code < TILE_COUNT; ++code) {
    int x = gridX + int(code / 16) * kPitchX, y = kMargin + int(code % 16) * kPitchY;
    Copy(sheet, Stretch(CellPicture(tiles, code), kSmall, kSmall), x, y);
    char label[8];
    std::snprintf(label, sizeof label, "%02X", code);
    DrawText(sheet, x + 4, y + kSmall + 2, label, BLACK);
  }
  return sheet;
}
