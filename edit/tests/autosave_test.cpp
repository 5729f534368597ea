// The autosave: change counting with its strict comparison, the warning box,
// what the file holds, and discarding it after a save.
#include "edit/autosave.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "edit/tests/engine_fixture.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "level/level_set.h"

namespace {

namespace fs = std::filesystem;

class AutosaveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetAutosavePath(dir_.path().string().c_str());
    gSettings.AUTOSAVE_CNT = 3;
    // Two stored levels; level 1 is shown.
    AppendLevel(BlankLevel("FIRST"));
    AppendLevel(BlankLevel("SECOND"));
    ShowLevel(0);
  }
  fs::path path() const { return fs::path(gAutosavePath); }
  // Whether an autosave was written since the last call; forgets the file.
  bool Written() {
    const bool written = fs::exists(path());
    fs::remove(path());
    return written;
  }
  static void Place(int x) {
    CurrentTile = DIRT;
    PlaceCurrentTile(MapCell(x, 0), false);
  }
  ScratchDir dir_;
};

TEST_F(AutosaveTest, ThePathIsTheSettingOrTheStartUpDirectory) {
  static const struct {
    const char* setting;
    const char* startup;
    const char* path;
  } kCases[] = {
      {"", "C:\\WORK", "C:\\WORK/CHIPSAVE.DAT"},
      {"D:\\SAVE\\MINE.DAT", "C:\\WORK", "D:\\SAVE\\MINE.DAT"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    snprintf(gSettings.AUTOSAVE_FILE, sizeof gSettings.AUTOSAVE_FILE, "%s", c.setting);
    SetAutosavePath(c.startup);
    EXPECT_STREQ(c.path, gAutosavePath);
  }
}

TEST_F(AutosaveTest, TheChangeAfterAutosaveCntWritesTheFile) {
  // With 3, the fourth placement writes; the next write comes four changes later.
  std::vector<bool> writes;
  for (int x = 1; x <= 9; ++x) {
    Place(x);
    writes.push_back(Written());
  }
  EXPECT_EQ((std::vector<bool>{false, false, false, true, false, false, false, true, false}), writes);
  EXPECT_EQ(1, gChangeCount);
}

TEST_F(AutosaveTest, OffWhenAutosaveCntIsZero) {
  gSettings.AUTOSAVE_CNT = 0;
  for (int x = 1; x <= 5; ++x) Place(x);
  EXPECT_EQ(0, gChangeCount) << "marking the level is not counted";
  EXPECT_TRUE(CommitLevel());
  CountChanges(1);  // a set-wide operation still adds to the counter...
  Autosave();
  EXPECT_FALSE(Written()) << "...but nothing is ever written";
}

TEST_F(AutosaveTest, LoweringTheIntervalWritesAtTheNextCountEvenOfZero) {
  Place(1);
  Place(2);
  EXPECT_FALSE(Written());
  gSettings.AUTOSAVE_CNT = 1;
  MarkLevelModified(false);  // counts 0
  EXPECT_TRUE(Written());
  EXPECT_EQ(0, gChangeCount);
}

TEST_F(AutosaveTest, AnAutosaveWhileALevelIsShownFilesEveryLevelInItsOwnPlace) {
  // Two set-wide changes are counted, the interval is lowered below them, and
  // the user moves to another level: clearing the mark of the level shown
  // counts 0 and writes. The file must hold the set as it is, level by level.
  static const struct {
    int from, to;
  } kCases[] = {{0, 1}, {1, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " to " << c.to);
    ShowLevel(c.from);
    gSettings.AUTOSAVE_CNT = 3;
    CountChanges(1);
    CountChanges(1);
    ASSERT_FALSE(Written());
    gSettings.AUTOSAVE_CNT = 1;
    EXPECT_TRUE(CommitLevel());  // not modified: stores nothing, runs no autosave
    ASSERT_FALSE(Written());
    ShowLevel(c.to);
    LevelSet saved{};
    ASSERT_TRUE(ReadLevelSet(gAutosavePath, &saved));
    std::vector<std::string> titles;
    LevelMap level;
    for (int i = 0; i < saved.count; ++i) {
      EXPECT_TRUE(DecodeLevel(saved.entries[i], &level));
      titles.push_back(level.title);
    }
    ReleaseLevels(saved.entries, saved.count);
    EXPECT_EQ((std::vector<std::string>{"FIRST", "SECOND"}), titles);
    EXPECT_EQ(0, gChangeCount);
    EXPECT_TRUE(Written());
  }
}

TEST_F(AutosaveTest, TheFileHoldsTheLevelAsEditedAndTheSetKeepsItsRecord) {
  Place(5);
  Place(6);
  Place(7);
  Place(8);  // the fourth change writes
  LevelSet saved{};
  ASSERT_TRUE(ReadLevelSet(gAutosavePath, &saved));
  ASSERT_EQ(2, saved.count);
  LevelMap level;
  ASSERT_TRUE(DecodeLevel(saved.entries[0], &level));
  level.number = gWorkingLevel.number;  // the writer stamps positions into the records
  EXPECT_TRUE(MapsEqual(gWorkingLevel, level));
  ASSERT_TRUE(DecodeLevel(saved.entries[1], &level));
  EXPECT_STREQ("SECOND", level.title);
  ReleaseLevels(saved.entries, saved.count);
  EXPECT_EQ(FLOOR, StoredLevel(0).top[MapCell(8, 0)]) << "the set in memory is not committed";
}

TEST_F(AutosaveTest, LeavingAnEditedLevelWritesAnAutosave) {
  Place(5);  // one change, fewer than AUTOSAVE_CNT
  EXPECT_FALSE(Written());
  EXPECT_TRUE(CommitLevel());
  ShowLevel(1);
  LevelSet saved{};
  ASSERT_TRUE(ReadLevelSet(gAutosavePath, &saved));
  LevelMap level;
  ASSERT_TRUE(DecodeLevel(saved.entries[0], &level));
  EXPECT_EQ(DIRT, level.top[MapCell(5, 0)]);
  ReleaseLevels(saved.entries, saved.count);
  // Committing an unchanged level writes nothing more.
  ASSERT_TRUE(Written());
  EXPECT_TRUE(CommitLevel());
  EXPECT_FALSE(Written());
}

TEST_F(AutosaveTest, TheWarningBoxComesBeforeEachWriteAndEndsTheDrag) {
  gSettings.AUTOSAVE_WARN = 1;
  bool fileDuringBox = true;
  gFakeUi.duringBox = [&](const FakeUiCall&) { fileDuringBox = fs::exists(path()); };
  for (int x = 1; x <= 4; ++x) Place(x);
  EXPECT_FALSE(fileDuringBox);
  EXPECT_TRUE(Written());
  const auto boxes = gFakeUi.Calls("MessageBox");
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Autosaving|autosaving...", boxes[0].text);
  EXPECT_EQ(unsigned{UI_MB_ICONINFORMATION | UI_MB_OK}, boxes[0].style);
  EXPECT_EQ(0, boxes[0].topic);
  const auto lines = gFakeUi.Lines();
  const auto box = std::find(lines.begin(), lines.end(), boxes[0].Line());
  ASSERT_NE(lines.end(), box);
  ASSERT_NE(lines.end(), box + 1);
  EXPECT_EQ("EndDrag", *(box + 1));
}

TEST_F(AutosaveTest, AFailedWriteIsSilentResetsTheCounterAndKeepsThePreviousFile) {
  static const struct {
    const char* what;
    bool hold;  // else write-protected
  } kCases[] = {
      {"the previous file is write-protected: the writer refuses it", false},
      {"the previous file cannot be replaced once the new one is written", true},
  };
  bool blocked = true;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (int x = 1; x <= 4; ++x) Place(x);
    ASSERT_TRUE(fs::exists(path()));
    const auto previousSize = fs::file_size(path());
    std::optional<ReplaceBlocker> blocker;
    if (c.hold) {
      blocker.emplace(path().string());
      if (!(blocked = blocker->Holds())) continue;
    } else {
      fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    Place(20);  // a new placement in the edited level makes the next file differ
    for (int x = 21; x <= 23; ++x) Place(x);
    EXPECT_EQ(0, gChangeCount);
    EXPECT_EQ(std::vector<std::string>{}, Boxes());
    EXPECT_EQ(previousSize, fs::file_size(path()));
    EXPECT_EQ(std::vector<std::string>{"CHIPSAVE.DAT"}, dir_.Names()) << "no temporary file left";
    LevelSet saved{};
    ASSERT_TRUE(ReadLevelSet(gAutosavePath, &saved));
    LevelMap level;
    ASSERT_TRUE(DecodeLevel(saved.entries[0], &level));
    EXPECT_EQ(FLOOR, level.top[MapCell(20, 0)]) << "the previous autosave is intact";
    ReleaseLevels(saved.entries, saved.count);
    blocker.reset();
    fs::permissions(path(), fs::perms::owner_write, fs::perm_options::add);
    fs::remove(path());
  }
  if (!blocked) GTEST_SKIP() << "a file is kept from being replaced only as root";
}

TEST_F(AutosaveTest, UndoCountsAChangeOnlyWhenItBringsBackTheModifiedMark) {
  static const struct {
    const char* name;
    bool modifiedAtSnapshot;
    int counted;
  } kCases[] = {
      {"snapshot of an unmodified level", false, 0},
      {"snapshot of a modified level", true, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ShowLevel(0);
    if (c.modifiedAtSnapshot) Place(1);
    TakeUndoSnapshot(true);
    Place(2);
    gChangeCount = 0;
    UndoLevel();
    EXPECT_EQ(c.counted, gChangeCount);
    EXPECT_EQ(c.modifiedAtSnapshot, gLevelModified);
    Written();
  }
}

TEST_F(AutosaveTest, AnEmptySetWritesTheSixByteFile) {
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
  ShowLevel(0);
  gChangeCount = 1;
  Autosave();
  ASSERT_TRUE(fs::exists(path()));
  EXPECT_EQ(6u, fs::file_size(path()));
  LevelSet saved{};
  ASSERT_TRUE(ReadLevelSet(gAutosavePath, &saved));
  EXPECT_EQ(0, saved.count);
}

TEST_F(AutosaveTest, ASaveDiscardsTheFileUnlessItIsTheSavedFile) {
  for (int x = 1; x <= 4; ++x) Place(x);
  ASSERT_TRUE(fs::exists(path()));
  // Saved onto the autosave file itself, also under another spelling of its
  // path, as a file dialog gives it back.
  const std::string directory = dir_.path().string();
  for (const std::string& saved : {std::string(gAutosavePath), directory + "/./CHIPSAVE.DAT",
                                   directory + "//CHIPSAVE.DAT"}) {
    DiscardAutosave(saved.c_str());
    EXPECT_TRUE(fs::exists(path())) << saved;
  }
  DiscardAutosave(dir_.File("LEVELS.DAT").c_str());
  EXPECT_FALSE(fs::exists(path()));
  DiscardAutosave("elsewhere.dat");  // a missing file is no error
  EXPECT_FALSE(fs::exists(path()));
}

}  // namespace
