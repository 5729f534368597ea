// The user-interface calls of the core for console programs: a message box
// becomes a line on standard error; there is no window, drag or menu.
#include <cstdio>

#include "ui/ui.h"

int UiMessageBox(UiWindow, const char* text, const char* caption, unsigned style) {
  fprintf(stderr, "%s: %s\n", caption, text);
  // A question nobody can answer is declined; a notice is acknowledged.
  const unsigned buttons = style & 0x000F;
  if (buttons == UI_MB_YESNO) return UI_IDNO;
  if (buttons == UI_MB_YESNOCANCEL || buttons == UI_MB_OKCANCEL) return UI_IDCANCEL;
  return UI_IDOK;
}

UiWindow UiMainWindow() { return nullptr; }

void UiEndDrag() {}
