// New, Open, Save, Save As, the recent files and the close question: what
// each does in each state, what the user is asked, and what is on disk
// afterwards.
#include "shell/file_commands.h"

#include <cstdlib>
#include <optional>
#include <string>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "settings/level_options.h"
#include "settings/recent_files.h"
#include "ui/commands.h"

namespace {

// Runs the file commands on real files in a scratch directory, with gFakeUi standing in for the
// user. A test queues answers in gFakeUi (files for the file dialogs, numbers for the level count,
// answers for message boxes), runs one command and then compares the recorded calls, the globals
// gLevelSet and gSettings, and the bytes on disk. MakeFile borrows the global set to write its
// files, so it has to run before the set under test is opened. Tests with several steps call
// gFakeUi.Reset() after the preparation, and before queueing new answers, so that the recorded
// calls are those of the command alone.
constexpr unsigned kYesNoCancelQuestion = UI_MB_YESNOCANCEL | UI_MB_ICONQUESTION;

// SetUp can run more than once within a test. The table-driven tests call it at the head of each
// case, while dir_ stays the same directory throughout, so whatever a case leaves behind has to be
// undone there.
class FileCommands : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gSettings.AUTORENAME = 1;
    // The test of New relies on this setting: it expects the first level's password to differ from
    // TEMPLATE_PASSWORD.
    gSettings.RANDOM_PASSWORD = 1;
    // The autosave file belongs in the scratch directory too, where dir_.Names() shows whether one
    // was left or deleted.
    SetAutosavePath(dir_.path().string().c_str());
    // Tests that loop over cases call SetUp again: each case starts with no files.
    for (const auto& item : std::filesystem::directory_iterator(dir_.path())) {
      // A case may leave its file with owner_read alone. Where the system refuses to delete a
      // read-only file, remove_all would throw and end the test, so the write permission comes
      // back first.
      std::filesystem::permissions(item.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
      std::filesystem::remove_all(item.path());
    }
  }

  // A file of count levels titled "A1", "A2", ... written through the set.
  std::string MakeFile(const char* name, int count) {
    // The levels go onto the end of the global set and the whole set is written. Were a set still
    // open here, its levels would land in the file as well.
    for (int i = 1; i <= count; ++i) AppendLevel(BlankLevel(("A" + std::to_string(i)).c_str()));
    const std::string path = dir_.File(name);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
    // only in a function returning void.
    EXPECT_TRUE(WriteLevelSet(path.c_str(), gLevelSet.count, gLevelSet.entries));
    // Emptying the set lets the next MakeFile start again at one level, and Open start from
    // nothing. The count has to drop with the release, or the set would still list entries that
    // are gone.
    ReleaseLevels(gLevelSet.entries, gLevelSet.count);
    gLevelSet.count = 0;
    return path;
  }

  // Opens path as the user would, answering the open dialog with it.
  void Open(const std::string& path, bool readOnlyBox = false) {
    // The first field says whether the dialog was confirmed; false is a cancel. No answer to the
    // save question is queued, so a test that opens over an edited set has to queue one itself.
    gFakeUi.files.push_back({true, path, readOnlyBox});
    OpenLevelSet();
  }

  // Changes the working level as an edit does.
  static void Edit() {
    // The wall goes into the working level only; the stored entry in gLevelSet still has floor
    // there until a command commits it. Tests can therefore tell from this one cell whether an
    // edit was kept, dropped or written.
    gWorkingLevel.top[MapCell(5, 5)] = WALL;
    MarkLevelModified(true);
  }

  // Whether the level-set file at path reads and its first level holds Edit's wall.
  static bool HoldsEdit(const std::string& path) {
    LevelSet* onDisk = new LevelSet;
    LevelMap first;
    // The order of the conditions matters: entries[0] is decoded only once the file has been read
    // and has a level. A missing or unreadable file gives false, so callers can also use this to
    // check that nothing was saved.
    const bool holds = ReadLevelSet(path.c_str(), onDisk) && onDisk->count > 0 &&
                       DecodeLevel(onDisk->entries[0], &first) && first.top[MapCell(5, 5)] == WALL;
    ReleaseLevels(onDisk->entries, onDisk->count);
    delete onDisk;
    return holds;
  }

  static void SetFileName(const std::string& name) {
    snprintf(gSettings.FILENAME, sizeof gSettings.FILENAME, "%s", name.c_str());
  }

  // The message boxes shown, as "text style topic".
  static std::vector<std::string> Shown() {
    // The boxes stay in the order they were shown, so one comparison with a list checks their
    // number, wording, style and help topic together. An empty list means that no box came up.
    std::vector<std::string> boxes;
    for (const FakeUiCall& call : gFakeUi.Calls("MessageBox"))
      boxes.push_back(call.text + " " + std::to_string(call.style) + " " + std::to_string(call.topic));
    return boxes;
  }
  // The trailing 0 is the help topic, in the layout that Shown() produces; Error ends the same
  // way.
  static std::string Question(const std::string& name) {
    return "Kerbmaze|Save changes to " + name + "? " + std::to_string(kYesNoCancelQuestion) + " 0";
  }
  static std::string Error(const char* format, const std::string& name) {
    // snprintf cuts off a text that does not fit, so a scratch path of nearly 600 characters would
    // make the expected text too short.
    char text[600];
    snprintf(text, sizeof text, format, name.c_str());
    return std::string("Kerbmaze|") + text + " " + std::to_string(UI_MB_ICONEXCLAMATION) + " 0";
  }

  // Being a member, it exists before SetUp asks for its path and outlives the test body, including
  // any local guard in that body.
  ScratchDir dir_;
};

// 256 is the top of the range NEWCNT is asked with, so the set is full at once: adding a level is
// disabled while saving stays possible.
TEST_F(FileCommands, NewMakes256TitledLevelsAndGreysNewLevel) {
  SetFileName("old.dat");
  snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", "old.txt");
  // The name, the summary and this state are leftovers of an earlier set. They start out different
  // from what New should leave, so the checks below cannot pass by accident.
  gSettings.READONLY = -1;
  gFakeUi.numbers.push_back(256);
  NewLevelSet();
  EXPECT_EQ((std::vector<std::string>{"AskNumber NEWCNT -1 1 256 101"}), gFakeUi.Lines("AskNumber"));
  ASSERT_EQ(256, gLevelSet.count);
  // Both ends are sampled. Indexes count from 0 and titles from 1, so entry 255 is "LEVEL 256".
  for (int i : {0, 1, 254, 255}) {
    const LevelMap level = StoredLevel(i);
    EXPECT_EQ("LEVEL " + std::to_string(i + 1), std::string(level.title));
    EXPECT_EQ(CHIP_S, level.top[MapCell(0, 0)]);
  }
  EXPECT_STRNE(StoredLevel(0).password, TEMPLATE_PASSWORD);
  EXPECT_STREQ("", gSettings.FILENAME);
  EXPECT_STREQ("", gSettings.SUMMARY);
  EXPECT_EQ(0, gSettings.READONLY);
  EXPECT_FALSE(gSetModified);
  EXPECT_EQ(0, gCurrentLevel);
  EXPECT_EQ("1: LEVEL 1", gFakeUi.title);
  EXPECT_FALSE(gFakeUi.Enabled(CMD_LEVEL_NEW));
  EXPECT_TRUE(gFakeUi.Enabled(CMD_FILE_SAVE));
  EXPECT_TRUE(Shown().empty());
}

// A count of -1 is a cancel at NEWCNT. In the first case the queued 3 must stay unused, because
// Cancel at the question ends the command before the number is asked for.
TEST_F(FileCommands, NewAsksFirstAndACancelAnywhereKeepsTheSet) {
  static const struct {
    const char* what;
    std::deque<int> boxes;   // answers to "Save changes to ...?"
    std::deque<int> counts;  // answers of NEWCNT
    bool asked;              // NEWCNT was shown
    bool replaced;           // the set was replaced
  } kCases[] = {
      {"Cancel at the question", {UI_IDCANCEL}, {3}, false, false},
      {"No, then Cancel at NEWCNT", {UI_IDNO}, {-1}, true, false},
      {"No, then 3 levels", {UI_IDNO}, {3}, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string path = MakeFile("set.dat", 2);
    const Bytes before = ReadFile(path);
    Open(path);
    Edit();
    gFakeUi.Reset();
    gFakeUi.answers = c.boxes;
    gFakeUi.numbers = c.counts;
    NewLevelSet();
    EXPECT_EQ((std::vector<std::string>{Question(path)}), Shown());
    EXPECT_EQ(c.asked ? 1u : 0u, gFakeUi.Calls("AskNumber").size());
    EXPECT_EQ(c.replaced ? 3 : 2, gLevelSet.count);
    EXPECT_EQ(c.replaced ? "" : path, std::string(gSettings.FILENAME));
    // Answering No does not yet discard the edit. The mark and the wall survive until a count is
    // given, so a cancel at NEWCNT loses nothing.
    EXPECT_EQ(!c.replaced, gLevelModified);
    EXPECT_EQ(c.replaced ? FLOOR : WALL, gWorkingLevel.top[MapCell(5, 5)]);
    EXPECT_EQ(before, ReadFile(path));  // No writes nothing
  }
}

// The ticked box wins and gives 1. Without it a write-protected file gives -1 and an ordinary one
// 0, so box and protection together still give 1.
TEST_F(FileCommands, OpenSetsTheReadOnlyStateFromTheBoxAndTheFile) {
  static const struct {
    bool box;
    bool writeProtected;
    int readOnly;
  } kCases[] = {{false, false, 0}, {true, false, 1}, {false, true, -1}, {true, true, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "box " << c.box << " protected " << c.writeProtected);
    SetUp();
    const std::string path = MakeFile("set.dat", 3);
    // permissions() replaces the whole mode unless told otherwise, so owner_read is all that
    // remains. It has to come before Open, which takes the state from the file.
    if (c.writeProtected) std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", "old.txt");
    // Level 2 exists in this set of three, so ending at 0 shows that Open goes to the first level
    // and does not just clamp a position out of range.
    gSettings.LEVEL = 2;
    SetFileName("before.dat");
    Open(path, c.box);
    // The dialog starts from the current file name. The final 0 marks it as an open dialog; the
    // save tests expect 1.
    EXPECT_EQ((std::vector<std::string>{"ChooseFile before.dat 0"}), gFakeUi.Lines("ChooseFile"));
    EXPECT_EQ(3, gLevelSet.count);
    EXPECT_EQ(path, gSettings.FILENAME);
    EXPECT_STREQ("", gSettings.SUMMARY);
    EXPECT_EQ(0, gSettings.LEVEL);
    EXPECT_EQ(c.readOnly, gSettings.READONLY);
    EXPECT_EQ("1: A1", gFakeUi.title);
    // Both read-only states, 1 and -1, disable the same commands; only 0 leaves them enabled.
    const bool writable = c.readOnly == 0;
    for (int command : {CMD_FILE_SAVE, CMD_LEVEL_NEW, CMD_LEVEL_DELETE, CMD_PIECE_CONNECT,
                        CMD_PIECE_DISCONNECT, CMD_EDIT_CUT_LEVEL, CMD_EDIT_CUT_LEVELS})
      EXPECT_EQ(writable, gFakeUi.Enabled(command)) << command;
    EXPECT_EQ(!writable, gFakeUi.menuChecked[CMD_OPTIONS_READ_ONLY]);
    EXPECT_TRUE(Shown().empty());
  }
}

TEST_F(FileCommands, OpenOfAnUnreadableFileLeavesTheEmptyUnnamedSet) {
  const std::string good = MakeFile("good.dat", 2);
  const std::string bad = dir_.File("bad.dat");
  WriteFile(bad, {0xAC, 0xAA, 0x02, 0x00, 0x05, 0x00, 0x03});  // five levels promised, none there
  Open(good);
  gFakeUi.Reset();
  Open(bad);
  EXPECT_EQ((std::vector<std::string>{Error("Error reading '%s'", bad)}), Shown());
  // Open has already given up the old set when reading fails, so two levels become none.
  // OpenNamedFile differs: it keeps the set on the same failure, as a later test checks.
  EXPECT_EQ(0, gLevelSet.count);
  EXPECT_STREQ("", gSettings.FILENAME);
  EXPECT_EQ(": [New]", gFakeUi.title);
  EXPECT_FALSE(gFakeUi.Enabled(CMD_LEVEL_DELETE));
}

TEST_F(FileCommands, ACancelledOpenDialogChangesNothing) {
  const std::string path = MakeFile("set.dat", 2);
  Open(path);
  Edit();
  gFakeUi.Reset();
  // The question comes before the dialog, so No is taken first and the cancel second. Even after
  // No, the edit and its mark must survive the cancel.
  gFakeUi.answers.push_back(UI_IDNO);
  gFakeUi.files.push_back({false, "", false});
  OpenLevelSet();
  EXPECT_EQ(2, gLevelSet.count);
  EXPECT_EQ(path, gSettings.FILENAME);
  EXPECT_TRUE(gLevelModified);
}

TEST_F(FileCommands, SaveWritesTheCommittedSetAndRemembersThePosition) {
  const std::string path = MakeFile("set.dat", 3);
  Open(path);
  ShowLevel(1);
  Edit();
  CurrentTile = 0x32;
  snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", "sum.txt");
  // Saving has to commit the working level first, since Edit changed only that. The edit is on the
  // second level, so a save that wrote just the stored entries would miss it.
  ASSERT_EQ(1, SaveLevelSet(gSettings.FILENAME));

  // What is on disk is the set in memory, with the edit of level 2 committed.
  LevelSet* onDisk = new LevelSet;
  ASSERT_TRUE(ReadLevelSet(path.c_str(), onDisk));
  ASSERT_EQ(3, onDisk->count);
  LevelMap second;
  ASSERT_TRUE(DecodeLevel(onDisk->entries[1], &second));
  EXPECT_EQ(WALL, second.top[MapCell(5, 5)]);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(EntryBytes(gLevelSet.entries[i]), EntryBytes(onDisk->entries[i])) << i;
  ReleaseLevels(onDisk->entries, onDisk->count);
  delete onDisk;
  // The length must add up exactly: 6 bytes once, 2 for each of the three levels, which makes 12,
  // and then the stored bytes of the entries. Anything left over at the end would show here.
  EXPECT_EQ(ReadFile(path).size(), 6u + 3 * 2 + gLevelSet.entries[0].length +
                                       gLevelSet.entries[1].length + gLevelSet.entries[2].length);

  EXPECT_FALSE(gSetModified);
  EXPECT_FALSE(gLevelModified);
  // The position is stored counting from 0, so level 1 here is the one titled "2: A2".
  EXPECT_EQ(1, gSettings.LEVEL);
  EXPECT_EQ(0x32, gSettings.PIECE);
  EXPECT_STREQ("", gSettings.SUMMARY);
  EXPECT_EQ("2: A2", gFakeUi.title);  // saving keeps the title
  EXPECT_TRUE(Shown().empty());
}

TEST_F(FileCommands, SaveAsUsesTheDialogAndItsReadOnlyBox) {
  static const struct {
    bool box;
    int readOnly;
  } kCases[] = {{false, 0}, {true, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.box);
    SetUp();
    const std::string from = MakeFile("from.dat", 2);
    // The source is protected before it is opened, so the set starts at -1. The state after the
    // save can then come only from the new file and the dialog's box.
    std::filesystem::permissions(from, std::filesystem::perms::owner_read);
    Open(from);
    ASSERT_EQ(-1, gSettings.READONLY);
    snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", "sum.txt");
    const std::string to = dir_.File("to.dat");
    gFakeUi.Reset();
    gFakeUi.files.push_back({true, to, c.box});
    // An empty name is how Save As is requested: it brings up the dialog even though the set
    // already has a name.
    ASSERT_EQ(1, SaveLevelSet(""));
    EXPECT_EQ((std::vector<std::string>{"ChooseFile " + from + " 1"}), gFakeUi.Lines("ChooseFile"));
    EXPECT_EQ(to, gSettings.FILENAME);
    EXPECT_STREQ("sum.txt", gSettings.SUMMARY);  // only a save under a given name forgets it
    EXPECT_EQ(c.readOnly, gSettings.READONLY);
    EXPECT_EQ(!c.box, gFakeUi.Enabled(CMD_FILE_SAVE));
    EXPECT_EQ(ReadFile(from), ReadFile(to));
  }
}

TEST_F(FileCommands, SaveWithoutANameAsksForOneAndACancelChangesNothing) {
  gFakeUi.numbers.push_back(2);
  NewLevelSet();
  Edit();
  gFakeUi.Reset();
  // FILENAME is empty after New, so a plain Save takes the same path as Save As. No file answer
  // was queued after the reset, which the fake dialog reports as a cancel.
  EXPECT_EQ(0, SaveLevelSet(gSettings.FILENAME));
  EXPECT_EQ((std::vector<std::string>{"ChooseFile 1"}), gFakeUi.Lines("ChooseFile"));
  EXPECT_TRUE(gLevelModified);
  EXPECT_STREQ("", gSettings.FILENAME);
  EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(FileCommands, FailedWriteReportsAndKeepsTheFileTheNameAndTheMarks) {
  static const struct {
    const char* what;
    bool protect;       // the target file is write-protected
    bool hold;          // the target cannot be replaced once the new file is written
    const char* name;   // the target inside the scratch directory
  } kCases[] = {
      {"write-protected file", true, false, "set.dat"},
      {"missing directory", false, false, "nowhere/set.dat"},
      {"a file that cannot be replaced", false, true, "set.dat"},
  };
  // Stays true unless the last case cannot be set up on this machine. The skip then waits until
  // after the loop, so the first two cases are still checked.
  bool blocked = true;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string path = MakeFile("set.dat", 2);
    const Bytes before = ReadFile(path);
    Open(path);
    Edit();
    snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", "sum.txt");
    // Protection comes after Open, so READONLY is still 0 and the failure has to be found by the
    // write itself.
    if (c.protect) std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // Built only for the case that needs it, and destroyed at the end of that pass through the
    // loop, so the hold does not outlast its case.
    std::optional<ReplaceBlocker> blocker;
    if (c.hold) blocker.emplace(path);
    if (blocker && !(blocked = blocker->Holds())) continue;
    const std::string target = dir_.File(c.name);
    gFakeUi.Reset();
    EXPECT_EQ(0, SaveLevelSet(target.c_str()));
    EXPECT_EQ((std::vector<std::string>{Error("Error writing '%s'", target)}), Shown());
    EXPECT_EQ(before, ReadFile(path));
    // The old file must be the only one left: a failed save may not leave a partly written file
    // beside it.
    EXPECT_EQ((std::vector<std::string>{"set.dat"}), dir_.Names());
    EXPECT_EQ(path, gSettings.FILENAME);
    EXPECT_STREQ("sum.txt", gSettings.SUMMARY);
    // The edit has been committed to the set but is on no disk, so the set must still count as
    // modified or closing would drop it without a question.
    EXPECT_TRUE(gSetModified);
    EXPECT_EQ(0, gSettings.READONLY);
  }
  if (!blocked) GTEST_SKIP() << "a file is kept from being replaced only as root";
}

TEST_F(FileCommands, ASavedSetDeletesTheAutosaveFileUnlessItIsTheSavedFile) {
  const std::string path = MakeFile("set.dat", 2);
  Open(path);
  // The content does not matter; only the file's presence is checked.
  WriteFile(gAutosavePath, {1, 2, 3});
  ASSERT_EQ(1, SaveLevelSet(gSettings.FILENAME));
  EXPECT_EQ((std::vector<std::string>{"set.dat"}), dir_.Names());

  // Saved onto the autosave file itself: it stays, as the saved set.
  ASSERT_EQ(1, SaveLevelSet(gAutosavePath));
  EXPECT_EQ(ReadFile(path), ReadFile(gAutosavePath));
}

// A result of 1 lets the close go on and 0 stops it. No gives 1 without writing, while a cancelled
// save dialog after Yes gives 0, so the edit is not lost. An answer of 0, for a box that could not
// be shown, counts as Cancel.
TEST_F(FileCommands, CloseQuestionAnswers) {
  static const struct {
    const char* what;
    bool named;        // the set has a file name
    int16_t readOnly;  // the state switched to before the edit (2: made writable by the user)
    bool edited;
    int answer;        // to "Save changes to ...?"
    std::deque<FakeFileAnswer> files;
    int result;
    bool dialog;  // the save dialog was shown
    bool saved;   // a file now holds the edit
  } kCases[] = {
      {"not modified", true, 0, false, UI_IDYES, {}, 1, false, false},
      {"Yes, named", true, 0, true, UI_IDYES, {}, 1, false, true},
      {"No", true, 0, true, UI_IDNO, {}, 1, false, false},
      {"Cancel", true, 0, true, UI_IDCANCEL, {}, 0, false, false},
      {"box not shown", true, 0, true, 0, {}, 0, false, false},
      {"Yes, unnamed, dialog cancelled", false, 0, true, UI_IDYES, {{false, "", false}}, 0, true, false},
      {"Yes, unnamed, dialog OK", false, 0, true, UI_IDYES, {{true, "new.dat", false}}, 1, true, true},
      {"Yes after read-only was turned off", true, 2, true, UI_IDYES, {{true, "new.dat", false}}, 1, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.named) {
      Open(MakeFile("set.dat", 2));
    } else {
      gFakeUi.numbers.push_back(2);
      NewLevelSet();
    }
    if (c.readOnly == 2) {
      // The set is first made read-only and then writable again by the user. Yes must then ask for
      // a name rather than overwrite the file, which is compared with its earlier bytes at the
      // end.
      SwitchReadOnly(1);
      SwitchReadOnly(2);
    }
    if (c.edited) Edit();
    const std::string shownName = c.named ? dir_.File("set.dat") : "<unnamed>";
    const Bytes before = ReadFile(dir_.File("set.dat"));
    gFakeUi.Reset();
    gFakeUi.answers.push_back(c.answer);
    gFakeUi.files = c.files;
    // The table is static and cannot know the scratch directory, so its bare names become full
    // paths here.
    for (auto& file : gFakeUi.files) file.path = dir_.File(file.path.c_str());
    EXPECT_EQ(c.result, ConfirmClose());
    EXPECT_EQ(c.edited ? std::vector<std::string>{Question(shownName)} : std::vector<std::string>{},
              Shown());
    EXPECT_EQ(c.dialog, !gFakeUi.Calls("ChooseFile").empty());
    // The one place where the edit could have gone: the dialog's file if a dialog came up, else
    // the original. With a cancelled dialog new.dat does not exist, and HoldsEdit returns false.
    const std::string written = c.dialog ? dir_.File("new.dat") : dir_.File("set.dat");
    EXPECT_EQ(c.saved, HoldsEdit(written));
    if (c.named && c.dialog) {
      EXPECT_EQ(before, ReadFile(dir_.File("set.dat")));
    }
  }
}

// A file system too small for the set: the write fails part-way and the old
// file is still there, whole. Needs a tmpfs mount, so it runs only as root.
TEST_F(FileCommands, AFullDiskKeepsThePreviousFile) {
#ifndef __linux__
  GTEST_SKIP() << "a small file system is mounted only on Linux";
#else
  const std::string mountPoint = dir_.File("full");
  std::filesystem::create_directory(mountPoint);
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  // Unmounts on each way out of the test, a failed assertion included. As a local it goes before
  // dir_, so the mount is gone when the scratch directory is destroyed.
  struct Unmount {
    std::string path;
    ~Unmount() { umount(path.c_str()); }
  } unmount{mountPoint};

  const std::string path = mountPoint + "/set.dat";
  const std::string small = MakeFile("small.dat", 1);
  std::filesystem::copy_file(small, path);
  const Bytes before = ReadFile(path);
  Open(path);
  // Levels whose layers do not compress, a kilobyte each: 100 of them need far
  // more than 64 KiB.
  srand(7);
  for (int i = 0; i < 100; ++i) {
    LevelMap level = BlankLevel("BIG");
    for (int cell = 0; cell < LAYER_CELLS; ++cell) level.top[cell] = (rand() % 2) ? WALL : DIRT;
    AppendLevel(level);
  }
  // Set by hand because the levels were appended directly. The last check needs it to show that a
  // failed save keeps the mark.
  gSetModified = true;
  gFakeUi.Reset();
  EXPECT_EQ(0, SaveLevelSet(gSettings.FILENAME));
  EXPECT_EQ((std::vector<std::string>{Error("Error writing '%s'", path)}), Shown());
  EXPECT_EQ(before, ReadFile(path));
  // Only set.dat may remain on the small file system; a leftover partial file would make this 2.
  EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(mountPoint),
                              std::filesystem::directory_iterator()));
  EXPECT_TRUE(gSetModified);
#endif
}

TEST_F(FileCommands, OpenedAndSavedSetsGoFirstOnTheRecentFiles) {
  const std::string first = MakeFile("first.dat", 1), second = MakeFile("R&D.dat", 2);
  Open(first);
  EXPECT_EQ((std::vector<std::string>{"RecentFiles &1 " + ShortenPath(first, RECENT_LABEL_PATH)}),
            gFakeUi.Lines("RecentFiles"));
  Open(second);
  gFakeUi.Reset();
  const std::string copy = dir_.File("copy.dat");
  gFakeUi.files.push_back({true, copy, false});
  ASSERT_EQ(1, SaveLevelSet(""));
  // The newest comes first: the copy just saved, then the two opened files in reverse order of
  // opening.
  EXPECT_EQ(copy, RecentFile(0));
  EXPECT_EQ(second, RecentFile(1));
  EXPECT_EQ(first, RecentFile(2));
  EXPECT_EQ(3, RecentFileCount());
  const std::vector<std::string> lines = gFakeUi.Lines("RecentFiles");
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find("|&2 ")) << lines[0];
  // In a menu label a single ampersand marks the access key, as in "&2", so the one in R&D.dat has
  // to be doubled to appear as text.
  EXPECT_NE(std::string::npos, lines[0].find("R&&D.dat")) << "an ampersand shows as itself";
  // A failed open adds nothing.
  gFakeUi.files.push_back({true, dir_.File("none.dat"), false});
  OpenLevelSet();
  EXPECT_EQ(3, RecentFileCount());
}

TEST_F(FileCommands, ARecentFileOpensAsOpenWouldAfterTheQuestion) {
  const std::string first = MakeFile("first.dat", 1), second = MakeFile("second.dat", 3);
  Open(first);
  Open(second);
  Edit();
  gFakeUi.Reset();
  gFakeUi.answers = {UI_IDCANCEL};
  // Indexes count from 0 with the newest first, so 1 is first.dat, opened before second.dat.
  OpenRecentFile(1);
  EXPECT_EQ((std::vector<std::string>{Question(second)}), Shown());
  EXPECT_STREQ(second.c_str(), gSettings.FILENAME) << "Cancel keeps the set";
  EXPECT_EQ(3, gLevelSet.count);
  gFakeUi.Reset();
  gFakeUi.answers = {UI_IDNO};
  OpenRecentFile(1);
  EXPECT_STREQ(first.c_str(), gSettings.FILENAME);
  EXPECT_EQ(1, gLevelSet.count);
  EXPECT_EQ("1: A1", gFakeUi.title);
  EXPECT_FALSE(gSetModified);
  EXPECT_FALSE(gLevelModified);
  EXPECT_EQ(0, gSettings.READONLY);
  // Opening a file already on the list moves it to the front: the two names have changed places.
  EXPECT_EQ(first, RecentFile(0));
  EXPECT_EQ(second, RecentFile(1));
  // Past the end of the list: nothing.
  gFakeUi.Reset();
  // Two files are listed, so index 2 is just past the end. It must return before asking or showing
  // anything.
  OpenRecentFile(2);
  EXPECT_TRUE(gFakeUi.calls.empty());
}

TEST_F(FileCommands, ARecentFileThatIsGoneLeavesTheListWithAMessage) {
  const std::string first = MakeFile("first.dat", 1), second = MakeFile("second.dat", 2);
  Open(first);
  Open(second);
  // The file goes only after it was opened and listed, so the list still names it when it is
  // picked.
  std::filesystem::remove(first);
  gFakeUi.Reset();
  OpenRecentFile(1);
  EXPECT_EQ((std::vector<std::string>{"Kerbmaze|Can't find '" + first +
                                      "'.\nIt is taken off the list of recent files. " +
                                      std::to_string(UI_MB_ICONEXCLAMATION) + " 360"}),
            Shown());
  EXPECT_EQ(1, RecentFileCount());
  EXPECT_EQ(second, RecentFile(0));
  EXPECT_EQ((std::vector<std::string>{"RecentFiles &1 " + ShortenPath(second, RECENT_LABEL_PATH)}),
            gFakeUi.Lines("RecentFiles"));
  EXPECT_STREQ(second.c_str(), gSettings.FILENAME) << "the set shown stays";
  EXPECT_EQ(2, gLevelSet.count);
}

TEST_F(FileCommands, ANamedFileThatIsNoLevelSetLeavesTheSetAsItWas) {
  const std::string path = MakeFile("set.dat", 2);
  Open(path);
  const std::string bad = dir_.File("bad.dat");
  WriteFile(bad, {0xAC, 0xAA, 0x02, 0x00, 0x04, 0x00, 0x09});
  gFakeUi.Reset();
  OpenNamedFile(bad.c_str());
  EXPECT_EQ((std::vector<std::string>{Error("Error reading '%s'", bad)}), Shown());
  EXPECT_STREQ(path.c_str(), gSettings.FILENAME);
  EXPECT_EQ(2, gLevelSet.count);
  // No new title means that the level was not even shown again, so the file must have been
  // rejected before the set was touched.
  EXPECT_TRUE(gFakeUi.Lines("Title").empty()) << "the level shown stays";
  EXPECT_EQ(1, RecentFileCount());
  // A write-protected set opens, read-only as Open makes it.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  // No dialog is involved here, so there is no read-only box and the state comes from the file
  // alone: -1, with Save disabled.
  OpenNamedFile(path.c_str());
  EXPECT_EQ(-1, gSettings.READONLY);
  EXPECT_FALSE(gFakeUi.Enabled(CMD_FILE_SAVE));
}

}  // namespace
