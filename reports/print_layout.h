// The printed page of a level: where the map, the heading and the seven lines
// go for a printer's resolution and printable area, and what the lines say.
#pragma once
#include "level/level_map.h"

// Positions and sizes in printer pixels; every division truncates toward zero.
struct PageLayout {
  int cellSide;            // side of a map cell
  int mapX, mapY;          // top-left corner of the map
  int headingX, headingY;  // top centre of the heading
  int headingHeight;       // character height of the heading's font, negative
  int textHeight;          // character height of the lines' font, negative
  int leftX, rightX;       // left edges of the two columns of lines
  int lineY[4];            // tops of the lines; the right column uses the first three
};

// The layout for xDpi x yDpi pixels per inch and a printable area of width x
// height pixels: the map one inch from the left edge and one and a half from
// the top, its cells as large as leave an inch on either side and half an
// inch below it.
PageLayout ComputePageLayout(int xDpi, int yDpi, int width, int height);

constexpr int PAGE_LINE_SIZE = LEVEL_TEXT_SIZE + 32;  // the longest line is the hint's

// The heading and the lines below the map.
struct PageText {
  char heading[PAGE_LINE_SIZE];  // "Level %d: %s"
  char left[4][PAGE_LINE_SIZE];  // password, chips required and on the map, time, hint
  char right[3][PAGE_LINE_SIZE];  // how blue walls, invisible walls and buried objects are shown
};

// The texts of the page for the level at 1-based position, with the legend of
// the show options now in force (SHOW_BLUE, SHOW_INVWALL, SHOW_CONCEALED).
PageText FormatPageText(unsigned position, const LevelMap& map);
