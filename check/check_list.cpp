// The Check Level Set dialog's lines, its summary and Go To over the editor's state.
#include "check/check_list.h"

#include <cstdio>

#include "edit/editor_state.h"
#include "edit/finding_mark.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "preview/preview.h"
#include "settings/settings.h"
#include "ui/ui.h"

namespace {

std::string Heading(const LevelSet& set, int level) {
  if (level == 0) return "The set as a whole";
  LevelMap map;
  DecodeLevel(set.entries[level - 1], &map);
  return "Level " + std::to_string(level) + ": " + map.title;
}

std::string FindingLine(const CheckFinding& f) {
  char message[FINDING_MESSAGE_SIZE];
  FindingMessage(f, message, sizeof message);
  // The 32 spare bytes hold the prefix: "    (31,31) warning: " takes 21 characters.
  char line[FINDING_MESSAGE_SIZE + 32];
  if (f.cell != NO_CELL)
    snprintf(line, sizeof line, "    (%d,%d) %s: %s", CellX(f.cell), CellY(f.cell),
             SeverityName(f.severity), message);
  else
    snprintf(line, sizeof line, "    %s: %s", SeverityName(f.severity), message);
  return line;
}

}  // namespace

// The set is checked with the level shown in place of its stored record,
// through a view of the set that shares every other record: nothing is
// committed, so the marks, Undo and Revert stay as they were. While the
// movement preview runs, the level shown is the one it started from.
std::vector<CheckFinding> CheckEditedSet() {
  if (!gLevelModified || gCurrentLevel >= gLevelSet.count)
    return CheckLevelSet(gLevelSet, gSettings.SIGNATURE);
  LevelSet view = gLevelSet;
  LevelEntry shown = {0, nullptr};
  if (EncodeLevel(&shown, EditMode == MODE_PREVIEW ? PreviewCopy : gWorkingLevel))
    view.entries[gCurrentLevel] = shown;
  std::vector<CheckFinding> findings = CheckLevelSet(view, gSettings.SIGNATURE);
  ReleaseEntry(&shown);
  return findings;
}

std::vector<CheckLine> FindingLines(const LevelSet& set, const std::vector<CheckFinding>& findings) {
  std::vector<CheckLine> lines;
  size_t i = 0;
  while (i < findings.size()) {
    // Relies on the findings of one level lying side by side, as CheckLevelSet returns them; the
    // same level met again later would get a second heading.
    const int level = findings[i].level;
    size_t end = i;
    while (end < findings.size() && findings[end].level == level) ++end;
    lines.push_back({Heading(set, level), level, NO_CELL});
    for (size_t shown = 0; i < end && shown < LEVEL_LINES_SHOWN; ++i, ++shown)
      lines.push_back({FindingLine(findings[i]), level, findings[i].cell});
    if (i < end)
      lines.push_back({"    ... and " + std::to_string(end - i) +
                           " more (kerbmaze-tool check lists them all)",
                       level, NO_CELL});
    // Steps over the findings not shown: with 23 of one level, 20 get lines and the last 3 only
    // the count.
    i = end;
  }
  return lines;
}

size_t LineToKeep(const std::vector<CheckLine>& lines, const CheckLine& old, size_t oldIndex) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].level == old.level && lines[i].cell == old.cell && lines[i].text == old.text) return i;
  if (lines.empty()) return 0;
  return oldIndex < lines.size() ? oldIndex : lines.size() - 1;
}

const char* const OUTDATED_LINE = "The set's levels have changed since this check: press Check Again.";

std::string FindingsSummary(const std::vector<CheckFinding>& findings, int levelCount) {
  const char* levels = levelCount == 1 ? "level" : "levels";
  char text[128];
  if (findings.empty()) {
    snprintf(text, sizeof text, "No problems found in %d %s.", levelCount, levels);
    return text;
  }
  int levelsFound = 0;
  for (size_t i = 0; i < findings.size(); ++i)
    levelsFound += findings[i].level != 0 && (i == 0 || findings[i].level != findings[i - 1].level);
  snprintf(text, sizeof text, "Errors: %d   Warnings: %d   Information: %d   (in %d of %d %s)",
           CountFindings(findings, CHECK_ERROR), CountFindings(findings, CHECK_WARNING),
           CountFindings(findings, CHECK_INFO), levelsFound, levelCount, levels);
  return text;
}

GoToResult GoToFinding(int level, int cell) {
  if (EditMode == MODE_PREVIEW || level == 0) return GOTO_IGNORED;
  if (level < 1 || level > gLevelSet.count) return GOTO_NO_LEVEL;
  if (level - 1 != gCurrentLevel) {
    CommitLevel();
    ShowLevel(level - 1);
  }
  SetFindingMark(cell);
  if (cell != NO_CELL) UiShowMapCell(cell);
  return GOTO_SHOWN;
}
