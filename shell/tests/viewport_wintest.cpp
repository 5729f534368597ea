// Pane layout, the map viewport and its scroll bars, and the cell under the
// pointer, on the real main window.
#include <windows.h>

#include <gtest/gtest.h>

#include "edit/editor_state.h"
#include "settings/settings.h"
#include "shell/main_window_win.h"
#include "shell/tests/harness_win.h"
#include "shell/viewport_win.h"
#include "win/window_state_win.h"

namespace {

class ViewportTest : public ShellTest {};

// A pane's rectangle in the main window's client coordinates.
RECT PaneRect(int row) {
  RECT rect;
  GetWindowRect(Pane(row), &rect);
  MapWindowPoints(nullptr, MainWindow(), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ExpectRect(const RECT& expected, const RECT& actual) {
  EXPECT_EQ(expected.left, actual.left);
  EXPECT_EQ(expected.top, actual.top);
  EXPECT_EQ(expected.right, actual.right);
  EXPECT_EQ(expected.bottom, actual.bottom);
}

TEST_F(ViewportTest, PanesFillTheClientAreaAtEverySize) {
  static const struct {
    int palWidth, width, height;
    RECT info, palette, map;
  } kCases[] = {
      {148, 700, 331, {552, 0, 700, 160}, {552, 160, 700, 331}, {0, 0, 552, 331}},
      {148, 1024, 768, {876, 0, 1024, 160}, {876, 160, 1024, 768}, {0, 0, 876, 768}},
      // Lower than the info pane: the palette has no height.
      {200, 640, 120, {440, 0, 640, 160}, {440, 160, 640, 160}, {0, 0, 440, 120}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.palWidth << " " << c.width << "x" << c.height);
    gSettings.PALWIDTH = static_cast<int16_t>(c.palWidth);
    Resize(c.width, c.height);
    ExpectRect(c.info, PaneRect(2));
    ExpectRect(c.palette, PaneRect(1));
    ExpectRect(c.map, PaneRect(0));
    EXPECT_EQ(c.width, ClientWidth);
    EXPECT_EQ(c.height, ClientHeight);
  }
}

TEST_F(ViewportTest, ARealResizeLaysThePanesOverTheWholeClientArea) {
  SetWindowPos(MainWindow(), nullptr, 0, 0, 820, 610, SWP_NOZORDER | SWP_NOMOVE);
  RECT client;
  GetClientRect(MainWindow(), &client);
  EXPECT_EQ(client.right, ClientWidth);
  EXPECT_EQ(client.bottom, ClientHeight);
  ExpectRect({0, 0, client.right - 148, client.bottom}, PaneRect(0));
  ExpectRect({client.right - 148, 160, client.right, client.bottom}, PaneRect(1));
  EXPECT_EQ(0, gSettings.MAXIMIZE);
}

TEST_F(ViewportTest, TheWindowStartsAt700By350) {
  const RECT rect = WindowRectAtCreation();
  EXPECT_EQ(700, rect.right - rect.left);
  EXPECT_EQ(350, rect.bottom - rect.top);
}

TEST_F(ViewportTest, OnlyAMaximizedWindowStoresMaximize) {
  static const struct {
    WPARAM kind;
    int before, after;
  } kCases[] = {
      {SIZE_MAXIMIZED, 0, 1},
      {SIZE_MINIMIZED, 1, 0},
      {SIZE_RESTORED, 1, 0},
      {SIZE_MAXIMIZED, 1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " from " << c.before);
    gSettings.MAXIMIZE = static_cast<int16_t>(c.before);
    const LPARAM size = c.kind == SIZE_MINIMIZED ? 0 : MAKELPARAM(700, 331);
    SendMessageA(MainWindow(), WM_SIZE, c.kind, size);
    EXPECT_EQ(c.after, gSettings.MAXIMIZE);
  }
}

TEST_F(ViewportTest, VisibleAreaAndScrollRangesFollowScaleAndSize) {
  static const struct {
    int scale, width, height;
    int pageWidth, pageHeight, horizontalMax, verticalMax;
  } kCases[] = {
      // Both bars: the map pane is 552 x 331.
      {32, 700, 331, 536, 315, 488, 709},
      // The whole map fits: no bars.
      {4, 700, 331, 128, 128, 0, 0},
      // Just narrower than the map: the range is one cell although less is hidden.
      {32, 1162, 1100, 1014, 1024, 32, 0},
      {20, 800, 600, 636, 584, 20, 56},
      // Tall enough for the map until the horizontal bar takes its height:
      // a vertical bar after all, whose range is still one cell.
      {10, 448, 330, 284, 314, 36, 10},
      // The horizontal bar leaves the height the map needs: no vertical bar.
      {10, 448, 340, 300, 320, 20, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " " << c.width << "x" << c.height);
    gSettings.BITMAP_MULTIPLIER = static_cast<int16_t>(c.scale);
    Resize(c.width, c.height);
    EXPECT_EQ(c.pageWidth, PageWidth);
    EXPECT_EQ(c.pageHeight, PageHeight);
    int low = -1, high = -1;
    GetScrollRange(Pane(0), SB_HORZ, &low, &high);
    EXPECT_EQ(0, low);
    EXPECT_EQ(c.horizontalMax, high);
    GetScrollRange(Pane(0), SB_VERT, &low, &high);
    EXPECT_EQ(c.verticalMax, high);
  }
}

TEST_F(ViewportTest, JustNarrowerThanTheMapStopsAtTheMapEdge) {
  Resize(1162, 1100);
  ScrollMap(32767, 32767, false);
  EXPECT_EQ(10, ScrollX);
  EXPECT_EQ(0, ScrollY);
}

TEST_F(ViewportTest, KeysAndScrollBarsMoveTheViewAndTheThumbs) {
  // Scale 32 in a 552 x 331 map pane: 536 x 315 visible, ranges 0..488 and 0..709.
  enum Kind { KEY_DOWN, KEY_UP, VERTICAL, HORIZONTAL };
  static const struct {
    Kind kind;
    WPARAM what;
    int thumb;
    int x, y;
  } kSteps[] = {
      {KEY_DOWN, VK_DOWN, 0, 0, 32},
      {VERTICAL, SB_LINEDOWN, 0, 0, 64},
      {VERTICAL, SB_PAGEDOWN, 0, 0, 352},  // 64 + 314, down to a cell boundary
      {VERTICAL, SB_PAGEUP, 0, 0, 64},     // back by 315 - 32
      {VERTICAL, SB_THUMBTRACK, 100, 0, 100},
      {VERTICAL, SB_THUMBPOSITION, 300, 0, 100},
      {VERTICAL, SB_BOTTOM, 0, 488, 709},
      {VERTICAL, SB_LINEDOWN, 0, 488, 709},
      {KEY_UP, VK_HOME, 0, 0, 0},
      {KEY_UP, VK_NEXT, 0, 0, 288},  // 331 - 32, down to a cell boundary
      {KEY_UP, VK_PRIOR, 0, 0, 0},
      {KEY_UP, VK_END, 0, 488, 709},
      {KEY_UP, VK_PRIOR, 0, 488, 384},  // back by 331 - 32, to a cell boundary
      {KEY_UP, VK_NEXT, 0, 488, 672},
      {KEY_UP, VK_END, 0, 488, 709},
      {VERTICAL, SB_PAGEUP, 0, 488, 416},  // back by 315 - 32 from the bottom
      {KEY_UP, VK_END, 0, 488, 709},
      {HORIZONTAL, SB_LINELEFT, 0, 456, 709},
      {HORIZONTAL, SB_RIGHT, 0, 456, 709},
      {HORIZONTAL, SB_LEFT, 0, 456, 709},
      {HORIZONTAL, SB_THUMBTRACK, 10, 10, 709},
      {KEY_DOWN, VK_LEFT, 0, 0, 709},
      {HORIZONTAL, SB_PAGERIGHT, 0, 480, 709},  // 535, clamped to 488, to a boundary
      {VERTICAL, SB_TOP, 0, 0, 0},
      {KEY_DOWN, VK_RIGHT, 0, 32, 0},
      {KEY_DOWN, VK_UP, 0, 32, 0},
  };
  int step = 0;
  for (const auto& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << "step " << step++);
    switch (s.kind) {
      case KEY_DOWN: SendMessageA(MainWindow(), WM_KEYDOWN, s.what, 1); break;
      case KEY_UP: SendMessageA(MainWindow(), WM_KEYUP, s.what, 0xC0000001); break;
      case VERTICAL: SendMessageA(Pane(0), WM_VSCROLL, MAKEWPARAM(s.what, s.thumb), 0); break;
      case HORIZONTAL: SendMessageA(Pane(0), WM_HSCROLL, MAKEWPARAM(s.what, s.thumb), 0); break;
    }
    EXPECT_EQ(s.x, ScrollX);
    EXPECT_EQ(s.y, ScrollY);
    EXPECT_EQ(s.x, GetScrollPos(Pane(0), SB_HORZ));
    EXPECT_EQ(s.y, GetScrollPos(Pane(0), SB_VERT));
  }
}

TEST_F(ViewportTest, TheCursorCellFollowsThePointerAndTheScrolling) {
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(0, CursorCell);
  ScrollMap(40, 70, false);
  // The pointer rests at (10, 10): now over column 50 / 32, row 80 / 32.
  EXPECT_EQ(2 * 32 + 1, CursorCell);
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, MAKELPARAM(100, 300));
  EXPECT_EQ(((300 + 70) / 32) * 32 + (100 + 40) / 32, CursorCell);
  // Beside the map at scale 4.
  gSettings.BITMAP_MULTIPLIER = 4;
  Resize(700, 331);
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, MAKELPARAM(200, 10));
  EXPECT_EQ(-1, CursorCell);
  // The release records its cell too, without a move before it.
  SendMessageA(Pane(0), WM_LBUTTONUP, 0, MAKELPARAM(9, 5));
  EXPECT_EQ(1 * 32 + 2, CursorCell);
}

TEST_F(ViewportTest, ChangingTheScaleKeepsTheViewInsideTheMap) {
  ScrollMap(32767, 32767, false);
  Char('+');
  EXPECT_EQ(33, gSettings.BITMAP_MULTIPLIER);
  EXPECT_EQ(488, ScrollX);
  EXPECT_EQ(709, ScrollY);
  gSettings.BITMAP_MULTIPLIER = 12;
  Resize(700, 331);
  ScrollMap(32767, 32767, false);
  EXPECT_EQ(384 - 331, ScrollY);
  Char('-');
  Char('-');
  // At scale 10 the 320-pixel map fits: both offsets go back to 0.
  EXPECT_EQ(10, gSettings.BITMAP_MULTIPLIER);
  EXPECT_EQ(0, ScrollX);
  EXPECT_EQ(0, ScrollY);
}

}  // namespace
