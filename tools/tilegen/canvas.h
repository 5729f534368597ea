// A palette-indexed drawing surface and the shape toolkit every picture is drawn with.
#pragma once
#include <cstdint>
#include <vector>

// Indices of the 16 colours of the standard Windows default palette, in its order.
enum : uint8_t {
  BLACK, DARK_RED, DARK_GREEN, DARK_YELLOW, DARK_BLUE, DARK_MAGENTA, DARK_CYAN, LIGHT_GREY,
  DARK_GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE,
};
constexpr uint8_t CLEAR = 0xFF;  // unpainted: outside a figure

// The palette's colours as 0xRRGGBB, indexed by the names above.
extern const uint32_t kVgaColours[16];

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row-major, top row first

  Canvas() = default;
  Canvas(int w, int h, uint8_t fill = CLEAR);
  // CLEAR for a point outside the surface.
  uint8_t At(int x, int y) const;
  // Points outside the surface are ignored.
  void Set(int x, int y, uint8_t colour);
  bool operator==(const Canvas& other) const;
};

constexpr float PI = 3.14159265f;

// How a fill chooses between its two colours at a pixel: one colour, or a
// checkerboard of both for a see-through or faint look.
enum class Pattern : uint8_t { SOLID, CHECKER };

struct Ink {
  uint8_t a;
  uint8_t b;
  Pattern pattern;
  Ink(uint8_t colour) : a(colour), b(colour), pattern(Pattern::SOLID) {}  // implicit: a colour is a solid ink
  Ink(uint8_t first, uint8_t second, Pattern p) : a(first), b(second), pattern(p) {}
  uint8_t At(int x, int y) const;
};

struct Pt {
  float x;
  float y;
};

// Every shape covers the pixels whose centre (x + 0.5, y + 0.5) lies inside it,
// so edges are crisp and a shape drawn in a 32 x 32 cell rotates exactly.
void FillRect(Canvas& c, float x0, float y0, float x1, float y1, Ink ink);
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Ink ink);
void FillCircle(Canvas& c, float cx, float cy, float r, Ink ink);
void FillRing(Canvas& c, float cx, float cy, float outer, float inner, Ink ink);
// Even-odd rule over the closed outline.
void FillPolygon(Canvas& c, const std::vector<Pt>& outline, Ink ink);
// A stroke of the given width with round ends.
void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Ink ink);
void Polyline(Canvas& c, const std::vector<Pt>& points, float width, Ink ink);
// A stroke along a circular arc from angle a0 to a1 (degrees, 0 = east, 90 = south).
void Arc(Canvas& c, float cx, float cy, float r, float a0, float a1, float width, Ink ink);
// A raised block: face with light top and left bands and dark bottom and right
// bands, the bands meeting on the diagonals.
void Bevel(Canvas& c, int x0, int y0, int x1, int y1, int band, Ink face, Ink light, Ink dark);
// An arrow pointing from its tail to its tip, with a head of the given size.
void Arrow(Canvas& c, float tailX, float tailY, float tipX, float tipY, float shaft,
           float head, Ink ink);

// Paints `colour` on every CLEAR pixel that touches a painted one (8 neighbours).
void Outline(Canvas& c, uint8_t colour);
// Copies the painted pixels of `src` onto `dst` at (x, y).
void Paste(Canvas& dst, const Canvas& src, int x, int y);
// Copies every pixel of `src`, CLEAR included, onto `dst` at (x, y).
void Copy(Canvas& dst, const Canvas& src, int x, int y);

// Quarter turns of a square surface: the picture of something facing north
// turned to face west (1), south (2) or east (3).
Canvas TurnToFace(const Canvas& north, unsigned direction);
Canvas MirrorLeftRight(const Canvas& src);
// The plain stretch of the palette: each target pixel takes the source pixel
// under its top-left corner's scaled position.
Canvas Stretch(const Canvas& src, int w, int h);
Canvas Crop(const Canvas& src, int x, int y, int w, int h);
