// Pixel checks of the map drawing: cells rendered into the BackBuffer are
// compared with the tile pictures combined as the drawing rules combine them.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "shell/map_view_win.h"
#include "shell/tests/harness_win.h"
#include "shell/viewport_win.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

namespace {

constexpr TileCode BUG_N = 0x40, KEY_BLUE = 0x64, BOMB = 0x2A;

using Pixels = std::vector<uint32_t>;

// The picture of a tile-bitmap cell, 32 x 32.
Pixels Picture(unsigned cell) {
  return BitmapPixels(gTileBitmap, (cell / 16) * 32, (cell % 16) * 32, 32, 32);
}

// One raster step: a cell of the bitmap combined into the pixels so far.
enum Step { COPY, OR, AND, INVERT };
Pixels Combine(std::initializer_list<std::pair<Step, unsigned>> steps) {
  Pixels result(32 * 32, 0);
  for (const auto& [step, cell] : steps) {
    const Pixels source = step == INVERT ? Pixels() : Picture(cell);
    for (size_t i = 0; i < result.size(); ++i) {
      switch (step) {
        case COPY: result[i] = source[i]; break;
        case OR: result[i] |= source[i]; break;
        case AND: result[i] &= source[i]; break;
        case INVERT: result[i] = ~result[i] & 0x00FFFFFF; break;
      }
    }
  }
  return result;
}

// The number of pixels that differ, so that a failure says how far off it is.
int Differences(const Pixels& expected, const Pixels& actual) {
  if (expected.size() != actual.size()) return -1;
  int count = 0;
  for (size_t i = 0; i < expected.size(); ++i) count += expected[i] != actual[i];
  return count;
}

class DrawingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_NE(nullptr, gTileBitmap);
    // The cells the cases draw, in row 1 from column 1 on.
    LevelMap map = BlankLevel("PIXELS");
    const TileCode pairs[][2] = {
        {BUG_N, TRAP},    // 1: a bug on a trap
        {MOVABLE, KEY_BLUE},  // 2: a key under a block
        {DIRT, BOMB},     // 3: a bomb under dirt
        {FAKE_WALL, FLOOR},   // 4
        {REAL_WALL, FLOOR},   // 5
        {INV_WALL, FLOOR},    // 6
        {HIDDEN_WALL, FLOOR}, // 7
        {EXIT_TILE, FLOOR},   // 8: drawn highlighted
    };
    int x = 1;
    for (const auto& pair : pairs) {
      map.top[MapCell(x, 1)] = pair[0];
      map.bottom[MapCell(x, 1)] = pair[1];
      ++x;
    }
    AppendLevel(map);
    ShowLevel(0);
  }

  // Draws the whole map into the BackBuffer and reads cell (x, 1) back.
  static Pixels Drawn(int x) {
    HDC screen = GetDC(Pane(0));
    DrawMapCells(screen, RECT{0, 0, 1024, 1024});
    ReleaseDC(Pane(0), screen);
    return SurfacePixels(BackBuffer, x * 32, 32, 32, 32);
  }

  // Draws the cells that meet the map pane's client area into the BackBuffer.
  static void DrawPane() {
    RECT pane;
    GetClientRect(Pane(0), &pane);
    HDC screen = GetDC(Pane(0));
    DrawMapCells(screen, pane);
    ReleaseDC(Pane(0), screen);
  }
};

TEST_F(DrawingTest, CellsCombineTheirPicturesByTheShowOptions) {
  static const struct {
    const char* what;
    int x;
    int concealed, blue, invisible;
    std::initializer_list<std::pair<Step, unsigned>> steps;
  } kCases[] = {
      {"bug on a trap", 1, 1, 1, 1, {{COPY, TRAP}, {OR, BUG_N + 96}, {AND, BUG_N + 48}}},
      {"bug on a trap, concealed off", 1, 0, 1, 1,
       {{COPY, TRAP}, {OR, BUG_N + 96}, {AND, BUG_N + 48}}},
      {"key under a block", 2, 1, 1, 1,
       {{COPY, MOVABLE}, {OR, KEY_BLUE + 96}, {AND, KEY_BLUE + 48}}},
      {"key under a block, concealed off", 2, 0, 1, 1, {{COPY, MOVABLE}}},
      {"bomb under dirt", 3, 1, 1, 1, {{COPY, DIRT}, {OR, BOMB}}},
      {"bomb under dirt, concealed off", 3, 0, 1, 1, {{COPY, DIRT}}},
      {"fake wall, blue on", 4, 1, 1, 1, {{COPY, FLOOR}}},
      {"fake wall, blue off", 4, 1, 0, 1, {{COPY, FAKE_WALL}}},
      {"real wall, blue on", 5, 1, 1, 1, {{COPY, WALL}}},
      {"real wall, blue off", 5, 1, 0, 1, {{COPY, REAL_WALL}}},
      {"invisible wall shown", 6, 1, 1, 1, {{COPY, WALL}}},
      {"invisible wall hidden", 6, 1, 1, 0, {{COPY, INV_WALL}}},
      {"hidden wall shown", 7, 1, 1, 1, {{COPY, WALL}}},
      {"hidden wall hidden", 7, 1, 1, 0, {{COPY, HIDDEN_WALL}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gSettings.SHOW_CONCEALED = static_cast<int16_t>(c.concealed);
    gSettings.SHOW_BLUE = static_cast<int16_t>(c.blue);
    gSettings.SHOW_INVWALL = static_cast<int16_t>(c.invisible);
    EXPECT_EQ(0, Differences(Combine(c.steps), Drawn(c.x)));
  }
}

TEST_F(DrawingTest, TheFigureAndItsMaskReallyDifferFromThePlainTile) {
  // Guards the cases above against a bitmap in which the combinations
  // would be indistinguishable.
  EXPECT_NE(0, Differences(Picture(TRAP), Drawn(1)));
  gSettings.SHOW_CONCEALED = 1;
  EXPECT_NE(0, Differences(Picture(MOVABLE), Drawn(2)));
  EXPECT_NE(0, Differences(Picture(DIRT), Drawn(3)));
}

TEST_F(DrawingTest, ARegionCellIsDrawnInverted) {
  Region = {1, 8, 1, 8, 1, 8, 1};
  EXPECT_EQ(0, Differences(Combine({{COPY, EXIT_TILE}, {INVERT, 0}}), Drawn(8)));
  EXPECT_EQ(0, Differences(Combine({{COPY, FLOOR}}), Drawn(9)));
}

TEST_F(DrawingTest, TheAreaBeyondTheMapKeepsTheMapBackground) {
  gSettings.BITMAP_MULTIPLIER = 4;
  Resize(700, 331);
  Drawn(0);
  const Pixels beyond = SurfacePixels(BackBuffer, 200, 10, 8, 8);
  ASSERT_EQ(64u, beyond.size());
  for (uint32_t pixel : beyond) EXPECT_EQ(0xFF0000u, pixel);  // BKGMAP: pure red
}

// The cells at the map's far corner, drawn at two scales with the view
// scrolled to the bottom right: the rows and columns to draw count the scroll.
TEST_F(DrawingTest, ScrolledToTheBottomRightTheLastRowAndColumnAreDrawn) {
  gWorkingLevel.top[MapCell(0, 0)] = WALL;
  gWorkingLevel.top[MapCell(31, 31)] = WALL;
  for (int scale : {20, 32}) {
    SCOPED_TRACE(scale);
    SetMapScale(scale);
    ScrollMap(0, 0, false);
    PatBlt(BackBuffer, 0, 0, ClientWidth, ClientHeight, PATCOPY);
    DrawPane();
    const Pixels wall = SurfacePixels(BackBuffer, 0, 0, scale, scale);
    ScrollMap(32767, 32767, false);
    ASSERT_GT(ScrollY, 0);
    PatBlt(BackBuffer, 0, 0, ClientWidth, ClientHeight, PATCOPY);
    DrawPane();
    EXPECT_EQ(wall, SurfacePixels(BackBuffer, 31 * scale - ScrollX, 31 * scale - ScrollY, scale,
                                  scale));
  }
}

TEST_F(DrawingTest, ShrinkingTheScaleClearsWhatLayBeyondTheSmallerMap) {
  for (int cell = 0; cell < LAYER_CELLS; ++cell) gWorkingLevel.top[cell] = WALL;
  SetMapScale(32);
  DrawPane();
  SetMapScale(16);  // the map is now 512 pixels wide, the pane wider
  DrawPane();
  const Pixels beyond = SurfacePixels(BackBuffer, 514, 10, 8, 8);
  ASSERT_EQ(64u, beyond.size());
  for (uint32_t pixel : beyond) EXPECT_EQ(0xFF0000u, pixel);  // BKGMAP: pure red
}

TEST_F(DrawingTest, PaintingCopiesTheBackBufferToThePane) {
  RedrawWindow(Pane(0), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC surface = GetDC(Pane(0));
  const Pixels shown = SurfacePixels(surface, 32, 32, 32, 32);
  ReleaseDC(Pane(0), surface);
  EXPECT_EQ(0, Differences(Combine({{COPY, TRAP}, {OR, BUG_N + 96}, {AND, BUG_N + 48}}), shown));
}

TEST_F(DrawingTest, DisplayTileMapsOnlyTheWallsTheOptionsName) {
  static const struct {
    TileCode tile;
    int blue, invisible;
    TileCode shown;
  } kCases[] = {
      {INV_WALL, 0, 1, WALL},    {INV_WALL, 1, 0, INV_WALL},   {HIDDEN_WALL, 0, 1, WALL},
      {FAKE_WALL, 1, 0, FLOOR},  {FAKE_WALL, 0, 1, FAKE_WALL}, {REAL_WALL, 1, 0, WALL},
      {REAL_WALL, 0, 1, REAL_WALL}, {DIRT, 1, 1, DIRT},        {0x80, 1, 1, 0x80},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.tile) << " blue " << c.blue
                                      << " invisible " << c.invisible);
    gSettings.SHOW_BLUE = static_cast<int16_t>(c.blue);
    gSettings.SHOW_INVWALL = static_cast<int16_t>(c.invisible);
    EXPECT_EQ(c.shown, DisplayTile(c.tile));
  }
}

}  // namespace
