// Levels and map sections through the clipboard: copy and cut of chosen
// levels or of the selected region, and paste, which places a map section
// when the clipboard holds one and inserts levels otherwise. The clipboard is
// never remembered here: pasting always reads it anew.
#pragma once
#include <vector>

// Puts the levels at indices (distinct, each below the count, at least one) on
// the clipboard, last in the set first; the current level goes as the working
// level stands, unsaved edits included. With cut, removes them from the set
// afterwards, keeping the current level shown under its new number (or showing
// the nearest one when it went) and marking the set modified. Returns false, changing nothing, for
// indices that break the rule, when no memory can be had or the clipboard
// cannot be opened (one that another program keeps open is told to the
// user). With picture (the current level alone) the whole map goes
// beside them as a picture (UiDrawMapPicture), when one can be drawn.
bool CopyLevelsToClipboard(std::vector<unsigned> indices, bool cut, bool picture);

// The lines of the "Select for Clipboard" list: a BuildLevelNames list,
// "%d: %s" per level, the current level's title as the working level has it.
// Free it with FreeLevelNames; nullptr when memory runs out.
char** ClipboardLevelNames();

// Inserts the clipboard's levels at the current index in their order in the
// source set, the first of them shown; with CB_NEWPASS each gets a new random
// password while RANDOM_PASSWORD is on. More than 255 levels afterwards is
// refused with "Can't paste: too many levels". Changes nothing when the
// clipboard holds no levels, cannot be read, or its block is malformed; a
// clipboard that another program keeps open is told to the user.
void PasteLevels();

// Puts the selected region of the working level on the clipboard as a map
// section, with its picture (UiDrawMapPicture) beside it when one can be
// drawn; with cut, erases the region afterwards. Returns false, changing
// nothing, while no region is active, when no memory can be had or the
// clipboard cannot be opened; one that another program keeps open is told to
// the user.
bool CopySectionToClipboard(bool cut);

// Places the clipboard's map section with its top-left cell at (column, row),
// dropping what falls beside the map, through the placement rules; then the
// section's links whose two ends land on the map and its monster entries, in
// their order. Returns false, changing nothing, when the clipboard holds no
// section, cannot be read, or its block is malformed; a clipboard that another
// program keeps open is told to the user.
bool PasteSection(int column, int row);

// The Paste command at the cell under the pointer: a map section there, else
// levels at the current index. With no cell under the pointer (NO_CELL) the
// section goes to the top-left cell in view. A clipboard that another program
// keeps open is waited for and told once.
void PasteAtCell(int cell);
