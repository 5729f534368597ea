// The File menu's New, Open, Save and Save As, and the question asked before
// the current level set is abandoned.
#pragma once

// New: after ConfirmClose, asks "NEWCNT" for 1 to 256 levels and replaces the
// set with that many new levels, unnamed, writable and not modified, showing
// level 1. A cancel at either step leaves the set as it was.
void NewLevelSet();

// Open: after ConfirmClose, the open dialog names a level-set file, which
// replaces the set (read-only when the dialog's box was ticked or the file is
// write-protected), showing level 1. A cancel leaves the set as it was. A file
// that cannot be read is reported ("Error reading '%s'") and leaves the empty,
// unnamed set.
void OpenLevelSet();

// Writes the set (with the working level committed) to path, or, when path is
// empty, to a file named in the save dialog. Returns 1 when written: the set
// is then not modified, LEVEL and PIECE remember the position, the autosave
// file is deleted unless it is the saved file. Returns 0 when the dialog is
// cancelled, or after "Error writing '%s'" when the write fails; the set, its
// marks, its file name and the file on disk are then as they were.
int SaveLevelSet(const char* path);

// Before the set is abandoned: asks "Save changes to %s?" when the set or the
// working level is modified, and saves on Yes. Returns nonzero when the set
// may be abandoned, 0 when the user cancelled or the save did not happen.
int ConfirmClose();
