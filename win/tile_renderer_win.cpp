// Cell drawing from the tile bitmap: copy, OR with the mask, AND with the figure.
#include "win/tile_renderer_win.h"

#include "settings/settings.h"

namespace {

bool IsFigure(TileCode tile) { return (TileAttributes(tile) & TILE_TRANSPARENT) != 0; }

}  // namespace

void BeginTileDrawing(TileRenderer* renderer, HDC target, HDC reference, HBITMAP tileBitmap,
                      int scale, int scrollX, int scrollY) {
  *renderer = {};
  renderer->target = target;
  renderer->tileSource = CreateCompatibleDC(reference);
  if (renderer->tileSource) {
    SelectObject(renderer->tileSource, tileBitmap);
    SetMapMode(renderer->tileSource, GetMapMode(reference));
  }
  // Rows and columns dropped when shrinking are the same in a figure and its
  // mask, so the two still fit each other at any scale.
  SetStretchBltMode(target, COLORONCOLOR);
  renderer->scale = scale;
  renderer->scrollX = scrollX;
  renderer->scrollY = scrollY;
  renderer->sourceWidth = TILE_CELL_SIZE;
  renderer->sourceHeight = TILE_CELL_SIZE;
}

void BlitTile(TileRenderer* renderer, unsigned cell, DWORD rasterOperation) {
  if (!renderer->tileSource) return;
  const int sourceX = static_cast<int>(cell / 16) * TILE_CELL_SIZE;
  const int sourceY = static_cast<int>(cell % 16) * TILE_CELL_SIZE;
  StretchBlt(renderer->target, renderer->targetX, renderer->targetY, renderer->scale,
             renderer->scale, renderer->tileSource, sourceX, sourceY, renderer->sourceWidth,
             renderer->sourceHeight, rasterOperation);
}

void DrawCell(TileRenderer* renderer, TileCode top, TileCode bottom, int column, int row,
              bool highlighted) {
  POINT position = {column * renderer->scale - renderer->scrollX,
                    row * renderer->scale - renderer->scrollY};
  DPtoLP(renderer->target, &position, 1);
  renderer->targetX = position.x;
  renderer->targetY = position.y;
  if (bottom == FLOOR) {
    BlitTile(renderer, top, SRCCOPY);
  } else if (IsFigure(top)) {
    BlitTile(renderer, bottom, SRCCOPY);
    BlitTile(renderer, MaskCell(top), SRCPAINT);
    BlitTile(renderer, FigureCell(top), SRCAND);
  } else if (IsFigure(bottom)) {
    BlitTile(renderer, top, SRCCOPY);
    if (gSettings.SHOW_CONCEALED != 0) {
      BlitTile(renderer, MaskCell(bottom), SRCPAINT);
      BlitTile(renderer, FigureCell(bottom), SRCAND);
    }
  } else {
    BlitTile(renderer, top, SRCCOPY);
    if (gSettings.SHOW_CONCEALED != 0) BlitTile(renderer, bottom, SRCPAINT);
  }
  if (highlighted)
    PatBlt(renderer->target, renderer->targetX, renderer->targetY, renderer->scale,
           renderer->scale, DSTINVERT);
}

void EndTileDrawing(TileRenderer* renderer) {
  if (renderer->tileSource) DeleteDC(renderer->tileSource);
  renderer->tileSource = nullptr;
}

TileCode DisplayTile(TileCode tile) {
  if ((tile == INV_WALL || tile == HIDDEN_WALL) && gSettings.SHOW_INVWALL != 0) return WALL;
  if (tile == FAKE_WALL && gSettings.SHOW_BLUE != 0) return FLOOR;
  if (tile == REAL_WALL && gSettings.SHOW_BLUE != 0) return WALL;
  return tile;
}
