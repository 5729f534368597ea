// The help file "kerbmaze.hlp" beside the program: the Help command, the main
// window's help request, which opens the topic of the message box that is
// up, the dialogs' Help buttons, and the viewer's end with the editor.
#pragma once
#include <windows.h>

// Makes the help file "kerbmaze.hlp" the one beside the program at
// programPath (its file name replaced): help viewers look for a bare name only in the
// current folder, which need not be the program's.
void SetHelpPath(const char* programPath);

// The full path that every request to the help viewer names.
const char* HelpPath();

// Whether the program runs under Wine: its ntdll exports wine_get_version.
// Looked up at run time, so Windows itself is never asked for it.
bool RunningUnderWine();

// Opens the contents of the help file. Returns false when the help viewer
// could not be asked.
bool ShowHelpContents(HWND window);

// Asks the help viewer for command with data on the help file, over window,
// and brings the viewer's window to the front unless the command shows a
// popup. Returns false when the viewer could not be asked.
bool AskHelp(HWND window, UINT command, ULONG_PTR data);

// Tells the help viewer, when the editor asked it for anything, that the
// editor is done with it, so that it closes when nobody else uses it.
void QuitHelp(HWND window);

// The main window's help message: on Windows 3.1 (OS 2) a message that help
// is not available; else the topic in HelpContext, or the contents when it
// is 0. Then the default handling.
LRESULT OnHelpRequest(HWND window, WPARAM wParam, LPARAM lParam);
