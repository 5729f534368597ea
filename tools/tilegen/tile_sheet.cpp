// Lays the tile pictures out into the colour and black-and-white bitmaps.
#include "tools/tilegen/tile_sheet.h"

#include <cstddef>

#include "level/tiles.h"
#include "tools/tilegen/tile_art.h"

namespace {

// The black-and-white patterns, lightest first within each density.
enum Tone : uint8_t {
  T_WHITE,
  T_DOTS,     // 1 in 8
  T_DOTS2,    // 1 in 4, a square grid of dots
  T_LINES_H,  // thin lines, 1 in 4: horizontal, vertical, rising, falling
  T_LINES_V,
  T_LINES_D,
  T_LINES_B,
  T_GRID,
  T_HALF,     // checkerboard
  T_HALF_H,   // thick lines, 1 in 2
  T_HALF_V,
  T_HALF_D,
  T_HALF_B,
  T_DARK,     // 3 in 4
  T_BLACK,
};

// Eighths of black in each tone: an edge is drawn only where a light tone
// meets another tone, since two dense patterns already stand apart.
const int kDensity[] = {0, 1, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 6, 8};

bool ToneInk(Tone tone, int x, int y) {
  int u = x & 3, v = y & 3;
  switch (tone) {
    case T_WHITE: return false;
    case T_DOTS: return (u == 0 && v == 0) || (u == 2 && v == 2);
    case T_DOTS2: return (x & 1) == 0 && (y & 1) == 0;
    case T_LINES_H: return v == 0;
    case T_LINES_V: return u == 0;
    case T_LINES_D: return ((x + y) & 3) == 0;
    case T_LINES_B: return ((x - y) & 3) == 0;
    case T_GRID: return u == 0 || v == 0;
    case T_HALF: return ((x + y) & 1) == 0;
    case T_HALF_H: return v < 2;
    case T_HALF_V: return u < 2;
    case T_HALF_D: return ((x + y) & 3) < 2;
    case T_HALF_B: return ((x - y) & 3) < 2;
    case T_DARK: return !((x & 1) && (y & 1));
    case T_BLACK: return true;
  }
  return false;
}

// Each colour's own pattern, so that keys and doors of different colours stay apart on paper.
const Tone kColourTone[16] = {
    T_BLACK,  T_HALF_D,  T_HALF_V, T_DOTS2,   T_HALF_H, T_DARK,  T_HALF_B, T_WHITE,
    T_HALF,   T_LINES_D, T_LINES_V, T_DOTS,  T_LINES_H, T_GRID, T_LINES_B, T_WHITE,
};

// Tiles whose colours read better on paper in other tones: light grounds
// under dark marks, and flames and water drawn as lines on white or black.
struct ToneOverride {
  unsigned first, last;  // tile codes
  uint8_t colour;
  Tone tone;
};
const ToneOverride kOverrides[] = {
    {0x03, 0x03, BLUE, T_WHITE},       {0x33, 0x33, BLUE, T_WHITE},
    {0x3C, 0x3F, BLUE, T_WHITE},       {0x03, 0x03, CYAN, T_WHITE},
    {0x33, 0x33, CYAN, T_WHITE},       {0x3C, 0x3F, CYAN, T_WHITE},
    {0x04, 0x04, DARK_RED, T_BLACK},   {0x04, 0x04, RED, T_HALF_D},
    {0x04, 0x04, YELLOW, T_WHITE},     {0x34, 0x34, DARK_RED, T_WHITE},
    {0x34, 0x34, RED, T_LINES_D},      {0x34, 0x34, YELLOW, T_WHITE},
    {0x0C, 0x0C, CYAN, T_DOTS},        {0x1A, 0x1D, CYAN, T_DOTS},
    {0x0D, 0x0D, DARK_GREEN, T_WHITE}, {0x12, 0x14, DARK_GREEN, T_WHITE},
    {0x32, 0x32, DARK_GREEN, T_WHITE}, {0x0D, 0x0D, GREEN, T_BLACK},
    {0x12, 0x14, GREEN, T_BLACK},      {0x32, 0x32, YELLOW, T_BLACK},
    {0x0B, 0x0B, DARK_RED, T_BLACK},   {0x0B, 0x0B, YELLOW, T_WHITE},
    {0x22, 0x22, YELLOW, T_WHITE},     {0x29, 0x29, DARK_BLUE, T_BLACK},
    {0x29, 0x29, CYAN, T_WHITE},       {0x36, 0x38, RED, T_WHITE},
    {0x68, 0x68, BLUE, T_WHITE},       {0x68, 0x68, CYAN, T_BLACK},
    {0x68, 0x68, DARK_BLUE, T_HALF},   {0x69, 0x69, RED, T_DARK},
    {0x69, 0x69, DARK_RED, T_BLACK},   {0x69, 0x69, YELLOW, T_WHITE},
    {0x6B, 0x6B, RED, T_BLACK},        {0x54, 0x57, YELLOW, T_WHITE},
    {0x60, 0x63, CYAN, T_WHITE},       {0x60, 0x63, DARK_CYAN, T_HALF},
};

Tone ToneOf(unsigned code, uint8_t colour) {
  for (const ToneOverride& o : kOverrides)
    if (code >= o.first && code <= o.last && colour == o.colour) return o.tone;
  return kColourTone[colour & 15];
}

int Luminance(uint8_t colour) {
  uint32_t rgb = kVgaColours[colour & 15];
  return 299 * int(rgb >> 16) + 587 * int((rgb >> 8) & 0xFF) + 114 * int(rgb & 0xFF);
}

// Whether a pixel carries the edge towards its neighbour: the darker of two
// touching tones does, and a figure's own pixels do towards its outside.
bool CarriesEdge(unsigned code, uint8_t self, uint8_t other) {
  if (other == CLEAR) return true;
  Tone a = ToneOf(code, self), b = ToneOf(code, other);
  if (a == b) return false;
  int da = kDensity[a], db = kDensity[b];
  if (da > 2 && db > 2) return false;
  return da > db || (da == db && Luminance(self) < Luminance(other));
}

Canvas MaskOf(const Canvas& figure) {
  Canvas mask(figure.width, figure.height, BLACK);
  for (size_t i = 0; i < figure.pixels.size(); ++i)
    if (figure.pixels[i] != CLEAR) mask.pixels[i] = WHITE;
  return mask;
}

Canvas OnWhite(const Canvas& figure) {
  Canvas cell(figure.width, figure.height, WHITE);
  Paste(cell, figure, 0, 0);
  return cell;
}

}  // namespace

Canvas ToMono(const Canvas& picture, unsigned code) {
  Canvas out(picture.width, picture.height);
  static const int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      uint8_t self = picture.At(x, y);
      if (self == CLEAR) continue;
      bool black = ToneInk(ToneOf(code, self), x, y);
      for (const auto& n : kNeighbours) {
        int nx = x + n[0], ny = y + n[1];
        bool inside = nx >= 0 && ny >= 0 && nx < picture.width && ny < picture.height;
        if (inside && CarriesEdge(code, self, picture.At(nx, ny))) black = true;
      }
      out.Set(x, y, black ? BLACK : WHITE);
    }
  }
  return out;
}

Canvas BuildColourTiles() {
  Canvas sheet(SHEET_WIDTH, SHEET_HEIGHT, WHITE);
  for (unsigned code = 0; code < TILE_COUNT; ++code) Copy(sheet, DrawTile(code), CellX(code), CellY(code));
  for (unsigned code = FIRST_FIGURE; code < TILE_COUNT; ++code) {
    Canvas figure = DrawFigure(code);
    Copy(sheet, OnWhite(figure), CellX(FigureCell(code)), CellY(FigureCell(code)));
    Copy(sheet, MaskOf(figure), CellX(MaskCell(code)), CellY(MaskCell(code)));
  }
  return sheet;
}

Canvas BuildMonoTiles() {
  Canvas sheet(SHEET_WIDTH, SHEET_HEIGHT, WHITE);
  Canvas floor(32, 32);
  DrawFloor(floor);
  const Canvas monoFloor = ToMono(floor, FLOOR);
  for (unsigned code = 0; code < FIRST_FIGURE; ++code) Copy(sheet, ToMono(DrawTile(code), code), CellX(code), CellY(code));
  for (unsigned code = FIRST_FIGURE; code < TILE_COUNT; ++code) {
    Canvas figure = DrawFigure(code);
    Canvas monoFigure = ToMono(figure, code);
    Canvas whole = monoFloor;
    Paste(whole, monoFigure, 0, 0);
    Copy(sheet, whole, CellX(code), CellY(code));
    Copy(sheet, OnWhite(monoFigure), CellX(FigureCell(code)), CellY(FigureCell(code)));
    Copy(sheet, MaskOf(figure), CellX(MaskCell(code)), CellY(MaskCell(code)));
  }
  return sheet;
}
