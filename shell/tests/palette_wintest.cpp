// The palette pane on the real main window: hit-testing, choosing and
// peeking, the mode prompts and the palette's scroll bars.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "edit/edit_mode.h"
#include "edit/editor_state.h"
#include "settings/settings.h"
#include "shell/info_pane_win.h"
#include "shell/palette_win.h"
#include "shell/tests/harness_win.h"
#include "win/window_state_win.h"

namespace {

// Sends mouse, scroll and character messages and checks their effect on the editor state, the
// scroll ranges, the info pane's tile line and the drawn pixels. The expected numbers come from a
// grid of 7 columns by 16 rows inside a 4-pixel margin, with a scale of 20 unless a test sets
// another, and from the 16-pixel scroll bars fixed by ShellTest::SetUp. Where a test sets the
// scale to check the layout, a resize follows, so that the ranges are worked out anew.
class PaletteTest : public ShellTest {
 protected:
  static void Click(UINT message, int x, int y) {
    SendMessageA(Pane(1), message, 0, MAKELPARAM(x, y));
  }
  static int Range(int bar) {
    // The starting value of -1 matches no expected range, so a failed query cannot pass for a pane
    // without a bar, whose range ends at 0.
    int low = 0, high = -1;
    GetScrollRange(Pane(1), bar, &low, &high);
    return high;
  }
  static std::string TileLine() {
    char text[64];
    InfoLine(38, false, text, sizeof text);
    return text;
  }
  // How many pixels of colour (0x00RRGGBB) the palette pane shows.
  static int PixelsOf(uint32_t colour) {
    // Paints at once, so the count reflects the present mode and not an earlier picture.
    RedrawWindow(Pane(1), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(Pane(1), &client);
    HDC surface = GetDC(Pane(1));
    const std::vector<uint32_t> pixels = SurfacePixels(surface, 0, 0, client.right, client.bottom);
    ReleaseDC(Pane(1), surface);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
  }
};

TEST_F(PaletteTest, PointsMapToTilesDownTheColumns) {
  // The margin is taken off, the scroll added, and the result divided by the scale of 20: (30 - 4)
  // / 20 = 1 both ways gives 1 * 16 + 1 = 0x11. In the last row (10 - 4 + 40) / 20 = 2, so row 2
  // of column 0.
  static const struct {
    int scrollY, x, y, tile;
  } kCases[] = {
      {0, 30, 30, 0x11},                     // column 1, row 1: CLONE - E
      {0, 2, 2, 0x00},                       // in the margin: truncation toward zero
      {0, 4 + 6 * 20 + 1, 4 + 15 * 20 + 1, 0x6F},
      {0, 4 + 7 * 20, 10, -1},               // right of the grid
      {0, 10, 4 + 16 * 20, -1},              // below it
      {40, 10, 10, 0x02},                    // scrolled two rows down
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << "," << c.y << ") scrolled " << c.scrollY);
    PaletteScrollY = c.scrollY;
    EXPECT_EQ(c.tile, PaletteTileAt(c.x, c.y));
  }
}

TEST_F(PaletteTest, ALeftReleaseChoosesTheTileAndKeepsThePreviousOne) {
  CurrentTile = WALL;
  Click(WM_LBUTTONDOWN, 10, 10);  // the press on another tile chooses nothing
  // The release alone decides: (30, 30) is tile 0x11, and the WALL set above becomes the previous
  // tile.
  Click(WM_LBUTTONUP, 30, 30);
  EXPECT_EQ(0x11, CurrentTile);
  EXPECT_EQ(WALL, PreviousTile);
  EXPECT_EQ("Tile: CLONE - E ", TileLine());
}

TEST_F(PaletteTest, AnInternalTileIsRefusedWhileCheckIsOn) {
  CurrentTile = WALL;
  {
    // Must exist before the click, because SendMessageA does not return until the box has been
    // closed.
    BoxAnswer answer(IDOK);
    Click(WM_LBUTTONUP, 4 + 2 * 20 + 5, 9);  // 0x20 "<combination>"
    EXPECT_EQ("Kerbmaze|Tile '<combination>' cannot be placed on the map", answer.Seen());
  }
  EXPECT_EQ(WALL, CurrentTile);
  // With the check off no box is expected, so no watcher is set up for the second click.
  gSettings.CHECK = 0;
  Click(WM_LBUTTONUP, 4 + 2 * 20 + 5, 9);
  EXPECT_EQ(0x20, CurrentTile);
}

TEST_F(PaletteTest, TheRightButtonPeeksUntilTheMouseMoves) {
  CurrentTile = WALL;
  // A value of its own, so that the test can tell that a peek leaves the previous tile alone.
  PreviousTile = DIRT;
  Click(WM_RBUTTONDOWN, 4 + 2 * 20 + 5, 9);
  EXPECT_EQ(0x20, CurrentTile);
  EXPECT_EQ("Tile: <combination> ", TileLine());
  Click(WM_MOUSEMOVE, 50, 10);
  EXPECT_EQ(WALL, CurrentTile);
  EXPECT_EQ(DIRT, PreviousTile);
  // The first peek was ended by a move; this one is ended by the release of the button.
  Click(WM_RBUTTONDOWN, 30, 30);
  Click(WM_RBUTTONUP, 30, 30);
  EXPECT_EQ(WALL, CurrentTile);
}

TEST_F(PaletteTest, TheGridNeedsBarsWhenThePaneIsTooSmall) {
  // At scale 20 the grid is 140 x 320. At height 400 it is taller than 232, and the vertical bar
  // then takes 16 of the width, which calls for the horizontal bar as well. At height 1000 it fits
  // exactly in width and easily in height, so neither range is above 0.
  static const struct {
    int height, scale, horizontalMax, verticalMax;
  } kCases[] = {
      // 140 x 232 available; the vertical bar leaves 124, so a horizontal one is needed.
      {400, 20, 140 - 124, 320 - (232 - 16)},
      {1000, 20, 0, 0},
      {400, 100, 700 - 124, 1600 - (232 - 16)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "height " << c.height << " scale " << c.scale);
    gSettings.PALETTE_SCALE = static_cast<int16_t>(c.scale);
    Resize(700, c.height);
    EXPECT_EQ(c.horizontalMax, Range(SB_HORZ));
    EXPECT_EQ(c.verticalMax, Range(SB_VERT));
  }
}

TEST_F(PaletteTest, ScrollRequestsMoveTheGridWithinItsRanges) {
  Resize(700, 400);  // ranges 0..16 and 0..104
  // Each step starts where the one before ended, so their order matters. A line is one tile: 104 -
  // 20 = 84 down, while 16 - 20 stops at 0 across. A page is longer than either range and so goes
  // to the end. SB_THUMBPOSITION leaves the grid at 50, where SB_THUMBTRACK put it.
  static const struct {
    UINT message;
    WORD request, thumb;
    int x, y;
  } kSteps[] = {
      {WM_VSCROLL, SB_BOTTOM, 0, 0, 104},  {WM_HSCROLL, SB_RIGHT, 0, 16, 104},
      {WM_VSCROLL, SB_LINEUP, 0, 16, 84},  {WM_HSCROLL, SB_LINELEFT, 0, 0, 84},
      {WM_VSCROLL, SB_PAGEUP, 0, 0, 0},    {WM_VSCROLL, SB_PAGEDOWN, 0, 0, 104},
      {WM_VSCROLL, SB_THUMBTRACK, 50, 0, 50}, {WM_VSCROLL, SB_THUMBPOSITION, 90, 0, 50},
      {WM_HSCROLL, SB_PAGERIGHT, 0, 16, 50}, {WM_HSCROLL, SB_LEFT, 0, 0, 50},
      {WM_VSCROLL, SB_TOP, 0, 0, 0},
  };
  int step = 0;
  for (const auto& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << "step " << step++);
    SendMessageA(Pane(1), s.message, MAKEWPARAM(s.request, s.thumb), 0);
    EXPECT_EQ(s.x, PaletteScrollX);
    EXPECT_EQ(s.y, PaletteScrollY);
    // The bar's own position is read too, since it is kept apart from PaletteScrollY and could
    // fall behind it.
    EXPECT_EQ(s.y, GetScrollPos(Pane(1), SB_VERT));
  }
}

TEST_F(PaletteTest, PagesMoveByTheHeightBelowTheInfoPaneAndByThePaneWidth) {
  // Large tiles make both ranges longer than a page, so a page step shows its real length instead
  // of stopping at an end.
  gSettings.PALETTE_SCALE = 100;
  Resize(700, 400);  // ranges 0..576 and 0..1384; a vertical page is 400 - 160
  // Down twice gives 240 and 480. From the bottom, 1384 - 240 = 1144, and the next page lands on
  // 1384 again. Across, a page is 148, the whole width of the pane.
  static const struct {
    UINT message;
    WORD request;
    int x, y;
  } kSteps[] = {
      {WM_VSCROLL, SB_PAGEDOWN, 0, 240},   {WM_VSCROLL, SB_PAGEDOWN, 0, 480},
      {WM_VSCROLL, SB_PAGEUP, 0, 240},     {WM_VSCROLL, SB_BOTTOM, 0, 1384},
      {WM_VSCROLL, SB_PAGEUP, 0, 1144},    {WM_VSCROLL, SB_PAGEDOWN, 0, 1384},
      {WM_HSCROLL, SB_PAGERIGHT, 148, 1384}, {WM_HSCROLL, SB_PAGERIGHT, 296, 1384},
      {WM_HSCROLL, SB_PAGELEFT, 148, 1384},
  };
  int step = 0;
  for (const auto& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << "step " << step++);
    SendMessageA(Pane(1), s.message, MAKEWPARAM(s.request, 0), 0);
    EXPECT_EQ(s.x, PaletteScrollX);
    EXPECT_EQ(s.y, PaletteScrollY);
    EXPECT_EQ(s.x, GetScrollPos(Pane(1), SB_HORZ));
    EXPECT_EQ(s.y, GetScrollPos(Pane(1), SB_VERT));
  }
}

TEST_F(PaletteTest, TheGridIsDrawnInsideAFourPixelMargin) {
  // At scale 32 the grid is the tile bitmap copied one to one.
  gSettings.PALETTE_SCALE = 32;
  Resize(700, 600);
  RedrawWindow(Pane(1), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  HDC surface = GetDC(Pane(1));
  // 100 pixels are the margin of 4 and three tiles of 32, which is why 96 x 96 pixels of the
  // bitmap are enough to compare with.
  const std::vector<uint32_t> shown = SurfacePixels(surface, 0, 0, 100, 100);
  ReleaseDC(Pane(1), surface);
  const std::vector<uint32_t> tiles = BitmapPixels(gTileBitmap, 0, 0, 96, 96);
  ASSERT_EQ(100u * 100u, shown.size());
  ASSERT_EQ(96u * 96u, tiles.size());
  // A COLORREF keeps red in its lowest byte while the pixels read back keep blue there, so the two
  // bytes change places: 0x00112233 becomes 0x00332211.
  const uint32_t background = (gSettings.BKGPALETTE & 0xFF) << 16 |
                              (gSettings.BKGPALETTE & 0xFF00) | (gSettings.BKGPALETTE >> 16 & 0xFF);
  // Differences are counted and checked once after the loops, so that a shifted grid gives one
  // failure instead of thousands.
  int wrongGrid = 0, wrongMargin = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const uint32_t pixel = shown[y * 100 + x];
      if (x < 4 || y < 4)
        wrongMargin += pixel != background;
      else
        wrongGrid += pixel != tiles[(y - 4) * 96 + (x - 4)];
    }
  }
  EXPECT_EQ(0, wrongMargin);
  EXPECT_EQ(0, wrongGrid);
}

TEST_F(PaletteTest, PromptLinesAreSixteenPixelsApart) {
  Resize(700, 400);
  SetEditMode(MODE_PICK_BUTTON);
  RedrawWindow(Pane(1), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(Pane(1), &client);
  HDC surface = GetDC(Pane(1));
  const std::vector<uint32_t> pixels = SurfacePixels(surface, 0, 0, client.right, client.bottom);
  ReleaseDC(Pane(1), surface);
  // The pixels are already read, so the mode goes back before the first assertion that could end
  // the test.
  SetEditMode(MODE_PLACE);
  ASSERT_EQ(static_cast<size_t>(client.right * client.bottom), pixels.size());
  // The rows holding yellow, in runs: one run per line, and none of the six
  // lines ("SELECT" ... "ESC") reaches below its baseline.
  std::vector<int> firstRows, lastRows;
  bool inRun = false;
  for (int y = 0; y < client.bottom; ++y) {
    const auto row = pixels.begin() + y * client.right;
    const bool yellow = std::find(row, row + client.right, 0xFFFF00u) != row + client.right;
    // A run opens on the first yellow row and closes on the row after its last. One that reached
    // the bottom of the pane would never close, and the count of lastRows would show it.
    if (yellow && !inRun) firstRows.push_back(y);
    if (!yellow && inRun) lastRows.push_back(y - 1);
    inRun = yellow;
  }
  ASSERT_EQ(6u, firstRows.size());
  ASSERT_EQ(6u, lastRows.size());
  EXPECT_LE(10, firstRows[0]);
  // The first line must lie within rows 10 to 25, its own 16-pixel strip.
  EXPECT_GT(10 + 16, lastRows[0]);
  for (int i = 1; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Bottom rows are compared because they lie on the baseline, whichever letters a line holds.
    EXPECT_EQ(lastRows[0] + 16 * i, lastRows[i]);
  }
}

TEST_F(PaletteTest, TheBottomOfALargeGridIsReachable) {
  gSettings.PALETTE_SCALE = 100;
  Resize(700, 400);
  SendMessageA(Pane(1), WM_VSCROLL, SB_BOTTOM, 0);
  SendMessageA(Pane(1), WM_HSCROLL, SB_RIGHT, 0);
  // 216 is the height of 232 less the horizontal bar, and 124 the width of 140 less the vertical
  // one. At these positions the last row and column end at the edge of the visible area.
  EXPECT_EQ(1600 - 216, PaletteScrollY);
  EXPECT_EQ(700 - 124, PaletteScrollX);
}

TEST_F(PaletteTest, OtherModesShowTheirPromptInsteadOfTheGrid) {
  static const struct {
    int mode;
    uint32_t colour;  // 0x00RRGGBB
  } kCases[] = {
      {MODE_PICK_BUTTON, 0xFFFF00},
      {MODE_SELECT_REGION, 0xFFFF00},
      {MODE_DISCONNECT, 0xFF8080},
  };
  Resize(700, 400);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    SetEditMode(c.mode);
    // A prompt has nothing to scroll, so both ranges drop to 0 although the grid at this size
    // needs bars.
    EXPECT_EQ(0, Range(SB_HORZ));
    EXPECT_EQ(0, Range(SB_VERT));
    // A few matching pixels would not prove that text was drawn, so more than 20 are asked for.
    EXPECT_LT(20, PixelsOf(c.colour));
    CurrentTile = WALL;
    // In MODE_PLACE this click would choose tile 0x11; here the current tile has to stay WALL.
    Click(WM_LBUTTONUP, 30, 30);
    EXPECT_EQ(WALL, CurrentTile);
    Char('(');
    Char(')');
    EXPECT_EQ(20, gSettings.PALETTE_SCALE);
    // 27 is the Escape character. It ends the mode, and the ranges of the grid at 700 x 400 must
    // come back with no further resize.
    Char(27);
    EXPECT_EQ(MODE_PLACE, EditMode);
    EXPECT_EQ(16, Range(SB_HORZ));
    EXPECT_EQ(104, Range(SB_VERT));
  }
}

TEST_F(PaletteTest, ParenthesesChangeThePaletteScaleWithinItsBounds) {
  // One character changes the scale by 1 and the result stays within 4 to 255: 5 may still go down
  // to 4, but 4 and 255 stay put.
  static const struct {
    int from;
    int character;
    int to;
  } kCases[] = {{20, '(', 19}, {20, ')', 21}, {4, '(', 4}, {255, ')', 255}, {5, '(', 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << static_cast<char>(c.character));
    gSettings.PALETTE_SCALE = static_cast<int16_t>(c.from);
    Char(c.character);
    EXPECT_EQ(c.to, gSettings.PALETTE_SCALE);
  }
}

}  // namespace
