// The level properties dialog's rules: the fields it reads and their limits
// in their order, the "nothing changed" test, the read-only refusal, the chips
// it counts, and the Properties command's undo snapshot.
#include "dialogs/level_properties.h"

#include <gtest/gtest.h>

#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"

namespace {

// These tests run the dialog's rules without a window. ReadPropertyTexts turns typed strings into
// a PropertyTexts, and AcceptProperties applies it to a level and returns the outcome. The
// fixture's level_ belongs to no set, while the settings, the modified flag and the change count
// are globals, so table tests call SetUp again for each row. The last two tests go through
// LevelPropertiesCommand, where gFakeUi.properties plays the dialog and the working level is what
// changes.
class LevelProperties : public EngineTest {
 protected:
  // The password is left as BlankLevel makes it, and the cases rely on that being ABCD. Time and
  // chips get different numbers, so swapping the two fields would show.
  void SetUp() override {
    EngineTest::SetUp();
    level_ = BlankLevel("OLD TITLE");
    snprintf(level_.hint, sizeof level_.hint, "OLD HINT");
    level_.timeLimit = 100;
    level_.chipsRequired = 5;
  }
  LevelMap level_;
};

TEST_F(LevelProperties, OkValidatesInOrderStoresWhatPassesAndCutsTheBuffers) {
  // A refused row expects all five old values, even where only one field is bad: a valid title is
  // not stored beside a bad password. Numbers are kept to 16 bits before the limit is checked, so
  // -5 becomes 65531 and fails as larger than 999, while 65548 becomes 12 and passes.
  static const struct {
    const char *title, *password, *hint, *chips, *time;
    PropertiesOutcome outcome;
    // The level afterwards.
    const char *storedTitle, *storedPassword, *storedHint;
    unsigned storedChips, storedTime;
  } kCases[] = {
      // Five letters are read as four.
      {"NEW", "WXYZQ", "H", "7", "200", PROPERTIES_STORED, "NEW", "WXYZ", "H", 7, 200},
      // Lower case letters are stored in capitals.
      {"NEW", "wxyz", "H", "7", "200", PROPERTIES_STORED, "NEW", "WXYZ", "H", 7, 200},
      // A digit, three letters, a space: the password is refused first.
      {"NEW", "WX1Z", "H", "7", "200", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      {"NEW", "WXY", "H", "7", "200", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      {"NEW", "WX Z", "H", "7", "200", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      {"", "", "H", "7", "200", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      // An empty title is refused, an empty hint is not.
      {"", "WXYZ", "H", "7", "200", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      {"NEW", "WXYZ", "", "7", "200", PROPERTIES_STORED, "NEW", "WXYZ", "", 7, 200},
      // 999 is the largest time limit and chips count; 1000 and -1 are too large.
      {"NEW", "WXYZ", "H", "999", "999", PROPERTIES_STORED, "NEW", "WXYZ", "H", 999, 999},
      {"NEW", "WXYZ", "H", "7", "1000", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      {"NEW", "WXYZ", "H", "1000", "7", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      {"NEW", "WXYZ", "H", "-1", "7", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      {"NEW", "WXYZ", "H", "7", "-5", PROPERTIES_INVALID, "OLD TITLE", "ABCD", "OLD HINT", 5, 100},
      // Reading stops at the first non-digit; no digits read as 0; 65536 more
      // than 12 is 12 in 16 bits.
      {"NEW", "WXYZ", "H", "12abc", " +3", PROPERTIES_STORED, "NEW", "WXYZ", "H", 12, 3},
      {"NEW", "WXYZ", "H", "", "none", PROPERTIES_STORED, "NEW", "WXYZ", "H", 0, 0},
      {"NEW", "WXYZ", "H", "65548", "0", PROPERTIES_STORED, "NEW", "WXYZ", "H", 12, 0},
      // Each field changed alone is stored.
      {"NEW", "ABCD", "OLD HINT", "5", "100", PROPERTIES_STORED, "NEW", "ABCD", "OLD HINT", 5, 100},
      {"OLD TITLE", "WXYZ", "OLD HINT", "5", "100", PROPERTIES_STORED, "OLD TITLE", "WXYZ", "OLD HINT", 5,
       100},
      {"OLD TITLE", "ABCD", "NEW HINT", "5", "100", PROPERTIES_STORED, "OLD TITLE", "ABCD", "NEW HINT", 5,
       100},
      {"OLD TITLE", "ABCD", "OLD HINT", "5", "101", PROPERTIES_STORED, "OLD TITLE", "ABCD", "OLD HINT", 5,
       101},
      {"OLD TITLE", "ABCD", "OLD HINT", "6", "100", PROPERTIES_STORED, "OLD TITLE", "ABCD", "OLD HINT", 6,
       100},
      // The same values again: nothing is stored or marked.
      {"OLD TITLE", "abcd", "OLD HINT", "05", "100", PROPERTIES_UNCHANGED, "OLD TITLE", "ABCD",
       "OLD HINT", 5, 100},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.title) + "/" + c.password + "/" + c.hint + "/" + c.chips + "/" + c.time);
    // A stored row changes level_ and the globals, so each row needs a fresh start. Without it the
    // second row would find NEW, WXYZ, H, 7 and 200 already there from the first and come out as
    // unchanged.
    SetUp();
    // One store counts one change, far below an interval of 100, so the count of 1 can still be
    // read afterwards.
    gSettings.AUTOSAVE_CNT = 100;
    const PropertyTexts texts = ReadPropertyTexts(c.title, c.password, c.hint, c.chips, c.time);
    EXPECT_EQ(c.outcome, AcceptProperties(&level_, texts));
    EXPECT_STREQ(c.storedTitle, level_.title);
    EXPECT_STREQ(c.storedPassword, level_.password);
    EXPECT_STREQ(c.storedHint, level_.hint);
    EXPECT_EQ(c.storedChips, level_.chipsRequired);
    EXPECT_EQ(c.storedTime, level_.timeLimit);
    // Unchanged and invalid both leave the flag clear and the count at 0; only a real store marks
    // the level, and it counts once however many fields differ.
    const bool stored = c.outcome == PROPERTIES_STORED;
    EXPECT_EQ(stored, gLevelModified);
    EXPECT_EQ(stored ? 1 : 0, gChangeCount);
    // AcceptProperties reports bad input through its return value alone, with no box.
    EXPECT_TRUE(gFakeUi.Calls("MessageBox").empty());
  }
}

TEST_F(LevelProperties, TextsAreCutTo254CharactersAndTheNumbersReadFromThere) {
  const std::string long300(300, 'T');
  // The first 254 characters are all spaces, so the number is read from blanks and gives 0, which
  // is within the limits.
  const std::string chips = std::string(254, ' ') + "7";  // the 7 lies beyond the buffer
  const PropertyTexts texts = ReadPropertyTexts(long300, "ABCD", long300, chips, "1");
  EXPECT_EQ(std::string(254, 'T'), texts.title);
  EXPECT_EQ(std::string(254, 'T'), texts.hint);
  EXPECT_EQ(PROPERTIES_STORED, AcceptProperties(&level_, texts));
  EXPECT_EQ(std::string(254, 'T'), level_.title);
  // The level started with 5 chips, so 0 shows that the empty reading was really stored.
  EXPECT_EQ(0, level_.chipsRequired);
}

// The rows fix the order of the checks: limits first, then whether anything differs, and only then
// read-only. AB is therefore invalid and ABCD unchanged even though the set cannot be written.
TEST_F(LevelProperties, AChangeToAReadOnlySetIsRefusedWithTheSilencableBox) {
  static const struct {
    // Turning the error boxes off removes only the box; the outcome is still the read-only
    // refusal.
    int showErrors;
    const char* password;
    PropertiesOutcome outcome;
    std::vector<std::string> boxes;
  } kCases[] = {
      {1, "WXYZ", PROPERTIES_READ_ONLY, {"Kerbmaze|File is read-only 305"}},
      {0, "WXYZ", PROPERTIES_READ_ONLY, {}},
      {1, "ABCD", PROPERTIES_UNCHANGED, {}},  // nothing changed: no refusal
      {1, "AB", PROPERTIES_INVALID, {}},      // the limits come first
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.password);
    SetUp();
    gSettings.READONLY = 1;
    gSettings.SHOW_ERRDLG = static_cast<int16_t>(c.showErrors);
    EXPECT_EQ(c.outcome, AcceptProperties(&level_,
                                          ReadPropertyTexts("OLD TITLE", c.password, "OLD HINT", "5", "100")));
    // This holds for every row, since neither a refusal nor an unchanged level writes anything.
    EXPECT_STREQ("ABCD", level_.password);
    EXPECT_FALSE(gLevelModified);
    EXPECT_EQ(c.boxes, Boxes());
  }
}

TEST_F(LevelProperties, OpeningShowsTheFieldsAndCountsChipsOnBothLayers) {
  level_.top[MapCell(3, 3)] = COMPUTER_CHIP;
  level_.bottom[MapCell(4, 4)] = COMPUTER_CHIP;
  level_.top[MapCell(9, 9)] = COMPUTER_CHIP;
  // The count goes by layer, not by cell: one at (3,3), one at (4,4) and two here make 4. The wall
  // adds nothing, and the 5 chips required play no part.
  level_.bottom[MapCell(9, 9)] = COMPUTER_CHIP;  // both layers of one cell: two
  level_.top[MapCell(0, 0)] = WALL;
  const PropertyTexts texts = PropertyTextsOf(level_);
  EXPECT_STREQ("OLD TITLE", texts.title);
  EXPECT_STREQ("ABCD", texts.password);
  EXPECT_STREQ("OLD HINT", texts.hint);
  EXPECT_STREQ("5", texts.chipsRequired);
  EXPECT_STREQ("100", texts.timeLimit);
  EXPECT_EQ(4, ChipsAvailable(level_));
  EXPECT_EQ(0, ChipsAvailable(BlankLevel("NONE")));
}

TEST_F(LevelProperties, TheCommandTakesASnapshotFirstSoUndoBringsTheOldTextsBack) {
  // A level in front puts the tested one at index 1, so the window title must show it as number 2.
  AppendLevel(BlankLevel("FIRST"));
  AppendLevel(level_);
  ShowLevel(1);
  gFakeUi.Reset();
  // With false the call only reports how many snapshots there are and adds none, so it serves as a
  // counter before and after the command.
  const int snapshots = TakeUndoSnapshot(false);
  // Plays the user pressing OK: the command hands over the level to edit, and all five fields are
  // given new values.
  gFakeUi.properties = [](LevelMap* level) {
    EXPECT_EQ(PROPERTIES_STORED,
              AcceptProperties(level, ReadPropertyTexts("RENAMED", "QQQQ", "", "1", "2")));
  };
  LevelPropertiesCommand();
  // Five changed fields still cost one snapshot, so a single undo takes them all back.
  EXPECT_EQ(snapshots + 1, TakeUndoSnapshot(false));
  EXPECT_EQ(1u, gFakeUi.Calls("EditLevelProperties").size());
  EXPECT_EQ(nullptr, gFakeUi.Calls("EditLevelProperties")[0].owner);  // the main window
  EXPECT_STREQ("RENAMED", gWorkingLevel.title);
  EXPECT_TRUE(gLevelModified);
  EXPECT_EQ("2: RENAMED", gFakeUi.title);

  // Undo also clears the modified flag and renews the window title, because the level is back to
  // the state in which it was shown.
  UndoLevel();
  EXPECT_STREQ("OLD TITLE", gWorkingLevel.title);
  EXPECT_STREQ("ABCD", gWorkingLevel.password);
  EXPECT_FALSE(gLevelModified);
  EXPECT_EQ("2: OLD TITLE", gFakeUi.title);
}

// The fixture's level_ was never appended, so the set is empty here. The command must stop before
// both the dialog and the snapshot, or there would be an undo step with no level behind it.
TEST_F(LevelProperties, TheCommandDoesNothingOnAnEmptySet) {
  LevelPropertiesCommand();
  EXPECT_TRUE(gFakeUi.Calls("EditLevelProperties").empty());
  EXPECT_EQ(0, TakeUndoSnapshot(false));
}

}  // namespace
