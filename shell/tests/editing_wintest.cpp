// Mouse and keyboard editing on the real map pane: painting, burying,
// Backspace with its undo grouping, the modes and the character keys.
#include <windows.h>

#include <gtest/gtest.h>

#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "shell/map_view_win.h"
#include "shell/messages.h"
#include "shell/tests/harness_win.h"
#include "shell/viewport_win.h"

namespace {

constexpr TileCode THIEF = 0x21;

class EditingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LevelMap map = BlankLevel("EDIT");
    map.top[MapCell(10, 10)] = MOVABLE;
    AppendLevel(map);
    AppendBlankLevels(1);
    ShowLevel(0);
  }
  static void Mouse(UINT message, int x, int y, WPARAM keys = 0) {
    SendMessageA(Pane(0), message, keys, CellPoint(x, y));
  }
  static TileCode Top(int x, int y) { return gWorkingLevel.top[MapCell(x, y)]; }
  static TileCode Bottom(int x, int y) { return gWorkingLevel.bottom[MapCell(x, y)]; }
};

TEST_F(EditingTest, ALeftDragPaintsPaintableTilesOnEveryCellItCrosses) {
  static const struct {
    TileCode tile;
    bool painted;  // (4..6, 3), where moves came, as well as the release cell (7, 3)
  } kCases[] = {{WALL, true}, {THIEF, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(TileName(c.tile));
    ShowLevel(1);
    CurrentTile = c.tile;
    Mouse(WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
    for (int x = 4; x <= 6; ++x) Mouse(WM_MOUSEMOVE, x, 3, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 7, 3, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 7, 3);
    for (int x = 4; x <= 6; ++x) EXPECT_EQ(c.painted ? c.tile : TileCode{FLOOR}, Top(x, 3)) << x;
    // The press itself places nothing; no move was reported on its cell.
    EXPECT_EQ(FLOOR, Top(3, 3));
    EXPECT_EQ(c.tile, Top(7, 3));
    EXPECT_EQ(FLOOR, Top(8, 3));
    EXPECT_EQ(0, DragButton);
    // After the release a move paints nothing.
    Mouse(WM_MOUSEMOVE, 9, 3);
    EXPECT_EQ(FLOOR, Top(9, 3));
    // The whole gesture is one undo step.
    Command(32);
    for (int x = 3; x <= 7; ++x) EXPECT_EQ(FLOOR, Top(x, 3)) << x;
  }
}

TEST_F(EditingTest, TheRightButtonBuriesUnderWhatLiesOnTop) {
  CurrentTile = COMPUTER_CHIP;
  Mouse(WM_RBUTTONDOWN, 10, 10, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 10, 10);
  EXPECT_EQ(MOVABLE, Top(10, 10));
  EXPECT_EQ(COMPUTER_CHIP, Bottom(10, 10));
  // A monster goes over what lies beneath, without a monster-list entry.
  CurrentTile = 0x40;
  Mouse(WM_RBUTTONDOWN, 12, 12, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 12, 12);
  EXPECT_EQ(0x40, Top(12, 12));
  EXPECT_EQ(OBJ_NOT_FOUND, FindMonster(gWorkingLevel, 12, 12));
  // The button pressed decides: a left press released with the right button places on top.
  CurrentTile = DIRT;
  Mouse(WM_LBUTTONDOWN, 13, 13, MK_LBUTTON);
  Mouse(WM_RBUTTONUP, 13, 13);
  EXPECT_EQ(DIRT, Top(13, 13));
  EXPECT_EQ(FLOOR, Bottom(13, 13));
}

TEST_F(EditingTest, ARefusalEndsTheDrag) {
  CurrentTile = WALL;  // a wall cannot lie buried
  {
    BoxAnswer answer(IDOK);
    Mouse(WM_RBUTTONDOWN, 4, 4, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, 5, 4, MK_RBUTTON);
    EXPECT_EQ("Kerbmaze|Tile 'WALL' can't be buried", answer.Seen());
  }
  EXPECT_EQ(0, DragButton);
  Mouse(WM_MOUSEMOVE, 6, 4, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 7, 4);
  for (int x = 5; x <= 7; ++x) EXPECT_EQ(FLOOR, Bottom(x, 4)) << x;
  EXPECT_EQ(0, HelpContext);
}

TEST_F(EditingTest, ARunOfBackspacesIsUndoneInOneStep) {
  CurrentTile = WALL;
  for (int x : {1, 2, 3}) {
    Mouse(WM_LBUTTONDOWN, x, 1, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, x, 1);
  }
  for (int x : {1, 2, 3}) {
    Mouse(WM_MOUSEMOVE, x, 1);
    Char('\b');
    EXPECT_EQ(FLOOR, Top(x, 1)) << x;
  }
  Command(32);
  for (int x : {1, 2, 3}) EXPECT_EQ(WALL, Top(x, 1)) << x;
  // Backspace on an empty cell or with the set read-only changes nothing.
  Mouse(WM_MOUSEMOVE, 10, 10);
  SwitchReadOnly(1);
  Char('\b');
  EXPECT_EQ(MOVABLE, Top(10, 10));
}

TEST_F(EditingTest, CharacterKeysChangeScalesAndOptions) {
  static const struct {
    int character;
    int16_t Settings::*setting;
    int from, to;
  } kCases[] = {
      {'+', &Settings::BITMAP_MULTIPLIER, 32, 33}, {'+', &Settings::BITMAP_MULTIPLIER, 255, 255},
      {'-', &Settings::BITMAP_MULTIPLIER, 32, 31}, {'-', &Settings::BITMAP_MULTIPLIER, 4, 4},
      {'0', &Settings::SHOW_ERRDLG, 1, 0},         {'1', &Settings::SHOW_INVWALL, 1, 0},
      {'2', &Settings::SHOW_BLUE, 0, 1},           {'3', &Settings::SHOW_CONCEALED, 1, 0},
      {'9', &Settings::CHECK, 0, 1},               {'x', &Settings::CHECK, 1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << static_cast<char>(c.character) << " from " << c.from);
    gSettings.*c.setting = static_cast<int16_t>(c.from);
    Char(c.character);
    EXPECT_EQ(c.to, gSettings.*c.setting);
  }
}

TEST_F(EditingTest, EscReturnsToPlacingFromAnyMode) {
  Char(27);
  EXPECT_EQ(MODE_PLACE, EditMode);
  Command(81);
  EXPECT_EQ(MODE_DISCONNECT, EditMode);
  Char(27);
  EXPECT_EQ(MODE_PLACE, EditMode);
}

TEST_F(EditingTest, ConnectTakesAButtonThenItsTrap) {
  CurrentTile = TRAP;
  Mouse(WM_LBUTTONDOWN, 3, 4, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 3, 4);
  CurrentTile = FLOOR;  // no automatic connection: the trap button comes without it
  gWorkingLevel.top[MapCell(10, 12)] = TRAP_BUTTON;
  Command(80);
  EXPECT_EQ(MODE_PICK_BUTTON, EditMode);
  Mouse(WM_LBUTTONUP, 10, 12);
  EXPECT_EQ(MODE_PICK_TRAP, EditMode);
  Mouse(WM_LBUTTONUP, 3, 4);
  EXPECT_EQ(MODE_PLACE, EditMode);
  ASSERT_EQ(1, gWorkingLevel.trapCount);
  EXPECT_EQ(0, FindTrapButton(gWorkingLevel, 10, 12));
  EXPECT_EQ(3, gWorkingLevel.traps[0].trapX);
  EXPECT_EQ(4, gWorkingLevel.traps[0].trapY);
  // Disconnect removes it and stays in its mode.
  Command(81);
  Mouse(WM_LBUTTONUP, 3, 4);
  EXPECT_EQ(0, gWorkingLevel.trapCount);
  EXPECT_EQ(MODE_DISCONNECT, EditMode);
}

TEST_F(EditingTest, ARegionIsDraggedOutThenErasedOrFilled) {
  ShowLevel(1);
  CurrentTile = DIRT;
  Command(34);
  EXPECT_EQ(MODE_SELECT_REGION, EditMode);
  Mouse(WM_LBUTTONDOWN, 10, 12, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 6, 8, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 4, 3);
  EXPECT_EQ(4, Region.x1);
  EXPECT_EQ(3, Region.y1);
  EXPECT_EQ(10, Region.x2);
  EXPECT_EQ(12, Region.y2);
  EXPECT_TRUE(MenuEnabled(38));
  // A Shift-press extends the region from its anchor.
  Mouse(WM_LBUTTONDOWN, 20, 5, MK_LBUTTON | MK_SHIFT);
  Mouse(WM_LBUTTONUP, 20, 5);
  EXPECT_EQ(10, Region.x1);
  EXPECT_EQ(20, Region.x2);
  Command(38);
  EXPECT_EQ(MODE_PLACE, EditMode);
  EXPECT_FALSE(Region.active);
  EXPECT_FALSE(MenuEnabled(38));
  EXPECT_EQ(DIRT, Top(10, 5));
  EXPECT_EQ(DIRT, Top(20, 12));
  EXPECT_EQ(FLOOR, Top(9, 5));
  Command(32);
  EXPECT_EQ(FLOOR, Top(20, 12));
}

}  // namespace
