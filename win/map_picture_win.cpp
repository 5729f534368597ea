// The map's cells as a picture for other programs and for picture files:
// drawn by the tile renderer onto a bitmap like the map pane's BackBuffer,
// then read back as a 24-bit device-independent bitmap.
#include <windows.h>

#include <new>

#include "edit/editor_state.h"
#include "level/level_map.h"
#include "settings/settings.h"
#include "ui/ui.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

namespace {

bool OnMap(const UiCellArea& a) {
  return a.x1 >= 0 && a.y1 >= 0 && a.x1 <= a.x2 && a.y1 <= a.y2 && a.x2 < MAP_SIZE && a.y2 < MAP_SIZE;
}

// Draws the cells of area of the working level onto the bitmap selected into
// surface, its top-left corner the area's top-left cell.
void DrawArea(HDC surface, const UiCellArea& area, int scale) {
  TileRenderer renderer;
  BeginTileDrawing(&renderer, surface, surface, gTileBitmap, scale, area.x1 * scale, area.y1 * scale);
  for (int row = area.y1; row <= area.y2; ++row) {
    for (int column = area.x1; column <= area.x2; ++column) {
      const int cell = MapCell(column, row);
      DrawCell(&renderer, DisplayTile(gWorkingLevel.top[cell]), DisplayTile(gWorkingLevel.bottom[cell]),
               column, row, false);
    }
  }
  EndTileDrawing(&renderer);
}

}  // namespace

bool UiDrawMapPicture(const UiCellArea& area, std::vector<uint8_t>* dib) {
  dib->clear();
  if (!OnMap(area)) return false;
  const int scale = gSettings.BITMAP_MULTIPLIER;
  const int width = (area.x2 - area.x1 + 1) * scale;
  const int height = (area.y2 - area.y1 + 1) * scale;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
  try {
    dib->resize(sizeof(BITMAPINFOHEADER) + stride * height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A surface like the BackBuffer's, so the pixels are those of the screen.
  HDC screen = GetDC(nullptr);
  HDC surface = screen ? CreateCompatibleDC(screen) : nullptr;
  HBITMAP bitmap = screen ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  bool drawn = false;
  if (surface && bitmap) {
    const HGDIOBJ previous = SelectObject(surface, bitmap);
    DrawArea(surface, area, scale);
    // The bitmap is read back only once it is no longer selected.
    SelectObject(surface, previous);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib->data());
    *header = {};
    header->biSize = sizeof *header;
    header->biWidth = width;
    header->biHeight = height;  // bottom-up
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(stride * height);
    drawn = GetDIBits(surface, bitmap, 0, height, dib->data() + sizeof *header,
                      reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) == height;
  }
  if (bitmap) DeleteObject(bitmap);
  if (surface) DeleteDC(surface);
  if (screen) ReleaseDC(nullptr, screen);
  if (!drawn) dib->clear();
  return drawn;
}
