// Undo steps and the recent files as a user meets them, with the real
// pointer and keyboard (xdotool): placements undone and redone, then saved;
// sets opened again from the File menu. Keys are taken from the editor's
// queue in the order they were typed, so the effect of a run of keys is
// awaited through the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"

namespace {

constexpr int kScale = 32;  // the map scale of the shipped settings

class MemoryE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.SIGNATURE = 0x0002AAAC;
    // The real pointer away from the window, so that only the test moves it over the map.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  }

  // The middle of map cell (x, y) on the screen, without scrolling.
  POINT Cell(int x, int y) const {
    return OnScreen(editor_.Pane("KerbmazeMap"), x * kScale + kScale / 2, y * kScale + kScale / 2);
  }

  // A click on the info pane, which ignores it, gives the editor the keyboard
  // and ends the keyboard mode of the menu bar that Wine enters when Alt is
  // released after a key.
  bool Focus() const {
    const std::string failure =
        ClickInto(editor_.Main(), OnScreen(editor_.Pane("KerbmazeInfo"), 80, 150));
    if (!failure.empty()) ADD_FAILURE() << failure;
    return failure.empty();
  }

  // Answers the next message box: its text, or empty when none came.
  std::string Answer(int button) const {
    HWND box = WaitForBox(editor_.ProcessId(), "Kerbmaze");
    if (!box) return "";
    const std::string text = BoxText(box);
    PressButton(box, button);
    WaitGone(box);
    return text;
  }

  // The lines of the KERBMAZE.INI the editor wrote at exit that name key.
  std::vector<std::string> SettingLines(const std::string& key) const {
    std::vector<std::string> lines;
    const std::string text = FileText(folder_.File("KERBMAZE.INI"));
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.compare(0, key.size(), key) == 0) lines.push_back(line);
    }
    return lines;
  }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
};

TEST_F(MemoryE2E, ThreeStepsUndoneWithCtrlZAndOneRedoneWithCtrlYAreSaved) {
  const std::string path = folder_.File("undo.dat");
  WriteSet(path, {BlankLevel("UNDO")});
  const std::string before = FileText(path);
  editor_.Settings({"FILENAME=" + path, "AUTOSAVE_CNT=0", "PIECE=1", "UNDO_LEVELS=3"});  // a wall
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: UNDO"));
  editor_.Settle();

  // Three walls, each its own press and release; the first click also gives
  // the editor the keyboard.
  ASSERT_TRUE(ClickInto(editor_.Main(), Cell(2, 2)));
  ASSERT_TRUE(ClickAt(Cell(3, 2)));
  ASSERT_TRUE(ClickAt(Cell(4, 2)));
  // All three back, one forward again, and saved: the file changes once the
  // save, typed last, is done.
  ASSERT_TRUE(Xdotool("key ctrl+z ctrl+z ctrl+z ctrl+y ctrl+s"));
  ASSERT_TRUE(WaitUntil([&] { return FileText(path) != before; }));
  editor_.Close();
  ASSERT_TRUE(editor_.WaitExit()) << "closed without a question: the set was saved";

  const std::vector<LevelMap> saved = ReadSet(path);
  ASSERT_EQ(1u, saved.size());
  for (int y = 0; y < MAP_SIZE; ++y)
    for (int x = 0; x < MAP_SIZE; ++x)
      EXPECT_EQ(x == 2 && y == 2 ? WALL : FLOOR, saved[0].top[MapCell(x, y)]) << x << "," << y;
  EXPECT_EQ((std::vector<std::string>{"UNDO_LEVELS=3"}), SettingLines("UNDO_LEVELS"));
}

TEST_F(MemoryE2E, TheFileMenuListsTheSetsOpenedAndForgetsOneThatIsGone) {
  const std::string first = folder_.File("first.dat"), second = folder_.File("second.dat");
  WriteSet(first, {BlankLevel("FIRST")});
  WriteSet(second, {BlankLevel("SECOND")});
  editor_.Settings({"AUTOSAVE_CNT=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle(": [New]"));

  // Both opened with Ctrl+O and the open dialog.
  for (const auto& [path, title] : {std::pair{first, "1: FIRST"}, std::pair{second, "1: SECOND"}}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Focus() && Xdotool("key ctrl+o"));
    HWND open = WaitForDialog(editor_.ProcessId(), "Open");
    ASSERT_NE(nullptr, open);
    ASSERT_TRUE(ChooseFile(open, path));
    ASSERT_TRUE(editor_.WaitTitle(title));
  }
  // The list holds the second set, then the first: Alt+F, 2 opens the first.
  ASSERT_TRUE(Focus() && Xdotool("key alt+f 2"));
  ASSERT_TRUE(editor_.WaitTitle("1: FIRST"));
  // Now the second set is second on the list; gone from the disk, it gets
  // its message, leaves the list and leaves the first set open.
  ASSERT_TRUE(DeleteFileA(second.c_str()));
  ASSERT_TRUE(Focus() && Xdotool("key alt+f 2"));
  EXPECT_EQ("Can't find '" + second + "'.\nIt is taken off the list of recent files.", Answer(IDOK));
  EXPECT_EQ("1: FIRST", editor_.Title());

  editor_.Close();
  ASSERT_TRUE(editor_.WaitExit());
  EXPECT_EQ((std::vector<std::string>{"RECENT_FILE1=" + first}), SettingLines("RECENT_FILE"));
  EXPECT_EQ((std::vector<std::string>{"FILENAME=" + first}), SettingLines("FILENAME"));
}

}  // namespace
