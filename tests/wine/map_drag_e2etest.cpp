// Drags on the map made with the real pointer (X events from xdotool): they
// paint while the button is held and end with the button, wherever it comes
// up; clicks undone and redone with the real keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"

namespace {

constexpr int kScale = 32;  // the map scale of the shipped settings

class MapDragE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.SIGNATURE = 0x0002AAAC;
    // The real pointer away from the window, so that only the test moves it over the map.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  }

  // The middle of map cell (x, y) on the screen, without scrolling.
  POINT Cell(int x, int y) const {
    return OnScreen(editor_.Pane("KerbmazeMap"), x * kScale + kScale / 2, y * kScale + kScale / 2);
  }

  // xdotool's words that move the pointer through the points, pausing at
  // each: the system keeps only the latest of the moves that wait in a queue.
  static std::string Path(std::initializer_list<POINT> points) {
    std::string words;
    for (const POINT& point : points) words += At(point) + " sleep 0.1 ";
    return words;
  }
  // A few pixels on within the same cell: a move there paints the pressed cell.
  static POINT Nudged(POINT point) { return {point.x + 3, point.y + 3}; }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
};

TEST_F(MapDragE2E, ADragReleasedOffTheMapEndsThereAndLaterMovesPaintNothing) {
  const std::string path = folder_.File("drag.dat");
  WriteSet(path, {BlankLevel("DRAG")});
  editor_.Settings({"FILENAME=" + path, "AUTOSAVE_CNT=0", "PIECE=1"});  // a wall, paintable
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: DRAG"));
  editor_.Settle();

  // Row 2: pressed on (2, 2), drawn to (4, 2), released over the palette,
  // where at this scale the map's column 17 lies hidden under the palette.
  RECT palette;
  GetWindowRect(editor_.Pane("KerbmazePalette"), &palette);
  const POINT overPalette = {palette.left + 20, Cell(4, 2).y};
  ASSERT_TRUE(Xdotool(Path({Cell(2, 2)}) + "mousedown 1 " +
                      Path({Nudged(Cell(2, 2)), Cell(3, 2), Cell(4, 2), overPalette}) + "mouseup 1"));
  editor_.Settle();
  // Row 4: pressed on (2, 4) and released below the window.
  RECT window;
  GetWindowRect(editor_.Main(), &window);
  const POINT belowWindow = {Cell(3, 4).x, window.bottom + 30};
  ASSERT_TRUE(Xdotool(Path({Cell(2, 4)}) + "mousedown 1 " +
                      Path({Nudged(Cell(2, 4)), Cell(3, 4), belowWindow}) + "mouseup 1"));
  editor_.Settle();
  // Plain moves back over both rows.
  ASSERT_TRUE(Xdotool(Path({Cell(5, 2), Cell(6, 2), Cell(7, 2), Cell(8, 2), Cell(5, 4), Cell(6, 4),
                             Cell(7, 4), Cell(8, 4)})));
  editor_.Settle();

  ASSERT_TRUE(editor_.SaveAndClose(path));

  const std::vector<LevelMap> saved = ReadSet(path);
  ASSERT_EQ(1u, saved.size());
  for (int y = 0; y < MAP_SIZE; ++y)
    for (int x = 0; x < MAP_SIZE; ++x) {
      const bool drawn = (y == 2 && x >= 2 && x <= 4) || (y == 4 && x >= 2 && x <= 3);
      EXPECT_EQ(drawn ? WALL : FLOOR, saved[0].top[MapCell(x, y)]) << x << "," << y;
    }
}

TEST_F(MapDragE2E, ThreeStepsUndoneWithCtrlZAndOneRedoneWithCtrlYAreSaved) {
  const std::string path = folder_.File("undo.dat");
  WriteSet(path, {BlankLevel("UNDO")});
  const std::string before = FileText(path);
  editor_.Settings({"FILENAME=" + path, "AUTOSAVE_CNT=0", "PIECE=1", "UNDO_LEVELS=3"});  // a wall
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: UNDO"));
  editor_.Settle();

  // Three walls, each its own press and release; the first click also gives
  // the editor the keyboard.
  ASSERT_EQ("", ClickInto(editor_.Main(), Cell(2, 2)));
  ASSERT_TRUE(ClickAt(Cell(3, 2)));
  ASSERT_TRUE(ClickAt(Cell(4, 2)));
  // All three back, one forward again, and saved: the file changes once the
  // save, typed last, is done.
  ASSERT_TRUE(Xdotool("key ctrl+z ctrl+z ctrl+z ctrl+y ctrl+s"));
  ASSERT_TRUE(WaitUntil([&] { return FileText(path) != before; }));
  editor_.Close();
  ASSERT_TRUE(editor_.WaitExit()) << "closed without a question: the set was saved";

  const std::vector<LevelMap> saved = ReadSet(path);
  ASSERT_EQ(1u, saved.size());
  for (int y = 0; y < MAP_SIZE; ++y)
    for (int x = 0; x < MAP_SIZE; ++x)
      EXPECT_EQ(x == 2 && y == 2 ? WALL : FLOOR, saved[0].top[MapCell(x, y)]) << x << "," << y;
  EXPECT_NE(std::string::npos, FileText(folder_.File("KERBMAZE.INI")).find("UNDO_LEVELS=3\r\n"));
}


}  // namespace
