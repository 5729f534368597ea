// Icon pictures: each is designed on a 16-unit grid and drawn at 16 or 32 pixels.
#include "tools/tilegen/icon_art.h"

namespace {

// A tiny maze of wall, floor, a computer chip and the exit, cells of `cell` pixels: what the editor edits.
void Maze(Canvas& c, int cell) {
  static const char* const kRows[] = {"WWWW", "C.WW", "W..W", "WW.E"};
  const int edge = cell >= 5 ? 1 : 0, inset = cell / 4;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      int x = col * cell, y = row * cell;
      FillRect(c, x, y, x + cell, y + cell, LIGHT_GREY);
      switch (kRows[row][col]) {
        case 'W':
          FillRect(c, x, y, x + cell, y + cell, DARK_GREY);
          FillRect(c, x, y, x + cell, y + edge, WHITE);
          FillRect(c, x, y, x + edge, y + cell, WHITE);
          break;
        case 'C':
          FillRect(c, x + inset, y + inset, x + cell - inset, y + cell - inset, BLACK);
          FillRect(c, x + 2 * inset, y + 2 * inset, x + cell - 2 * inset, y + cell - 2 * inset, YELLOW);
          break;
        case 'E':
          FillRect(c, x, y, x + cell, y + cell, BLUE);
          FillRect(c, x + inset, y + inset, x + cell - inset, y + cell - inset, CYAN);
          break;
      }
    }
  }
}

// The small figure Vidlark films, moved `dx` units to the right of the middle.
void Figure(Canvas& c, float k, float dx) {
  Canvas f(c.width, c.height);
  FillRect(f, (5.5f + dx) * k, 8 * k, (10.5f + dx) * k, 12 * k, BLUE);
  FillRect(f, (6 + dx) * k, 12 * k, (7.5f + dx) * k, 14 * k, DARK_BLUE);
  FillRect(f, (8.5f + dx) * k, 12 * k, (10 + dx) * k, 14 * k, DARK_BLUE);
  FillCircle(f, (8 + dx) * k, 5.5f * k, 2.6f * k, WHITE);
  FillEllipse(f, (8 + dx) * k, 4 * k, 2.6f * k, 1.3f * k, DARK_YELLOW);
  Outline(f, BLACK);
  Paste(c, f, 0, 0);
}

// Viewfinder marks in the four corners.
void CornerMarks(Canvas& c, float k, uint8_t colour) {
  const float arm = 5 * k, t = k, n = 16 * k;
  FillRect(c, 0, 0, arm, t, colour);
  FillRect(c, 0, 0, t, arm, colour);
  FillRect(c, n - arm, 0, n, t, colour);
  FillRect(c, n - t, 0, n, arm, colour);
  FillRect(c, 0, n - t, arm, n, colour);
  FillRect(c, 0, n - arm, t, n, colour);
  FillRect(c, n - arm, n - t, n, n, colour);
  FillRect(c, n - t, n - arm, n, n, colour);
}

}  // namespace

Canvas DrawEditorIcon(int size) {
  Canvas c(size, size);
  // The board sits bottom-left in a black frame; the pencil reaches past its top-right corner.
  const int cell = size >= 32 ? 7 : 3, board = 4 * cell, top = size - board - 1;
  FillRect(c, 0, float(top - 1), float(board + 1), float(size), BLACK);
  Canvas maze(board, board);
  Maze(maze, cell);
  Copy(c, maze, 0, top);
  // Drawn on the 32-pixel grid and scaled.
  float p = size / 32.0f;
  Canvas pencil(size, size);
  Line(pencil, 29 * p, 3 * p, 14 * p, 18 * p, 5 * p, YELLOW);
  Line(pencil, 29 * p, 3 * p, 27 * p, 5 * p, 5 * p, RED);
  FillPolygon(pencil, {{10 * p, 22 * p}, {11.3f * p, 16.2f * p}, {15.8f * p, 20.7f * p}}, WHITE);
  FillPolygon(pencil, {{10 * p, 22 * p}, {10.6f * p, 19.4f * p}, {12.6f * p, 21.4f * p}}, BLACK);
  Outline(pencil, BLACK);
  Paste(c, pencil, 0, 0);
  return c;
}

Canvas DrawVidlarkIcon(VidlarkIcon icon, int size) {
  Canvas c(size, size);
  float k = size / 16.0f;
  CornerMarks(c, k, icon == VIDLARK_IDLE ? RED : GREEN);
  switch (icon) {
    case VIDLARK_IDLE:
    case VIDLARK_RECORDING: Figure(c, k, 0); break;
    case VIDLARK_RECORDING_ALERT: {
      Figure(c, k, -1.5f);
      Canvas mark(size, size);
      FillRect(mark, 11.5f * k, 3.5f * k, 13.5f * k, 9.5f * k, YELLOW);
      FillRect(mark, 11.5f * k, 11 * k, 13.5f * k, 13 * k, YELLOW);
      Outline(mark, BLACK);
      Paste(c, mark, 0, 0);
      break;
    }
    case VIDLARK_WRITE_FAILED:
      FillCircle(c, 8 * k, 8 * k, 5.5f * k, BLACK);
      FillCircle(c, 8 * k, 8 * k, 5 * k, RED);
      Line(c, 5.8f * k, 5.8f * k, 10.2f * k, 10.2f * k, 1.4f * k, WHITE);
      Line(c, 10.2f * k, 5.8f * k, 5.8f * k, 10.2f * k, 1.4f * k, WHITE);
      break;
  }
  return c;
}

Canvas DrawClickCursor() {
  Canvas c(32, 32);
  const float centre = CLICK_HOT_SPOT + 0.5f;
  FillRing(c, centre, centre, 6.5f, 4, RED);
  // Exact unit steps keep the rays symmetric about the hot spot.
  constexpr float kHalf = 0.70710678f;
  static const float kRays[8][2] = {{1, 0}, {kHalf, kHalf}, {0, 1}, {-kHalf, kHalf},
                                    {-1, 0}, {-kHalf, -kHalf}, {0, -1}, {kHalf, -kHalf}};
  for (const auto& r : kRays)
    Line(c, centre + 9 * r[0], centre + 9 * r[1], centre + 13 * r[0], centre + 13 * r[1], 2, RED);
  return c;
}
