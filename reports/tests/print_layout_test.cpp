// The printed page's layout for printers of several resolutions and its texts
// for levels with and without a hint under each show option.
#include "reports/print_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "level/tests/level_fixture.h"
#include "settings/settings.h"

TEST(PrintLayout, PositionsFollowTheResolutionInWholePixels) {
  static const struct {
    int xDpi, yDpi, width, height;
    int cellSide, mapY, headingX, headingHeight, textHeight;
    int lineY[4];
  } kCases[] = {
      // A page 8 inches by 10.67 at 600 dpi: the width decides, and the map is
      // 3584 pixels square.
      {600, 600, 4800, 6400, 112, 900, 2400, -116, -83, {4950, 5100, 5250, 5400}},
      // 300 by 150 dpi with a short page: the height decides, and every
      // division truncates.
      {300, 150, 2550, 1000, 21, 225, 1275, -29, -20, {1237, 1275, 1312, 1350}},
      // 75 dpi, with odd measures that truncate toward zero.
      {75, 75, 601, 999, 14, 112, 300, -14, -10, {618, 637, 656, 675}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.xDpi) + "x" + std::to_string(c.yDpi));
    const PageLayout layout = ComputePageLayout(c.xDpi, c.yDpi, c.width, c.height);
    EXPECT_EQ(c.cellSide, layout.cellSide);
    EXPECT_EQ(c.xDpi, layout.mapX);
    EXPECT_EQ(c.mapY, layout.mapY);
    EXPECT_EQ(c.headingX, layout.headingX);
    EXPECT_EQ(c.yDpi, layout.headingY);
    EXPECT_EQ(c.headingHeight, layout.headingHeight);
    EXPECT_EQ(c.textHeight, layout.textHeight);
    EXPECT_EQ(c.xDpi, layout.leftX);
    EXPECT_EQ(5 * c.xDpi, layout.rightX);
    for (int line = 0; line < 4; ++line) EXPECT_EQ(c.lineY[line], layout.lineY[line]) << line;
  }
}

TEST(PrintLayout, TextsCarryTheLevelAndTheShowOptions) {
  LevelMap plain = BlankLevel("Lesson 1");
  plain.timeLimit = 0;
  plain.chipsRequired = 0;
  LevelMap chips = BlankLevel("Chip Farm");
  snprintf(chips.hint, sizeof chips.hint, "%s", "Push the block.");
  chips.timeLimit = 300;
  chips.chipsRequired = 3;
  chips.top[MapCell(0, 0)] = COMPUTER_CHIP;
  chips.top[MapCell(31, 31)] = COMPUTER_CHIP;
  chips.bottom[MapCell(4, 4)] = COMPUTER_CHIP;  // a buried chip counts too
  chips.top[MapCell(4, 4)] = DIRT;

  static const struct {
    const char* what;
    unsigned position;
    bool hint;
    int16_t blue, invisible, concealed;
    const char* heading;
    const char* left[4];
    const char* right[3];
  } kCases[] = {
      {"no hint, options off", 1, false, 0, 0, 0, "Level 1: Lesson 1",
       {"Password: ABCD", "Chips Req'd/Avail: 0/0", "Time: 0", "Hint: <none>"},
       {"Blue Walls: SHOWN AS BLUE", "Invisible Walls: NOT SHOWN", "Concealed Objects: NOT SHOWN"}},
      {"a hint, options on", 149, true, 1, 1, 1, "Level 149: Chip Farm",
       {"Password: ABCD", "Chips Req'd/Avail: 3/3", "Time: 300", "Hint: Push the block."},
       {"Blue Walls: REVEALED", "Invisible Walls: REVEALED", "Concealed Objects: SHOWN"}},
      {"only blue walls revealed", 2, true, 1, 0, 0, "Level 2: Chip Farm",
       {"Password: ABCD", "Chips Req'd/Avail: 3/3", "Time: 300", "Hint: Push the block."},
       {"Blue Walls: REVEALED", "Invisible Walls: NOT SHOWN", "Concealed Objects: NOT SHOWN"}},
      // A settings file edited by hand may hold other values; the map is drawn
      // with them on, and the legend says so.
      {"options set to 2 and -1 in the file", 3, false, 2, -1, 2, "Level 3: Lesson 1",
       {"Password: ABCD", "Chips Req'd/Avail: 0/0", "Time: 0", "Hint: <none>"},
       {"Blue Walls: REVEALED", "Invisible Walls: REVEALED", "Concealed Objects: SHOWN"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gSettings = Settings{};
    gSettings.SHOW_BLUE = c.blue;
    gSettings.SHOW_INVWALL = c.invisible;
    gSettings.SHOW_CONCEALED = c.concealed;
    const PageText text = FormatPageText(c.position, c.hint ? chips : plain);
    EXPECT_STREQ(c.heading, text.heading);
    for (int line = 0; line < 4; ++line) EXPECT_STREQ(c.left[line], text.left[line]) << line;
    for (int line = 0; line < 3; ++line) EXPECT_STREQ(c.right[line], text.right[line]) << line;
  }
}
