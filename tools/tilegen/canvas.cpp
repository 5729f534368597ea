// The shape toolkit: every fill samples pixel centres, so shapes are crisp and exact.
#include "tools/tilegen/canvas.h"

#include <algorithm>
#include <cmath>

// Draws shapes as palette indices on a Canvas. The filled shapes give FillWhere a bounding box and
// an inside test, and it asks the Ink for the colour of each covered pixel; strokes and arrows are
// built from those fills. Writes go through Set, which drops points off the surface, so a shape
// may overhang the edges. The whole-picture operations further down read through At, which gives
// CLEAR out there. No state is kept between calls, so later shapes simply paint over earlier ones.
const uint32_t kVgaColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Widening w first makes the product a size_t rather than an int. At and Set check only width and
// height before indexing, so those two must keep matching the size of pixels.
Canvas::Canvas(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}

uint8_t Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLEAR;
  return pixels[size_t(y) * width + x];
}

void Canvas::Set(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[size_t(y) * width + x] = colour;
}

bool Canvas::operator==(const Canvas& other) const {
  return width == other.width && height == other.height && pixels == other.pixels;
}

uint8_t Ink::At(int x, int y) const {
  switch (pattern) {
    case Pattern::SOLID: return a;
    // The parity comes from canvas coordinates, not from the shape's corner, so neighbouring fills
    // with the same ink continue one checkerboard: (0, 0) takes a, (1, 0) takes b, (1, 1) takes a.
    case Pattern::CHECKER: return ((x + y) & 1) ? b : a;
  }
  return a;
}

namespace {

// Paints every pixel within the bounds whose centre satisfies `inside`.
template <class Inside>
void FillWhere(Canvas& c, const Ink& ink, float bx0, float by0, float bx1, float by1, Inside inside) {
  // The box only limits the scan; the inside test decides. It is widened by a pixel against
  // rounding and clamped to the surface: bx0 = 5.3 starts at column 4, and a box wholly outside
  // leaves the loops empty.
  int x0 = std::max(0, int(std::floor(bx0)) - 1), y0 = std::max(0, int(std::floor(by0)) - 1);
  int x1 = std::min(c.width, int(std::ceil(bx1)) + 1), y1 = std::min(c.height, int(std::ceil(by1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (inside(x + 0.5f, y + 0.5f)) c.Set(x, y, ink.At(x, y));
    }
  }
}

bool InPolygon(const std::vector<Pt>& poly, float x, float y) {
  bool in = false;
  // j trails i and starts at the last point, so the closing edge is tested too.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    // Each edge crossed to the right of the point flips the answer. The one-sided comparison with
    // y counts a shared vertex once, and a horizontal edge fails it, so the division never sees a
    // zero height.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  // t is the nearest point's position along the segment, and clamping it gives strokes their round
  // ends. For (0, 0) to (10, 0) and the point (13, 4), t = 1.3 becomes 1 and the distance is 5. A
  // segment of no length keeps t = 0 and so draws a disc.
  float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

constexpr float kDegree = PI / 180.0f;

}  // namespace

void FillRect(Canvas& c, float x0, float y0, float x1, float y1, Ink ink) {
  // The comparisons are strict, so 4 to 10 covers columns 4 to 9, while an edge at 9.5 leaves out
  // column 9, whose centre lies exactly on it.
  FillWhere(c, ink, x0, y0, x1, y1, [&](float x, float y) { return x > x0 && x < x1 && y > y0 && y < y1; });
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Ink ink) {
  FillWhere(c, ink, cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y) {
    float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
  });
}

void FillCircle(Canvas& c, float cx, float cy, float r, Ink ink) { FillEllipse(c, cx, cy, r, r, ink); }

void FillRing(Canvas& c, float cx, float cy, float outer, float inner, Ink ink) {
  FillWhere(c, ink, cx - outer, cy - outer, cx + outer, cy + outer, [&](float x, float y) {
    float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    // A centre exactly at the inner radius belongs to the hole. Pixels in the hole are left as
    // they were, not cleared.
    return d2 <= outer * outer && d2 > inner * inner;
  });
}

void FillPolygon(Canvas& c, const std::vector<Pt>& outline, Ink ink) {
  // Besides having no area, an empty outline would make the read of outline[0] below invalid.
  if (outline.size() < 3) return;
  float bx0 = outline[0].x, by0 = outline[0].y, bx1 = bx0, by1 = by0;
  for (const Pt& p : outline) {
    bx0 = std::min(bx0, p.x), by0 = std::min(by0, p.y), bx1 = std::max(bx1, p.x), by1 = std::max(by1, p.y);
  }
  FillWhere(c, ink, bx0, by0, bx1, by1, [&](float x, float y) { return InPolygon(outline, x, y); });
}

void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Ink ink) {
  float half = width / 2;
  // The box must grow by half the width on each side, or the scan would cut off the stroke's edges
  // and round ends.
  FillWhere(c, ink, std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
            std::max(y0, y1) + half, [&](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) <= half; });
}

void Polyline(Canvas& c, const std::vector<Pt>& points, float width, Ink ink) {
  // Consecutive strokes share a point, and their round ends close the joint. Fewer than two points
  // paint nothing.
  for (size_t i = 1; i < points.size(); ++i)
    Line(c, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, width, ink);
}

void Arc(Canvas& c, float cx, float cy, float r, float a0, float a1, float width, Ink ink) {
  std::vector<Pt> points;
  // One chord for every 6 degrees, and at least two: a 90 degree sweep gives 15 chords through 16
  // points. The signed sweep in the loop lets a1 be smaller than a0.
  int steps = std::max(2, int(std::fabs(a1 - a0) / 6));
  for (int i = 0; i <= steps; ++i) {
    float a = (a0 + (a1 - a0) * i / steps) * kDegree;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  Polyline(c, points, width, ink);
}

void Bevel(Canvas& c, int x0, int y0, int x1, int y1, int band, Ink face, Ink light, Ink dark) {
  FillRect(c, x0, y0, x1, y1, face);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // The distances are 0 on the outermost pixels. In a 10 x 10 block with band 2, pixel (8, 0)
      // has nearLight 0 and nearDark 1 and turns light, while the corner (9, 0) ties at 0 and
      // turns dark.
      int fromLeft = x - x0, fromTop = y - y0, fromRight = x1 - 1 - x, fromBottom = y1 - 1 - y;
      int nearLight = std::min(fromLeft, fromTop), nearDark = std::min(fromRight, fromBottom);
      if (nearDark < band && nearDark <= nearLight) {
        // The two corners where light meets dark split on the diagonal.
        bool lightWins = (fromTop < band && fromRight < band && fromTop < fromRight) ||
                         (fromLeft < band && fromBottom < band && fromLeft < fromBottom);
        c.Set(x, y, lightWins ? light.At(x, y) : dark.At(x, y));
      } else if (nearLight < band) {
        c.Set(x, y, light.At(x, y));
      }
    }
  }
}

void Arrow(Canvas& c, float tailX, float tailY, float tipX, float tipY, float shaft, float head,
           Ink ink) {
  float dx = tipX - tailX, dy = tipY - tailY;
  float len = std::sqrt(dx * dx + dy * dy);
  // Tail and tip coincide, so there is no direction to divide out.
  if (len <= 0) return;
  float ux = dx / len, uy = dy / len;  // along the arrow
  float nx = -uy, ny = ux;             // across it
  // head is both the length of the head and half its width: from (0, 0) to (10, 0) with head 4,
  // the base sits at x = 6 and its corners at y = 4 and y = -4.
  float baseX = tipX - ux * head, baseY = tipY - uy * head;
  float hs = shaft / 2;
  // The shaft runs half a pixel past the base so that it overlaps the head and no seam shows
  // between the two polygons.
  FillPolygon(c,
              {{tailX + nx * hs, tailY + ny * hs},
               {baseX + nx * hs + ux * 0.5f, baseY + ny * hs + uy * 0.5f},
               {baseX - nx * hs + ux * 0.5f, baseY - ny * hs + uy * 0.5f},
               {tailX - nx * hs, tailY - ny * hs}},
              ink);
  FillPolygon(c, {{tipX, tipY}, {baseX + nx * head, baseY + ny * head}, {baseX - nx * head, baseY - ny * head}},
              ink);
}

void Outline(Canvas& c, uint8_t colour) {
  // Neighbours are read from this copy. Reading c itself would count freshly painted outline as
  // figure and let it spread right and down.
  Canvas before = c;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (before.At(x, y) != CLEAR) continue;
      bool touches = false;
      // Neighbours off the surface read as CLEAR, so a figure needs a free pixel around it to get
      // a full outline.
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx) touches = before.At(x + dx, y + dy) != CLEAR;
      if (touches) c.Set(x, y, colour);
    }
  }
}

void Paste(Canvas& dst, const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx)
      if (src.At(sx, sy) != CLEAR) dst.Set(x + sx, y + sy, src.At(sx, sy));
}

// Unlike Paste, this can erase: a CLEAR source pixel replaces what dst held.
void Copy(Canvas& dst, const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) dst.Set(x + sx, y + sy, src.At(sx, sy));
}

Canvas TurnToFace(const Canvas& north, unsigned direction) {
  const int n = north.width;
  // Only the width is used, so north must be square. Each target pixel looks up its source: for a
  // width of 32 and direction 1, the top pixel (16, 0) lands at (0, 15), on the west edge.
  Canvas out(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      uint8_t p = CLEAR;
      switch (direction & 3) {
        case 0: p = north.At(x, y); break;
        case 1: p = north.At(n - 1 - y, x); break;
        case 2: p = north.At(n - 1 - x, n - 1 - y); break;
        case 3: p = north.At(y, n - 1 - x); break;
      }
      out.Set(x, y, p);
    }
  }
  return out;
}

Canvas MirrorLeftRight(const Canvas& src) {
  Canvas out(src.width, src.height);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) out.Set(x, y, src.At(src.width - 1 - x, y));
  return out;
}

Canvas Stretch(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, src.At(x * src.width / w, y * src.height / h));
  return out;
}

// The window may overhang src; the part outside comes out CLEAR.
Canvas Crop(const Canvas& src, int x, int y, int w, int h) {
  Canvas out(w, h);
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) out.Set(sx, sy, src.At(x + sx, y + sy));
  return out;
}
