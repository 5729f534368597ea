// The mark that Check Level Set's Go To puts on a cell of the map, shown until
// the next edit of the working level or the next level shown.
#pragma once

extern int FindingMark;  // the marked cell of the working level, or NO_CELL

// Marks cell, or nothing for NO_CELL, repainting the cell left and the cell marked.
void SetFindingMark(int cell);

// Takes the mark away and repaints its cell; nothing when there is none.
void ClearFindingMark();
