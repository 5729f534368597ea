// Pictures of the terrain tiles 0x00 to 0x3F: floors, walls, liquids, doors, machines and the game's internal states.
#include <cmath>

#include "tools/tilegen/pixel_font.h"
#include "tools/tilegen/tile_art.h"

namespace {

// A fixed pseudo-random sequence, so that speckled pictures come out the same on every run.
struct Speckle {
  // Holds the seed at first and the last step afterwards; equal seeds give equal sequences.
  uint32_t state;
  // Gives 0 to range - 1; the range must be above zero. The result comes from the upper 16 bits
  // because the low bits of such a generator repeat after short periods. The unsigned
  // multiplication is meant to wrap.
  int Next(int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(range));
  }
};

void Wall(Canvas& c, uint8_t face, uint8_t light, uint8_t dark, uint8_t mortar) {
  Bevel(c, 0, 0, CELL, CELL, 3, face, light, dark);
  // Three courses of bricks on the face, the joints staggered.
  for (int row = 0; row < 3; ++row) {
    // Courses start at 3, 12 and 21, each 8 high with a mortar line at 11 and 20 between them.
    int top = 3 + row * 9;
    if (row > 0) FillRect(c, 3, top - 1, 29, top, mortar);
    // Joints fall at 8 and 19 in the outer courses and at 13 and 24 in the middle one.
    int offset = (row % 2) ? 13 : 8;
    for (int x = offset; x < 29; x += 11) FillRect(c, x, top, x + 1, top + 8, mortar);
  }
}

void Water(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, BLUE);
  for (int row = 0; row < 3; ++row) {
    float base = 6.0f + row * 10.0f;
    float phase = row * 5.0f;
    // One wave is 16 pixels long, so a 32-pixel tile holds two whole waves and the lines meet
    // those of the tile beside it. The points run past both edges to keep the line ends out of
    // sight.
    std::vector<Pt> crest;
    for (int x = -4; x <= 36; x += 2)
      crest.push_back({float(x), base + 2.2f * std::sin((x + phase) * 2 * PI / 16)});
    std::vector<Pt> trough = crest;
    // The dark copy lies 2.5 pixels lower and is drawn first, so the bright crest covers its upper
    // part.
    for (Pt& p : trough) p.y += 2.5f;
    Polyline(c, trough, 1.5f, DARK_BLUE);
    Polyline(c, crest, 2.0f, CYAN);
  }
}

// One tongue of flame: a round base narrowing to a tip.
void Flame(Canvas& c, float cx, float baseY, float halfWidth, float height, Ink ink) {
  // The circle rests on baseY and the height is measured from there too. The first tongue in Fire,
  // at 7, 31 with half-width 6 and height 22, gets its circle centre at (7, 25) and its tip at
  // (8.8, 9), leaning a little to the right.
  FillCircle(c, cx, baseY - halfWidth, halfWidth, ink);
  FillPolygon(c, {{cx - halfWidth, baseY - halfWidth}, {cx + 0.3f * halfWidth, baseY - height},
                  {cx + halfWidth, baseY - halfWidth}}, ink);
}

void Fire(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, DARK_RED);
  static const struct { float x, base, half, height; } kTongues[] = {
      {7, 31, 6, 22}, {17, 32, 8, 30}, {26, 31, 6, 20}, {12, 18, 3.5f, 14},
  };
  // The red tongues are all finished before the yellow cores start, or a later tongue would cover
  // the core of an earlier one.
  for (const auto& t : kTongues) Flame(c, t.x, t.base, t.half, t.height, RED);
  for (const auto& t : kTongues) Flame(c, t.x, t.base - 1, t.half * 0.6f, t.height * 0.6f, YELLOW);
  Flame(c, 17, 30, 3, 9, WHITE);
}

void Ice(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, CYAN);
  FillRect(c, 0, 0, CELL, 1, WHITE);
  FillRect(c, 0, 0, 1, CELL, WHITE);
  // The dark edges come after the white ones and so own the two corners they share with them.
  FillRect(c, 0, 31, CELL, CELL, DARK_CYAN);
  FillRect(c, 31, 0, CELL, CELL, DARK_CYAN);
  Line(c, 5, 15, 15, 5, 2.5f, WHITE);
  Line(c, 9, 17, 17, 9, 1.5f, WHITE);
  Line(c, 17, 27, 27, 17, 2.5f, WHITE);
}

// Ice with a curved wall along two sides: `south` and `east` choose which of
// the horizontal and vertical sides carry the wall.
void IceCorner(Canvas& c, bool south, bool east) {
  Ice(c);
  // With a 32-pixel cell, the band starts at 24 and the rounding has its centre at (15, 15).
  constexpr float kBand = 8, kRadius = 9;
  // In the frame of the south-east corner, then mirrored into place.
  auto wallAt = [&](float x, float y) {
    // Beside the two straight bands, the wall takes what lies outside the circle in the inner
    // corner, which gives the ice its curved edge.
    if (x > CELL - kBand || y > CELL - kBand) return true;
    float cx = CELL - kBand - kRadius, cy = CELL - kBand - kRadius;
    return x > cx && y > cy && (x - cx) * (x - cx) + (y - cy) * (y - cy) > kRadius * kRadius;
  };
  auto edgeAt = [&](float x, float y) {
    float cx = CELL - kBand - kRadius, cy = CELL - kBand - kRadius;
    if (x > cx && y > cy) {
      // Within the rounded quarter the edge is a ring from 7.5 to 10.5 around the centre.
      float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      return d > kRadius - 1.5f && d <= kRadius + 1.5f;
    }
    if (x > cx) return y > CELL - kBand - 1.5f && y <= CELL - kBand + 1.5f;
    if (y > cy) return x > CELL - kBand - 1.5f && x <= CELL - kBand + 1.5f;
    return false;
  };
  for (int y = 0; y < CELL; ++y) {
    for (int x = 0; x < CELL; ++x) {
      // Mirrors the pixel and samples its middle: for a western wall, x = 0 is tested as 31.5,
      // deep inside the band.
      float fx = (east ? x : CELL - 1 - x) + 0.5f, fy = (south ? y : CELL - 1 - y) + 0.5f;
      if (edgeAt(fx, fy) && !wallAt(fx, fy)) continue;  // keep the ice right up to the wall
      // The part of the ring on the wall side turns black. The hatching below uses the unmirrored
      // x and y, so it slants the same way in all four corners.
      if (edgeAt(fx, fy)) c.Set(x, y, BLACK);
      else if (wallAt(fx, fy)) c.Set(x, y, ((x + y) % 6 == 0) ? BLACK : DARK_GREY);
    }
  }
}

// Two chevrons along the push on a green floor; `direction` 0 north, 1 west, 2 south, 3 east.
void Force(Canvas& c, unsigned direction) {
  // Drawn once facing north and then turned, so the four directions cannot drift apart. The
  // stripes of the floor turn along with the chevrons.
  Canvas north(CELL, CELL, DARK_GREEN);
  for (int y = 1; y < CELL; y += 4) FillRect(north, 1, y, 31, y + 1, BLACK);
  for (float tip : {4.0f, 15.0f}) {
    // The black chevron is wider and one pixel lower, which leaves a dark rim after the green one
    // is laid over it.
    Polyline(north, {{5, tip + 12}, {16, tip + 1}, {27, tip + 12}}, 5.0f, BLACK);
    Polyline(north, {{5, tip + 11}, {16, tip}, {27, tip + 11}}, 3.5f, GREEN);
  }
  Copy(c, TurnToFace(north, direction), 0, 0);
}

void ForceRandom(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, DARK_GREEN);
  for (int y = 1; y < CELL; y += 4) FillRect(c, 1, y, 31, y + 1, BLACK);
  // The arrows get a canvas of their own so that the outline follows their shape instead of the
  // floor's.
  Canvas arrows(CELL, CELL);
  static const float kTips[4][2] = {{16, 2}, {2, 16}, {16, 30}, {30, 16}};
  for (const auto& t : kTips) Arrow(arrows, 16, 16, t[0], t[1], 3.0f, 5.0f, YELLOW);
  FillCircle(arrows, 16, 16, 3, YELLOW);
  Outline(arrows, BLACK);
  Paste(c, arrows, 0, 0);
}

// A thin wall standing on the floor along one side (0 north, 1 west, 2 south, 3 east).
void PanelBar(Canvas& c, unsigned side) {
  // The caller paints the floor first, as only the bar is drawn here. A side above 3 draws
  // nothing.
  constexpr int kThick = 7;
  switch (side) {
    case 0: Bevel(c, 0, 0, CELL, kThick, 2, DARK_GREY, WHITE, BLACK); break;
    case 1: Bevel(c, 0, 0, kThick, CELL, 2, DARK_GREY, WHITE, BLACK); break;
    case 2: Bevel(c, 0, CELL - kThick, CELL, CELL, 2, DARK_GREY, WHITE, BLACK); break;
    case 3: Bevel(c, CELL - kThick, 0, CELL, CELL, 2, DARK_GREY, WHITE, BLACK); break;
  }
}

void Crate(Canvas& c) {
  Bevel(c, 0, 0, CELL, CELL, 3, DARK_YELLOW, YELLOW, BLACK);
  FillRect(c, 3, 10, 29, 11, BLACK);
  FillRect(c, 3, 21, 29, 22, BLACK);
  // The crossing boards come after the seams and run over them.
  Line(c, 4, 4, 28, 28, 3, YELLOW);
  Line(c, 28, 4, 4, 28, 3, YELLOW);
}

void CloneBlock(Canvas& c, unsigned direction) {
  Crate(c);
  // The arrow points north and is turned alone, so the crate beneath keeps its planks level in
  // each direction.
  Canvas arrow(CELL, CELL);
  Arrow(arrow, 16, 26, 16, 5, 6, 8, WHITE);
  Outline(arrow, BLACK);
  Paste(c, TurnToFace(arrow, direction), 0, 0);
}

void Dirt(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, DARK_YELLOW);
  // The sequence restarts from the same seed on each call, so all dirt tiles are alike. Changing
  // the number or order of draws changes every speck after that point.
  Speckle s{11};
  for (int i = 0; i < 14; ++i) {
    float x = float(s.Next(CELL)), y = float(s.Next(CELL));
    FillEllipse(c, x, y, 2.5f, 1.6f, i % 2 ? DARK_RED : BLACK);
  }
  for (int i = 0; i < 40; ++i) c.Set(s.Next(CELL), s.Next(CELL), i % 3 ? YELLOW : BLACK);
}

void Gravel(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, DARK_GREY);
  Speckle s{5};
  for (int gy = 0; gy < 6; ++gy) {
    for (int gx = 0; gx < 6; ++gx) {
      // Stones sit on a 6 x 6 grid with a pitch of 5.5, each shifted by -1, 0 or 1 both ways. The
      // centres therefore lie between 1.5 and 31.
      float x = gx * 5.5f + 2.5f + s.Next(3) - 1, y = gy * 5.5f + 2.5f + s.Next(3) - 1;
      // Either 1.8 or 2.4.
      float r = 1.8f + s.Next(2) * 0.6f;
      FillCircle(c, x, y, r, LIGHT_GREY);
      // With the centres limited as above, the highlight falls between 0 and 30 and stays in the
      // cell.
      c.Set(int(x) - 1, int(y) - 1, WHITE);
    }
  }
}

// Concentric squares running into a white core; `phase` turns the colours as the game animates the exit.
void Exit(Canvas& c, int phase) {
  static const uint8_t kRings[] = {DARK_BLUE, BLUE, CYAN, WHITE};
  for (int ring = 0; ring < 4; ++ring) {
    int inset = ring * 4;
    // The innermost square stays white while the other three trade colours. Phase 1 gives blue,
    // cyan and dark blue from the outside in; phase 3 is the same as phase 0.
    uint8_t colour = ring == 3 ? uint8_t(WHITE) : kRings[(ring + phase) % 3];
    FillRect(c, inset, inset, CELL - inset, CELL - inset, colour);
  }
  FillRect(c, 12, 12, 20, 20, WHITE);
  FillRect(c, 14, 14, 18, 18, YELLOW);
}

void ExitFrame(Canvas& c, int number) {
  Exit(c, number - 1);
  // Works for single digits only, as the number is added to '0'.
  char digit[2] = {char('0' + number), 0};
  // The box leaves a margin round the digit, which at scale 2 covers 6 x 10 pixels from (24, 20).
  FillRect(c, 22, 19, 31, 31, BLACK);
  DrawText(c, 24, 20, digit, WHITE, 2);
}

void Door(Canvas& c, uint8_t face, uint8_t dark) {
  Bevel(c, 0, 0, CELL, CELL, 3, face, WHITE, dark);
  // One pixel larger on each side than the grey plate, so it remains as a thin frame.
  FillRect(c, 9, 6, 23, 26, dark);
  FillRect(c, 10, 7, 22, 25, LIGHT_GREY);
  // The circle and the flared shape below it overlap to make a keyhole.
  FillCircle(c, 16, 12.5f, 4, BLACK);
  FillPolygon(c, {{14, 13}, {18, 13}, {20, 23}, {12, 23}}, BLACK);
}

void BlueWall(Canvas& c, bool real) {
  if (real) {
    Wall(c, BLUE, CYAN, DARK_BLUE, DARK_BLUE);
  } else {
    // The fake one is hollow: a thin blue shell round a see-through face.
    Bevel(c, 0, 0, CELL, CELL, 3, Ink(BLUE, LIGHT_GREY, Pattern::CHECKER), CYAN, DARK_BLUE);
  }
}

// The invisible wall is shown as a dotted outline of the block it is.
void InvisibleWall(Canvas& c) {
  DrawFloor(c);
  // Two-pixel dots with two-pixel gaps, laid along all four sides in the same pass.
  for (int i = 2; i < 30; i += 4) {
    FillRect(c, i, 2, i + 2, 4, DARK_GREY);
    FillRect(c, i, 28, i + 2, 30, DARK_GREY);
    FillRect(c, 2, i, 4, i + 2, DARK_GREY);
    FillRect(c, 28, i, 30, i + 2, DARK_GREY);
  }
}

// The hidden wall appears when touched: dotted brick joints on the floor.
void HiddenWall(Canvas& c) {
  DrawFloor(c);
  const Ink joint(LIGHT_GREY, DARK_GREY, Pattern::CHECKER);
  for (int row = 0; row < 3; ++row) {
    // The courses and joints sit where Wall has them, so the tile reads as the same bricks without
    // their faces.
    int top = 3 + row * 9;
    FillRect(c, 3, top, 29, top + 2, joint);
    int offset = (row % 2) ? 13 : 8;
    for (int x = offset; x < 29; x += 11) FillRect(c, x, top + 2, x + 2, top + 9, joint);
  }
  FillRect(c, 3, 28, 29, 30, joint);
  FillRect(c, 3, 3, 5, 30, joint);
  FillRect(c, 27, 3, 29, 30, joint);
}

// A square sunk into the floor: dark above and left, light below and right.
void RecessedWall(Canvas& c) {
  DrawFloor(c);
  // Black goes in where the light colour belongs and white where the dark one does, which turns a
  // raised block into a sunken one.
  Bevel(c, 3, 3, 29, 29, 3, DARK_GREY, BLACK, WHITE);
}

void ComputerChip(Canvas& c) {
  DrawFloor(c);
  for (int i = 0; i < 4; ++i) {
    float x = 9 + i * 4.5f;
    // Each pin runs the full height from 5 to 27. The body drawn later covers 9 to 23 and leaves 4
    // pixels showing at either end.
    FillRect(c, x, 5, x + 2, 27, WHITE);
    FillRect(c, x, 5, x + 2, 6, DARK_GREY);
    FillRect(c, x, 26, x + 2, 27, DARK_GREY);
  }
  FillRect(c, 6, 9, 26, 23, BLACK);
  FillRect(c, 11, 12, 21, 20, YELLOW);
  FillRect(c, 13, 14, 19, 18, DARK_YELLOW);
}

// The socket is a barrier with an empty chip-shaped slot: it opens once every chip is in.
void Socket(Canvas& c) {
  // Whole-number division by 4 makes diagonal stripes four steps wide, alternating between the two
  // colours.
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) c.Set(x, y, ((x + y) / 4) % 2 ? BLACK : YELLOW);
  Bevel(c, 5, 5, 27, 27, 2, LIGHT_GREY, DARK_GREY, WHITE);
  for (int i = 0; i < 4; ++i) {
    float x = 9.5f + i * 4;
    FillRect(c, x, 8, x + 1.5f, 11, BLACK);
    FillRect(c, x, 21, x + 1.5f, 24, BLACK);
  }
  FillRect(c, 8, 11, 24, 21, BLACK);
  FillRect(c, 10, 13, 22, 19, DARK_GREY);
}

void Thief(Canvas& c) {
  DrawFloor(c);
  Canvas f(CELL, CELL);
  FillPolygon(f, {{9, 20}, {23, 20}, {27, 31}, {5, 31}}, WHITE);
  // Stripes the shirt at rows 22, 26 and 30, two pixels deep. Testing for white keeps them inside
  // the shirt, and the limit of 31 keeps y + 1 in the cell.
  for (int y = 22; y < 31; y += 4)
    for (int x = 0; x < CELL; ++x)
      if (f.At(x, y) == WHITE) f.Set(x, y, BLACK), f.Set(x, y + 1, BLACK);
  FillCircle(f, 16, 12, 7, WHITE);
  FillEllipse(f, 16, 7.5f, 8, 4.5f, BLACK);
  // The mask goes over the face, and the eyes must follow it.
  FillRect(f, 7, 10, 25, 15, BLACK);
  FillRect(f, 11, 11, 14, 14, WHITE);
  FillRect(f, 18, 11, 21, 14, WHITE);
  FillRect(f, 14, 17, 18, 18, BLACK);
  Outline(f, BLACK);
  Paste(c, f, 0, 0);
}

void Hint(Canvas& c) {
  DrawFloor(c);
  Bevel(c, 3, 3, 29, 29, 2, DARK_CYAN, CYAN, BLACK);
  // The hook of the question mark ends at 405 degrees, which is 45 degrees past a full turn. With
  // y running down, that is (16 + 3.5, 12 + 3.5), exactly where the next line starts.
  Arc(c, 16, 12, 5, 180, 405, 4, WHITE);
  Line(c, 19.5f, 15.5f, 16, 19, 4, WHITE);
  FillRect(c, 14, 18, 18, 21, WHITE);
  FillRect(c, 14, 23, 18, 27, WHITE);
}

void Bomb(Canvas& c) {
  DrawFloor(c);
  FillCircle(c, 15, 19, 9.5f, BLACK);
  FillCircle(c, 12, 15.5f, 2.5f, DARK_GREY);
  FillCircle(c, 11.5f, 15, 1.2f, WHITE);
  FillRect(c, 16, 7, 21, 11, DARK_GREY);
  Polyline(c, {{19, 8}, {22, 4}, {25, 4}}, 2, DARK_YELLOW);
  for (int i = 0; i < 8; ++i) {
    // Eight sparks, 45 degrees apart and 4 pixels long, in alternating colours round the end of
    // the fuse.
    float a = i * PI / 4;
    Line(c, 26, 4, 26 + 4 * std::cos(a), 4 + 4 * std::sin(a), 1.5f, (i % 2) ? RED : YELLOW);
  }
  FillCircle(c, 26, 4, 1.5f, WHITE);
}

void Teleport(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, DARK_BLUE);
  FillCircle(c, 16, 16, 15, BLUE);
  std::vector<Pt> spiral;
  for (int i = 0; i <= 80; ++i) {
    float t = i / 80.0f;
    // The spiral makes 2.1 turns while its radius grows from 1 to 13.5. Half the line width brings
    // it to 14.75, just within the disc of radius 15.
    float a = t * 4.2f * PI, r = 1.0f + 12.5f * t;
    spiral.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
  }
  Polyline(c, spiral, 2.5f, CYAN);
  FillCircle(c, 16, 16, 2.5f, WHITE);
}

void Trap(Canvas& c) {
  DrawFloor(c);
  Bevel(c, 2, 2, 30, 30, 3, BLACK, DARK_GREY, DARK_YELLOW);
  FillRect(c, 5, 5, 27, 27, BLACK);
  for (int i = 0; i < 4; ++i) {
    // Upper teeth reach down to 13 and lower ones up to 19, which leaves room for the bar at 15 to
    // 17.
    float x = 6 + i * 5.5f;
    FillPolygon(c, {{x, 5}, {x + 5, 5}, {x + 2.5f, 13}}, WHITE);
    FillPolygon(c, {{x, 27}, {x + 5, 27}, {x + 2.5f, 19}}, WHITE);
  }
  FillRect(c, 5, 15, 27, 17, DARK_YELLOW);
}

// A round button on a raised plate, coloured for what it works.
void Button(Canvas& c, uint8_t colour, uint8_t dark) {
  DrawFloor(c);
  Bevel(c, 4, 4, 28, 28, 2, LIGHT_GREY, WHITE, DARK_GREY);
  FillCircle(c, 16, 16, 8.5f, BLACK);
  FillCircle(c, 16, 16, 7.5f, dark);
  // The bright face is half a pixel up and left of the dark disc, so more of the dark shows at the
  // lower right.
  FillCircle(c, 15.5f, 15.5f, 6, colour);
  FillCircle(c, 13.5f, 13.5f, 1.8f, WHITE);
}

void ToggleWall(Canvas& c, bool closed) {
  DrawFloor(c);
  if (closed) {
    Bevel(c, 1, 1, 31, 31, 3, GREEN, WHITE, DARK_GREEN);
    for (int y = 11; y < 24; y += 8) FillRect(c, 4, y, 28, y + 1, DARK_GREEN);
    return;
  }
  // Open: only the dashed outline of the wall that will rise here.
  for (int i = 1; i < 31; i += 6) {
    FillRect(c, i, 1, i + 4, 4, DARK_GREEN);
    FillRect(c, i, 28, i + 4, 31, DARK_GREEN);
    FillRect(c, 1, i, 4, i + 4, DARK_GREEN);
    FillRect(c, 28, i, 31, i + 4, DARK_GREEN);
  }
}

// The clone machine: a steel housing with the "copy" mark of two overlapping frames.
void CloneMachine(Canvas& c) {
  Bevel(c, 0, 0, CELL, CELL, 3, DARK_GREY, LIGHT_GREY, BLACK);
  FillRect(c, 5, 5, 27, 27, BLACK);
  FillRect(c, 8, 8, 20, 20, RED);
  FillRect(c, 10, 10, 18, 18, BLACK);
  // The second frame is shifted by 4 and hides the corner of the first, so it seems to lie in
  // front.
  FillRect(c, 12, 12, 24, 24, WHITE);
  FillRect(c, 14, 14, 22, 22, BLACK);
  for (float x : {6.5f, 25.5f})
    for (float y : {6.5f, 25.5f}) FillCircle(c, x, y, 1.5f, RED);
}

void Splash(Canvas& c) {
  Water(c);
  Canvas s(CELL, CELL);
  FillEllipse(s, 16, 24, 12, 4, WHITE);
  FillEllipse(s, 16, 24, 8, 2.2f, CYAN);
  static const float kDrops[][3] = {{16, 5, 2.5f}, {7, 9, 2}, {25, 9, 2}, {4, 17, 1.5f}, {28, 17, 1.5f}};
  for (const auto& d : kDrops) {
    // Each jet starts at (16, 22) and stops 3 pixels below the centre of its drop, which is then
    // drawn over the end.
    Line(s, 16, 22, d[0], d[1] + 3, 2.5f, WHITE);
    FillCircle(s, d[0], d[1], d[2], WHITE);
  }
  Outline(s, DARK_BLUE);
  Paste(c, s, 0, 0);
}

void BurnedChip(Canvas& c, bool inFire) {
  if (inFire) {
    Fire(c);
  } else {
    DrawFloor(c);
    // The puffs come before the figure, which may cover them.
    FillCircle(c, 24, 6, 3, DARK_GREY);
    FillCircle(c, 20, 4, 2.5f, DARK_GREY);
    FillCircle(c, 27, 3, 2, DARK_GREY);
  }
  Paste(c, DrawChip(2, true), 0, 0);
}

// Chip's head and chest above the water, a ring of ripples round him at the waterline.
void SwimmingChip(Canvas& c, unsigned direction) {
  Water(c);
  constexpr float kWaterline = 25;
  Canvas ripple(CELL, CELL);
  FillEllipse(ripple, 16, kWaterline, 13, 3.5f, WHITE);
  FillEllipse(ripple, 16, kWaterline, 10, 2, CYAN);
  Paste(c, ripple, 0, 0);
  // The top 20 rows are moved down by 5, so the cut falls exactly on the waterline at 25.
  Paste(c, Crop(DrawChip(direction, false), 0, 0, CELL, 20), 0, 5);
  // The front half of the ripple is pasted again over the figure, while the back half stays behind
  // him. That order makes the ring go round him.
  Paste(c, Crop(ripple, 0, int(kWaterline), CELL, CELL), 0, int(kWaterline));
}

// Not a tile of the game: a prohibition sign on black.
void NotUsed(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, BLACK);
  // The diagonals start a full cell to the left, or the upper left half would stay without
  // stripes.
  for (int d = -CELL; d < CELL; d += 8) Line(c, d, CELL, d + CELL, 0, 2.5f, DARK_GREY);
  FillRing(c, 16, 16, 12, 8.5f, RED);
  Line(c, 8, 8, 24, 24, 3.5f, RED);
}

// Not a tile of the game: the checks that stand for "some other combination".
void Combination(Canvas& c) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) FillRect(c, x * 8, y * 8, x * 8 + 8, y * 8 + 8, ((x + y) & 1) ? BLACK : MAGENTA);
  FillRect(c, 13, 6, 19, 26, WHITE);
  FillRect(c, 6, 13, 26, 19, WHITE);
}

}  // namespace

void DrawFloor(Canvas& c) {
  FillRect(c, 0, 0, CELL, CELL, LIGHT_GREY);
  // The dark line is on the bottom and right only, so adjoining floor tiles have one line between
  // them and not two.
  FillRect(c, 0, 31, CELL, CELL, DARK_GREY);
  FillRect(c, 31, 0, CELL, CELL, DARK_GREY);
}

// Paints the picture for one tile code over the canvas it is given. A code above 0x3F leaves the
// canvas as it was.
void DrawTerrain(Canvas& c, unsigned code) {
  switch (code) {
    case 0x00: DrawFloor(c); break;
    case 0x01: Wall(c, DARK_GREY, LIGHT_GREY, BLACK, BLACK); break;
    case 0x02: ComputerChip(c); break;
    case 0x03: Water(c); break;
    case 0x04: Fire(c); break;
    case 0x05: InvisibleWall(c); break;
    // The four codes follow the side numbers of PanelBar, so 0x07 gives side 1, west.
    case 0x06: case 0x07: case 0x08: case 0x09: DrawFloor(c); PanelBar(c, code - 0x06); break;
    case 0x0A: Crate(c); break;
    case 0x0B: Dirt(c); break;
    case 0x0C: Ice(c); break;
    // The force floors are not numbered in the order of directions: 0x0D is south, then 0x12
    // north, 0x13 east and 0x14 west. They need a case each, where the clone blocks can subtract.
    case 0x0D: Force(c, 2); break;
    case 0x0E: case 0x0F: case 0x10: case 0x11: CloneBlock(c, code - 0x0E); break;
    case 0x12: Force(c, 0); break;
    case 0x13: Force(c, 3); break;
    case 0x14: Force(c, 1); break;
    case 0x15: Exit(c, 0); break;
    case 0x16: Door(c, BLUE, DARK_BLUE); break;
    case 0x17: Door(c, RED, DARK_RED); break;
    case 0x18: Door(c, GREEN, DARK_GREEN); break;
    case 0x19: Door(c, YELLOW, DARK_YELLOW); break;
    // The four corners go round from south-east through south-west and north-west to north-east.
    case 0x1A: IceCorner(c, true, true); break;
    case 0x1B: IceCorner(c, true, false); break;
    case 0x1C: IceCorner(c, false, false); break;
    case 0x1D: IceCorner(c, false, true); break;
    case 0x1E: BlueWall(c, false); break;
    case 0x1F: BlueWall(c, true); break;
    case 0x20: Combination(c); break;
    case 0x21: Thief(c); break;
    case 0x22: Socket(c); break;
    case 0x23: Button(c, GREEN, DARK_GREEN); break;
    case 0x24: Button(c, RED, DARK_RED); break;
    case 0x25: ToggleWall(c, true); break;
    case 0x26: ToggleWall(c, false); break;
    case 0x27: Button(c, DARK_YELLOW, BLACK); break;
    case 0x28: Button(c, BLUE, DARK_BLUE); break;
    case 0x29: Teleport(c); break;
    case 0x2A: Bomb(c); break;
    case 0x2B: Trap(c); break;
    case 0x2C: HiddenWall(c); break;
    case 0x2D: Gravel(c); break;
    case 0x2E: RecessedWall(c); break;
    case 0x2F: Hint(c); break;
    // Two bars make the corner piece; the east one is drawn last and covers the shared corner.
    case 0x30: DrawFloor(c); PanelBar(c, 2); PanelBar(c, 3); break;
    case 0x31: CloneMachine(c); break;
    case 0x32: ForceRandom(c); break;
    case 0x33: Splash(c); break;
    case 0x34: BurnedChip(c, true); break;
    case 0x35: BurnedChip(c, false); break;
    case 0x36: case 0x37: case 0x38: NotUsed(c); break;
    // Codes 0x39 to 0x3B become frames 2 to 4, as the plain exit at 0x15 is the first.
    case 0x39: case 0x3A: case 0x3B: ExitFrame(c, int(code - 0x39) + 2); break;
    case 0x3C: case 0x3D: case 0x3E: case 0x3F: SwimmingChip(c, code - 0x3C); break;
    default: break;
  }
}
