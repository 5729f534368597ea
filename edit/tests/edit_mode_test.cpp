// Editing modes: the prompt lines of each mode and what switching does.
#include "edit/edit_mode.h"

#include "edit/region.h"
#include "edit/tests/engine_fixture.h"
#include "ui/commands.h"

namespace {

// Checks the mode table and the mode switch through the recorded calls of the fake UI. The fixture
// puts each test back to MODE_PLACE with no region and an empty call record, so every expectation
// depends only on the switches the test makes itself.
class EditModes : public EngineTest {};

TEST_F(EditModes, EachModeHasItsPrompt) {
  static const struct {
    int mode;
    std::vector<std::string> lines;
  } kCases[] = {
      {MODE_PLACE, {}},
      {MODE_PICK_BUTTON, {"SELECT", "BUTTON TO", "CONNECT", "or", "Press", "ESC"}},
      {MODE_PICK_CLONE_MACHINE, {"SELECT", "CLONE MACHINE", "or", "Press", "ESC"}},
      {MODE_PICK_TRAP, {"SELECT", "TRAP", "or", "Press", "ESC"}},
      {MODE_DISCONNECT, {"SELECT", "PIECES TO", "DISCONNECT", "Press ESC", "when done"}},
      {MODE_SELECT_REGION, {"SELECT", "REGION TO", "CUT/PASTE", "Press ESC", "to abort"}},
      {MODE_PREVIEW, {"Press ESC", "to abort"}},
      {7, {}},
      {-1, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    const ModePromptLines& prompt = ModePrompt(c.mode);
    // Comparing whole vectors checks count and order together; for 7 and -1, which are no modes,
    // the count must be 0.
    EXPECT_EQ(c.lines, std::vector<std::string>(prompt.lines, prompt.lines + prompt.count));
  }
}

TEST_F(EditModes, SwitchingEndsTheDragAndShowsThePrompt) {
  SetEditMode(MODE_DISCONNECT);
  EXPECT_EQ(MODE_DISCONNECT, EditMode);
  EXPECT_EQ((std::vector<std::string>{"EndDrag", "ModePrompt 4"}), gFakeUi.Lines());
  // Without this reset the calls of the first switch would still be listed below.
  gFakeUi.Reset();
  SetEditMode(9);  // no mode: nothing happens
  EXPECT_EQ(MODE_DISCONNECT, EditMode);
  EXPECT_EQ(std::vector<std::string>{}, gFakeUi.Lines());
}

TEST_F(EditModes, LeavingRegionSelectionEndsTheRegionAlsoForTheSameMode) {
  SetEditMode(MODE_SELECT_REGION);
  BeginRegion(3, 3);
  FinishRegion(5, 5);
  // The mode value stays the same here, so a shortcut for an unchanged mode would leave the region
  // active.
  SetEditMode(MODE_SELECT_REGION);
  EXPECT_EQ(0, Region.active);
  EXPECT_FALSE(gFakeUi.Enabled(CMD_EDIT_FILL));
  // Any other mode keeps a region it did not make, as the monster order dialog's mark.
  SetEditMode(MODE_PLACE);
  BeginRegion(3, 3);
  SetEditMode(MODE_PLACE);
  EXPECT_EQ(1, Region.active);
}

}  // namespace
