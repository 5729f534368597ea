// Refusals of editing actions, which the Show Errors option silences.
#pragma once
#include "ui/messages.h"

// A refused editing action: shown only while SHOW_ERRDLG is on. Returns the
// button chosen, or 0 when silenced.
int ReportError(int topic, const char* format, ...) __attribute__((format(printf, 2, 3)));
