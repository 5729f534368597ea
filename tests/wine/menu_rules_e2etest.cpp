// The menu's rules as a user meets them with the real keyboard (xdotool):
// playtesting switched off in the settings, the Order command through Read
// Only on and off, and Ctrl+V in a set made read-only. A key's effect is
// awaited through a later key whose effect shows in the title: the editor
// takes the keys from its queue in the order they were typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clip/clip_blocks.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"
#include "ui/commands.h"

namespace {

const std::string kGameIni = "[Chip's Challenge]\r\nCurrent Level=7\r\n";

// Puts one level titled title on the clipboard as another editor copies it.
void PutLevelOnClipboard(const char* title) {
  LevelEntry entry = {0, nullptr};
  ASSERT_TRUE(EncodeLevel(&entry, BlankLevel(title)));
  const std::vector<uint8_t> block = BuildLevelsBlock(&entry, 1);
  ReleaseEntry(&entry);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, block.size());
  ASSERT_NE(nullptr, memory);
  memcpy(GlobalLock(memory), block.data(), block.size());
  GlobalUnlock(memory);
  ASSERT_EQ("", OpenClipboardWithin());
  EmptyClipboard();
  EXPECT_NE(nullptr, SetClipboardData(RegisterClipboardFormatA("KERBMAZE LEVELS"), memory));
  CloseClipboard();
}

class MenuRulesE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.SIGNATURE = 0x0002AAAC;
    WriteSet(path_, {BlankLevel("A"), BlankLevel("B"), BlankLevel("C")});
  }

  // Starts a new editor on the set with these settings besides its file and
  // no autosave, and gives it the keyboard.
  bool Start(std::vector<std::string> settings) {
    editor_ = std::make_unique<EditorRun>(folder_);
    settings.push_back("FILENAME=" + path_);
    settings.push_back("AUTOSAVE_CNT=0");
    editor_->Settings(settings);
    return editor_->Start() && editor_->WaitTitle("1: A") && Focus();
  }

  // A click on the info pane, which ignores it, gives the editor the keyboard.
  bool Focus() const {
    HWND info = FindWindowExA(editor_->Main(), nullptr, "KerbmazeInfo", nullptr);
    const std::string failure =
        info ? ClickInto(editor_->Main(), OnScreen(info, 80, 150)) : "no info pane";
    if (!failure.empty()) ADD_FAILURE() << failure;
    return failure.empty();
  }

  // Types keys, then Ctrl+N, and waits for the title the Next level shows.
  // The keys wait for the editor in front: just after a dialog has closed,
  // they went to no window.
  bool KeysThenNext(const std::string& keys, const std::string& title) const {
    return Focus() && Xdotool("key " + keys) && Focus() && Xdotool("key ctrl+n") &&
           editor_->WaitTitle(title);
  }

  // Alt+L, O: the Level menu's Order. Returns the dialog, nullptr when it did not come.
  HWND OrderByKeys() const {
    if (!Xdotool("key alt+l o")) return nullptr;
    return WaitForDialog(editor_->ProcessId(), "Level Order");
  }

  ScratchFolder folder_;
  const std::string path_ = folder_.File("set.dat");
  std::unique_ptr<EditorRun> editor_;
};

TEST_F(MenuRulesE2E, PlaytestMenuCommandsDoNothingWhilePlaytestingIsOff) {
  const std::string windows = folder_.File("WINDOWS"), temp = folder_.File("TEMP");
  const std::string ini = windows + "\\ENTPACK.INI", backup = folder_.File("ENTPACK.BAK");
  const std::string report = folder_.File("report.txt"), game = folder_.File("CHIPS.EXE");
  CreateDirectoryA(windows.c_str(), nullptr);
  CreateDirectoryA(temp.c_str(), nullptr);
  CopyFileA((ProgramDirectory() + "\\CHIPS.EXE").c_str(), game.c_str(), FALSE);
  const Bytes gameIni(kGameIni.begin(), kGameIni.end());
  WriteFile(ini, gameIni);
  // The editor passes its environment on to the game it starts.
  SetEnvironmentVariableA("TEMP", temp.c_str());
  SetEnvironmentVariableA("CHIPS_INIDIR", windows.c_str());
  SetEnvironmentVariableA("CHIPS_REPORT", report.c_str());
  SetEnvironmentVariableA("CHIPS_TICKS", "5");
  // The game writes its report when it ends.
  const auto played = [&] {
    const Bytes text = ReadFile(report);
    return std::string(text.begin(), text.end()).find("ticks=") != std::string::npos;
  };

  for (int enable : {1, 0}) {
    SCOPED_TRACE(::testing::Message() << "ENABLE_PLAYTEST " << enable);
    DeleteFileA(report.c_str());
    ASSERT_TRUE(Start({"ENABLE_PLAYTEST=" + std::to_string(enable), "CHIPSEXE_FILE=" + game,
                       "ENTPKINI_DIR=" + windows, "ENTPKINI_BACKUP=" + backup, "OS=0",
                       "PLAYTEST_WARN=0"}));
    if (enable) {
      // Alt+P plays: the game runs and the editor waits for it to end.
      ASSERT_TRUE(Xdotool("key alt+p"));
      EXPECT_TRUE(WaitUntil(played));
      ASSERT_TRUE(Focus() && Xdotool("key ctrl+n") && editor_->WaitTitle("2: B"));
    } else {
      ASSERT_TRUE(KeysThenNext("alt+p", "2: B"));
      // The menu's commands sent another way, then Previous as a marker: a
      // box that one of them opened would be up by the time it is handled.
      for (int id : {CMD_PLAYTEST_RUN, CMD_PLAYTEST_BACKUP, CMD_PLAYTEST_RESTORE, CMD_LEVEL_PREVIOUS})
        editor_->Command(id);
      EXPECT_TRUE(editor_->WaitTitle("1: A"));
      EXPECT_FALSE(DialogShown(editor_->ProcessId(), "Kerbmaze"));
      for (const std::string& made : {report, backup, windows + "\\ENTPACK.KRB", temp + "\\CHIPS.DAT"})
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(made.c_str())) << made;
    }
    EXPECT_EQ(gameIni, ReadFile(ini));
    editor_->Close();
    EXPECT_TRUE(editor_->WaitExit());
  }
  for (const char* name : {"TEMP", "CHIPS_INIDIR", "CHIPS_REPORT", "CHIPS_TICKS"})
    SetEnvironmentVariableA(name, nullptr);
}

TEST_F(MenuRulesE2E, OrderIsAvailableAfterReadOnlyIsSwitchedOffAndWhileItIsOn) {
  ASSERT_TRUE(Start({}));
  // Options > Read Only on, a level shown while the set is read-only, Read Only off.
  ASSERT_TRUE(KeysThenNext("alt+o r", "2: B"));
  ASSERT_TRUE(Xdotool("key alt+o r"));
  HWND order = OrderByKeys();
  ASSERT_NE(nullptr, order);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(order, IDOK)));
  ASSERT_TRUE(Xdotool("key Escape"));
  ASSERT_TRUE(WaitGone(order));

  // Read-only again: the dialog browses and goes to a level, and OK is grey.
  ASSERT_TRUE(KeysThenNext("alt+o r", "3: C"));
  order = OrderByKeys();
  ASSERT_NE(nullptr, order);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(order, IDOK)));
  ASSERT_TRUE(Xdotool("key Escape"));
  ASSERT_TRUE(WaitGone(order));
  editor_->Close();
  EXPECT_TRUE(editor_->WaitExit());
}

TEST_F(MenuRulesE2E, CtrlVPastesLevelsOnlyWhileTheSetIsWritable) {
  // Read Only switched on in the session: the Paste item stays as it was
  // until the Edit menu is opened, so its key still sends the command.
  static const struct {
    bool readOnly;
    const char* afterNext;  // the title after Ctrl+V and Ctrl+N
  } kCases[] = {{false, "2: A"}, {true, "2: B"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.readOnly ? "read-only" : "writable");
    SetUp();
    const Bytes before = ReadFile(path_);
    PutLevelOnClipboard("PASTED");
    ASSERT_TRUE(Start({}));
    if (c.readOnly) {
      ASSERT_TRUE(Xdotool("key alt+o r"));  // Options > Read Only
    }
    ASSERT_TRUE(Xdotool("key ctrl+v ctrl+n"));
    EXPECT_TRUE(editor_->WaitTitle(c.afterNext)) << editor_->Title();
    editor_->Close();
    if (!c.readOnly) {
      HWND box = WaitForBox(editor_->ProcessId(), "Kerbmaze");  // the save question
      ASSERT_NE(nullptr, box);
      PressButton(box, IDNO);
    }
    EXPECT_TRUE(editor_->WaitExit());
    EXPECT_EQ(before, ReadFile(path_));
  }
}

}  // namespace
