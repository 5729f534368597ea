// The Check Level Set dialog's model over the editing engine: the working
// level checked as edited, the lines level by level, the words above them,
// Go To and the mark it leaves until the next edit or level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_list.h"
#include "edit/finding_mark.h"
#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "preview/preview.h"
#include "ui/commands.h"

namespace {

class CheckList : public EngineTest {
 protected:
  static std::vector<std::string> Texts(const std::vector<CheckLine>& lines) {
    std::vector<std::string> texts;
    for (const CheckLine& line : lines)
      texts.push_back(line.text + " @" + std::to_string(line.level) + ":" + std::to_string(line.cell));
    return texts;
  }
};

}  // namespace

TEST_F(CheckList, LinesGroupedByLevelWithTheRestOfALongLevelCounted) {
  AppendLevel(PlayableLevel("CLEAN", "AAAA"));
  LevelMap two = PlayableLevel("TWO", "BBBB");
  two.timeLimit = 0;
  two.top[MapCell(5, 7)] = TRAP;
  AppendLevel(two);
  LevelMap many = PlayableLevel("MANY", "CCCC");
  for (int x = 0; x < 23; ++x) {
    many.top[MapCell(x, 3)] = WALL;
    many.bottom[MapCell(x, 3)] = COMPUTER_CHIP;
  }
  AppendLevel(many);

  const std::vector<CheckLine> lines = FindingLines(gLevelSet, CheckLevelSet(gLevelSet, MS_SIGNATURE));
  std::vector<std::string> expected = {
      "Level 2: TWO @2:-1",
      "    (5,7) warning: trap that no trap button opens @2:229",
      "    info: no time limit @2:-1",
      "Level 3: MANY @3:-1",
  };
  for (int x = 0; x < LEVEL_LINES_SHOWN; ++x)
    expected.push_back("    (" + std::to_string(x) +
                       ",3) error: 'WALL' over 'COMPUTER CHIP' breaks the placement rules @3:" +
                       std::to_string(MapCell(x, 3)));
  expected.push_back("    ... and 3 more (kerbmaze-tool check lists them all) @3:-1");
  EXPECT_EQ(expected, Texts(lines));

  EXPECT_EQ("Errors: 23   Warnings: 1   Information: 1   (in 2 of 3 levels)",
            FindingsSummary(CheckLevelSet(gLevelSet, MS_SIGNATURE), gLevelSet.count));
  EXPECT_EQ("No problems found in 3 levels.", FindingsSummary({}, 3));
  EXPECT_EQ("No problems found in 1 level.", FindingsSummary({}, 1));
}

// The level shown is checked as it stands but not committed: the set, the
// marks, Revert and Undo stay as they were, also while the preview runs.
TEST_F(CheckList, TheCheckReadsTheLevelShownWithoutCommittingIt) {
  AppendLevel(PlayableLevel("ONE", "AAAA"));
  AppendLevel(PlayableLevel("TWO", "BBBB"));
  ShowLevel(1);
  TakeUndoSnapshot(true);
  PlaceTile(MapCell(1, 0), FLOOR, LAYER_TOP, false);  // the exit, unsaved
  const int snapshots = TakeUndoSnapshot(false);
  const std::vector<CheckFinding> findings = CheckEditedSet();
  ASSERT_EQ(1u, findings.size());
  EXPECT_EQ(RULE_NO_EXIT, findings[0].rule);
  EXPECT_EQ(2, findings[0].level);
  EXPECT_TRUE(gLevelModified);
  EXPECT_FALSE(gSetModified);
  EXPECT_EQ(EXIT_TILE, StoredLevel(1).top[MapCell(1, 0)]);
  EXPECT_TRUE(gFakeUi.Enabled(CMD_EDIT_REVERT));
  EXPECT_TRUE(gFakeUi.Enabled(CMD_EDIT_UNDO));
  EXPECT_EQ(snapshots, TakeUndoSnapshot(false));
  UndoLevel();
  EXPECT_EQ(EXIT_TILE, gWorkingLevel.top[MapCell(1, 0)]);

  // The preview moves monsters on the working level, not the level shown.
  PlaceTile(MapCell(1, 0), FLOOR, LAYER_TOP, false);
  PreviewCopy = gWorkingLevel;
  EditMode = MODE_PREVIEW;
  gWorkingLevel.top[MapCell(1, 0)] = EXIT_TILE;
  const std::vector<CheckFinding> previewed = CheckEditedSet();
  ASSERT_EQ(1u, previewed.size());
  EXPECT_EQ(RULE_NO_EXIT, previewed[0].rule);
  EditMode = MODE_PLACE;

  // Not modified: the stored record is checked.
  ShowLevel(0);
  EXPECT_TRUE(CheckEditedSet().empty());
}

// After Check Again the selection stays on its line where it still stands,
// else moves to the line now in its place.
TEST_F(CheckList, CheckAgainKeepsTheSelectedLine) {
  const std::vector<CheckLine> lines = {{"Level 2: TWO", 2, NO_CELL},
                                        {"    (5,7) warning: a", 2, 229},
                                        {"    info: no time limit", 2, NO_CELL},
                                        {"Level 3: THREE", 3, NO_CELL},
                                        {"    info: no time limit", 3, NO_CELL}};
  static const struct {
    const char* what;
    CheckLine old;
    size_t oldIndex, kept;
  } kCases[] = {
      {"the same finding, moved up", {"    info: no time limit", 3, NO_CELL}, 6, 4},
      {"the same text on another level is another finding", {"    info: no time limit", 3, NO_CELL}, 0, 4},
      {"the same text at another cell is another finding", {"    (5,7) warning: a", 2, 230}, 2, 2},
      {"a finding gone: the line now in its place", {"    (1,1) error: b", 2, 33}, 3, 3},
      {"a finding gone from the end of a longer list: the last line", {"    error: c", 4, NO_CELL}, 9, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.kept, LineToKeep(lines, c.old, c.oldIndex));
  }
  EXPECT_EQ(0u, LineToKeep({}, lines[1], 1));
}

TEST_F(CheckList, GoToShowsTheLevelMarksTheCellUntilTheNextEditOrLevel) {
  AppendLevel(PlayableLevel("ONE", "AAAA"));
  AppendLevel(PlayableLevel("TWO", "BBBB"));
  ShowLevel(0);
  PlaceTile(MapCell(3, 3), WALL, LAYER_TOP, false);  // unsaved when Go To leaves the level
  gFakeUi.Reset();

  EXPECT_EQ(GOTO_SHOWN, GoToFinding(2, MapCell(20, 30)));
  EXPECT_EQ("2: TWO", gFakeUi.title);
  EXPECT_EQ(WALL, StoredLevel(0).top[MapCell(3, 3)]);
  EXPECT_EQ(MapCell(20, 30), FindingMark);
  EXPECT_EQ((std::vector<std::string>{"ShowMapCell 980"}), gFakeUi.Lines("ShowMapCell"));

  // The level shown already: not shown again, so its undo history stays.
  TakeUndoSnapshot(true);  // a press on the map
  PlaceTile(MapCell(4, 4), WALL, LAYER_TOP, false);
  EXPECT_EQ(NO_CELL, FindingMark);  // the edit took the mark away
  const int snapshots = TakeUndoSnapshot(false);
  EXPECT_EQ(GOTO_SHOWN, GoToFinding(2, MapCell(1, 1)));
  EXPECT_EQ(snapshots, TakeUndoSnapshot(false));
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(4, 4)]);
  EXPECT_EQ(MapCell(1, 1), FindingMark);
  UndoLevel();
  EXPECT_EQ(NO_CELL, FindingMark);

  EXPECT_EQ(GOTO_SHOWN, GoToFinding(2, MapCell(2, 2)));
  ShowLevel(0);
  EXPECT_EQ(NO_CELL, FindingMark);
  // A finding of the level as a whole shows the level and marks nothing.
  gFakeUi.Reset();
  EXPECT_EQ(GOTO_SHOWN, GoToFinding(2, NO_CELL));
  EXPECT_EQ("2: TWO", gFakeUi.title);
  EXPECT_EQ(NO_CELL, FindingMark);
  EXPECT_TRUE(gFakeUi.Lines("ShowMapCell").empty());

  // A level the set no longer holds, the set as a whole (level 0) and the
  // movement preview change nothing.
  for (int level : {-1, 3}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(GOTO_NO_LEVEL, GoToFinding(level, MapCell(1, 1)));
  }
  EXPECT_EQ(GOTO_IGNORED, GoToFinding(0, NO_CELL));
  EXPECT_EQ(1, gCurrentLevel);
  EditMode = MODE_PREVIEW;
  EXPECT_EQ(GOTO_IGNORED, GoToFinding(1, MapCell(1, 1)));
  EXPECT_EQ(1, gCurrentLevel);
  EXPECT_EQ(NO_CELL, FindingMark);
}
