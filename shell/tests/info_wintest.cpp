// The info pane's lines for the cell under the pointer, on a level that holds
// linked and unlinked traps and clone machines and monsters in and out of the
// monster list.
#include <windows.h>

#include <gtest/gtest.h>

#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "shell/info_pane_win.h"
#include "shell/tests/harness_win.h"
#include "shell/viewport_win.h"
#include "win/window_state_win.h"

namespace {

// Checks the info pane's texts and pictures against one prepared level. SetUp places a group of
// cells for each situation and shows the level; the tests then send mouse moves to the map pane,
// which set the cell under the pointer. Texts are read through InfoLine by their y position,
// pictures from the pixels of pane 2. The expected texts depend on the links and the monster entry
// added in SetUp, so a change there must be carried into the case table.
constexpr TileCode BUG_N = 0x40, TEETH_S = 0x56;

class InfoTest : public ShellTest {
 protected:
  void SetUp() override {
    // Runs first because it empties the set: the level appended below then has index 0, the one
    // ShowLevel is given.
    ShellTest::SetUp();
    LevelMap map = BlankLevel("INFO");
    auto put = [&map](int x, int y, TileCode top, TileCode bottom) {
      map.top[MapCell(x, y)] = top;
      map.bottom[MapCell(x, y)] = bottom;
    };
    put(1, 1, BUG_N, CLONE_MCHN);  // a bug on a clone machine fired from (5, 5)
    put(5, 5, CLONE_BUTTON, FLOOR);
    // The button's cell comes first, then the machine's; AddTrap takes its cells in the same
    // order.
    AddClone(&map, 5, 5, 1, 1);
    put(2, 2, BUG_N, WALL);  // a monster over a wall: invalid, not listed
    put(3, 3, TRAP, FLOOR);  // a trap sprung from (4, 4)
    put(4, 4, TRAP_BUTTON, FLOOR);
    AddTrap(&map, 4, 4, 3, 3);
    put(6, 6, TRAP, FLOOR);  // a trap nothing springs
    put(7, 7, TEETH_S, FLOOR);
    // The only entry in the monster list, so (7, 7) is the only case that expects "Monster MOVES".
    AddMonster(&map, 7, 7);
    put(8, 8, MOVABLE, TRAP_BUTTON);  // a button under a block
    // A second button for the trap at (3, 3). The trap's own line is still expected to name (4,
    // 4), the button linked first.
    AddTrap(&map, 8, 8, 3, 3);
    put(9, 2, TRAP, WALL);  // a linked trap over a wall: invalid, so no connection line
    put(11, 2, TRAP_BUTTON, FLOOR);
    AddTrap(&map, 11, 2, 9, 2);
    put(10, 3, MOVABLE, TRAP);  // a block on a trap sprung from (12, 3)
    put(12, 3, TRAP_BUTTON, FLOOR);
    AddTrap(&map, 12, 3, 10, 3);
    AppendLevel(map);
    ShowLevel(0);
  }

  // Two texts can share one y: at 144 the invalid mark is the first and the monster text the
  // second.
  static std::string Line(int y, bool second = false) {
    char text[64];
    InfoLine(y, second, text, sizeof text);
    return text;
  }
};

TEST_F(InfoTest, EveryLineOfTheCellUnderThePointer) {
  static const struct {
    int x, y;
    const char* cursor;
    const char* top;
    const char* bottom;
    const char* connection;
    const char* mark;
    const char* monster;
  } kCases[] = {
      {1, 1, "Cur: [ 1, 1] ", "Top: BUG - N ", "Bottom: CLONE MCHN ", "* = [5,5]", "", ""},
      {5, 5, "Cur: [ 5, 5] ", "Top: CLONE BUTTON ", "Bottom: FLOOR ", "* = [1,1]", "", ""},
      {2, 2, "Cur: [ 2, 2] ", "Top: BUG - N ", "Bottom: WALL ", "", "** INVALID **",
       "Monster DOES NOT MOVE"},
      {3, 3, "Cur: [ 3, 3] ", "Top: TRAP ", "Bottom: FLOOR ", "* = [4,4]", "", ""},
      {4, 4, "Cur: [ 4, 4] ", "Top: TRAP BUTTON ", "Bottom: FLOOR ", "* = [3,3]", "", ""},
      {6, 6, "Cur: [ 6, 6] ", "Top: TRAP ", "Bottom: FLOOR ", "", "", ""},
      {7, 7, "Cur: [ 7, 7] ", "Top: TEETH - S ", "Bottom: FLOOR ", "", "", "Monster MOVES"},
      {8, 8, "Cur: [ 8, 8] ", "Top: MOVABLE ", "Bottom: TRAP BUTTON ", "* = [3,3]", "", ""},
      {9, 2, "Cur: [ 9, 2] ", "Top: TRAP ", "Bottom: WALL ", "", "** INVALID **", ""},
      {11, 2, "Cur: [11, 2] ", "Top: TRAP BUTTON ", "Bottom: FLOOR ", "* = [9,2]", "", ""},
      {10, 3, "Cur: [10, 3] ", "Top: MOVABLE ", "Bottom: TRAP ", "* = [12,3]", "", ""},
      {16, 9, "Cur: [16, 9] ", "Top: FLOOR ", "Bottom: FLOOR ", "", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << "," << c.y << ")");
    SendMessageA(Pane(0), WM_MOUSEMOVE, 0, CellPoint(c.x, c.y));
    EXPECT_EQ(c.cursor, Line(18));
    EXPECT_EQ(c.top, Line(100));
    EXPECT_EQ(c.bottom, Line(116));
    EXPECT_EQ(c.connection, Line(132));
    EXPECT_EQ(c.mark, Line(144));
    EXPECT_EQ(c.monster, Line(144, true));
    EXPECT_EQ("TLC: [ 0, 0] ", Line(2));
  }
}

TEST_F(InfoTest, TheViewLineCountsCellsAndTheCellLinesNeedACell) {
  CurrentTile = CLONE_MCHN;
  // At a scale of 32 the view starts at cell 64 / 32 = 2 across and 100 / 32 = 3 down, the
  // fraction dropped.
  ScrollMap(64, 100, false);
  EXPECT_EQ("TLC: [ 2, 3] ", Line(2));
  EXPECT_EQ("Tile: CLONE MCHN ", Line(38));
  gSettings.BITMAP_MULTIPLIER = 4;
  Resize(700, 331);
  // At 4 pixels a cell this point comes to cell 75 or beyond, off the map.
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
  // Checked first, because the empty lines below only mean something when no cell is under the
  // pointer.
  ASSERT_EQ(NO_CELL, CursorCell);
  for (int y : {18, 100, 116, 132, 144}) {
    SCOPED_TRACE(y);
    EXPECT_EQ("", Line(y));
    EXPECT_EQ("", Line(y, true));
  }
  EXPECT_EQ("Tile: CLONE MCHN ", Line(38));
}

TEST_F(InfoTest, ThePicturesShowTheTileAndBothLayersOfTheCell) {
  CurrentTile = WALL;
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, CellPoint(1, 1));  // a bug on a clone machine
  // RDW_UPDATENOW paints before the call returns, so the pixels can be read right after it.
  RedrawWindow(Pane(2), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  HDC surface = GetDC(Pane(2));
  static const struct {
    int x, y;
    TileCode tile;
  } kCases[] = {{94, 4, WALL}, {16, 60, BUG_N}, {56, 60, CLONE_MCHN}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << "," << c.y << ")");
    const std::vector<uint32_t> tile =
        BitmapPixels(gTileBitmap, c.tile / 16 * 32, c.tile % 16 * 32, 32, 32);
    // Two failed reads would both be empty and compare as equal, so the size is checked before the
    // contents.
    ASSERT_EQ(32u * 32u, tile.size());
    EXPECT_TRUE(tile == SurfacePixels(surface, c.x, c.y, 32, 32));
    // One pixel off in either direction shows another picture.
    EXPECT_FALSE(tile == SurfacePixels(surface, c.x + 1, c.y, 32, 32));
    EXPECT_FALSE(tile == SurfacePixels(surface, c.x, c.y + 1, 32, 32));
  }
  ReleaseDC(Pane(2), surface);
}

TEST_F(InfoTest, MovingOntoAnotherCellRepaintsThePane) {
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, CellPoint(1, 1));
  // Clears what the first move left to repaint, so that GetUpdateRect reports only what the later
  // moves cause.
  ValidateRect(Pane(2), nullptr);
  // Adding 1 to the packed point moves x one pixel to the right, still inside the same cell.
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, CellPoint(1, 1) + 1);
  EXPECT_FALSE(GetUpdateRect(Pane(2), nullptr, FALSE));
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, CellPoint(2, 1));
  EXPECT_TRUE(GetUpdateRect(Pane(2), nullptr, FALSE));
}

}  // namespace
