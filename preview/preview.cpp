// The movement preview's life cycle on the working level: the copy that puts
// the level back, the map pane's timer and the repaint after every tick. The
// level's marks, its undo snapshot and the set are never touched.
#include "preview/preview.h"

#include "edit/editor_state.h"
#include "settings/settings.h"
#include "ui/ui.h"

LevelMap PreviewCopy;
PreviewState gPreview;

namespace {

// Set from the start of a preview until the level is put back, so that a
// second stop (a save after the close question stopped it) cannot put back a
// copy over a level edited since.
bool gAnimating = false;

}  // namespace

void StartPreview() {
  PreviewCopy = gWorkingLevel;
  UiInvalidatePane(UI_PANE_MAP, false);
  BeginMoves(&gPreview, gWorkingLevel, gSettings.SPEED_FRAC);
  gAnimating = true;
  // A period of 0 would leave the timer to the system; 1 ms is the least asked for.
  const int period = gSettings.MOVE_MS / gPreview.speedFrac;
  UiStartPreviewTimer(period > 0 ? period : 1);
}

void StopPreview() {
  if (EditMode != MODE_PREVIEW || !gAnimating) return;
  gAnimating = false;
  gWorkingLevel = PreviewCopy;
  UiInvalidatePane(UI_PANE_MAP, false);
  UiStopPreviewTimer();
}

void PreviewTick() {
  if (EditMode != MODE_PREVIEW || !gAnimating) return;
  const bool over = AdvanceMoves(&gPreview, &gWorkingLevel);
  UiInvalidatePane(UI_PANE_MAP, false);
  if (over) UiStopPreviewTimer();
}
