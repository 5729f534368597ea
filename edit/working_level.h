// The working-level cycle: showing a level of the set, committing it back, the
// two modified marks, the single undo snapshot, revert and the read-only state.
#pragma once

// Makes the level at index current (clamped into the set) and decodes it into
// the working level; unless fromRevert, the level as shown becomes the undo
// snapshot. With an empty set the working level keeps what it held.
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

// With take, copies the working level and its mark into the undo snapshot and
// enables Undo. Returns the number of snapshots taken since start.
int TakeUndoSnapshot(bool take);

// The working level becomes the undo snapshot again, with its mark; Undo is
// greyed until the next snapshot, so there is no redo.
void UndoLevel();

// Puts the current level back as it was last committed, after asking while
// CONFIRM_REVERT is on; Undo brings the changes back. Returns false when the
// user answered anything but Yes.
bool RevertLevel();

// Switches the read-only state: 0 writable, 1 read-only by choice, -1 not
// writable on disk, 2 writable by the user's choice (stored as 0). Enables or
// greys the commands that write and checks Read Only when not writable.
void SwitchReadOnly(int state);
