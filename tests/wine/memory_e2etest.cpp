// The recent files and a dropped set as a user meets them: sets opened again
// from the File menu with the real keyboard (xdotool), and sets dropped on
// the window through the X server as a file manager's drag ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"

namespace {

class MemoryE2E : public ::testing::Test {
 protected:
  void SetUp() override { gSettings.SIGNATURE = 0x0002AAAC; }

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

  // Drops the files, given by name in the folder, on the editor's map as a
  // file manager's drag ends there: through the X server, by the XDND protocol
  // that Wine's X11 driver answers for a window with WS_EX_ACCEPTFILES.
  bool Drop(const std::string& title, const std::vector<std::string>& names) const {
    const POINT at = OnScreen(editor_.Pane("KerbmazeMap"), 60, 60);
    std::string files;
    for (const std::string& name : names) files += " '" + folder_.Unix() + "/" + name + "'";
    return RunHostCommand("w=$(xdotool search --name '^" + title + "$' | head -1) && " +
                          KERBMAZE_XDND_DROP + " $w " + std::to_string(at.x) + " " +
                          std::to_string(at.y) + files) == 0;
  }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
};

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

TEST_F(MemoryE2E, ASetDroppedFromTheFileManagerOpensAndAFileThatIsNoSetIsRefused) {
  const std::string first = folder_.File("first set.dat");
  WriteSet(first, {BlankLevel("FIRST")});
  WriteSet(folder_.File("dropped.dat"), {BlankLevel("DROPPED")});
  const std::string notes = folder_.File("notes.txt");
  FILE* file = fopen(notes.c_str(), "w");
  ASSERT_NE(nullptr, file);
  fputs("not a level set\n", file);
  fclose(file);
  editor_.Settings({"FILENAME=" + first, "AUTOSAVE_CNT=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: FIRST"));
  editor_.Settle();

  // Of several files dropped the first opens: a file that is no level set
  // gets Open's message, and the set shown stays.
  ASSERT_TRUE(Drop("1: FIRST", {"notes.txt", "dropped.dat"}));
  EXPECT_EQ("Error reading '" + notes + "'", Answer(IDOK));
  EXPECT_EQ("1: FIRST", editor_.Title());
  ASSERT_TRUE(Drop("1: FIRST", {"dropped.dat", "notes.txt"}));
  ASSERT_TRUE(editor_.WaitTitle("1: DROPPED"));

  editor_.Close();
  ASSERT_TRUE(editor_.WaitExit());
  EXPECT_EQ((std::vector<std::string>{"FILENAME=" + folder_.File("dropped.dat")}),
            SettingLines("FILENAME"));
  EXPECT_EQ((std::vector<std::string>{"RECENT_FILE1=" + folder_.File("dropped.dat"),
                                      "RECENT_FILE2=" + first}),
            SettingLines("RECENT_FILE"));
}

}  // namespace
