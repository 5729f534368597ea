// The model of the Check Level Set dialog: the check of the set as the editor
// holds it, the list's lines grouped by level, the words above them, and Go To.
#pragma once
#include <string>
#include <vector>

#include "check/level_check.h"

// Finding lines shown under one level's heading; kerbmaze-tool check lists
// every finding of a level that has more.
constexpr int LEVEL_LINES_SHOWN = 20;

// One line of the list and where Go To takes the user from it.
struct CheckLine {
  std::string text;
  int level;  // 1-based
  int cell;   // NO_CELL: the level as a whole
};

// Checks the set with the level shown as it stands, its unsaved edits
// included, from a copy: the set and its marks, Undo and Revert stay as they
// were. Should the copy find no memory, the level is checked as stored.
std::vector<CheckFinding> CheckEditedSet();

// For each level with findings a heading "Level 3: TITLE", then a line per
// finding, "   (5,7) error: ..." or "   warning: ..." for the level as a
// whole; past LEVEL_LINES_SHOWN of a level, one line saying how many more.
std::vector<CheckLine> FindingLines(const LevelSet& set, const std::vector<CheckFinding>& findings);

// The line to select in lines, a new check's, for the line old that stood at
// oldIndex of the list before: the same line where it still stands (the
// first of its copies), else the line now at oldIndex, the last one when the
// list got shorter. 0 for an empty list.
size_t LineToKeep(const std::vector<CheckLine>& lines, const CheckLine& old, size_t oldIndex);

// The list's first line while the set's levels have changed since the check.
extern const char* const OUTDATED_LINE;

// The words above the list: "No problems found in 9 levels." or the counts of
// each severity and of the levels they lie in.
std::string FindingsSummary(const std::vector<CheckFinding>& findings, int levelCount);

enum GoToResult { GOTO_SHOWN, GOTO_IGNORED, GOTO_NO_LEVEL };

// Shows level (1-based), committing the working level first when it is
// another, and marks cell and brings it into view (NO_CELL: the level only).
// GOTO_IGNORED while the movement preview runs or for level 0, the set as a
// whole; GOTO_NO_LEVEL when the set no longer holds the level; nothing
// changes then.
GoToResult GoToFinding(int level, int cell);
