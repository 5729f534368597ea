// How a map cell is drawn from the tile pictures, for every surface that
// shows maps: which picture cells are laid down, in order, and how each joins
// what lies beneath, under the show options the caller gives.
#pragma once
#include "level/tiles.h"

// The show options: invisible and hidden walls drawn as walls, the blue walls
// as what they are (floor and wall), buried objects over their covers.
struct ShowOptions {
  bool invisibleWalls;
  bool blueWalls;
  bool concealed;
};

// How a picture cell joins the pixels beneath it: replaces them, or is
// combined with them by bitwise OR or bitwise AND.
enum BlitOperation { BLIT_COPY, BLIT_OR, BLIT_AND };

struct TileBlit {
  unsigned cell;  // picture cell of the tile bitmap
  BlitOperation op;
};

// The most blits one cell takes: the bottom tile, then a mask and a figure.
constexpr int MAX_CELL_BLITS = 3;

// The code whose picture is drawn for tile under show: invisible and hidden
// walls as walls (invisibleWalls), the blue walls as floor and wall
// (blueWalls); every other tile as itself.
TileCode ShownTile(TileCode tile, const ShowOptions& show);

// Fills blits with the pictures of a cell holding top over bottom, both
// already mapped by ShownTile, and returns how many: a figure through its
// mask over what lies beneath; a concealed object over its cover while
// show.concealed is set. The first is always a copy, so the cell's earlier
// pixels never show.
int CellBlits(TileCode top, TileCode bottom, const ShowOptions& show, TileBlit blits[MAX_CELL_BLITS]);
