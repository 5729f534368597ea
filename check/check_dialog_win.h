// The Check Level Set dialog: a modeless list of the set's findings, level by
// level, from which Go To shows a finding's level and cell.
#pragma once
#include <windows.h>

// Level > Check Level Set: checks the set with the level shown as it stands
// and shows the findings, opening the dialog or refreshing and activating the
// one open. Reports "Error opening dialog '%s'" when it cannot be made.
void ShowCheckDialog();

// The set's levels changed: the open list says so at its top, and Go To only
// says so, until Check Again. Does nothing while no dialog is open.
void MarkCheckDialogOutdated();

// Enables or disables the open dialog with the main window, so that nothing
// reaches the working level from it while a modal dialog or box holds the
// editor.
void EnableCheckDialog(bool enable);
