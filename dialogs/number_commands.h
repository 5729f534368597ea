// The commands that ask for a number: Goto Level, the map scale, the
// autosave interval and the undo steps, each through its own number dialog
// template.
#pragma once

// Goto Level: with at least one level, asks "GOTO" for a level number from 1
// to the count, prefilled with the current one; a number given commits the
// working level and shows that level. Cancel changes nothing.
void GotoLevelCommand();

// Asks "SCALE" for a map scale from 4 to 255, prefilled with
// BITMAP_MULTIPLIER. Returns the scale, or -1 when cancelled.
int AskMapScale();

// Autosave: asks "AUTOSAVE" for an interval from 0 to 32000, prefilled with
// AUTOSAVE_CNT; a number given becomes AUTOSAVE_CNT. The Autosave item is
// then checked exactly when AUTOSAVE_CNT is above 0.
void AutosaveCommand();

// Undo Steps: asks "UNDOSTEPS" for the number of undo steps kept, from 1 to
// MAX_UNDO_LEVELS, prefilled with UNDO_LEVELS; a number given becomes
// UNDO_LEVELS, and the history keeps only that many steps.
void UndoStepsCommand();
