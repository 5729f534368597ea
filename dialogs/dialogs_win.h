// The small modal dialogs of the editor, run over the main window: the tile
// picker and the About box; the number dialogs are reached through UiAskNumber.
#pragma once
#include <windows.h>

// Runs the dialog template modally over the main window. Returns what the
// dialog ended with, or -1 after "Error opening dialog '%s'" when it could
// not be shown.
INT_PTR RunDialog(const char* templateName, DLGPROC procedure, LPARAM parameter);

// The tile picker "PIECE": on OK the chosen tile becomes the current tile and
// the former one the previous tile. Cancel changes nothing.
void ShowTilePicker();

// The About box "ABOUT", until OK, Cancel or closing.
void ShowAboutBox();
