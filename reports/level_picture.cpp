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
// (left, top) of target with the operation; offsets[i] is the source column
// and row of target pixel i of the square.
void Blit(const RgbPicture& sheet, unsigned cell, BlitOperation op, const std::vector<int>& offsets,
          RgbPicture* target, int left, int top) {
  const int scale = static_cast<int>(offsets.size());
  const int cellX = static_cast<int>(cell / kSheetRows) * kCellSide;
  const int cellY = static_cast<int>(cell % kSheetRows) * kCellSide;
  const bool inSheet = cellX + kCellSide <= sheet.width && cellY + kCellSide <= sheet.height;
  for (int y = 0; y < scale; ++y) {
    uint8_t* to = &target->pixels[(static_cast<size_t>(top + y) * target->width + left) * 3];
    const uint8_t* row =
        inSheet ? &sheet.pixels[(static_cast<size_t>(cellY + offsets[y]) * sheet.width + cellX) * 3] : nullptr;
    for (int x = 0; x < scale; ++x, to += 3) {
      static const uint8_t kBlack[3] = {0, 0, 0};
      const uint8_t* from = row ? row + offsets[x] * 3 : kBlack;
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
  std::vector<int> offsets(scale);
  for (int i = 0; i < scale; ++i) offsets[i] = i * kCellSide / scale;
  const ShowOptions show = ShowSettings();
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    TileBlit blits[MAX_CELL_BLITS];
    const int count = CellBlits(ShownTile(map.top[cell], show), ShownTile(map.bottom[cell], show), show, blits);
    for (int i = 0; i < count; ++i)
      Blit(sheet, blits[i].cell, blits[i].op, offsets, &picture, CellX(cell) * scale, CellY(cell) * scale);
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
