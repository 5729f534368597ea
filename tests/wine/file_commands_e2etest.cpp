// The file commands and the small dialogs of KERBMAZE.EXE, end to end: the
// real program driven from outside through its menus' commands, the system's
// file dialogs, the number dialogs, the tile picker and its message boxes,
// judged by titles, box texts and the bytes of the files on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "ui/commands.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"

namespace {

constexpr int kNumberField = 100;  // the number dialogs' edit control
constexpr int kPieceList = 100;    // the tile picker's drop-down list
constexpr int kScale = 32;         // the map scale of the shipped settings
constexpr DWORD kNoBoxMs = 400;    // how long "no box comes" is watched for

std::vector<LevelMap> Levels(std::initializer_list<const char*> titles) {
  std::vector<LevelMap> levels;
  for (const char* title : titles) levels.push_back(BlankLevel(title));
  return levels;
}

// Levels whose top layer does not compress: about a kilobyte each on disk.
std::vector<LevelMap> BigLevels(int count) {
  std::vector<LevelMap> levels;
  srand(11);
  for (int i = 0; i < count; ++i) {
    LevelMap level = BlankLevel("BIG");
    for (int cell = 0; cell < LAYER_CELLS; ++cell) level.top[cell] = (rand() % 2) ? WALL : DIRT;
    levels.push_back(level);
  }
  return levels;
}

class FileE2E : public ::testing::Test {
 protected:
  void SetUp() override { gSettings.SIGNATURE = 0x0002AAAC; }

  // The names of the files in a directory, in the order the system lists them.
  static std::vector<std::string> FileNames(const std::string& directory) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

  static std::string WindowTitleOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
  }

  static bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  // Answers the next box with that caption: its text, or empty when none came.
  std::string Answer(int button, const char* caption = "Kerbmaze", DWORD ms = kDriverWaitMs) {
    HWND box = WaitForBox(editor_.ProcessId(), caption, ms);
    if (!box) return "";
    const std::string text = BoxText(box);
    PressButton(box, button);
    WaitGone(box);
    return text;
  }
  bool NoBox() { return WaitForBox(editor_.ProcessId(), "Kerbmaze", kNoBoxMs) == nullptr; }

  HWND Dialog(const char* caption) { return WaitForDialog(editor_.ProcessId(), caption); }

  // Types text into a number dialog and presses OK. Refused: the field is
  // emptied and the dialog stays. Accepted: the dialog goes.
  static bool Refused(HWND dialog, const std::string& text) {
    SetControlText(dialog, kNumberField, text);
    PressButton(dialog, IDOK);
    return WaitUntil([&] { return ControlText(dialog, kNumberField).empty(); }) &&
           IsWindowVisible(dialog);
  }
  static bool Accepted(HWND dialog, const std::string& text) {
    SetControlText(dialog, kNumberField, text);
    PressButton(dialog, IDOK);
    return WaitGone(dialog);
  }

  // The KERBMAZE.INI the editor wrote at exit, as bytes: its lines end in
  // carriage return and line feed.
  std::string SettingsText() const {
    const Bytes bytes = ReadFile(folder_.File("KERBMAZE.INI"));
    return std::string(bytes.begin(), bytes.end());
  }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
};

TEST_F(FileE2E, NewAsksHowManyLevelsAndGotoMovesAmongThem) {
  editor_.Settings({"AUTOSAVE_CNT=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle(": [New]"));

  editor_.Command(CMD_FILE_NEW);
  HWND count = Dialog("How many levels");
  ASSERT_NE(nullptr, count);
  EXPECT_EQ("", ControlText(count, kNumberField));
  for (const char* refused : {"257", "0", "-1"}) EXPECT_TRUE(Refused(count, refused)) << refused;
  ASSERT_TRUE(Accepted(count, "256"));
  EXPECT_TRUE(editor_.WaitTitle("1: LEVEL 1"));

  // 256 levels are more than New Level allows: it does nothing.
  editor_.Command(CMD_LEVEL_NEW);
  EXPECT_TRUE(NoBox());
  EXPECT_EQ("1: LEVEL 1", editor_.Title());

  editor_.Command(CMD_LEVEL_GOTO);
  HWND level = Dialog("Goto Level");
  ASSERT_NE(nullptr, level);
  EXPECT_EQ("1", ControlText(level, kNumberField));
  for (const char* refused : {"257", "0"}) EXPECT_TRUE(Refused(level, refused)) << refused;
  ASSERT_TRUE(Accepted(level, "256"));
  EXPECT_TRUE(editor_.WaitTitle("256: LEVEL 256"));

  // Cancel, and OK on an empty field, leave the level as it is.
  editor_.Command(CMD_LEVEL_GOTO);
  level = Dialog("Goto Level");
  ASSERT_NE(nullptr, level);
  EXPECT_EQ("256", ControlText(level, kNumberField));
  PressButton(level, IDCANCEL);
  ASSERT_TRUE(WaitGone(level));
  editor_.Command(CMD_LEVEL_GOTO);
  level = Dialog("Goto Level");
  ASSERT_NE(nullptr, level);
  ASSERT_TRUE(Accepted(level, ""));
  editor_.Settle();
  EXPECT_EQ("256: LEVEL 256", editor_.Title());

  // The About box shows the program's name and goes with OK.
  editor_.Command(CMD_HELP_ABOUT);
  HWND about = Dialog("About KERBMAZE");
  ASSERT_NE(nullptr, about);
  EXPECT_EQ("Kerbmaze", WindowTitleOf(GetWindow(about, GW_CHILD)));  // its first line
  PressButton(about, IDOK);
  ASSERT_TRUE(WaitGone(about));

  // The unnamed set is saved through Save As; closing then asks nothing.
  editor_.Command(CMD_FILE_SAVE);
  HWND save = Dialog("Save As");
  ASSERT_NE(nullptr, save);
  const std::string path = folder_.File("new.dat");
  ASSERT_TRUE(ChooseFile(save, path));
  ASSERT_TRUE(WaitGone(save));
  ASSERT_TRUE(WaitUntil([&] { return Exists(path); }));
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
  const std::vector<LevelMap> saved = ReadSet(path);
  ASSERT_EQ(256u, saved.size());
  for (int i : {0, 99, 255}) EXPECT_EQ("LEVEL " + std::to_string(i + 1), saved[i].title);
  EXPECT_EQ(saved[0].top[MapCell(0, 0)], CHIP_S);
}

TEST_F(FileE2E, ScaleAndAutosaveDialogsAndTheAutosaveFile) {
  const std::string path = folder_.File("set.dat");
  WriteSet(path, Levels({"A1", "A2"}));
  const Bytes before = ReadFile(path);
  // Reopening the remembered file keeps the remembered tile: WALL.
  editor_.Settings({"FILENAME=" + path, "PIECE=1", "AUTOSAVE_CNT=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: A1"));

  editor_.Command(CMD_OPTIONS_SCALE);
  HWND scale = Dialog("Set Scale");
  ASSERT_NE(nullptr, scale);
  EXPECT_EQ(std::to_string(kScale), ControlText(scale, kNumberField));
  for (const char* refused : {"3", "256"}) EXPECT_TRUE(Refused(scale, refused)) << refused;
  ASSERT_TRUE(Accepted(scale, "16"));
  const int newScale = 16;

  editor_.Command(CMD_OPTIONS_AUTOSAVE);
  HWND interval = Dialog("Autosave Change Interval");
  ASSERT_NE(nullptr, interval);
  EXPECT_EQ("0", ControlText(interval, kNumberField));
  EXPECT_TRUE(Refused(interval, "-1"));         // read as 65535
  ASSERT_TRUE(Accepted(interval, "65539"));     // read as 3

  // The fourth counted change writes the autosave file, with the level as
  // edited; the set's own file stays as it was.
  const std::string autosave = folder_.File("CHIPSAVE.DAT");
  for (int x = 0; x < 3; ++x) editor_.ClickMap(x + 2, 5, newScale);
  EXPECT_FALSE(Exists(autosave));
  editor_.ClickMap(5, 5, newScale);
  ASSERT_TRUE(WaitUntil([&] { return Exists(autosave); }));
  const std::vector<LevelMap> autosaved = ReadSet(autosave);
  ASSERT_EQ(2u, autosaved.size());
  for (int x = 2; x <= 5; ++x) EXPECT_EQ(WALL, autosaved[0].top[MapCell(x, 5)]) << x;
  EXPECT_EQ(before, ReadFile(path));

  // Saving deletes it.
  editor_.Command(CMD_FILE_SAVE);
  ASSERT_TRUE(WaitUntil([&] { return !Exists(autosave); }));
  EXPECT_EQ(WALL, ReadSet(path).at(0).top[MapCell(5, 5)]);

  // An interval of 0 turns the autosave off.
  editor_.Command(CMD_OPTIONS_AUTOSAVE);
  interval = Dialog("Autosave Change Interval");
  ASSERT_NE(nullptr, interval);
  EXPECT_EQ("3", ControlText(interval, kNumberField));
  ASSERT_TRUE(Accepted(interval, "0"));
  for (int x = 0; x < 6; ++x) editor_.ClickMap(x + 10, 8, newScale);
  EXPECT_FALSE(Exists(autosave));

  editor_.Close();
  EXPECT_EQ("Save changes to " + path + "?", Answer(IDNO));
  EXPECT_TRUE(editor_.WaitExit());
  const std::string settings = SettingsText();
  EXPECT_NE(std::string::npos, settings.find("BITMAP_MULTIPLIER=16\r\n")) << settings;
  EXPECT_NE(std::string::npos, settings.find("AUTOSAVE_CNT=0\r\n")) << settings;
}

TEST_F(FileE2E, OpenReadOnlyAndSaveAsMakesTheSetWritable) {
  const std::string path = folder_.File("set.dat");
  WriteSet(path, Levels({"A1", "A2"}));
  const Bytes before = ReadFile(path);
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  editor_.Settings({"AUTOSAVE_CNT=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle(": [New]"));

  editor_.Command(CMD_FILE_OPEN);
  HWND open = Dialog("Open");
  ASSERT_NE(nullptr, open);
  ASSERT_TRUE(ChooseFile(open, path));
  ASSERT_TRUE(editor_.WaitTitle("1: A1"));
  editor_.Command(CMD_LEVEL_NEW);
  EXPECT_EQ("Can't - file is read-only", Answer(IDOK));

  // Save As writes an unmodified copy and makes the set writable under it.
  const std::string copy = folder_.File("copy.dat");
  editor_.Command(CMD_FILE_SAVE_AS);
  HWND save = Dialog("Save As");
  ASSERT_NE(nullptr, save);
  ASSERT_TRUE(ChooseFile(save, copy));
  ASSERT_TRUE(WaitUntil([&] { return Exists(copy); }));
  EXPECT_EQ(before, ReadFile(copy));
  editor_.Command(CMD_LEVEL_NEW);
  EXPECT_TRUE(editor_.WaitTitle("1: LEVEL 1"));
  EXPECT_TRUE(NoBox());

  // The dialog's read-only box opens a writable file read-only.
  editor_.Command(CMD_FILE_OPEN);
  EXPECT_EQ("Save changes to " + copy + "?", Answer(IDNO));
  open = Dialog("Open");
  ASSERT_NE(nullptr, open);
  ASSERT_TRUE(ChooseFile(open, copy, true));
  ASSERT_TRUE(editor_.WaitTitle("1: A1"));
  editor_.Command(CMD_LEVEL_NEW);
  EXPECT_EQ("Can't - file is read-only", Answer(IDOK));

  // A file that cannot be read leaves the empty, unnamed set.
  const std::string bad = folder_.File("bad.dat");
  WriteFile(bad, {0xAC, 0xAA, 0x02, 0x00, 0x04, 0x00, 0x09});
  editor_.Command(CMD_FILE_OPEN);
  open = Dialog("Open");
  ASSERT_NE(nullptr, open);
  ASSERT_TRUE(ChooseFile(open, bad));
  EXPECT_EQ("Error reading '" + bad + "'", Answer(IDOK));
  EXPECT_TRUE(editor_.WaitTitle(": [New]"));

  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
  EXPECT_EQ(before, ReadFile(path));
  EXPECT_EQ(before, ReadFile(copy));
}

TEST_F(FileE2E, SaveWritesTheEditedSetAndThePickerChoosesTheTile) {
  const std::string path = folder_.File("set.dat");
  const std::vector<LevelMap> levels = Levels({"A1", "A2", "A3"});
  WriteSet(path, levels);
  const std::string other = folder_.File("other.dat");
  WriteSet(other, Levels({"OTHER"}));
  editor_.Settings({"AUTOSAVE_CNT=0"});
  ASSERT_TRUE(editor_.Start("\"" + path + "\""));
  ASSERT_TRUE(editor_.WaitTitle("1: A1"));

  // Internal tiles are refused while CHECK is on, and the picker stays open.
  editor_.Command(CMD_PIECE_SELECT_TILE);
  HWND picker = Dialog("Select Piece");
  ASSERT_NE(nullptr, picker);
  EXPECT_EQ("FLOOR", ControlText(picker, kPieceList));
  ASSERT_TRUE(SelectEntry(picker, kPieceList, "SPLASH"));
  PressButton(picker, IDOK);
  EXPECT_EQ("Tile 'SPLASH' cannot be placed on the map", Answer(IDOK));
  EXPECT_TRUE(IsWindowVisible(picker));
  ASSERT_TRUE(SelectEntry(picker, kPieceList, "FORCE - RANDOM"));
  PressButton(picker, IDOK);
  ASSERT_TRUE(WaitGone(picker));
  editor_.Command(CMD_PIECE_SELECT_TILE);
  picker = Dialog("Select Piece");
  ASSERT_NE(nullptr, picker);
  EXPECT_EQ("FORCE - RANDOM", ControlText(picker, kPieceList));
  PressButton(picker, IDCANCEL);
  ASSERT_TRUE(WaitGone(picker));

  // Save writes exactly the set with the edit: the file the core writes for it.
  editor_.ClickMap(3, 4, kScale);
  editor_.Command(CMD_FILE_SAVE);
  std::vector<LevelMap> expected = levels;
  expected[0].top[MapCell(3, 4)] = 0x32;
  const std::string reference = folder_.File("reference.dat");
  WriteSet(reference, expected);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(path) == ReadFile(reference); }));
  EXPECT_TRUE(NoBox());
  EXPECT_EQ("1: A1", editor_.Title());

  // Save As over an existing file asks first.
  editor_.Command(CMD_FILE_SAVE_AS);
  HWND save = Dialog("Save As");
  ASSERT_NE(nullptr, save);
  ASSERT_TRUE(ChooseFile(save, other));
  HWND overwrite = WaitForOwnedBox(save);
  ASSERT_NE(nullptr, overwrite);
  PressButton(overwrite, IDYES);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(other) == ReadFile(reference); }));

  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
  EXPECT_TRUE(NoBox());
  const std::string settings = SettingsText();
  EXPECT_NE(std::string::npos, settings.find("FILENAME=" + other + "\r\n")) << settings;
  EXPECT_NE(std::string::npos, settings.find("PIECE=50\r\n")) << settings;
}

// A save that cannot be completed: on a file system mounted read-only, and on
// one too full for the new file beside the old one. Both need the host's
// mount, that is a root account.
TEST_F(FileE2E, AFailedSaveReportsAndKeepsThePreviousFile) {
  static const struct {
    const char* what;
    bool readOnly;  // remounted read-only after the file was written
    int levels;     // incompressible levels in the file
  } kCases[] = {{"read-only directory", true, 2}, {"full disk", false, 40}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string disk = folder.Unix() + "/disk";
    if (RunHostCommand("mkdir -p " + disk + " && mount -t tmpfs -o size=64k tmpfs " + disk) != 0)
      GTEST_SKIP() << "a small file system can be mounted only as root";
    struct Unmount {
      std::string path;
      ~Unmount() { RunHostCommand("umount " + path); }
    } unmount{disk};
    const std::string path = folder.File("disk\\set.dat");
    WriteSet(path, BigLevels(c.levels));
    const Bytes before = ReadFile(path);
    if (c.readOnly) {
      ASSERT_EQ(0, RunHostCommand("mount -o remount,ro " + disk));
    }

    EditorRun editor(folder);
    editor.Settings({"FILENAME=" + path, "PIECE=1", "AUTOSAVE_CNT=0"});
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitTitle("1: BIG"));
    editor.ClickMap(5, 5, kScale);
    editor.Command(CMD_FILE_SAVE);
    HWND box = WaitForBox(editor.ProcessId(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Error writing '" + path + "'", BoxText(box));
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitGone(box));
    EXPECT_EQ(before, ReadFile(path));
    EXPECT_EQ((std::vector<std::string>{"set.dat"}), FileNames(folder.File("disk")));

    // The set is still unsaved: closing asks, and Cancel keeps the editor.
    editor.Close();
    box = WaitForBox(editor.ProcessId(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Save changes to " + path + "?", BoxText(box));
    PressButton(box, IDCANCEL);
    ASSERT_TRUE(WaitGone(box));
    EXPECT_FALSE(editor.WaitExit(300));
    editor.Close();
    box = WaitForBox(editor.ProcessId(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    PressButton(box, IDNO);
    EXPECT_TRUE(editor.WaitExit());
  }
}

TEST_F(FileE2E, TheCloseQuestionSavesWhereTheStateSays) {
  // An unnamed set: Cancel keeps the editor; Yes opens Save As, whose Cancel
  // keeps it too; Yes and a name save and close.
  editor_.Settings({"PIECE=1", "AUTOSAVE_CNT=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle(": [New]"));
  editor_.Command(CMD_FILE_NEW);
  HWND count = Dialog("How many levels");
  ASSERT_NE(nullptr, count);
  ASSERT_TRUE(Accepted(count, "2"));
  ASSERT_TRUE(editor_.WaitTitle("1: LEVEL 1"));
  editor_.ClickMap(5, 5, kScale);

  editor_.Close();
  EXPECT_EQ("Save changes to <unnamed>?", Answer(IDCANCEL));
  EXPECT_FALSE(editor_.WaitExit(300));
  editor_.Close();
  EXPECT_EQ("Save changes to <unnamed>?", Answer(IDYES));
  HWND save = Dialog("Save As");
  ASSERT_NE(nullptr, save);
  PressButton(save, IDCANCEL);
  ASSERT_TRUE(WaitGone(save));
  EXPECT_FALSE(editor_.WaitExit(300));
  editor_.Close();
  EXPECT_EQ("Save changes to <unnamed>?", Answer(IDYES));
  save = Dialog("Save As");
  ASSERT_NE(nullptr, save);
  const std::string path = folder_.File("saved.dat");
  ASSERT_TRUE(ChooseFile(save, path));
  ASSERT_TRUE(editor_.WaitExit());
  ASSERT_EQ(WALL, ReadSet(path).at(0).top[MapCell(5, 5)]);

  // A named, writable set: Yes writes it without a dialog. The file is the
  // one remembered, so the remembered tile (WALL) comes back with it.
  {
    EditorRun editor(folder_);
    ASSERT_TRUE(editor.Start("\"" + path + "\""));
    ASSERT_TRUE(editor.WaitTitle("1: LEVEL 1"));
    editor.ClickMap(6, 6, kScale);
    editor.Close();
    HWND box = WaitForBox(editor.ProcessId(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Save changes to " + path + "?", BoxText(box));
    PressButton(box, IDYES);
    ASSERT_TRUE(editor.WaitExit());
    EXPECT_EQ(WALL, ReadSet(path).at(0).top[MapCell(6, 6)]);
  }

  // A write-protected file made writable with Read Only: Yes asks for a name.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  const Bytes before = ReadFile(path);
  {
    EditorRun editor(folder_);
    editor.Settings({"FILENAME=" + path, "PIECE=1", "AUTOSAVE_CNT=0"});
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitTitle("1: LEVEL 1"));
    editor.Command(CMD_OPTIONS_READ_ONLY);
    editor.ClickMap(7, 7, kScale);
    editor.Close();
    HWND box = WaitForBox(editor.ProcessId(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Save changes to " + path + "?", BoxText(box));
    PressButton(box, IDYES);
    HWND saveAs = WaitForDialog(editor.ProcessId(), "Save As");
    ASSERT_NE(nullptr, saveAs);
    const std::string copy = folder_.File("copy.dat");
    ASSERT_TRUE(ChooseFile(saveAs, copy));
    ASSERT_TRUE(editor.WaitExit());
    EXPECT_EQ(WALL, ReadSet(copy).at(0).top[MapCell(7, 7)]);
    EXPECT_EQ(before, ReadFile(path));
  }
}

}  // namespace
