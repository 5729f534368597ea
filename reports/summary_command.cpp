// Summary: the file dialog, the commit of the working level and the messages.
#include "reports/summary_command.h"

#include <cstdio>

#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "reports/summary.h"
#include "settings/settings.h"
#include "ui/messages.h"
#include "ui/ui.h"

void SummaryCommand() {
  // The dialog works on a copy, so that a cancel leaves the name as it was.
  char path[SETTINGS_STRING_SIZE];
  snprintf(path, sizeof path, "%s", gSettings.SUMMARY);
  if (!UiChooseSummaryFile(path, sizeof path)) return;
  snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", path);

  CommitLevel();
  switch (WriteSummaryFile(gSettings.SUMMARY, gLevelSet)) {
    case SUMMARY_NOT_CREATED:
      ReportMessage(0, "Couldn't create summary file '%s'", gSettings.SUMMARY);
      break;
    case SUMMARY_WRITE_FAILED:
      ReportMessage(0, "Error writing summary file '%s'", gSettings.SUMMARY);
      break;
    case SUMMARY_WRITTEN: break;
  }
}
