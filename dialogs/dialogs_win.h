// The modal dialogs of the editor: the tile picker, the About box and the
// level and monster order dialogs; the number and properties dialogs are
// reached through UiAskNumber and UiEditLevelProperties.
#pragma once
#include <windows.h>

// Runs the dialog template modally over owner, the main window when nullptr.
// Returns what the dialog ended with, or -1 after "Error opening dialog '%s'"
// when it could not be shown.
INT_PTR RunDialog(const char* templateName, DLGPROC procedure, LPARAM parameter,
                  HWND owner = nullptr);

// The Help button of a dialog: the topic of "kerbmaze.hlp" as a context
// popup; under Wine, whose viewer shows no popup, as an ordinary topic.
void ShowDialogHelp(HWND dialog, int topic);

// The tile picker "PIECE": on OK the chosen tile becomes the current tile and
// the former one the previous tile. Cancel changes nothing.
void ShowTilePicker();

// The About box "ABOUT", until OK, Cancel or closing.
void ShowAboutBox();

// The level order dialog "ORDER" on a copy of the level list: OK, Goto and a
// double-click keep the copy and show a level; Cancel changes nothing.
void ShowLevelOrder();

// The monster order dialog "MONSTERORDER" on the working level's monster
// list: OK keeps the new order with an undo snapshot; Cancel changes nothing.
// Nothing opens while the set is empty.
void ShowMonsterOrder();
