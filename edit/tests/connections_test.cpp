// Connections: the connect click sequences with their three refusals, and
// disconnecting, each click one undo step.
#include "edit/connections.h"

#include "edit/edit_mode.h"
#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "level/objects.h"

namespace {

constexpr TileCode BUG_N = 0x40;

// Fixture map, cells by (x, y):
//   (1,1) TRAP BUTTON          (5,1) TRAP "A"          (9,1) TRAP "B"
//   (1,3) CLONE BUTTON         (5,3) BUG - N over a CLONE MCHN
//   (7,3) CLONE MCHN alone on the top layer
//   (1,5) MOVABLE over a buried TRAP BUTTON
//   (9,5) TRAP under a MOVABLE block
LevelMap ConnectionMap() {
  LevelMap map = BlankLevel("links");
  map.top[MapCell(1, 1)] = TRAP_BUTTON;
  map.top[MapCell(5, 1)] = TRAP;
  map.top[MapCell(9, 1)] = TRAP;
  map.top[MapCell(1, 3)] = CLONE_BUTTON;
  map.top[MapCell(5, 3)] = BUG_N;
  map.bottom[MapCell(5, 3)] = CLONE_MCHN;
  // Nothing but the top layer holds this machine, so a connect click passes over it, finds no
  // machine beneath and is refused.
  map.top[MapCell(7, 3)] = CLONE_MCHN;
  map.top[MapCell(1, 5)] = MOVABLE;
  map.bottom[MapCell(1, 5)] = TRAP_BUTTON;
  map.top[MapCell(9, 5)] = MOVABLE;
  map.bottom[MapCell(9, 5)] = TRAP;
  return map;
}

class Connections : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The map is assigned directly, without the placement rules, and starts with no links; tests
    // that need some add them through AddTrap, AddClone or clicks.
    gWorkingLevel = ConnectionMap();
  }
};

TEST_F(Connections, ClickSequences) {
  struct Click {
    int x, y;
  };
  // Each case gives the clicks made from MODE_PICK_BUTTON on and the state expected after the last
  // one. A refusal leaves the mode of the step it happened in: the clone button followed by a
  // machine on top stays in MODE_PICK_CLONE_MACHINE.
  static const struct {
    const char* name;
    Click clicks[2];
    int clickCount;
    int modeAfter;
    const char* box;  // the refusal of the last click, or nullptr
    int traps, clones;
    TrapLink trap;    // traps[0] when traps is 1
    CloneLink clone;  // clones[0] when clones is 1
  } kCases[] = {
      {"trap button, trap", {{1, 1}, {5, 1}}, 2, MODE_PLACE, nullptr, 1, 0, {1, 1, 5, 1}, {}},
      {"trap button, trap under a block", {{1, 1}, {9, 5}}, 2, MODE_PLACE, nullptr, 1, 0,
       {1, 1, 9, 5}, {}},
      {"buried trap button chosen", {{1, 5}, {5, 1}}, 2, MODE_PLACE, nullptr, 1, 0, {1, 5, 5, 1}, {}},
      {"clone button, machine under a bug", {{1, 3}, {5, 3}}, 2, MODE_PLACE, nullptr, 0, 1, {},
       {1, 3, 5, 3}},
      {"clone button, machine on top", {{1, 3}, {7, 3}}, 2, MODE_PICK_CLONE_MACHINE,
       "Kerbmaze|Bottom tile is not a clone machine 306", 0, 0, {}, {}},
      {"trap button, floor", {{1, 1}, {20, 20}}, 2, MODE_PICK_TRAP,
       "Kerbmaze|Tile is not a trap. 306", 0, 0, {}, {}},
      {"floor first", {{20, 20}}, 1, MODE_PICK_BUTTON,
       "Kerbmaze|Tile on top is not a trap or clone button 306", 0, 0, {}, {}},
      {"the trap first", {{5, 1}}, 1, MODE_PICK_BUTTON,
       "Kerbmaze|Tile on top is not a trap or clone button 306", 0, 0, {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so the fixture is set up again for each; otherwise links,
    // boxes and the modified mark of one case would carry over into the next.
    SetUp();
    SetEditMode(MODE_PICK_BUTTON);
    for (int i = 0; i < c.clickCount; ++i) ConnectClick(MapCell(c.clicks[i].x, c.clicks[i].y));
    EXPECT_EQ(c.modeAfter, EditMode);
    if (c.box)
      EXPECT_EQ((std::vector<std::string>{c.box}), Boxes());
    else
      EXPECT_EQ(std::vector<std::string>{}, Boxes());
    // The counts are asserted, not just expected, because the entries at index 0 read below mean
    // something only when a link was stored.
    ASSERT_EQ(c.traps, gWorkingLevel.trapCount);
    ASSERT_EQ(c.clones, gWorkingLevel.cloneCount);
    // Only a stored link marks the level in these cases. Choosing a button does not: after the
    // trap button and then floor, 0 + 0 > 0 is false and the mark must be off.
    EXPECT_EQ(c.traps + c.clones > 0, gLevelModified);
    if (c.traps) {
      const TrapLink& t = gWorkingLevel.traps[0];
      EXPECT_EQ((std::vector<int>{c.trap.buttonX, c.trap.buttonY, c.trap.trapX, c.trap.trapY}),
                (std::vector<int>{t.buttonX, t.buttonY, t.trapX, t.trapY}));
    }
    if (c.clones) {
      const CloneLink& k = gWorkingLevel.clones[0];
      EXPECT_EQ((std::vector<int>{c.clone.buttonX, c.clone.buttonY, c.clone.machineX,
                                  c.clone.machineY}),
                (std::vector<int>{k.buttonX, k.buttonY, k.machineX, k.machineY}));
    }
  }
}

TEST_F(Connections, TheModePromptFollowsEachStep) {
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(1, 1));
  ConnectClick(MapCell(5, 1));
  // The numbers are the mode values: 1 comes from the SetEditMode call above, 3 from choosing the
  // trap button, and 0 from the return to MODE_PLACE once the link is made.
  EXPECT_EQ((std::vector<std::string>{"ModePrompt 1", "ModePrompt 3", "ModePrompt 0"}),
            gFakeUi.Lines("ModePrompt"));
  // Each step that got somewhere repaints the info pane, which shows the links.
  EXPECT_EQ(2u, gFakeUi.Calls("InvalidatePane").size());
}

TEST_F(Connections, ReconnectingAButtonReplacesItsLink) {
  // The button starts out linked to the trap at (5, 1). Had the clicks only added a link, the
  // count below would be 2; it stays 1 and the link leads to x = 9.
  AddTrap(&gWorkingLevel, 1, 1, 5, 1);
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(1, 1));
  ConnectClick(MapCell(9, 1));
  ASSERT_EQ(1, gWorkingLevel.trapCount);
  EXPECT_EQ(9, gWorkingLevel.traps[0].trapX);

  // The clone button fired the machine under the bug; now a second one.
  gWorkingLevel.top[MapCell(7, 3)] = BUG_N;
  gWorkingLevel.bottom[MapCell(7, 3)] = CLONE_MCHN;
  AddClone(&gWorkingLevel, 1, 3, 5, 3);
  // The finished trap connection went back to MODE_PLACE, where ConnectStep refuses every click,
  // so the picking mode has to be entered again.
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(1, 3));
  ConnectClick(MapCell(7, 3));
  ASSERT_EQ(1, gWorkingLevel.cloneCount);
  EXPECT_EQ(1, gWorkingLevel.clones[0].buttonX);
  EXPECT_EQ(7, gWorkingLevel.clones[0].machineX);
  EXPECT_EQ(3, gWorkingLevel.clones[0].machineY);
  EXPECT_EQ(MODE_PLACE, EditMode);
}

TEST_F(Connections, AFullTableStoresNothingButCountsAsAChange) {
  // The entries belong to buttons at (20, 0), (20, 1) and so on, where the map has no button
  // tiles. None is at (1, 1), so the click's RemoveTrapButton frees no entry and its AddTrap meets
  // a full table.
  for (int i = 0; i < MAX_TRAPS; ++i) ASSERT_TRUE(AddTrap(&gWorkingLevel, 20, i, 5, 1));
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(1, 1));
  ConnectClick(MapCell(9, 1));
  EXPECT_EQ(MAX_TRAPS, gWorkingLevel.trapCount);
  EXPECT_EQ(OBJ_NOT_FOUND, FindTrapButton(gWorkingLevel, 1, 1));
  // ConnectStep does not look at what AddTrap returns, so the mark is set and the mode goes back
  // to MODE_PLACE just as after a stored link.
  EXPECT_TRUE(gLevelModified);
  EXPECT_EQ(MODE_PLACE, EditMode);
}

TEST_F(Connections, AStepOutsideTheConnectModesIsAnInternalError) {
  // No mode is set first, so the switch falls to its default and refuses even a tile that
  // MODE_PICK_BUTTON would accept.
  const ConnectResult r = ConnectStep(1, 1, LAYER_TOP, TRAP_BUTTON);
  EXPECT_EQ(CONNECT_REFUSED, r.kind);
  EXPECT_STREQ("Internal error in CONNECT1", r.message);
}

TEST_F(Connections, DisconnectRemovesTheLinksOfTheTopTileElseTheBottomOne) {
  // Three buttons spring trap A; the clone button fires the machine under the bug.
  LevelMap& map = gWorkingLevel;
  // DisconnectTile goes by the tile clicked, not by the link table, so the button at (2, 1) must
  // really stand on the map for its case to find the link.
  map.top[MapCell(2, 1)] = map.top[MapCell(3, 1)] = TRAP_BUTTON;
  AddTrap(&map, 1, 1, 5, 1);
  AddTrap(&map, 2, 1, 5, 1);
  AddTrap(&map, 3, 1, 5, 1);
  AddClone(&map, 1, 3, 5, 3);
  // Every case starts from this copy with three trap links and one clone link, and the table gives
  // what is left: clicking the trap takes 3 to 0, clicking one button takes 3 to 2.
  const LevelMap linked = map;
  static const struct {
    const char* name;
    int x, y;
    int clicks;
    int traps, clones;
    bool modified;  // a removed link is an edit of the level
    const char* lastBox;
  } kCases[] = {
      {"the trap", 5, 1, 1, 0, 1, true, nullptr},
      {"the trap twice", 5, 1, 2, 0, 1, true, "Kerbmaze|Tile not connected to anything. 307"},
      {"one button", 2, 1, 1, 2, 1, true, nullptr},
      {"machine under a bug", 5, 3, 1, 3, 0, true, nullptr},
      {"the clone button", 1, 3, 1, 3, 0, true, nullptr},
      {"plain floor", 20, 20, 1, 3, 1, false, "Kerbmaze|Tile not connected to anything. 307"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    gFakeUi.Reset();
    gWorkingLevel = linked;
    // DisconnectTile only ever sets the mark, so without this the plain floor case would still see
    // the true left by the case before it.
    gLevelModified = false;
    SetEditMode(MODE_DISCONNECT);
    for (int i = 0; i < c.clicks; ++i) DisconnectClick(MapCell(c.x, c.y));
    EXPECT_EQ(MODE_DISCONNECT, EditMode);
    EXPECT_EQ(c.traps, gWorkingLevel.trapCount);
    EXPECT_EQ(c.clones, gWorkingLevel.cloneCount);
    // In the case of two clicks the second removes nothing and is reported, yet the mark stays
    // true from the first.
    EXPECT_EQ(c.modified, gLevelModified);
    if (c.lastBox)
      EXPECT_EQ((std::vector<std::string>{c.lastBox}), Boxes());
    else
      EXPECT_EQ(std::vector<std::string>{}, Boxes());
  }
}

TEST_F(Connections, EachClickIsOneUndoStepAlsoWhenItChangedNothing) {
  AddTrap(&gWorkingLevel, 1, 1, 5, 1);
  const LevelMap linked = gWorkingLevel;
  SetEditMode(MODE_DISCONNECT);
  // Passing false returns the number of snapshots so far without adding one, which lets the test
  // count the steps the clicks take.
  const int before = TakeUndoSnapshot(false);
  DisconnectClick(MapCell(20, 20));  // nothing to remove
  EXPECT_EQ(before + 1, TakeUndoSnapshot(false));
  DisconnectClick(MapCell(5, 1));
  EXPECT_EQ(0, gWorkingLevel.trapCount);
  // This goes back to the snapshot of the second click, taken while the link still existed and the
  // level was unmodified, so both the link and the cleared mark return.
  UndoLevel();
  EXPECT_TRUE(MapsEqual(linked, gWorkingLevel));
  EXPECT_FALSE(gLevelModified);
  // A connect click that is refused is a step of its own too.
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(20, 20));
  // The three are the floor click, the trap click and the refused connect click; UndoLevel adds
  // none.
  EXPECT_EQ(before + 3, TakeUndoSnapshot(false));
}

TEST_F(Connections, ARefusalIsSilentWithShowErrorsOff) {
  // Both refusals, topics 306 and 307, go through ReportError, so this one setting silences
  // connecting and disconnecting alike.
  gSettings.SHOW_ERRDLG = 0;
  SetEditMode(MODE_PICK_BUTTON);
  ConnectClick(MapCell(20, 20));
  SetEditMode(MODE_DISCONNECT);
  DisconnectClick(MapCell(20, 20));
  EXPECT_EQ(std::vector<std::string>{}, Boxes());
}

}  // namespace
