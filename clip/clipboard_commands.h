// The Edit menu's clipboard commands as the command table runs them: the
// read-only guard of the ones that write, the undo snapshot before a change
// and the return to placing tiles after a region command.
#pragma once

// Cop&y (cut false) and &Cut (cut true) of the selected region; then the
// region mode ends. Cut does nothing while the set is read-only; it can be
// undone.
void SectionCommand(bool cut);

// Copy This &Level and Cut This Level: the current level to the clipboard.
// Nothing with an empty set, nor a cut while the set is read-only.
void ThisLevelCommand(bool cut);

// &Paste at the cell under the pointer (NO_CELL when none); nothing while the
// set is read-only.
void PasteCommand(int cell);
