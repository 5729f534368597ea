// Refusals of editing actions, which the Show Errors option silences.
#include "edit/report_error.h"

#include "settings/settings.h"

int ReportError(int topic, const char* format, ...) {
  if (gSettings.SHOW_ERRDLG == 0) return 0;
  va_list args;
  va_start(args, format);
  const int answer = ShowFormattedMessage(UiMainWindow(), topic, format, args);
  va_end(args);
  return answer;
}
