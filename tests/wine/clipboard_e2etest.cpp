// Levels and map sections between two KERBMAZE.EXE running at once on two
// files, as a user moves them with the real pointer and keyboard (xdotool):
// Copy Levels... with lines clicked in the "Select for Clipboard" list, a
// region dragged out and copied with Ctrl+C, a click on a cell of the other
// editor and Ctrl+V, Ctrl+S; then the saved file is judged by kerbmaze-tool's
// info, by Check Level Set's rules on cells, links and monster lists, and
// level by level. Also the cut of the current level and of
// every level, with what the clipboard then holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "check/level_check.h"
#include "clip/tests/clipboard_probe_win.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "ui/commands.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"
#include "tools/kerbmaze-tool/tool_commands.h"

namespace {

constexpr char kSelectCaption[] = "Select for Clipboard";
constexpr int kList = 100;       // the dialog's list of levels
constexpr int kSelectAll = 101;  // its "&Select All" button
constexpr int kScale = 32;       // the map scale of the shipped settings
constexpr TileCode BUG_N = 0x40;

// kerbmaze-tool's output for "COMMAND path" and its exit status.
struct ToolRun {
  int status;
  std::string out;
};
ToolRun Tool(const char* command, const std::string& path) {
  const char* argv[] = {"kerbmaze-tool", command, path.c_str()};
  ToolRun run = {0, ""};
  std::string err;
  run.status = RunTool(3, argv, &run.out, &err);
  return run;
}

// The findings of the file's levels that a paste could cause: damaged records,
// cells, links and monster-list entries, as "level: message".
std::vector<std::string> PasteFindings(const std::string& path) {
  static const CheckRule kPasteRules[] = {
      RULE_DAMAGED_RECORD,   RULE_UNKNOWN_TILE,        RULE_INVALID_CELL,
      RULE_TRAP_LINK_BUTTON, RULE_TRAP_LINK_TRAP,      RULE_CLONE_LINK_BUTTON,
      RULE_CLONE_LINK_MACHINE, RULE_ENTRY_WITHOUT_MONSTER, RULE_ENTRY_REPEATED};
  std::vector<std::string> found;
  LevelSet* set = new LevelSet;
  if (!ReadLevelSet(path.c_str(), set)) {
    delete set;
    return {"unreadable"};
  }
  for (const CheckFinding& f : CheckLevelSet(*set, MS_SIGNATURE)) {
    if (std::find(std::begin(kPasteRules), std::end(kPasteRules), f.rule) == std::end(kPasteRules))
      continue;
    char message[FINDING_MESSAGE_SIZE];
    FindingMessage(f, message, sizeof message);
    found.push_back(std::to_string(f.level) + ": " + message);
  }
  ReleaseLevels(set->entries, set->count);
  delete set;
  return found;
}

// The number, password and title columns of each line of "info".
std::vector<std::string> InfoColumns(const std::string& info) {
  std::vector<std::string> rows;
  std::istringstream lines(info);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream columns(line);
    std::string field;
    while (std::getline(columns, field, '\t')) fields.push_back(field);
    if (fields.size() >= 9) rows.push_back(fields[0] + " " + fields[1] + " " + fields[8]);
  }
  return rows;
}

bool ClipboardHolds(const char* formatName) {
  return IsClipboardFormatAvailable(RegisterClipboardFormatA(formatName)) != 0;
}

// Levels titled by their names, each with a password of its own.
std::vector<LevelMap> Levels(const std::string& prefix, int count) {
  std::vector<LevelMap> levels;
  for (int i = 0; i < count; ++i) {
    LevelMap level = BlankLevel((prefix + std::to_string(i + 1)).c_str());
    for (int k = 0; k < 4; ++k) level.password[k] = static_cast<char>('A' + (i + k) % 26);
    levels.push_back(level);
  }
  return levels;
}

class ClipboardE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.SIGNATURE = 0x0002AAAC;
    // The real pointer away from both windows, so that only the driver moves it over a map.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    ASSERT_EQ("", EmptyTheClipboard());
  }

  // Starts an editor on the file with the given remembered level, its
  // autosave off and pasted levels keeping their passwords.
  static void Start(EditorRun* editor, const std::string& path, int level, const std::string& title) {
    editor->Settings({"FILENAME=" + path, "LEVEL=" + std::to_string(level), "AUTOSAVE_CNT=0",
                      "CB_NEWPASS=0", "PIECE=0"});
    ASSERT_TRUE(editor->Start());
    ASSERT_TRUE(editor->WaitTitle(title));
  }

  // Both editors side by side, one above the other, each large enough to show
  // the whole width of its map.
  void Arrange() {
    SetWindowPos(editorA_.Main(), nullptr, 0, 0, 1200, 500, SWP_NOZORDER);
    SetWindowPos(editorB_.Main(), nullptr, 0, 510, 1200, 500, SWP_NOZORDER);
    editorA_.Settle();
    editorB_.Settle();
  }

  // A click of the real pointer on a line of the dialog's list.
  static bool ClickLine(HWND dialog, int line) {
    HWND list = GetDlgItem(dialog, kList);
    DWORD_PTR height = 0, top = 0;
    SendMessageTimeoutA(list, LB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &height);
    SendMessageTimeoutA(list, LB_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &top);
    return ClickAt(OnScreen(list, 10, (line - static_cast<int>(top)) * height + height / 2));
  }
  static int SelectedCount(HWND dialog) {
    DWORD_PTR count = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, kList), LB_GETSELCOUNT, 0, 0, SMTO_ABORTIFHUNG,
                        kDriverWaitMs, &count);
    return static_cast<int>(count);
  }

  static HWND Map(const EditorRun& editor) { return FindWindowExA(editor.Main(), nullptr, "KerbmazeMap", nullptr); }
  // The middle of map cell (x, y) on the screen, without scrolling.
  static POINT CellOnScreen(const EditorRun& editor, int x, int y) {
    return OnScreen(Map(editor), x * kScale + kScale / 2, y * kScale + kScale / 2);
  }

  // Ctrl+S, and a wait until the file on disk is no longer what it was.
  static void Save(const std::string& path) {
    const Bytes before = ReadFile(path);
    ASSERT_TRUE(Xdotool("key ctrl+s"));
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(path) != before; }));
  }

  ScratchFolder folderA_, folderB_;
  EditorRun editorA_{folderA_}, editorB_{folderB_};
};

TEST_F(ClipboardE2E, LevelsChosenInOneEditorArePastedInOrderAtTheCurrentLevelOfTheOther) {
  const std::string a = folderA_.File("a.dat"), b = folderB_.File("b.dat");
  WriteSet(a, Levels("A", 10));
  WriteSet(b, Levels("B", 4));
  Start(&editorA_, a, 0, "1: A1");
  Start(&editorB_, b, 2, "3: B3");
  Arrange();

  editorA_.Command(CMD_EDIT_COPY_LEVELS);
  HWND dialog = WaitForDialog(editorA_.ProcessId(), kSelectCaption);
  ASSERT_NE(nullptr, dialog);
  for (int line : {3, 5, 8}) ASSERT_TRUE(ClickLine(dialog, line));
  ASSERT_TRUE(WaitUntil([&] { return SelectedCount(dialog) == 3; }));
  ASSERT_TRUE(ClickAt(ControlMiddle(dialog, IDOK)));
  ASSERT_TRUE(WaitGone(dialog));
  ASSERT_TRUE(WaitUntil([] { return ClipboardHolds("KERBMAZE LEVELS"); }));
  EXPECT_EQ((std::vector<std::string>{"A9", "A6", "A4"}), ClipboardLevelTitles());

  // The copy changed nothing in the first editor: it closes without a
  // question, and what it copied stays on the clipboard.
  editorA_.Close();
  ASSERT_TRUE(editorA_.WaitExit());

  // A click on the other editor's map, then Ctrl+V: no section, so levels.
  ASSERT_EQ("", ClickInto(editorB_.Main(), CellOnScreen(editorB_, 3, 3)));
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  ASSERT_TRUE(editorB_.WaitTitle("3: A4"));
  Save(b);
  editorB_.Close();
  EXPECT_TRUE(editorB_.WaitExit());

  const ToolRun info = Tool("info", b);
  ASSERT_EQ(0, info.status) << info.out;
  EXPECT_EQ((std::vector<std::string>{"1 ABCD B1", "2 BCDE B2", "3 DEFG A4", "4 FGHI A6",
                                      "5 IJKL A9", "6 CDEF B3", "7 DEFG B4"}),
            InfoColumns(info.out));
  EXPECT_EQ(std::vector<std::string>{}, PasteFindings(b));
}

TEST_F(ClipboardE2E, ARegionDraggedOutInOneEditorLandsAtACellOfTheOtherWithItsMonstersAndLink) {
  const std::string a = folderA_.File("a.dat"), b = folderB_.File("b.dat");
  // In (5, 5)-(8, 7): two listed monsters, the later one first, and a trap
  // with its button; a monster outside the region stays behind.
  LevelMap source = BlankLevel("SOURCE");
  source.top[MapCell(7, 5)] = BUG_N;
  source.top[MapCell(5, 6)] = BUG_N;
  source.top[MapCell(12, 12)] = BUG_N;
  source.top[MapCell(5, 7)] = TRAP_BUTTON;
  source.top[MapCell(8, 7)] = TRAP;
  source.top[MapCell(6, 6)] = WALL;
  source.monsters[source.monsterCount++] = {12, 12};
  source.monsters[source.monsterCount++] = {7, 5};
  source.monsters[source.monsterCount++] = {5, 6};
  source.traps[source.trapCount++] = {5, 7, 8, 7};
  WriteSet(a, {source});
  WriteSet(b, {BlankLevel("TARGET")});
  Start(&editorA_, a, 0, "1: SOURCE");
  Start(&editorB_, b, 0, "1: TARGET");
  Arrange();

  // Ctrl+A, a drag from (5, 5) to (8, 7), Ctrl+C.
  ASSERT_EQ("", ClickInto(editorA_.Main(), CellOnScreen(editorA_, 0, 0)));
  ASSERT_TRUE(Xdotool("key ctrl+a"));
  editorA_.Settle();
  ASSERT_TRUE(Xdotool(At(CellOnScreen(editorA_, 5, 5)) + " mousedown 1 " + At(CellOnScreen(editorA_, 7, 6)) +
                      " " + At(CellOnScreen(editorA_, 8, 7)) + " mouseup 1"));
  editorA_.Settle();
  ASSERT_TRUE(Xdotool("key ctrl+c"));
  ASSERT_TRUE(WaitUntil([] { return ClipboardHolds("KERBMAZE MAPSECT"); }));

  // A click on (20, 10) of the other map, then Ctrl+V puts the section there.
  ASSERT_EQ("", ClickInto(editorB_.Main(), CellOnScreen(editorB_, 20, 10)));
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  editorB_.Settle();
  Save(b);
  editorB_.Close();
  EXPECT_TRUE(editorB_.WaitExit());
  editorA_.Close();
  EXPECT_TRUE(editorA_.WaitExit());

  const std::vector<LevelMap> saved = ReadSet(b);
  ASSERT_EQ(1u, saved.size());
  const LevelMap& level = saved[0];
  EXPECT_STREQ("TARGET", level.title);
  for (const auto& [x, y, tile] : std::vector<std::tuple<int, int, TileCode>>{
           {22, 10, BUG_N}, {20, 11, BUG_N}, {21, 11, WALL}, {20, 12, TRAP_BUTTON}, {23, 12, TRAP},
           {5, 6, FLOOR}, {27, 17, FLOOR}})
    EXPECT_EQ(tile, level.top[MapCell(x, y)]) << x << "," << y;
  ASSERT_EQ(2, level.monsterCount);
  EXPECT_EQ(22, level.monsters[0].x);
  EXPECT_EQ(10, level.monsters[0].y);
  EXPECT_EQ(20, level.monsters[1].x);
  EXPECT_EQ(11, level.monsters[1].y);
  ASSERT_EQ(1, level.trapCount);
  EXPECT_EQ(20, level.traps[0].buttonX);
  EXPECT_EQ(12, level.traps[0].buttonY);
  EXPECT_EQ(23, level.traps[0].trapX);
  EXPECT_EQ(12, level.traps[0].trapY);
  EXPECT_EQ(std::vector<std::string>{}, PasteFindings(b));
}

TEST_F(ClipboardE2E, CuttingTheCurrentLevelAndThenEveryLevelAndPastingThemBack) {
  const std::string a = folderA_.File("a.dat");
  WriteSet(a, Levels("A", 3));
  Start(&editorA_, a, 1, "2: A2");

  editorA_.Command(CMD_EDIT_CUT_LEVEL);
  ASSERT_TRUE(editorA_.WaitTitle("2: A3"));
  EXPECT_EQ((std::vector<std::string>{"A2"}), ClipboardLevelTitles());

  editorA_.Command(CMD_EDIT_CUT_LEVELS);
  HWND dialog = WaitForDialog(editorA_.ProcessId(), kSelectCaption);
  ASSERT_NE(nullptr, dialog);
  PressButton(dialog, kSelectAll);
  ASSERT_TRUE(WaitUntil([&] { return SelectedCount(dialog) == 2; }));
  PressButton(dialog, IDOK);
  ASSERT_TRUE(WaitGone(dialog));
  ASSERT_TRUE(editorA_.WaitTitle(a + ": [New]"));
  EXPECT_EQ((std::vector<std::string>{"A3", "A1"}), ClipboardLevelTitles());

  editorA_.Command(CMD_EDIT_PASTE);
  ASSERT_TRUE(editorA_.WaitTitle("1: A1"));
  ASSERT_EQ("", ClickInto(editorA_.Main(), CellOnScreen(editorA_, 0, 0)));
  Save(a);
  editorA_.Close();
  EXPECT_TRUE(editorA_.WaitExit());
  const ToolRun info = Tool("info", a);
  ASSERT_EQ(0, info.status) << info.out;
  EXPECT_EQ((std::vector<std::string>{"1 ABCD A1", "2 CDEF A3"}), InfoColumns(info.out));
}

}  // namespace
