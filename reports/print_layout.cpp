// Page layout arithmetic and the texts of a printed level.
#include "reports/print_layout.h"

#include <algorithm>
#include <cstdio>

#include "edit/cell_rule.h"
#include "settings/settings.h"

// Turns printer resolution and printable area into pixel positions, while FormatPageText fills the
// strings to draw there. Both only compute and touch no device; the text also depends on
// gSettings.
PageLayout ComputePageLayout(int xDpi, int yDpi, int width, int height) {
  PageLayout layout;
  // The tighter direction decides, keeping cells square: at 300 dpi, 2400 x 3150 leaves 1800
  // across and 2550 down.
  layout.cellSide = std::min((width - 2 * xDpi) / MAP_SIZE, (height - 2 * yDpi) / MAP_SIZE);
  layout.mapX = xDpi;
  layout.mapY = 6 * yDpi / 4;
  layout.headingX = width / 2;
  layout.headingY = yDpi;
  // 14 points at 72 to the inch; negative asks GDI for character height rather than cell height.
  // At 300 dpi this is -58.
  layout.headingHeight = -(14 * yDpi) / 72;
  layout.textHeight = -(10 * yDpi) / 72;
  layout.leftX = xDpi;
  layout.rightX = 5 * xDpi;
  // Quarter-inch steps from 8.25 inches down, whatever the cell size: 2475, 2550, 2625 and 2700 at
  // 300 dpi.
  for (int line = 0; line < 4; ++line) layout.lineY[line] = (33 + line) * yDpi / 4;
  return layout;
}

PageText FormatPageText(unsigned position, const LevelMap& map) {
  PageText text;
  // snprintf cuts a text that exceeds its buffer and still terminates it.
  snprintf(text.heading, sizeof text.heading, "Level %u: %s", position, map.title);
  snprintf(text.left[0], sizeof text.left[0], "Password: %s", map.password);
  snprintf(text.left[1], sizeof text.left[1], "Chips Req'd/Avail: %u/%d",
           static_cast<unsigned>(map.chipsRequired), CountTile(map, COMPUTER_CHIP));
  snprintf(text.left[2], sizeof text.left[2], "Time: %u", static_cast<unsigned>(map.timeLimit));
  snprintf(text.left[3], sizeof text.left[3], "Hint: %s",
           map.hint[0] != '\0' ? map.hint : "<none>");
  // The legend says what the map drawing did, which takes any value but 0 as on.
  snprintf(text.right[0], sizeof text.right[0], "Blue Walls: %s",
           gSettings.SHOW_BLUE != 0 ? "REVEALED" : "SHOWN AS BLUE");
  snprintf(text.right[1], sizeof text.right[1], "Invisible Walls: %s",
           gSettings.SHOW_INVWALL != 0 ? "REVEALED" : "NOT SHOWN");
  snprintf(text.right[2], sizeof text.right[2], "Concealed Objects: %s",
           gSettings.SHOW_CONCEALED != 0 ? "SHOWN" : "NOT SHOWN");
  return text;
}
