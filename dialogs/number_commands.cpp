// Goto Level, Scale, Autosave and Undo Steps: the requests they make of the number dialog
// and what they do with the answer.
#include "dialogs/number_commands.h"

#include "dialogs/number_request.h"
#include "edit/editor_state.h"
#include "edit/menu_state.h"
#include "edit/working_level.h"
#include "settings/settings.h"
#include "ui/commands.h"
#include "ui/ui.h"

namespace {

// Turns stored values into number requests and acts on what comes back. Each function gives the
// request its starting value and range, lets UiAskNumber run the dialog, and gets noValue, -1,
// when no number was accepted. The ranges start at 0 or higher, so -1 cannot be mistaken for an
// answer.
constexpr int kGotoTopic = 134;
constexpr int kScaleTopic = 165;
constexpr int kAutosaveTopic = 168;
constexpr int kUndoStepsTopic = 169;
constexpr int kSmallestScale = 4;
constexpr int kLargestScale = 255;
// Below 32767, the largest int16_t, so AutosaveCommand's cast keeps the value.
constexpr int kLongestInterval = 32000;

}  // namespace

void GotoLevelCommand() {
  if (gLevelSet.count == 0) return;
  // The user counts from 1 and gCurrentLevel from 0: level 4 is offered as 5, and an answer of 5
  // shows 4.
  NumberRequest request = MakeNumberRequest(gCurrentLevel + 1, 1, gLevelSet.count, kGotoTopic);
  const int level = UiAskNumber("GOTO", &request);
  if (level == request.noValue) return;
  CommitLevel();
  ShowLevel(level - 1);
}

int AskMapScale() {
  NumberRequest request =
      MakeNumberRequest(gSettings.BITMAP_MULTIPLIER, kSmallestScale, kLargestScale, kScaleTopic);
  return UiAskNumber("SCALE", &request);
}

void AutosaveCommand() {
  NumberRequest request =
      MakeNumberRequest(gSettings.AUTOSAVE_CNT, 0, kLongestInterval, kAutosaveTopic);
  const int interval = UiAskNumber("AUTOSAVE", &request);
  if (interval != request.noValue) gSettings.AUTOSAVE_CNT = static_cast<int16_t>(interval);
  // Reads the setting, not the answer, so a cancel's -1 cannot uncheck the item.
  CheckMenuCommand(CMD_OPTIONS_AUTOSAVE, gSettings.AUTOSAVE_CNT > 0);
}

void UndoStepsCommand() {
  NumberRequest request =
      MakeNumberRequest(gSettings.UNDO_LEVELS, 1, MAX_UNDO_LEVELS, kUndoStepsTopic);
  const int steps = UiAskNumber("UNDOSTEPS", &request);
  if (steps != request.noValue) SetUndoLevels(steps);
}
