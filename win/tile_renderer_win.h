// Drawing map cells from the tile bitmap, shared by the map view and printing:
// one renderer per drawing pass, stacked tiles combined through their masks.
#pragma once
#include <windows.h>

#include "level/tiles.h"

constexpr int TILE_CELL_SIZE = 32;  // side of a picture cell in the tile bitmaps

// The context of one drawing pass.
struct TileRenderer {
  HDC target;        // where the cells go: the BackBuffer, or a printer page
  HDC tileSource;    // a memory surface holding the tile bitmap; the renderer's own
  int targetX, targetY;  // top-left corner of the cell being drawn, in target units
  int sourceWidth, sourceHeight;  // 32 and 32
  int scrollX, scrollY;  // subtracted from every cell position
  int scale;             // side of a cell on the target
};

// Starts a pass: a tile-source surface compatible with reference, with its
// mapping mode, holding tileBitmap. Cells are scale pixels and move by
// (-scrollX, -scrollY). Without a surface the pass draws nothing.
void BeginTileDrawing(TileRenderer* renderer, HDC target, HDC reference, HBITMAP tileBitmap,
                      int scale, int scrollX, int scrollY);

// Draws cell (column, row) holding top over bottom, both already mapped by
// DisplayTile: a figure through its mask over what lies beneath, a concealed
// object over its cover while SHOW_CONCEALED is on; highlighted inverts it.
void DrawCell(TileRenderer* renderer, TileCode top, TileCode bottom, int column, int row,
              bool highlighted);

// Stretches picture cell of the tile bitmap onto the scale x scale square at
// the renderer's target position with the raster operation.
void BlitTile(TileRenderer* renderer, unsigned cell, DWORD rasterOperation);

// Ends the pass and deletes the tile-source surface.
void EndTileDrawing(TileRenderer* renderer);

// The code whose picture is drawn for tile under the show options: invisible
// and hidden walls as walls (SHOW_INVWALL), the blue walls as floor and wall
// (SHOW_BLUE); every other tile as itself.
TileCode DisplayTile(TileCode tile);
