// The help file "kerbmaze.hlp": the Help command and the main window's help
// request, which opens the topic of the message box that is up.
#pragma once
#include <windows.h>

// The help file of the editor, for every request made of the help viewer.
extern const char HELP_FILE[];

// Opens the contents of the help file. Returns false when the help viewer
// could not be asked.
bool ShowHelpContents(HWND window);

// The main window's help message: on Windows 3.1 (OS 2) a message that help
// is not available; else the topic in HelpContext, or the contents when it
// is 0. Then the default handling.
LRESULT OnHelpRequest(HWND window, WPARAM wParam, LPARAM lParam);
