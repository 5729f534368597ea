// Mouse and keyboard editing on the real map pane: painting, burying,
// Backspace with its undo grouping, the modes and the character keys.
#include <windows.h>

#include <gtest/gtest.h>

#include "edit/editor_state.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "shell/map_view_win.h"
#include "ui/messages.h"
#include "shell/tests/harness_win.h"
#include "ui/ui.h"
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
    // The whole map in view: a point the pane does not show is no cell.
    Resize(1200, 1060);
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

// A drag lasts only while its button is held: the pane takes the mouse at the
// press, and the drag ends at the release wherever it comes, when the pane
// loses the mouse, or at a move that carries no button.
TEST_F(EditingTest, ADragLastsOnlyWhileItsButtonIsHeld) {
  enum Ending { RELEASE_OVER_PALETTE, RELEASE_LEFT_OF_PANE, CAPTURE_LOST, MOVE_WITHOUT_BUTTON };
  static const struct {
    const char* name;
    Ending ending;
  } kCases[] = {
      {"release over the palette", RELEASE_OVER_PALETTE},
      {"release left of the pane", RELEASE_LEFT_OF_PANE},
      {"capture lost", CAPTURE_LOST},
      {"move without a button", MOVE_WITHOUT_BUTTON},
  };
  Resize(700, 331);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ShowLevel(1);
    CurrentTile = WALL;
    Mouse(WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
    EXPECT_EQ(Pane(0), GetCapture());
    Mouse(WM_MOUSEMOVE, 4, 3, MK_LBUTTON);
    // At scale 32 the map is wider than the pane: a point over the palette
    // names cell 17 of row 3, which nobody can see.
    RECT client;
    GetClientRect(Pane(0), &client);
    const int y = HIWORD(CellPoint(4, 3));
    const LPARAM overPalette = MAKELPARAM(client.right + 20, y);
    ASSERT_NE(NO_CELL, CellAtPoint(client.right + 20, y));
    switch (c.ending) {
      case RELEASE_OVER_PALETTE:
        SendMessageA(Pane(0), WM_MOUSEMOVE, MK_LBUTTON, overPalette);
        SendMessageA(Pane(0), WM_LBUTTONUP, 0, overPalette);
        break;
      case RELEASE_LEFT_OF_PANE:
        SendMessageA(Pane(0), WM_LBUTTONUP, 0, MAKELPARAM(-5, y));
        break;
      case CAPTURE_LOST: ReleaseCapture(); break;
      case MOVE_WITHOUT_BUTTON: Mouse(WM_MOUSEMOVE, 5, 3); break;
    }
    EXPECT_EQ(0, DragButton);
    EXPECT_EQ(nullptr, GetCapture());
    for (int x = 0; x < MAP_SIZE; ++x)
      EXPECT_EQ(x == 4 ? WALL : FLOOR, Top(x, 3)) << x;
    // Plain moves over the map place nothing afterwards.
    for (int x = 6; x <= 9; ++x) Mouse(WM_MOUSEMOVE, x, 3);
    Mouse(WM_MOUSEMOVE, 10, 3, MK_LBUTTON);
    for (int x = 5; x <= 10; ++x) EXPECT_EQ(FLOOR, Top(x, 3)) << x;
    // Undo takes the gesture back.
    Command(32);
    EXPECT_EQ(FLOOR, Top(4, 3));
  }
}

TEST_F(EditingTest, ARegionDragEndsWithItsButton) {
  static const struct {
    const char* name;
    bool lostCapture;  // else a move without a button
  } kCases[] = {{"capture lost", true}, {"move without a button", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ShowLevel(1);
    Command(34);
    Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    EXPECT_EQ(Pane(0), GetCapture());
    Mouse(WM_MOUSEMOVE, 5, 6, MK_LBUTTON);
    if (c.lostCapture)
      ReleaseCapture();
    else
      Mouse(WM_MOUSEMOVE, 8, 8);
    EXPECT_EQ(0, DragButton);
    EXPECT_EQ(nullptr, GetCapture());
    // The region is finished as dragged so far and grows no further.
    Mouse(WM_MOUSEMOVE, 12, 12);
    EXPECT_EQ(2, Region.x1);
    EXPECT_EQ(2, Region.y1);
    EXPECT_EQ(5, Region.x2);
    EXPECT_EQ(6, Region.y2);
    EXPECT_TRUE(MenuEnabled(36));
    Char(27);
  }
}

TEST_F(ShellTest, AnEmptySetTakesNoMapInput) {
  ShowLevel(0);
  UiEnableMenuItem(32, false);  // Undo as a new editor shows it
  gWorkingLevel.top[MapCell(3, 3)] = WALL;
  const int snapshots = TakeUndoSnapshot(false);
  CurrentTile = COMPUTER_CHIP;  // placed without a refusal, which would wait for an answer
  SendMessageA(Pane(0), WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(4, 4));
  SendMessageA(Pane(0), WM_MOUSEMOVE, MK_LBUTTON, CellPoint(5, 4));
  SendMessageA(Pane(0), WM_LBUTTONUP, 0, CellPoint(5, 4));
  SendMessageA(Pane(0), WM_MOUSEMOVE, 0, CellPoint(3, 3));
  Char('\b');
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(3, 3)]);
  for (int x = 4; x <= 5; ++x) EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(x, 4)]) << x;
  EXPECT_EQ(snapshots, TakeUndoSnapshot(false));
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_FALSE(gLevelModified);
  EXPECT_FALSE(MenuEnabled(32));
  EXPECT_FALSE(MenuEnabled(33));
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

TEST_F(EditingTest, BackspaceOutsidePlacingAndARightPressInRegionModeChangeNothing) {
  CurrentTile = WALL;
  Mouse(WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 3, 3);
  Command(81);  // Disconnect
  Mouse(WM_MOUSEMOVE, 3, 3);
  Char('\b');
  EXPECT_EQ(WALL, Top(3, 3));
  Char(27);
  Command(34);  // Select
  Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 4, 4);
  // The right button neither starts nor grows a region.
  Mouse(WM_RBUTTONDOWN, 6, 6, MK_RBUTTON);
  EXPECT_EQ(0, DragButton);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(MapCell(6, 6), CursorCell);
  Mouse(WM_MOUSEMOVE, 8, 8, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 8, 8);
  EXPECT_EQ(2, Region.x1);
  EXPECT_EQ(2, Region.y1);
  EXPECT_EQ(4, Region.x2);
  EXPECT_EQ(4, Region.y2);
  EXPECT_TRUE(MenuEnabled(36));
}

TEST_F(EditingTest, AScaleChangeRecomputesTheCellUnderTheRestingPointer) {
  Mouse(WM_MOUSEMOVE, 5, 5);  // pixel (176, 176) at scale 32
  EXPECT_EQ(MapCell(5, 5), CursorCell);
  SetMapScale(16);
  EXPECT_EQ(MapCell(11, 11), CursorCell);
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
  Mouse(WM_LBUTTONDOWN, 15, 5, MK_LBUTTON | MK_SHIFT);
  Mouse(WM_LBUTTONUP, 15, 5);
  EXPECT_EQ(10, Region.x1);
  EXPECT_EQ(15, Region.x2);
  Command(38);
  EXPECT_EQ(MODE_PLACE, EditMode);
  EXPECT_FALSE(Region.active);
  EXPECT_FALSE(MenuEnabled(38));
  EXPECT_EQ(DIRT, Top(10, 5));
  EXPECT_EQ(DIRT, Top(15, 12));
  EXPECT_EQ(FLOOR, Top(9, 5));
  EXPECT_EQ(FLOOR, Top(16, 5));
  Command(32);
  EXPECT_EQ(FLOOR, Top(15, 12));
}

}  // namespace
