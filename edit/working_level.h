// The working-level cycle: showing a level of the set, committing it back, the
// two modified marks, the undo history with redo, revert and the read-only
// state.
#pragma once

// Makes the level at index current (clamped into the set) and decodes it into
// the working level; unless fromRevert, the undo history is emptied and the
// snapshot counter counts the level as shown. With an empty set the working
// level and the history keep what they held.
void ShowLevel(int index, bool fromRevert = false);

// Sets the main window's title for the level shown: "%d: %s" with its 1-based
// position and the working level's title, or "FILENAME: [New]" while the set
// is empty.
void ShowLevelTitle();

// Titles the main window "%d: %s" from the current index and the working
// level, and sets New Level, Next, Previous and Goto Level for that place in
// a set that is not empty: for a working level that stays while levels
// before it come or go.
void ShowLevelPosition();

// Encodes the working level into its entry of the set when it was modified,
// after stopping the movement preview and running the autosave. Returns false
// when the record could not be stored (no memory); the level then stays
// marked modified.
bool CommitLevel();

// Sets or clears the level-modified mark, counting one change toward the
// autosave for each mark set (while AUTOSAVE_CNT is not 0).
void MarkLevelModified(bool modified);

// With take, keeps the working level and its mark as the newest step of the
// undo history (UNDO_LEVELS steps at most; the oldest goes), drops what could
// be redone and enables Undo. Returns the number of snapshots taken since
// start; with more than one step kept, Undo and Redo count as snapshots too.
int TakeUndoSnapshot(bool take);

// The working level goes one step back, with the mark it had then (counted
// toward the autosave when set); Undo stays enabled while steps are left.
// With UNDO_LEVELS above 1 the level left can be redone; with 1 there is no
// redo. Nothing happens when there is no step to go back to.
void UndoLevel();

// The working level goes one step forward again, as Undo goes back. Nothing
// happens when nothing can be redone.
void RedoLevel();

// UNDO_LEVELS becomes levels (1 to MAX_UNDO_LEVELS), and the history keeps
// only that many steps: the newest undo steps first.
void SetUndoLevels(int levels);

// Puts the current level back as it was last committed, after asking while
// CONFIRM_REVERT is on; Undo brings the changes back. Returns false when the
// user answered anything but Yes.
bool RevertLevel();

// Switches the read-only state: 0 writable, 1 read-only by choice, -1 not
// writable on disk, 2 writable by the user's choice (stored as 0). Enables or
// greys the commands that write and checks Read Only when not writable.
void SwitchReadOnly(int state);
