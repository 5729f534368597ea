// The tile picker: the names of its list, the name-to-code rule and the
// refusal of internal tiles while CHECK is on.
#include "dialogs/tile_picker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "edit/tests/engine_fixture.h"

namespace {

// Names go from code to list text and back, and then a chosen name is applied to the current and
// previous tiles. The way back loses information, because some codes share a name and the lowest
// one wins. The multiset keeps such duplicates, so its size can equal TILE_COUNT. The name tests
// need no editor state; the choice test uses the engine fixture for the settings, the tiles and
// the recorded UI calls.
TEST(TilePicker, ListNamesAreTheTileNamesInUpperCase) {
  std::multiset<std::string> names;
  for (unsigned code = 0; code < TILE_COUNT; ++code) {
    char text[16];
    TilePickerName(code, text, sizeof text);
    names.insert(text);
  }
  EXPECT_EQ(TILE_COUNT, names.size());
  EXPECT_EQ(1u, names.count("<COMBINATION>"));
  EXPECT_EQ(0u, names.count("<combination>"));
  EXPECT_EQ(2u, names.count("BURNED CHIP"));  // duplicates are listed as often as they occur
  EXPECT_EQ(3u, names.count("NOT USED"));
  char cut[5];
  TilePickerName(0x32, cut, sizeof cut);
  EXPECT_STREQ("FORC", cut);
}

TEST(TilePicker, NameGivesTheFirstCodeWithThatNameWithoutRegardToCase) {
  // BURNED CHIP belongs to two codes and NOT USED to three, and each gives its lowest. An unknown
  // or empty name gives 0x00, so the result alone cannot tell it from FLOOR.
  static const struct {
    const char* text;
    TileCode code;
  } kCases[] = {
      {"FORCE - RANDOM", 0x32}, {"SPLASH", 0x33},        {"BURNED CHIP", 0x34},
      {"NOT USED", 0x36},       {"<COMBINATION>", 0x20}, {"chip - e", 0x6F},
      {"FLOOR", 0x00},          {"WALL", 0x01},          {"NO SUCH TILE", 0x00},
      {"", 0x00},               {"FORCE", 0x00},  // a prefix is no name
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.code, TileFromPickerName(c.text));
  }
}

using TilePickerChoice = EngineTest;

TEST_F(TilePickerChoice, InternalTilesAreRefusedOnlyWhileCheckIsOn) {
  // The tile column is filled in for refused rows too, because the message names that tile.
  static const struct {
    int check;
    const char* text;
    bool accepted;
    TileCode tile;
  } kCases[] = {
      {1, "FORCE - RANDOM", true, 0x32}, {1, "SPLASH", false, 0x33},
      {0, "SPLASH", true, 0x33},         {1, "<COMBINATION>", false, 0x20},
      {1, "NOT USED", false, 0x36},      {1, "CHIP - S", true, 0x6E},
  };
  // A made-up handle, used only to see that the box gets the picker as its owner.
  UiWindow picker = reinterpret_cast<UiWindow>(0x1234);
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "CHECK " << c.check << " " << c.text);
    gFakeUi.Reset();
    gSettings.CHECK = static_cast<int16_t>(c.check);
    // The two start values differ, so the shift shows: on acceptance 0x01 moves to previous and
    // 0x02 drops out, and on refusal both stay.
    CurrentTile = 0x01;
    PreviousTile = 0x02;
    EXPECT_EQ(c.accepted, ChoosePickerTile(picker, c.text));
    if (c.accepted) {
      EXPECT_EQ(c.tile, CurrentTile);
      EXPECT_EQ(0x01, PreviousTile);
      EXPECT_EQ((std::vector<std::string>{"InvalidatePane 2 1"}), gFakeUi.Lines());
    } else {
      EXPECT_EQ(0x01, CurrentTile);
      EXPECT_EQ(0x02, PreviousTile);
      const std::vector<FakeUiCall> boxes = gFakeUi.Calls("MessageBox");
      // This stops the test at a wrong count, as boxes[0] is read next.
      ASSERT_EQ(1u, boxes.size());
      // The message uses the name as the tile table spells it, not the capitals of the list.
      EXPECT_EQ(std::string("Kerbmaze|Tile '") + TileName(c.tile) + "' cannot be placed on the map",
                boxes[0].text);
      EXPECT_EQ(304, boxes[0].topic);
      EXPECT_EQ(picker, boxes[0].owner);
      EXPECT_TRUE(gFakeUi.Calls("InvalidatePane").empty());
    }
  }
}

}  // namespace
