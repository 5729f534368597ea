// The pictures of a map cell: a figure drawn through its mask (OR with the
// mask, then AND with the figure on white), a buried tile ORed into its cover.
#include "level/cell_drawing.h"

namespace {

bool IsFigure(TileCode tile) { return (TileAttributes(tile) & TILE_TRANSPARENT) != 0; }

}  // namespace

TileCode ShownTile(TileCode tile, const ShowOptions& show) {
  if ((tile == INV_WALL || tile == HIDDEN_WALL) && show.invisibleWalls) return WALL;
  if (tile == FAKE_WALL && show.blueWalls) return FLOOR;
  if (tile == REAL_WALL && show.blueWalls) return WALL;
  return tile;
}

int CellBlits(TileCode top, TileCode bottom, const ShowOptions& show, TileBlit blits[MAX_CELL_BLITS]) {
  if (bottom == FLOOR) {
    blits[0] = {top, BLIT_COPY};
    return 1;
  }
  if (IsFigure(top)) {
    blits[0] = {bottom, BLIT_COPY};
    blits[1] = {MaskCell(top), BLIT_OR};
    blits[2] = {FigureCell(top), BLIT_AND};
    return 3;
  }
  blits[0] = {top, BLIT_COPY};
  if (!show.concealed) return 1;
  if (IsFigure(bottom)) {
    blits[1] = {MaskCell(bottom), BLIT_OR};
    blits[2] = {FigureCell(bottom), BLIT_AND};
    return 3;
  }
  blits[1] = {bottom, BLIT_OR};
  return 2;
}
