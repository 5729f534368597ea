// The File menu's New, Open, Save and Save As, its recent files, the files
// dropped on the main window, and the question asked before the current
// level set is abandoned.
#pragma once

// New: after ConfirmClose, "NEWCNT" asks for 1 to 256 levels, which replace
// the set, unnamed, writable and not modified. A cancel at either step leaves
// the set as it was.
void NewLevelSet();

// Open: after ConfirmClose, the file chosen in the open dialog replaces the
// set; a cancel leaves the set as it was. A file that cannot be read is
// reported ("Error reading '%s'") and leaves the empty, unnamed set. A set
// opened goes first on the list of recent files.
void OpenLevelSet();

// The recent file at position index of the File menu (0 the most recent),
// opened as OpenNamedFile opens it. A file that is no longer there is
// reported and taken off the list, with the set left as it was.
void OpenRecentFile(int index);

// A file named without the open dialog (a recent file, a file dropped on the
// window): after ConfirmClose it replaces the set, writable unless the file
// cannot be written, and goes first on the list of recent files. A file that
// cannot be read is reported ("Error reading '%s'") and the set stays as it
// was, so that a wrong file dropped loses nothing.
void OpenNamedFile(const char* path);

// Shows the list of recent files on the File menu.
void ShowRecentFiles();

// Writes the set, working level committed, to path (empty: a name from the
// save dialog), which then goes first on the list of recent files. Returns 1
// when written; 0 on a cancel, or after "Error writing
// '%s'", with the set, its marks, its name and the file on disk as they were.
int SaveLevelSet(const char* path);

// Before the set is abandoned: asks "Save changes to %s?" when it is modified
// and saves on Yes. Returns nonzero when the set may be abandoned, 0 when the
// user cancelled or the save did not happen.
int ConfirmClose();
