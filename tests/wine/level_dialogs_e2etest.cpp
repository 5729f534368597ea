// The level dialogs of KERBMAZE.EXE end to end: the real program driven from
// outside through the Level menu's commands, its order, properties and
// monster order dialogs filled in and pressed, judged by its titles, its close
// question and the files it saves, read back with kerbmaze-tool.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "ui/commands.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"

namespace {

// The dialogs' control ids, as their templates give them.
constexpr int kOrderList = 100, kMoveDown = 101, kInsert = 103, kDelete = 104, kClone = 105,
              kRenumber = 106, kProperties = 107;
constexpr int kTitleField = 100, kPasswordField = 101;
constexpr int kMonsterList = 100, kMoveFirst = 101;
constexpr int kScale = 32;  // the map scale of the shipped settings
constexpr TileCode kBugNorth = 0x40;

// What "kerbmaze-tool info FILE" prints, the cross-built tool beside this
// program run on the file; empty, with a failure that says why, when it
// could not be run or did not end.
std::string ToolInfo(const std::string& file, const ScratchFolder& folder) {
  const std::string outPath = folder.File("info.txt");
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot create " << outPath << ": error " << GetLastError();
    return "";
  }
  const std::string program = ProgramDirectory() + "\\kerbmaze-tool.exe";
  std::string line = "\"" + program + "\" info \"" + file + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = out;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process;
  const bool started = CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  const DWORD startError = GetLastError();
  CloseHandle(out);
  if (!started) {
    ADD_FAILURE() << "cannot start " << program << ": error " << startError;
    return "";
  }
  const bool ended = WaitForSingleObject(process.hProcess, kDriverWaitMs) == WAIT_OBJECT_0;
  if (!ended) {
    ADD_FAILURE() << program << " did not end within " << kDriverWaitMs << " ms";
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const Bytes text = ReadFile(outPath);
  return ended ? std::string(text.begin(), text.end()) : "";
}

// Columns 1 to 4 and 9 of each line of the tool's info: number, password,
// time limit, chips required and title, e.g. "3 QUIZ 100 0 A".
std::vector<std::string> InfoSummary(const std::string& info) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < info.size()) {
    size_t end = info.find('\n', start);
    if (end == std::string::npos) end = info.size();
    std::string line = info.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    if (fields.size() >= 9)
      rows.push_back(fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + " " + fields[8]);
    start = end + 1;
  }
  return rows;
}

// Selects line i as a click on it would, with the notice the list sends.
void ChooseLine(HWND dialog, int id, int i) {
  HWND list = GetDlgItem(dialog, id);
  DWORD_PTR ignored;
  SendMessageTimeoutA(list, LB_SETCURSEL, i, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &ignored);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Presses a button and waits until the list's line i reads line.
bool PressUntilLine(HWND dialog, int button, int list, int i, const std::string& line) {
  PressButton(dialog, button);
  return WaitUntil([&] {
    const std::vector<std::string> lines = ListLines(dialog, list);
    return static_cast<int>(lines.size()) > i && lines[i] == line;
  });
}

class LevelDialogsE2E : public ::testing::Test {
 protected:
  void SetUp() override { gSettings.SIGNATURE = 0x0002AAAC; }

  void WriteSet(const std::vector<LevelMap>& levels) { ::WriteSet(path_, levels); }
  // Levels titled A, B, ... with time limits 100, 101, ...
  void WriteLettered(int count) {
    std::vector<LevelMap> levels;
    for (int i = 0; i < count; ++i) {
      const char title[2] = {static_cast<char>('A' + i), '\0'};
      levels.push_back(BlankLevel(title));
      levels.back().timeLimit = static_cast<uint16_t>(100 + i);
    }
    WriteSet(levels);
  }
  std::vector<LevelMap> ReadSet() const { return ::ReadSet(path_); }
  bool Start(const std::string& firstTitle) {
    editor_.Settings({"FILENAME=" + path_, "AUTOSAVE_CNT=0", "PIECE=1"});
    return editor_.Start() && editor_.WaitTitle(firstTitle);
  }
  HWND Dialog(const char* caption) { return WaitForDialog(editor_.ProcessId(), caption); }
  // Saves and waits until the file on disk has changed from before.
  bool Save(const Bytes& before) {
    editor_.Command(CMD_FILE_SAVE);
    return WaitUntil([&] { return ReadFile(path_) != before; });
  }
  // Properties of the order dialog's selected line: a new title, and a
  // password typed in lower case when one is given.
  void EditProperties(HWND order, const char* title, const char* password) {
    PressButton(order, kProperties);
    HWND properties = Dialog("Level Properties");
    ASSERT_NE(nullptr, properties);
    SetControlText(properties, kTitleField, title);
    if (password) {
      SetControlText(properties, kPasswordField, "");
      HWND field = GetDlgItem(properties, kPasswordField);
      for (const char* c = password; *c; ++c) PostMessageA(field, WM_CHAR, *c, 1);
      std::string upper = password;
      for (char& c : upper) c = static_cast<char>(toupper(c));
      EXPECT_TRUE(WaitUntil([&] { return ControlText(properties, kPasswordField) == upper; }));
    }
    PressButton(properties, IDOK);
    EXPECT_TRUE(WaitGone(properties));
  }

  ScratchFolder folder_;
  const std::string path_ = folder_.File("set.dat");
  EditorRun editor_{folder_};
};

TEST_F(LevelDialogsE2E, ReorderAndNewPropertiesAreSavedAsDone) {
  WriteLettered(4);
  ASSERT_TRUE(Start("1: A"));
  const Bytes before = ReadFile(path_);
  editor_.Command(CMD_LEVEL_ORDER);
  HWND order = Dialog("Level Order");
  ASSERT_NE(nullptr, order);
  EXPECT_TRUE(PressUntilLine(order, kMoveDown, kOrderList, 1, "1: A"));
  EXPECT_TRUE(PressUntilLine(order, kMoveDown, kOrderList, 2, "1: A"));
  ChooseLine(order, kOrderList, 3);
  EditProperties(order, "RENAMED", "quiz");
  EXPECT_TRUE(WaitUntil([&] { return ListLines(order, kOrderList).at(3) == "4: RENAMED"; }));
  EXPECT_EQ((std::vector<std::string>{"2: B", "3: C", "1: A", "4: RENAMED", "<end>"}),
            ListLines(order, kOrderList));
  PressButton(order, IDOK);
  ASSERT_TRUE(WaitGone(order));
  EXPECT_TRUE(editor_.WaitTitle("3: A"));  // the level shown stays shown
  ASSERT_TRUE(Save(before));
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());  // saved: no question
  EXPECT_EQ((std::vector<std::string>{"1 ABCD 101 0 B", "2 ABCD 102 0 C", "3 ABCD 100 0 A",
                                      "4 QUIZ 103 0 RENAMED"}),
            InfoSummary(ToolInfo(path_, folder_)));
}

TEST_F(LevelDialogsE2E, CancelAfterManyOperationsKeepsTheFileAndTheUnsavedEdit) {
  WriteLettered(3);
  ASSERT_TRUE(Start("1: A"));
  const Bytes before = ReadFile(path_);
  editor_.ClickMap(5, 5, kScale);  // a WALL, not yet saved
  editor_.Command(CMD_LEVEL_ORDER);
  HWND order = Dialog("Level Order");
  ASSERT_NE(nullptr, order);
  EXPECT_TRUE(PressUntilLine(order, kMoveDown, kOrderList, 1, "1: A"));
  EXPECT_TRUE(PressUntilLine(order, kInsert, kOrderList, 1, "<UNTITLED>"));
  EXPECT_TRUE(PressUntilLine(order, kClone, kOrderList, 2, "<UNTITLED>"));
  ChooseLine(order, kOrderList, 0);
  EXPECT_TRUE(PressUntilLine(order, kDelete, kOrderList, 0, "<UNTITLED>"));
  EditProperties(order, "CHANGED", "wxyz");
  EXPECT_TRUE(PressUntilLine(order, kRenumber, kOrderList, 0, "1: CHANGED"));
  PressButton(order, IDCANCEL);
  ASSERT_TRUE(WaitGone(order));
  editor_.Settle();
  EXPECT_EQ("1: A", editor_.Title());
  EXPECT_EQ(before, ReadFile(path_));

  ASSERT_TRUE(Save(before));
  const std::vector<LevelMap> saved = ReadSet();
  ASSERT_EQ(3u, saved.size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::string(1, static_cast<char>('A' + i)), saved[i].title);
    EXPECT_STREQ("ABCD", saved[i].password);
    EXPECT_EQ(100 + i, saved[i].timeLimit);
  }
  EXPECT_EQ(WALL, saved[0].top[MapCell(5, 5)]);
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
}

TEST_F(LevelDialogsE2E, ATitleChangedInsideTheOrderDialogMakesTheCloseAskToSave) {
  static const struct {
    int line;
    const char* title;  // the editor's title after OK
  } kCases[] = {{1, "1: A"}, {0, "1: NEW"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    WriteLettered(2);
    const Bytes before = ReadFile(path_);
    EditorRun editor(folder_);
    editor.Settings({"FILENAME=" + path_, "AUTOSAVE_CNT=0"});
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitTitle("1: A"));
    editor.Command(CMD_LEVEL_ORDER);
    HWND order = WaitForDialog(editor.ProcessId(), "Level Order");
    ASSERT_NE(nullptr, order);
    ChooseLine(order, kOrderList, c.line);
    PressButton(order, kProperties);
    HWND properties = WaitForDialog(editor.ProcessId(), "Level Properties");
    ASSERT_NE(nullptr, properties);
    SetControlText(properties, kTitleField, "NEW");
    PressButton(properties, IDOK);
    ASSERT_TRUE(WaitGone(properties));
    PressButton(order, IDOK);
    ASSERT_TRUE(WaitGone(order));
    EXPECT_TRUE(editor.WaitTitle(c.title));
    editor.Close();
    HWND box = WaitForBox(editor.ProcessId(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Save changes to " + path_ + "?", BoxText(box));
    PressButton(box, IDNO);
    EXPECT_TRUE(editor.WaitExit());
    EXPECT_EQ(before, ReadFile(path_));
  }
}

TEST_F(LevelDialogsE2E, AMonsterMovedFirstIsUndoneByUndo) {
  LevelMap level = BlankLevel("BUGS");
  for (int i = 1; i <= 3; ++i) {
    level.top[MapCell(i, i)] = kBugNorth;
    AddMonster(&level, i, i);
  }
  WriteSet({level});
  ASSERT_TRUE(Start("1: BUGS"));
  const auto firstLine = [&] {
    editor_.Command(CMD_LEVEL_MONSTER_ORDER);
    HWND monsters = Dialog("Monster Order");
    if (!monsters) return std::string("no dialog");
    const std::vector<std::string> lines = ListLines(monsters, kMonsterList);
    PressButton(monsters, IDCANCEL);
    WaitGone(monsters);
    return lines.empty() ? std::string("no lines") : lines[0];
  };

  editor_.Command(CMD_LEVEL_MONSTER_ORDER);
  HWND monsters = Dialog("Monster Order");
  ASSERT_NE(nullptr, monsters);
  ChooseLine(monsters, kMonsterList, 2);
  EXPECT_TRUE(PressUntilLine(monsters, kMoveFirst, kMonsterList, 0, " 1 -  3: 3 BUG - N"));
  PressButton(monsters, IDOK);
  ASSERT_TRUE(WaitGone(monsters));
  EXPECT_EQ(" 1 -  3: 3 BUG - N", firstLine());
  const Bytes before = ReadFile(path_);
  ASSERT_TRUE(Save(before));
  EXPECT_EQ(3, ReadSet().at(0).monsters[0].x);

  // Undo after the save: the set differs from the file again, so the close
  // asks, and Yes saves the original order.
  editor_.Command(CMD_EDIT_UNDO);
  EXPECT_EQ(" 1 -  1: 1 BUG - N", firstLine());
  editor_.Close();
  HWND box = WaitForBox(editor_.ProcessId(), "Kerbmaze");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ("Save changes to " + path_ + "?", BoxText(box));
  PressButton(box, IDYES);
  EXPECT_TRUE(editor_.WaitExit());
  EXPECT_EQ(1, ReadSet().at(0).monsters[0].x);
}

}  // namespace
