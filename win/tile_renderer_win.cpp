// Cell drawing from the tile bitmap: the cell's blits as raster operations.
#include "win/tile_renderer_win.h"

#include "level/cell_drawing.h"
#include "settings/level_options.h"

void BeginTileDrawing(TileRenderer* renderer, HDC target, HDC reference, HBITMAP tileBitmap,
                      int scale, int scrollX, int scrollY) {
  *renderer = {};
  renderer->target = target;
  // When this fails, tileSource stays null and BlitTile returns at once.
  renderer->tileSource = CreateCompatibleDC(reference);
  if (renderer->tileSource) {
    // GDI lets a bitmap be selected into only one device context at a time, so another pass with
    // the same tileBitmap has to wait for EndTileDrawing.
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
  // Cells run down columns of 16: cell 115 is column 7, row 3, so its picture starts at (224, 96).
  const int sourceX = static_cast<int>(cell / 16) * TILE_CELL_SIZE;
  const int sourceY = static_cast<int>(cell % 16) * TILE_CELL_SIZE;
  StretchBlt(renderer->target, renderer->targetX, renderer->targetY, renderer->scale,
             renderer->scale, renderer->tileSource, sourceX, sourceY, renderer->sourceWidth,
             renderer->sourceHeight, rasterOperation);
}

void DrawCell(TileRenderer* renderer, TileCode top, TileCode bottom, int column, int row,
              bool highlighted) {
  // With scale 32 and scrollX 64, column 5 lands at 160 - 64 = 96.
  POINT position = {column * renderer->scale - renderer->scrollX,
                    row * renderer->scale - renderer->scrollY};
  // StretchBlt and PatBlt take logical coordinates, so the pixel position is converted under the
  // target's mapping mode.
  DPtoLP(renderer->target, &position, 1);
  renderer->targetX = position.x;
  renderer->targetY = position.y;
  static const DWORD kRasterOperations[] = {SRCCOPY, SRCPAINT, SRCAND};  // by BlitOperation
  TileBlit blits[MAX_CELL_BLITS];
  const int count = CellBlits(top, bottom, ShowSettings(), blits);
  // The order matters: SRCPAINT and SRCAND combine with the pixels that earlier blits left on the
  // target.
  for (int i = 0; i < count; ++i) BlitTile(renderer, blits[i].cell, kRasterOperations[blits[i].op]);
  // Inverting comes last so that it covers the finished cell.
  if (highlighted)
    PatBlt(renderer->target, renderer->targetX, renderer->targetY, renderer->scale,
           renderer->scale, DSTINVERT);
}

void EndTileDrawing(TileRenderer* renderer) {
  // Deleting the surface releases the tile bitmap without destroying it; that stays the caller's.
  if (renderer->tileSource) DeleteDC(renderer->tileSource);
  renderer->tileSource = nullptr;
}

TileCode DisplayTile(TileCode tile) { return ShownTile(tile, ShowSettings()); }
