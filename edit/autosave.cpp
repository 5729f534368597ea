// The autosave: change counting, the optional warning box and the copy of the
// set written to the autosave file.
#include "edit/autosave.h"

#include <cstdio>
#include <cstring>

#include "edit/editor_state.h"
#include "level/file_system.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "ui/ui.h"

int32_t gChangeCount = 0;
char gAutosavePath[AUTOSAVE_PATH_SIZE] = "";

void SetAutosavePath(const char* startupDirectory) {
  if (gSettings.AUTOSAVE_FILE[0] != '\0')
    snprintf(gAutosavePath, sizeof gAutosavePath, "%s", gSettings.AUTOSAVE_FILE);
  else
    snprintf(gAutosavePath, sizeof gAutosavePath, "%s/%s", startupDirectory, "CHIPSAVE.DAT");
}

void CountChanges(int n) {
  gChangeCount += n;
  if (gChangeCount > gSettings.AUTOSAVE_CNT) Autosave();
}

void Autosave() {
  if (gSettings.AUTOSAVE_CNT == 0 || gChangeCount == 0) return;
  if (gSettings.AUTOSAVE_WARN != 0) {
    UiMessageBox(UiMainWindow(), "autosaving...", "Autosaving", UI_MB_ICONINFORMATION | UI_MB_OK);
    // The box has taken the mouse: the release of a drag will not come.
    UiEndDrag();
  }
  LevelSet& set = gLevelSet;
  if (gCurrentLevel < set.count) {
    // The file gets the level as edited; the set keeps its committed record.
    LevelEntry& slot = set.entries[gCurrentLevel];
    const LevelEntry stored = slot;
    slot = LevelEntry{0, nullptr};
    if (EncodeLevel(&slot, gWorkingLevel)) WriteLevelSet(gAutosavePath, set.count, set.entries);
    ReleaseEntry(&slot);
    slot = stored;
  } else {
    WriteLevelSet(gAutosavePath, set.count, set.entries);
  }
  gChangeCount = 0;
}

void DiscardAutosave(const char* savedPath) {
  if (gAutosavePath[0] == '\0' || strcmp(gAutosavePath, savedPath) == 0) return;
  // The default path joins the start-up directory with a forward slash, while
  // the file dialogs give back slashes and the letter case the user typed: a
  // set saved onto the autosave file under another spelling is that file, and
  // deleting it would lose the save just made. A missing autosave file counts
  // as another file.
  if (SameFile(gAutosavePath, savedPath)) return;
  remove(gAutosavePath);
}
