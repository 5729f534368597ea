// Message boxes of the editor: one caption, a help topic while a box is up,
// and the Help button where the help viewer can be asked.
#pragma once
#include <cstdarg>

#include "ui/ui.h"

// The help topic in force; 0 when no box with a topic is up.
extern int HelpContext;

// Whether boxes with a help topic offer a Help button: set at start-up, when
// the settings are loaded, for systems whose help viewer can be asked.
extern bool gHelpButton;

// Shows text in a box captioned "Kerbmaze" with the given help topic (0 for
// none). Style 0 means an exclamation icon and OK. Returns the button chosen.
int ShowMessage(UiWindow owner, const char* text, int topic, unsigned style);

// ShowMessage with a caption of its own and the style exactly as given (0 is
// OK without an icon): the playtest's questions.
int ShowCaptionedMessage(UiWindow owner, const char* text, const char* caption, int topic,
                         unsigned style);

// ShowMessage with the main window as owner.
int ShowMainMessage(const char* text, int topic, unsigned style);

// ShowMessage of format applied to args, with the default style. Returns the
// button chosen.
int ShowFormattedMessage(UiWindow owner, int topic, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// An always-shown formatted message owned by the main window.
int ReportMessage(int topic, const char* format, ...) __attribute__((format(printf, 2, 3)));

// An always-shown formatted message owned by the given window (a dialog).
int ReportMessageTo(UiWindow owner, int topic, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
