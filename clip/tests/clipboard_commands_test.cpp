// The clipboard rows of the command table: what each does in a writable and
// in a read-only set, and that the region commands end the region mode.
#include <gtest/gtest.h>

#include "clip/clipboard_commands.h"
#include "edit/edit_mode.h"
#include "edit/region.h"
#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"

namespace {

// Runs the copy, cut and paste commands against the fake clipboard and checks what each leaves in
// the clipboard, the set, the working level and the edit mode. Each case starts from two levels
// with the second shown, a wall at (2, 2) and a finished region around it in region mode. A
// command that goes through is told from one that does nothing by the tile at (2, 2), the level
// count and the mode.
class ClipboardCommandsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* title : {"A", "B"}) AppendLevel(BlankLevel(title));
    ShowLevel(1);
    // Set in the working level alone, so after level B is cut the tile here is the FLOOR of level
    // A.
    gWorkingLevel.top[MapCell(2, 2)] = WALL;
    SetEditMode(MODE_SELECT_REGION);
    BeginRegion(2, 2);
    FinishRegion(3, 3);
  }
};

TEST_F(ClipboardCommandsTest, WritingCommandsDoNothingInAReadOnlySet) {
  enum Command { COPY, CUT, COPY_LEVEL, CUT_LEVEL, PASTE };
  static const struct {
    const char* name;
    Command command;
    bool readOnly;
    int format;      // what the clipboard holds afterwards; -1 nothing
    int count;       // levels afterwards
    TileCode top;    // the top tile at (2, 2) afterwards
    int mode;
  } kCases[] = {
      {"copy", COPY, false, UI_CLIP_SECTION, 2, WALL, MODE_PLACE},
      {"copy, read-only", COPY, true, UI_CLIP_SECTION, 2, WALL, MODE_PLACE},
      {"cut", CUT, false, UI_CLIP_SECTION, 2, FLOOR, MODE_PLACE},
      {"cut, read-only", CUT, true, -1, 2, WALL, MODE_SELECT_REGION},
      {"copy this level, read-only", COPY_LEVEL, true, UI_CLIP_LEVELS, 2, WALL, MODE_SELECT_REGION},
      {"cut this level", CUT_LEVEL, false, UI_CLIP_LEVELS, 1, FLOOR, MODE_SELECT_REGION},
      {"cut this level, read-only", CUT_LEVEL, true, -1, 2, WALL, MODE_SELECT_REGION},
      {"paste, read-only", PASTE, true, UI_CLIP_SECTION, 2, DIRT, MODE_SELECT_REGION},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case needs the set, the wall and the region anew, since a cut in an earlier one removes
    // them.
    SetUp();
    gSettings.READONLY = c.readOnly ? 1 : 0;
    if (c.command == PASTE) {
      // The wall is on the clipboard, and a different tile where it would land.
      SectionCommand(false);
      // The copy above ended the region mode, so it is entered again; otherwise the mode expected
      // below would not hold.
      SetEditMode(MODE_SELECT_REGION);
      BeginRegion(2, 2);
      FinishRegion(3, 3);
      gWorkingLevel.top[MapCell(2, 2)] = DIRT;
    }
    switch (c.command) {
      case COPY: SectionCommand(false); break;
      case CUT: SectionCommand(true); break;
      case COPY_LEVEL: ThisLevelCommand(false); break;
      case CUT_LEVEL: ThisLevelCommand(true); break;
      case PASTE: PasteCommand(MapCell(2, 2)); break;
    }
    EXPECT_EQ(c.format == -1 ? 0u : 1u, gFakeUi.clipboard.size());
    if (c.format != -1) {
      EXPECT_EQ(1u, gFakeUi.clipboard.count(c.format));
    }
    EXPECT_EQ(c.count, gLevelSet.count);
    EXPECT_EQ(c.top, gWorkingLevel.top[MapCell(2, 2)]);
    EXPECT_EQ(c.mode, EditMode);
    // The region and its mode end together: neither may outlast the other.
    EXPECT_EQ(c.mode == MODE_SELECT_REGION, Region.active != 0);
    TearDown();
  }
}

TEST_F(ClipboardCommandsTest, ACutRegionComesBackWithUndoAndAnEmptySetCopiesNothing) {
  SectionCommand(true);
  EXPECT_EQ(FLOOR, gWorkingLevel.top[MapCell(2, 2)]);
  UndoLevel();
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(2, 2)]);

  // Released while count still tells how many entries there are; zeroing it first would leave them
  // allocated.
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
  ShowLevel(0);
  // The cut above left a section here, which would hide that the next two calls add nothing.
  gFakeUi.clipboard.clear();
  ThisLevelCommand(false);
  ThisLevelCommand(true);
  EXPECT_TRUE(gFakeUi.clipboard.empty());
}

}  // namespace
