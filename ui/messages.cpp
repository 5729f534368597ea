// Message boxes of the editor: formatting, the "Kerbmaze" caption and help topics.
#include "ui/messages.h"

#include <cstdio>

int HelpContext = 0;
bool gHelpButton = false;

namespace {

// Size in bytes with the terminating null: vsnprintf cuts a longer text at 511 characters.
constexpr int kFormatSize = 512;

}  // namespace

int ShowFormattedMessage(UiWindow owner, int topic, const char* format, va_list args) {
  char text[kFormatSize];
  vsnprintf(text, sizeof text, format, args);
  return ShowMessage(owner, text, topic, 0);
}

int ShowMessage(UiWindow owner, const char* text, int topic, unsigned style) {
  // UI_MB_OK is itself 0, so a caller passing it alone gets the exclamation icon too.
  if (style == 0) style = UI_MB_ICONEXCLAMATION | UI_MB_OK;
  return ShowCaptionedMessage(owner, text, "Kerbmaze", topic, style);
}

int ShowCaptionedMessage(UiWindow owner, const char* text, const char* caption, int topic,
                         unsigned style) {
  if (topic != 0 && gHelpButton) style |= UI_MB_HELP;
  // The box is modal but messages still arrive while it is up, and OnHelpRequest then reads
  // HelpContext. Putting back the saved value instead of 0 keeps the outer topic when one box
  // opens over another.
  const int saved = HelpContext;
  HelpContext = topic;
  const int answer = UiMessageBox(owner, text, caption, style);
  HelpContext = saved;
  // The box took the mouse: a release on the map will not come.
  UiEndDrag();
  return answer;
}

int ShowMainMessage(const char* text, int topic, unsigned style) {
  return ShowMessage(UiMainWindow(), text, topic, style);
}

int ReportMessage(int topic, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The arguments are used up before va_end, because ShowFormattedMessage returns only after the
  // box is closed.
  const int answer = ShowFormattedMessage(UiMainWindow(), topic, format, args);
  va_end(args);
  return answer;
}

int ReportMessageTo(UiWindow owner, int topic, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int answer = ShowFormattedMessage(owner, topic, format, args);
  va_end(args);
  return answer;
}
