// Pictures of the figures 0x40 to 0x6F: the ten monster kinds, keys, boots and Chip.
#include <cmath>

#include "level/tiles.h"
#include "tools/tilegen/tile_art.h"

namespace {

// Each monster is drawn facing north and turned into the other three directions.

void Bug(Canvas& c) {
  // The three leg pairs sit at y 14, 20 and 26 with bends of -3, 0 and 3, so the front feet reach
  // forward and the rear ones back. They are painted first so that the body covers their inner
  // ends.
  for (int i = 0; i < 3; ++i) {
    float y = 14 + i * 6.0f, bend = (i - 1) * 3.0f;
    Polyline(c, {{16, y}, {6, y - 1}, {3, y + bend}}, 1.5f, BLACK);
    Polyline(c, {{16, y}, {26, y - 1}, {29, y + bend}}, 1.5f, BLACK);
  }
  Line(c, 14, 7, 10, 1.5f, 1.5f, BLACK);
  Line(c, 18, 7, 22, 1.5f, 1.5f, BLACK);
  FillEllipse(c, 16, 19.5f, 8, 10, RED);
  FillRect(c, 15, 11, 17, 30, BLACK);
  for (float x : {11.5f, 20.5f})
    for (float y : {15.5f, 23.0f}) FillCircle(c, x, y, 2, BLACK);
  FillEllipse(c, 16, 9, 6, 4.5f, BLACK);
  FillRect(c, 12, 7, 14, 9, WHITE);
  FillRect(c, 18, 7, 20, 9, WHITE);
  // Outline comes last because it borders only what is already painted; a shape added after it
  // would have no edge of its own.
  Outline(c, BLACK);
}

void Fireball(Canvas& c) {
  FillPolygon(c, {{7, 14}, {25, 14}, {21, 24}, {16, 31}, {11, 24}}, RED);
  FillPolygon(c, {{6, 12}, {9, 22}, {4, 26}}, RED);
  FillPolygon(c, {{26, 12}, {23, 22}, {28, 26}}, RED);
  // The flame is layered from the outside in, red, yellow, then white, and each layer must follow
  // the larger one or be hidden by it.
  FillCircle(c, 16, 12, 9.5f, RED);
  FillPolygon(c, {{11, 14}, {21, 14}, {16, 26}}, YELLOW);
  FillCircle(c, 16, 12, 6.5f, YELLOW);
  FillCircle(c, 16, 11, 3.5f, WHITE);
  Outline(c, DARK_RED);
}

void Ball(Canvas& c) {
  // Speed lines trail behind the ball, apart from it.
  Line(c, 9.5f, 21.5f, 9.5f, 25.5f, 2, DARK_GREY);
  Line(c, 16, 23.5f, 16, 30, 2, DARK_GREY);
  Line(c, 22.5f, 21.5f, 22.5f, 25.5f, 2, DARK_GREY);
  // The black disc shows as a 1.5 pixel rim around the next one. There is no Outline call here, as
  // that would border the speed lines too.
  FillCircle(c, 16, 10.5f, 10, BLACK);
  FillCircle(c, 16, 10.5f, 8.5f, DARK_MAGENTA);
  // Shifted up and left, this disc leaves a darker crescent at the lower right.
  FillCircle(c, 15, 9.5f, 7.5f, MAGENTA);
  FillCircle(c, 12.5f, 7, 2.5f, WHITE);
}

void Tank(Canvas& c) {
  FillRect(c, 4, 7, 10, 29, DARK_GREY);
  FillRect(c, 22, 7, 28, 29, DARK_GREY);
  // Tread bars one pixel high at y 8, 11 and so on to 26.
  for (int y = 8; y < 29; y += 3) {
    FillRect(c, 4, y, 10, y + 1, BLACK);
    FillRect(c, 22, y, 28, y + 1, BLACK);
  }
  FillRect(c, 9, 10, 23, 27, BLUE);
  FillCircle(c, 16, 19, 5.5f, DARK_BLUE);
  // The barrel starts at row 1, which leaves row 0 free for the outline.
  FillRect(c, 14, 1, 18, 17, BLACK);
  FillRect(c, 15, 2, 17, 16, DARK_GREY);
  Outline(c, BLACK);
}

void Glider(Canvas& c) {
  FillPolygon(c, {{16, 1}, {29, 28}, {16, 22}, {3, 28}}, CYAN);
  // Repaints the right half in the darker shade; the white line then covers the seam at x = 16.
  FillPolygon(c, {{16, 1}, {29, 28}, {16, 22}}, DARK_CYAN);
  Line(c, 16, 3, 16, 22, 1.5f, WHITE);
  Outline(c, BLACK);
}

void Teeth(Canvas& c) {
  FillCircle(c, 16, 17, 12.5f, DARK_YELLOW);
  FillCircle(c, 15, 16, 11, YELLOW);
  // The open jaw faces forward: a black wedge cut into the head, lined with teeth.
  Canvas head = c;
  // The mouth gets its own canvas so that it can be clipped to the head before it reaches c.
  Canvas jaw(CELL, CELL);
  const Pt hinge = {16, 20};
  FillPolygon(jaw, {hinge, {1, 2}, {31, 2}}, BLACK);
  for (int side = -1; side <= 1; side += 2) {
    // The wedge's edge runs from (16, 20) to (1, 2) or (31, 2), a step of 15 across and 18 up.
    // Divided by its length of about 23.4, that gives 0.64 and 0.77, so a changed wedge needs new
    // factors here.
    const float dx = side * 0.64f, dy = -0.77f;  // along the jaw's edge, away from the hinge
    const float nx = -side * 0.77f, ny = -0.64f;  // across it, into the mouth
    for (int i = 0; i < 3; ++i) {
      // The teeth stand side by side along the edge, from 3 to 7.5, 7.5 to 12 and 12 to 16.5, each
      // with its point 4 units into the mouth.
      float t0 = 3.0f + i * 4.5f, t1 = t0 + 4.5f, tm = (t0 + t1) / 2;
      FillPolygon(jaw, {{hinge.x + dx * t0, hinge.y + dy * t0}, {hinge.x + dx * t1, hinge.y + dy * t1},
                        {hinge.x + dx * tm + nx * 4, hinge.y + dy * tm + ny * 4}}, WHITE);
    }
  }
  // Only pixels painted in both canvases are taken over. The wedge reaches above the head, and
  // without this test that part would be added to the silhouette and outlined.
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x)
      if (jaw.At(x, y) != CLEAR && head.At(x, y) != CLEAR) c.Set(x, y, jaw.At(x, y));
  for (float x : {8.0f, 24.0f}) {
    FillCircle(c, x, 21, 3.2f, WHITE);
    FillCircle(c, x, 20, 1.7f, BLACK);
  }
  Outline(c, BLACK);
}

void Walker(Canvas& c) {
  // Mid-stride: the left foot forward, the right one behind, toes to the front.
  Line(c, 11, 13, 7, 6, 2.5f, BLACK);
  FillEllipse(c, 7, 4.5f, 2.8f, 4, BLACK);
  Line(c, 21, 23, 25, 26, 2.5f, BLACK);
  FillEllipse(c, 25.5f, 26.5f, 2.8f, 4, BLACK);
  // Painted after the legs, so the body hides where they start.
  FillCircle(c, 16, 18, 9.5f, DARK_MAGENTA);
  FillCircle(c, 13, 22, 2.5f, MAGENTA);
  for (float x : {12.0f, 20.0f}) {
    FillCircle(c, x, 14, 3.2f, WHITE);
    // The pupil sits 1.4 above the eye's centre, towards the front of the figure.
    FillCircle(c, x, 12.6f, 1.7f, BLACK);
  }
  Outline(c, BLACK);
}

void Blob(Canvas& c) {
  // Each row is x, y and radius. The lobes overlap in one colour and are outlined together at the
  // end, so they merge into a single silhouette without inner borders.
  static const float kLobes[][3] = {{16, 18, 10}, {8, 14, 5}, {24, 14, 5}, {16, 9, 7},
                                    {9, 26, 4}, {23, 26, 4}, {16, 28, 3}};
  for (const auto& l : kLobes) FillCircle(c, l[0], l[1], l[2], GREEN);
  FillCircle(c, 11, 22, 2, DARK_GREEN);
  FillCircle(c, 20, 24, 1.5f, DARK_GREEN);
  FillCircle(c, 19, 19, 1.5f, DARK_GREEN);
  for (float x : {12.0f, 20.0f}) {
    FillCircle(c, x, 11, 3, WHITE);
    FillCircle(c, x, 9.8f, 1.5f, BLACK);
  }
  Outline(c, BLACK);
}

// A slipper-shaped cell, narrow end first, fringed with cilia.
std::vector<Pt> CellOutline(float halfWidth, float halfLength) {
  std::vector<Pt> outline;
  for (int i = 0; i < 36; ++i) {
    float a = i * 2 * PI / 36, s = std::sin(a);
    // The factor narrows the front half, where s is negative. With halfWidth 8, s = -0.5 gives 8 *
    // 0.67 = 5.36, and s = 0.5 gives 8 * 0.89 = 7.12.
    float w = halfWidth * (0.78f + 0.22f * s);
    outline.push_back({16 + w * std::cos(a), 17 + halfLength * s});
  }
  return outline;
}

void Paramecium(Canvas& c) {
  std::vector<Pt> outer = CellOutline(8, 13);
  // Every second of the 36 points gets a hair, 18 in all, running 3 units straight away from the
  // centre (16, 17). The body painted next covers their inner ends.
  for (size_t i = 0; i < outer.size(); i += 2) {
    float dx = outer[i].x - 16, dy = outer[i].y - 17, len = std::sqrt(dx * dx + dy * dy);
    Line(c, outer[i].x, outer[i].y, outer[i].x + 3 * dx / len, outer[i].y + 3 * dy / len, 1, BLACK);
  }
  FillPolygon(c, outer, DARK_CYAN);
  FillPolygon(c, CellOutline(5.5f, 10.5f), CYAN);
  FillCircle(c, 16, 21, 3, DARK_MAGENTA);
  FillCircle(c, 17, 14, 1.5f, DARK_CYAN);
  FillRect(c, 12, 7, 14, 10, BLACK);
  FillRect(c, 18, 7, 20, 10, BLACK);
  Outline(c, BLACK);
}

void Key(Canvas& c, uint8_t colour) {
  Line(c, 13, 13, 27, 27, 4.5f, colour);
  Line(c, 20, 20, 24, 16, 3.5f, colour);
  Line(c, 24.5f, 24.5f, 28.5f, 20.5f, 3.5f, colour);
  FillRing(c, 11, 11, 7.5f, 3, colour);
  FillCircle(c, 8, 7.5f, 1.3f, WHITE);
  // This also works inside the ring: CLEAR pixels of the hole that touch the key turn black.
  Outline(c, BLACK);
}

// A boot seen from the side, toe to the right.
void Boot(Canvas& c, uint8_t colour, uint8_t dark) {
  // The boot is left without an outline, because each caller first adds its own details and then
  // outlines the whole.
  FillRect(c, 9, 4, 19, 22, colour);
  FillRect(c, 9, 16, 24, 25, colour);
  FillCircle(c, 23.5f, 21, 4, colour);
  FillRect(c, 8, 3, 20, 7, dark);
  FillRect(c, 8, 24, 28, 26, dark);
}

void Flippers(Canvas& c) {
  // The fins overlap between x = 14 and x = 18. Outlining each on its own canvas keeps a black
  // edge between them there, and the left fin, pasted last, lies on top.
  for (float cx : {22.0f, 10.0f}) {
    Canvas fin(CELL, CELL);
    FillPolygon(fin, {{cx - 3, 3}, {cx + 3, 3}, {cx + 4, 10}, {cx + 8, 28}, {cx + 4, 26}, {cx, 25},
                      {cx - 4, 26}, {cx - 8, 28}, {cx - 4, 10}}, BLUE);
    Line(fin, cx, 11, cx, 24, 1.5f, CYAN);
    Line(fin, cx - 2, 12, cx - 5, 25, 1, CYAN);
    Line(fin, cx + 2, 12, cx + 5, 25, 1, CYAN);
    FillEllipse(fin, cx, 7, 2.5f, 3.5f, DARK_BLUE);
    Outline(fin, BLACK);
    Paste(c, fin, 0, 0);
  }
}

void FireBoots(Canvas& c) {
  Boot(c, RED, DARK_RED);
  FillPolygon(c, {{11, 21}, {17, 21}, {18, 14}, {16, 16}, {14, 9}, {12, 16}, {10, 14}}, YELLOW);
  FillPolygon(c, {{12.5f, 21}, {15.5f, 21}, {16, 17}, {14, 13}, {12, 17}}, WHITE);
  Outline(c, BLACK);
}

void IceSkates(Canvas& c) {
  Boot(c, WHITE, LIGHT_GREY);
  for (int y = 8; y < 17; y += 3) Line(c, 13, y, 17, y, 1, DARK_GREY);
  FillRect(c, 11, 26, 14, 29, DARK_GREY);
  FillRect(c, 21, 26, 24, 29, DARK_GREY);
  // The blade fills rows 29 and 30, leaving the last row for the outline.
  FillRect(c, 6, 29, 28, 31, CYAN);
  FillCircle(c, 28, 28.5f, 2, CYAN);
  Outline(c, BLACK);
}

void SuctionShoes(Canvas& c) {
  Boot(c, GREEN, DARK_GREEN);
  // Rubber cups under the sole: a short stem widening to a flat rim.
  for (float x : {12.0f, 19.0f, 26.0f})
    FillPolygon(c, {{x - 1.5f, 25}, {x + 1.5f, 25}, {x + 3.5f, 29.5f}, {x - 3.5f, 29.5f}}, RED);
  Outline(c, BLACK);
}

// kind is a figure code with its two low bits clear; any other value matches no case and gives a
// blank picture. The square canvas is what TurnToFace needs. Highlights turn along with the
// figure, since the finished picture is rotated.
Canvas Monster(unsigned kind, unsigned direction) {
  Canvas north(CELL, CELL);
  switch (kind) {
    case 0x40: Bug(north); break;
    case 0x44: Fireball(north); break;
    case 0x48: Ball(north); break;
    case 0x4C: Tank(north); break;
    case 0x50: Glider(north); break;
    case 0x54: Teeth(north); break;
    case 0x58: Walker(north); break;
    case 0x5C: Blob(north); break;
    case 0x60: Paramecium(north); break;
  }
  return TurnToFace(north, direction);
}

// Chip seen from the front (south) or back (north), or in profile facing west.
void ChipBody(Canvas& c, unsigned direction) {
  const uint8_t kHair = DARK_YELLOW, kSkin = WHITE, kShirt = RED, kTrousers = BLUE;
  // The face is the part of the head below the hairline (and, in profile, in front of the ear).
  auto head = [&](float cx, float faceRight) {
    // The head is made on its own canvas so that the recolouring below cannot touch the clothes.
    Canvas h(CELL, CELL);
    FillCircle(h, cx, 8.5f, 6.5f, kHair);
    // Hair above row 6 stays; below it, painted pixels left of faceRight become skin. A limit of
    // 16.5 recolours columns up to 15, a limit of 0 none, and CELL all of them.
    for (int y = 6; y < CELL; ++y)
      for (int x = 0; x < CELL; ++x)
        if (h.At(x, y) != CLEAR && x + 0.5f < faceRight) h.Set(x, y, kSkin);
    Paste(c, h, 0, 0);
  };
  // Only the west profile is drawn here. East never arrives, because DrawChip mirrors the west
  // picture for it.
  if (direction == 1) {
    FillRect(c, 9, 23, 13, 28, kTrousers);
    FillRect(c, 17, 23, 21, 28, kTrousers);
    FillRect(c, 6, 27.5f, 13, 30, BLACK);
    FillRect(c, 16, 27.5f, 22, 30, BLACK);
    FillRect(c, 11, 14, 21, 23, kShirt);
    FillRect(c, 13, 15, 17, 21, DARK_RED);
    FillRect(c, 13, 21, 17, 23, kSkin);
    head(15.5f, 16.5f);
    // The nose takes columns 7 and 8, just in front of the head, whose left edge is at x = 9.
    FillRect(c, 7, 9, 9.5f, 12, kSkin);
    FillRect(c, 11, 8, 13, 10, BLACK);
    FillRect(c, 9.5f, 12.5f, 12, 13.5f, DARK_RED);
    return;
  }
  FillRect(c, 11, 23, 15, 28, kTrousers);
  FillRect(c, 17, 23, 21, 28, kTrousers);
  FillRect(c, 10, 27.5f, 15, 30, BLACK);
  FillRect(c, 17, 27.5f, 22, 30, BLACK);
  FillRect(c, 10, 14, 22, 23, kShirt);
  FillRect(c, 6.5f, 15, 10, 21, kShirt);
  FillRect(c, 22, 15, 25.5f, 21, kShirt);
  FillRect(c, 6.5f, 21, 10, 23, kSkin);
  FillRect(c, 22, 21, 25.5f, 23, kSkin);
  if (direction == 0) {
    head(16, 0);  // from behind: all hair
    return;
  }
  head(16, CELL);
  FillRect(c, 12, 8, 14, 11, BLACK);
  FillRect(c, 18, 8, 20, 11, BLACK);
  FillRect(c, 14, 12.5f, 18, 13.5f, DARK_RED);
}

}  // namespace

Canvas DrawChip(unsigned direction, bool burned) {
  // East is a mirror image because a quarter turn would lay the upright figure on its side. The
  // inner call passes 1, so the recursion stops after one step.
  if ((direction & 3) == 3) return MirrorLeftRight(DrawChip(1, burned));
  Canvas c(CELL, CELL);
  ChipBody(c, direction & 3);
  Outline(c, BLACK);
  if (burned) {
    // White parts turn dark grey and other colours black, while the outline and the CLEAR
    // surroundings stay.
    for (uint8_t& p : c.pixels)
      if (p != CLEAR && p != BLACK) p = p == WHITE ? DARK_GREY : BLACK;
    // The eyes must follow the recolouring, which would otherwise turn them dark grey.
    FillRect(c, 12, 8, 14, 11, WHITE);
    FillRect(c, 18, 8, 20, 11, WHITE);
  }
  return c;
}

Canvas DrawFigure(unsigned code) {
  Canvas c(CELL, CELL);
  // A code outside the figures yields an entirely CLEAR cell.
  if (code < FIRST_FIGURE || code >= TILE_COUNT) return c;
  // The low two bits hold the direction and the rest the kind: 0x4E splits into 0x4C, the tank,
  // and 2, south.
  if (code < 0x64) return Monster(code & ~3u, code & 3u);
  switch (code) {
    case 0x64: Key(c, BLUE); break;
    case 0x65: Key(c, RED); break;
    case 0x66: Key(c, GREEN); break;
    case 0x67: Key(c, YELLOW); break;
    case 0x68: Flippers(c); break;
    case 0x69: FireBoots(c); break;
    case 0x6A: IceSkates(c); break;
    case 0x6B: SuctionShoes(c); break;
    // Leaves 0x6C to 0x6F, whose low two bits are again the direction: 0x6C faces north.
    default: return DrawChip(code & 3u, false);
  }
  return c;
}
