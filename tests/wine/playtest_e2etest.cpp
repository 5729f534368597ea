// Playtests of KERBMAZE.EXE end to end under Wine with the stand-in game: the
// editor driven from outside, the game steered through its environment, and
// ENTPACK.INI judged byte for byte after each way of starting the game, after
// an interrupted playtest and on a full disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "ui/commands.h"

namespace {

constexpr int kScale = 32;  // the map scale of the shipped settings
const std::string kRealIni =
    "[Chip's Challenge]\r\nCurrent Level=7\r\nHighest Level=9\r\nLevel7=REAL,3,120\r\n"
    "[Hearts]\r\nPlayer=Ann\r\n";

// Three levels "FIRST", "SECOND", "THIRD"; each has two computer chips, at (3, 3) and (4, 3).
void WriteSet(const std::string& path) {
  gSettings.SIGNATURE = 0x0002AAAC;
  const char* titles[] = {"FIRST", "SECOND", "THIRD"};
  std::vector<LevelEntry> entries(3, LevelEntry{0, nullptr});
  for (int i = 0; i < 3; ++i) {
    LevelMap level = BlankLevel(titles[i]);
    level.top[MapCell(0, 0)] = 0x6E;  // Chip
    level.top[MapCell(3, 3)] = COMPUTER_CHIP;
    level.top[MapCell(4, 3)] = COMPUTER_CHIP;
    ASSERT_TRUE(EncodeLevel(&entries[i], level));
  }
  ASSERT_TRUE(WriteLevelSet(path.c_str(), 3, entries.data()));
  ReleaseLevels(entries.data(), 3);
}

struct GameBoxes {
  const std::string* folder;
  int answered;
};

BOOL CALLBACK AnswerGameBox(HWND window, LPARAM lParam) {
  GameBoxes& boxes = *reinterpret_cast<GameBoxes*>(lParam);
  char caption[64] = "";
  GetWindowTextA(window, caption, sizeof caption);
  if (std::string(caption) == "Chip's Challenge" && BoxText(window).find(*boxes.folder) != std::string::npos) {
    PressButton(window, IDOK);
    ++boxes.answered;
  }
  return TRUE;
}

// Presses OK on every message box of the stand-in game that names a file of
// folder. Returns how many there were.
int AnswerGameBoxes(const std::string& folder) {
  GameBoxes boxes = {&folder, 0};
  EnumWindows(AnswerGameBox, reinterpret_cast<LPARAM>(&boxes));
  return boxes.answered;
}

class PlaytestE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(windows_.c_str(), nullptr);
    CreateDirectoryA(temp_.c_str(), nullptr);
    CreateDirectoryA(gameDir_.c_str(), nullptr);
    CopyFileA((ProgramDirectory() + "\\CHIPS.EXE").c_str(), game_.c_str(), FALSE);
    WriteFile(ini_, Bytes(kRealIni.begin(), kRealIni.end()));
    WriteSet(set_);
    // The editor passes its environment on to the game it starts.
    SetEnvironmentVariableA("TEMP", temp_.c_str());
    SetEnvironmentVariableA("CHIPS_INIDIR", windows_.c_str());
    SetEnvironmentVariableA("CHIPS_REPORT", report_.c_str());
    SetEnvironmentVariableA("CHIPS_TICKS", "5");
  }
  void TearDown() override {
    // A game that could not start from this folder waits in its message box:
    // answered, it ends by itself.
    AnswerGameBoxes(folder_.Dos());
    for (const char* name : {"TEMP", "CHIPS_INIDIR", "CHIPS_REPORT", "CHIPS_TICKS", "CHIPS_EXIT"})
      SetEnvironmentVariableA(name, nullptr);
  }

  void Configure(int os, const std::string& backup = "") {
    std::vector<std::string> lines = {"CHIPSEXE_FILE=" + game_, "ENTPKINI_DIR=" + windows_,
                                      "OS=" + std::to_string(os), "PLAYTEST_WARN=0"};
    if (!backup.empty()) lines.push_back("ENTPKINI_BACKUP=" + backup);
    editor_->Settings(lines);
  }
  bool Start() { return editor_->Start("\"" + set_ + "\""); }

  // The question about the settings an interrupted playtest left in ENTPACK.KRB.
  std::string WaitingQuestion() const {
    return "An interrupted playtest left your own Chip's Challenge settings (levels reached, passwords, "
           "high scores) in '" + side_ + "'.\n\nPut them back as '" + ini_ + "' now?  If Chip's "
           "Challenge is still running, exit it first.\n\nNo leaves both files as they are; no playtest "
           "can start until the settings are back.";
  }

  // Waits for the game's report, written when it ends.
  std::string WaitReport() {
    WaitUntil([&] { return FileExists(report_) && FileText(report_).find("ticks=") != std::string::npos; });
    return FileText(report_);
  }

  // Presses OK on the "Finish Playtesting" box once the game has ended.
  void FinishPlaytest() {
    HWND box = WaitForBox(editor_->ProcessId(), "Finish Playtesting");
    ASSERT_NE(box, nullptr);
    WaitReport();
    PressButton(box, IDOK);
    WaitGone(box);
    editor_->Settle();
  }

  void ExpectRestored() {
    EXPECT_EQ(FileText(ini_), kRealIni);
    EXPECT_FALSE(FileExists(side_));
    EXPECT_FALSE(FileExists(temp_ + "\\CHIPS.DAT"));
  }

  ScratchFolder folder_;
  std::string windows_ = folder_.File("WINDOWS");
  std::string temp_ = folder_.File("TEMP");
  std::string gameDir_ = folder_.File("Chip & Games");  // a space and an interpreter command in the path
  std::string game_ = gameDir_ + "\\CHIPS.EXE";
  std::string ini_ = windows_ + "\\ENTPACK.INI";
  std::string side_ = windows_ + "\\ENTPACK.KRB";
  std::string set_ = folder_.File("mine.dat");
  std::string report_ = folder_.File("report.txt");
  std::unique_ptr<EditorRun> editor_ = std::make_unique<EditorRun>(folder_);
};

TEST_F(PlaytestE2E, EachWayOfStartingPlaysTheEditedLevelAndPutsEntpackBack) {
  for (int os : {0, 1, 2}) {
    SCOPED_TRACE(os);
    SetUp();
    editor_ = std::make_unique<EditorRun>(folder_);
    DeleteFileA(report_.c_str());
    Configure(os);
    ASSERT_TRUE(Start());
    editor_->Command(CMD_LEVEL_NEXT);
    ASSERT_TRUE(editor_->WaitTitle("2: SECOND"));
    editor_->ClickMap(3, 3, kScale);  // FLOOR over a chip: an edit not saved
    const Bytes setBefore = ReadFile(set_);
    editor_->Command(CMD_PLAYTEST_RUN);
    if (os == 0) {
      WaitReport();
      editor_->Settle();
      EXPECT_FALSE(DialogShown(editor_->ProcessId(), "Finish Playtesting"));
    } else {
      FinishPlaytest();
    }
    const std::string report = WaitReport();
    EXPECT_NE(report.find("levels=3\r\nlevel=2\r\ntitle=SECOND\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("chips=1\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("ini=Current Level=2\r\nini=Highest Level=3\r\nini=Level2="), std::string::npos)
        << report;
    WaitUntil([&] { return FileText(ini_) == kRealIni; });
    ExpectRestored();
    EXPECT_EQ(ReadFile(set_), setBefore);
    EXPECT_EQ(editor_->Title(), "2: SECOND");
    editor_->Close();
    HWND box = WaitForBox(editor_->ProcessId(), "Kerbmaze");  // the save question
    if (box) PressButton(box, IDNO);
    EXPECT_TRUE(editor_->WaitExit());
    EXPECT_EQ(ReadFile(set_), setBefore);
  }
}

TEST_F(PlaytestE2E, AFailedStartIsReportedWithTheResultAndTheErrorNumberAndCleanedUp) {
  static const struct {
    const char* name;
    bool noProgram;      // CHIPS.EXE holds text, which no system can start
    const char* report;  // the result and the runtime library's error number
  } kCases[] = {
      {"the game ends with status 1", false, "1,0"},
      {"a file that is no program", true, "ffffffff,8"},  // -1 and ENOEXEC
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    editor_ = std::make_unique<EditorRun>(folder_);
    if (c.noProgram) {
      const std::string text = "not a program\r\n";
      WriteFile(game_, Bytes(text.begin(), text.end()));
    } else {
      SetEnvironmentVariableA("CHIPS_EXIT", "1");
    }
    Configure(0);
    ASSERT_TRUE(Start());
    editor_->Command(CMD_PLAYTEST_RUN);
    HWND box = WaitForBox(editor_->ProcessId(), "Kerbmaze");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "Error invoking shell command '" + game_ + "'.\n" + c.report);
    PressButton(box, IDOK);
    WaitGone(box);
    editor_->Settle();
    ExpectRestored();
    editor_->Close();
    EXPECT_TRUE(editor_->WaitExit());
    TearDown();
  }
}

TEST_F(PlaytestE2E, AnEditorKilledDuringTheGameHasTheSettingsPutBackAtTheNextStartOrPlaytest) {
  SetEnvironmentVariableA("CHIPS_TICKS", "10");
  Configure(2);
  ASSERT_TRUE(Start());
  editor_->Command(CMD_PLAYTEST_RUN);
  ASSERT_NE(WaitForBox(editor_->ProcessId(), "Finish Playtesting"), nullptr);
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, editor_->ProcessId());
  ASSERT_NE(process, nullptr);
  TerminateProcess(process, 9);
  CloseHandle(process);
  ASSERT_TRUE(editor_->WaitExit());
  WaitReport();
  EXPECT_EQ(FileText(side_), kRealIni);
  // The game rewrote the playtest's own ENTPACK.INI when it ended.
  const std::string playtestIni = FileText(ini_);
  EXPECT_NE(playtestIni.find("Current Level=1\r\nHighest Level=3\r\n"), std::string::npos) << playtestIni;

  // The next start tells of the waiting settings; No keeps both files.
  EditorRun again(folder_);
  ASSERT_TRUE(again.Start("\"" + set_ + "\""));
  HWND box = WaitForBox(again.ProcessId(), "Interrupted Playtest");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), WaitingQuestion());
  PressButton(box, IDNO);
  WaitGone(box);
  again.Settle();
  EXPECT_EQ(FileText(side_), kRealIni);
  EXPECT_EQ(FileText(ini_), playtestIni);
  // Playtest asks again before anything else; Yes puts them back and plays.
  DeleteFileA(report_.c_str());
  again.Command(CMD_PLAYTEST_RUN);
  box = WaitForBox(again.ProcessId(), "Interrupted Playtest");
  ASSERT_NE(box, nullptr);
  PressButton(box, IDYES);
  WaitGone(box);
  box = WaitForBox(again.ProcessId(), "Finish Playtesting");
  ASSERT_NE(box, nullptr);
  const std::string report = WaitReport();
  EXPECT_NE(report.find("ini=Current Level=1\r\nini=Highest Level=3\r\n"), std::string::npos) << report;
  PressButton(box, IDOK);
  WaitGone(box);
  again.Settle();
  ExpectRestored();
  again.Close();
  EXPECT_TRUE(again.WaitExit());
}

TEST_F(PlaytestE2E, ALeftoverSideFile) {
  static const struct {
    const char* name;
    bool sideIsFolder;  // else ENTPACK.KRB holds the real settings and ENTPACK.INI is missing
  } kCases[] = {
      {"a directory named ENTPACK.KRB", true},
      {"the settings waiting with ENTPACK.INI missing", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    editor_ = std::make_unique<EditorRun>(folder_);
    const std::string backup = folder_.File("ENTPACK.BAK");
    DeleteFileA(backup.c_str());
    if (c.sideIsFolder) {
      ASSERT_TRUE(CreateDirectoryA(side_.c_str(), nullptr));
    } else {
      ASSERT_TRUE(MoveFileA(ini_.c_str(), side_.c_str()));
    }
    DeleteFileA(report_.c_str());
    // PLAYTEST_WARN 1: the backup question comes, answered Yes.
    editor_->Settings({"CHIPSEXE_FILE=" + game_, "ENTPKINI_DIR=" + windows_, "OS=0", "PLAYTEST_WARN=1",
                       "ENTPKINI_BACKUP=" + backup});
    ASSERT_TRUE(Start());
    if (c.sideIsFolder) {
      editor_->Command(CMD_PLAYTEST_RUN);
      HWND question = WaitForBox(editor_->ProcessId(), "Backup ENTPACK.INI?");
      ASSERT_NE(question, nullptr);
      PressButton(question, IDYES);
      // The rename that would move ENTPACK.INI aside fails, and is reported as failed.
      HWND box = WaitForBox(editor_->ProcessId(), "Kerbmaze");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(BoxText(box), "Can't rename '" + ini_ + "' to '" + side_ + "'");
      PressButton(box, IDOK);
      WaitGone(box);
      EXPECT_EQ(FileText(backup), kRealIni);
      EXPECT_TRUE(RemoveDirectoryA(side_.c_str()));
    } else {
      HWND box = WaitForBox(editor_->ProcessId(), "Interrupted Playtest");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(BoxText(box), WaitingQuestion());
      PressButton(box, IDYES);
      WaitGone(box);
    }
    editor_->Settle();
    ExpectRestored();
    EXPECT_FALSE(FileExists(report_));  // the game never started
    editor_->Close();
    EXPECT_TRUE(editor_->WaitExit());
  }
}

TEST_F(PlaytestE2E, BackupToAHardDiskAndRestoreAfterAPlaytest) {
  const std::string backup = folder_.File("ENTPACK.BAK");
  Configure(1, backup);
  ASSERT_TRUE(Start());
  editor_->Command(CMD_PLAYTEST_BACKUP);
  ASSERT_TRUE(WaitUntil([&] { return FileText(backup) == kRealIni; }));
  editor_->Command(CMD_PLAYTEST_RUN);
  FinishPlaytest();
  ExpectRestored();
  // The game's settings change after the backup; Restore brings the backup back.
  const std::string changed = "[Chip's Challenge]\r\nCurrent Level=1\r\n";
  WriteFile(ini_, Bytes(changed.begin(), changed.end()));
  editor_->Command(CMD_PLAYTEST_RESTORE);
  ASSERT_TRUE(WaitUntil([&] { return FileText(ini_) == kRealIni; }));
  editor_->Settle();
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((windows_ + "\\*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left: " << found.cFileName;
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_F(PlaytestE2E, AFullDiskIsReportedAndLeavesEachOldFileWhole) {
  const std::string oldBackup = "[Chip's Challenge]\r\nCurrent Level=2\r\n";
  const std::string backup = windows_ + "\\ENTPACK.BAK";
  enum Action { BACKUP, RESTORE, PLAYTEST };
  static const struct {
    const char* name;
    Action action;
  } kCases[] = {
      {"Backup onto a full disk", BACKUP},
      {"Restore onto a full disk", RESTORE},
      {"the game INI of a playtest on a full disk", PLAYTEST},
  };
  // One small disk for every row, holding ENTPKINI_DIR and the backup: Wine
  // looks at every disk mounted, and many in a row slow its desktop down.
  SmallDisk disk(folder_.Unix() + "/WINDOWS");
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    editor_ = std::make_unique<EditorRun>(folder_);
    DeleteFileA(report_.c_str());
    RunHostCommand("rm -f " + folder_.Unix() + "/WINDOWS/*");
    WriteFile(ini_, Bytes(kRealIni.begin(), kRealIni.end()));
    WriteFile(backup, Bytes(oldBackup.begin(), oldBackup.end()));
    ASSERT_TRUE(disk.Fill());
    Configure(0, backup);
    ASSERT_TRUE(Start());

    std::string expected, kept, keptPath;
    switch (c.action) {
      case BACKUP:
        editor_->Command(CMD_PLAYTEST_BACKUP);
        expected = "Copy operation failed.";
        keptPath = backup, kept = oldBackup;
        break;
      case RESTORE:
        editor_->Command(CMD_PLAYTEST_RESTORE);
        expected = "Copy operation failed.";
        keptPath = ini_, kept = kRealIni;
        break;
      case PLAYTEST:
        editor_->Command(CMD_PLAYTEST_RUN);
        expected = "Error writing to '" + ini_ + "'";
        keptPath = ini_, kept = kRealIni;
        break;
    }
    HWND box = WaitForBox(editor_->ProcessId(), "Kerbmaze");
    EXPECT_NE(box, nullptr);
    if (box) {
      EXPECT_EQ(BoxText(box), expected);
      PressButton(box, IDOK);
      WaitGone(box);
    }
    if (c.action == PLAYTEST) {
      // The game played all the same, and could not keep its progress either.
      EXPECT_TRUE(WaitUntil([&] { return AnswerGameBoxes(folder_.Dos()) > 0; }));
      WaitReport();
      EXPECT_TRUE(WaitUntil([&] { return !FileExists(side_); }));
    }
    editor_->Settle();
    EXPECT_EQ(FileText(keptPath), kept);
    EXPECT_FALSE(DialogShown(editor_->ProcessId(), "Kerbmaze"));
    editor_->Close();
    EXPECT_TRUE(editor_->WaitExit());
  }
}

}  // namespace
