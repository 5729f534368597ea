// Map pictures in software: each cell's blits (CellBlits) replayed on RGB
// pixels; stb decodes the tile bitmap and encodes the PNG file.
#include "reports/level_picture.h"

#include "level/cell_drawing.h"
#include "settings/level_options.h"

#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

constexpr int kMinScale = 4;
constexpr int kMaxScale = 255;
constexpr int kCellSide = 32;  // side of a picture cell in the tile bitmap
constexpr int kSheetRows = 16;  // cells run down columns of 16

// Lays picture cell `cell` of the sheet onto the scale x scale square at
// (left, top) of target with the operation; columns[i] and rows[i] are the
// source column and row of the square's target pixel i (SourcePixels).
void Blit(const RgbPicture& sheet, unsigned cell, BlitOperation op, const std::vector<int>& columns,
          const std::vector<int>& rows, RgbPicture* target, int left, int top) {
  const int scale = static_cast<int>(columns.size());
  const int cellX = static_cast<int>(cell / kSheetRows) * kCellSide;
  const int cellY = static_cast<int>(cell % kSheetRows) * kCellSide;
  const bool inSheet = cellX + kCellSide <= sheet.width && cellY + kCellSide <= sheet.height;
  for (int y = 0; y < scale; ++y) {
    uint8_t* to = &target->pixels[(static_cast<size_t>(top + y) * target->width + left) * 3];
    const uint8_t* row =
        inSheet ? &sheet.pixels[(static_cast<size_t>(cellY + rows[y]) * sheet.width + cellX) * 3] : nullptr;
    for (int x = 0; x < scale; ++x, to += 3) {
      static const uint8_t kBlack[3] = {0, 0, 0};
      const uint8_t* from = row ? row + columns[x] * 3 : kBlack;
      for (int c = 0; c < 3; ++c) {
        switch (op) {
          case BLIT_COPY: to[c] = from[c]; break;
          case BLIT_OR: to[c] |= from[c]; break;
          case BLIT_AND: to[c] &= from[c]; break;
        }
      }
    }
  }
}

// The source column and row of a picture cell that each of the scale target
// pixels of a cell shows: those that the map pane's stretched copy keeps
// (COLORONCOLOR), as measured under Wine at every scale from 4 to 255.
// Shrinking keeps the pixel nearest to each target pixel's scaled position,
// halves rounded up, counted from the top for rows and from the right for
// columns; enlarging repeats the pixel under (i * 32 + 15.5) / scale.
void SourcePixels(int scale, std::vector<int>* columns, std::vector<int>* rows) {
  columns->resize(scale);
  rows->resize(scale);
  for (int i = 0; i < scale; ++i) {
    if (scale < kCellSide) {
      const auto nearest = [&](int target) { return (2 * kCellSide * target + scale) / (2 * scale); };
      (*rows)[i] = nearest(i);
      (*columns)[i] = kCellSide - 1 - nearest(scale - 1 - i);
    } else {
      (*rows)[i] = (*columns)[i] = (2 * kCellSide * i + kCellSide - 1) / (2 * scale);
    }
  }
}

void AppendBytes(void* context, void* data, int size) {
  auto* png = static_cast<std::vector<uint8_t>*>(context);
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  png->insert(png->end(), bytes, bytes + size);
}

}  // namespace

bool DecodeTileSheet(const uint8_t* bytes, size_t size, RgbPicture* sheet) {
  *sheet = RgbPicture();
  int width = 0, height = 0, channels = 0;
  uint8_t* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 3);
  if (!pixels) return false;
  sheet->width = width;
  sheet->height = height;
  sheet->pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
  stbi_image_free(pixels);
  return true;
}

RgbPicture DrawMapPicture(const RgbPicture& sheet, const LevelMap& map, int scale) {
  RgbPicture picture;
  if (scale < kMinScale || scale > kMaxScale) return picture;
  picture.width = picture.height = MAP_SIZE * scale;
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height * 3, 0);
  std::vector<int> columns, rows;
  SourcePixels(scale, &columns, &rows);
  const ShowOptions show = ShowSettings();
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    TileBlit blits[MAX_CELL_BLITS];
    const int count = CellBlits(ShownTile(map.top[cell], show), ShownTile(map.bottom[cell], show), show, blits);
    for (int i = 0; i < count; ++i)
      Blit(sheet, blits[i].cell, blits[i].op, columns, rows, &picture, CellX(cell) * scale, CellY(cell) * scale);
  }
  return picture;
}

bool EncodePng(const RgbPicture& picture, std::vector<uint8_t>* png) {
  png->clear();
  if (picture.width <= 0 || picture.height <= 0) return false;
  return stbi_write_png_to_func(AppendBytes, png, picture.width, picture.height, 3, picture.pixels.data(),
                                picture.width * 3) != 0 &&
         !png->empty();
}
