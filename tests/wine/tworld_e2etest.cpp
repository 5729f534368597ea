// Playing in Tile World from KERBMAZE.EXE end to end under Wine, with Debian's
// real tworld on the same X display: real keys and pointer, Tile World's window
// found by its name, the copies read with kerbmaze-tool, and each Tile World
// ended by its own process id; the manual's mended first level won in Tile
// World with real keys; and a Windows program of the tests' own in its place,
// with the failures of what else may stand at TWORLD_FILE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "check/tests/manual_level.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"
#include "tools/kerbmaze-tool/tool_commands.h"

namespace {

constexpr int kScale = 32;               // the map scale of the shipped settings
constexpr DWORD kTworldWaitMs = 15000;   // Tile World loads its pictures and the set
constexpr int kCellPixels = 48;          // a cell of Tile World's board
constexpr int kBoardPixels = 440;        // its 9 cells and the margin round them
// A key that changed nothing in this time was dropped; a loaded machine may
// take a second to show a move that happened.
constexpr DWORD kKeyWaitMs = 3000;
const char kTworldUnix[] = "/usr/games/tworld";

// "windows.sh FILE": "PID NAME" for each Tile World window whose process was
// given FILE as one of its arguments; "windows.sh FILE pids": the id of every
// process given FILE, this script's own aside; "windows.sh FILE window": "ID
// X Y", the X window id and the screen position of each such window.
const char kWindowsScript[] =
    "if [ \"$2\" = window ]; then\n"
    "  for w in $(xdotool search --name '^Tile World' 2>/dev/null); do\n"
    "    p=$(xdotool getwindowpid \"$w\" 2>/dev/null) || continue\n"
    "    { tr '\\0' '\\n' < /proc/$p/cmdline; } 2>/dev/null | grep -qxF -- \"$1\" || continue\n"
    "    eval \"$(xdotool getwindowgeometry --shell \"$w\")\" && echo \"$w $X $Y\"\n"
    "  done\n"
    "  exit 0\n"
    "fi\n"
    "if [ \"$2\" = pids ]; then\n"
    "  for d in /proc/[0-9]*; do\n"
    "    [ \"${d#/proc/}\" = $$ ] && continue\n"
    "    { tr '\\0' '\\n' < $d/cmdline; } 2>/dev/null | grep -qxF -- \"$1\" && echo ${d#/proc/}\n"
    "  done\n"
    "  exit 0\n"
    "fi\n"
    "for w in $(xdotool search --name '^Tile World' 2>/dev/null); do\n"
    "  p=$(xdotool getwindowpid \"$w\" 2>/dev/null) || continue\n"
    "  { tr '\\0' '\\n' < /proc/$p/cmdline; } 2>/dev/null | grep -qxF -- \"$1\" &&\n"
    "    echo \"$p $(xdotool getwindowname \"$w\" 2>/dev/null)\"\n"
    "done\n";

// Three levels "FIRST", "SECOND", "THIRD", each with computer chips at (3, 3) and (4, 3).
std::vector<LevelMap> ThreeLevels() {
  std::vector<LevelMap> levels;
  for (const char* title : {"FIRST", "SECOND", "THIRD"}) {
    LevelMap level = BlankLevel(title);
    level.top[MapCell(1, 1)] = 0x6E;  // Chip
    level.top[MapCell(3, 3)] = COMPUTER_CHIP;
    level.top[MapCell(4, 3)] = COMPUTER_CHIP;
    levels.push_back(level);
  }
  return levels;
}

class TworldE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, RunHostCommand(std::string("test -x ") + kTworldUnix))
        << "Debian's tworld is missing: tools/setup.sh installs it";
    CreateDirectoryA(temp_.c_str(), nullptr);
    gSettings.SIGNATURE = 0x0002AAAC;
    WriteSet(set_, ThreeLevels());
    FILE* script = fopen(folder_.File("windows.sh").c_str(), "wb");
    ASSERT_NE(script, nullptr);
    fputs(kWindowsScript, script);
    fclose(script);
    // The editor passes its environment on: its temporary directory is this folder's.
    SetEnvironmentVariableA("TEMP", temp_.c_str());
  }
  void TearDown() override {
    // Every Tile World that this test started, also one whose window never came.
    for (const char* name : {"my levels-ms.dat", "my levels-lynx.dat", kLettersCopy})
      for (const std::string& pid : Script(name, " pids")) EndTworld(pid);
    if (standinPid_) {
      if (HANDLE standin = OpenProcess(PROCESS_TERMINATE, FALSE, standinPid_)) {
        TerminateProcess(standin, 1);
        CloseHandle(standin);
      }
    }
    SetEnvironmentVariableA("TEMP", nullptr);
    SetEnvironmentVariableA("TWORLD_STANDIN_REPORT", nullptr);
  }

  // The lines windows.sh prints for the copy named name.
  std::vector<std::string> Script(const std::string& name, const std::string& mode = "") {
    const std::string out = folder_.Unix() + "/windows.txt";
    RunHostCommand("/bin/sh " + folder_.Unix() + "/windows.sh '" + folder_.Unix() + "/TEMP/" +
                   name + "'" + mode + " > " + out + ".part && mv " + out + ".part " + out);
    std::vector<std::string> lines;
    std::istringstream text(FileText(folder_.File("windows.txt")));
    for (std::string line; std::getline(text, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  // Chooses the command with the real key and waits for Tile World's window on
  // the copy; returns "PID NAME" of it, or empty. Tile World 1.3.2 under Xvfb
  // was seen failing about one start in ten with "Couldn't open X11 display"
  // and ending at once: then the key is pressed again, as a user would, and
  // the second play replaces the copy.
  std::string Play(const std::string& key, const std::string& name) {
    std::vector<std::string> windows;
    for (int attempt = 0; attempt < 2 && windows.empty(); ++attempt) {
      ClickAt(InfoPane());  // the keyboard to the editor
      if (!Xdotool("key " + key)) return "";
      WaitUntil([&] {
        windows = Script(name);
        return !windows.empty() && windows[0].find(" Tile World - ") != std::string::npos;
      }, kTworldWaitMs);
    }
    return windows.empty() ? "" : windows[0];
  }

  // Ends one Tile World by its process id and waits until it is gone.
  void EndTworld(const std::string& pid) {
    RunHostCommand("kill " + pid);
    EXPECT_TRUE(WaitUntil([&] { return RunHostCommand("test -d /proc/" + pid) != 0; }))
        << "Tile World " << pid << " still runs";
  }

  // The pixels, red, green and blue, of Tile World's board of 9 by 9 cells
  // of 48 pixels, its window's top left corner at (x, y) on the screen;
  // empty when they could not be read.
  Bytes Board(int x, int y) {
    const std::string file = folder_.Unix() + "/board.rgb";
    if (RunHostCommand("import -window root -crop " + std::to_string(kBoardPixels) + "x" +
                       std::to_string(kBoardPixels) + "+" + std::to_string(x) + "+" + std::to_string(y) +
                       " -depth 8 rgb:" + file) != 0)
      return {};
    const Bytes board = ReadFile(folder_.File("board.rgb"));
    return board.size() == 3u * kBoardPixels * kBoardPixels ? board : Bytes();
  }

  // The width or height, whichever is larger, of the box round the pixels in
  // which two boards differ; 0 when they are alike or either is missing.
  static int ChangedSpan(const Bytes& before, const Bytes& now) {
    if (before.empty() || now.size() != before.size()) return 0;
    int left = kBoardPixels, top = kBoardPixels, right = -1, bottom = -1;
    for (int py = 0; py < kBoardPixels; ++py)
      for (int px = 0; px < kBoardPixels; ++px) {
        const size_t at = (static_cast<size_t>(py) * kBoardPixels + px) * 3;
        if (memcmp(&before[at], &now[at], 3) == 0) continue;
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
      }
    return right < 0 ? 0 : std::max(right - left, bottom - top) + 1;
  }

  // Presses key until Chip has moved, as a player presses again a key that
  // did nothing: Tile World drops a key struck while Chip still moves. A
  // move changes two cells at least, or scrolls the board; a Chip standing
  // still turns to face south, which changes his one cell only. False when
  // five presses moved nothing.
  bool Move(const char* key, int x, int y) {
    const Bytes before = Board(x, y);
    if (before.empty()) return false;
    for (int press = 0; press < 5; ++press) {
      if (!Xdotool(std::string("key ") + key)) return false;
      if (WaitUntil([&] { return ChangedSpan(before, Board(x, y)) > kCellPixels; }, kKeyWaitMs)) return true;
    }
    return false;
  }

  POINT InfoPane() const {
    return OnScreen(FindWindowExA(editor_.Main(), nullptr, "KerbmazeInfo", nullptr), 20, 20);
  }
  POINT Cell(int x, int y) const {
    return OnScreen(FindWindowExA(editor_.Main(), nullptr, "KerbmazeMap", nullptr),
                    x * kScale + kScale / 2, y * kScale + kScale / 2);
  }

  // Places the editor beside Tile World's window, which opens at the top left.
  void MoveAside() const {
    SetWindowPos(editor_.Main(), nullptr, 660, 0, 600, 500, SWP_NOZORDER);
    editor_.Settle();
  }

  // The copy's name for a set named in letters outside ASCII, as the ANSI code page writes them.
  static constexpr const char* kLettersCopy = "niveaux \xE9\xDF-ms.dat";

  ScratchFolder folder_;
  EditorRun editor_{folder_};
  DWORD standinPid_ = 0;  // the stand-in Tile World, while one may run
  std::string temp_ = folder_.File("TEMP");
  std::string set_ = folder_.File("my levels.dat");  // a space in the copy's name too
};

TEST_F(TworldE2E, BothRuleSetsPlayTheUnsavedEditAndTheCopiesGoWithTheEditor) {
  editor_.Settings({"TWORLD_FILE=Z:\\usr\\games\\tworld", "FILENAME=" + set_, "LEVEL=2", "PIECE=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("3: THIRD"));
  MoveAside();
  const Bytes setBefore = ReadFile(set_);

  // FLOOR over the chip at (3, 3) of level 3, not saved.
  ASSERT_TRUE(ClickAt(Cell(3, 3)));
  editor_.Settle();
  const std::string ms = Play("alt+w", "my levels-ms.dat");
  ASSERT_FALSE(ms.empty()) << "no Tile World window for the MS copy";
  EXPECT_EQ(ms.substr(ms.find(' ') + 1), "Tile World - THIRD");
  const std::string msCopy = temp_ + "\\my levels-ms.dat";
  std::string info, err;
  const char* argv[] = {"kerbmaze-tool", "info", msCopy.c_str()};
  ASSERT_EQ(0, RunTool(3, argv, &info, &err)) << err;
  // Level 3 has one chip left on the map: the edit is in the copy.
  EXPECT_NE(info.find("\n3\t"), std::string::npos) << info;
  EXPECT_EQ(info.substr(info.find("\n3\t") + 1, 16), "3\tABCD\t0\t0\t1\t0\t0") << info;
  EXPECT_EQ(ReadFile(msCopy).at(3), 0x00);
  EXPECT_TRUE(FileExists(temp_ + "\\kerbmaze-tworld"));  // the solution folder

  // The editor stays usable while Tile World runs: the Lynx command.
  const std::string lynx = Play("shift+alt+w", "my levels-lynx.dat");
  ASSERT_FALSE(lynx.empty()) << "no Tile World window for the Lynx copy";
  EXPECT_EQ(lynx.substr(lynx.find(' ') + 1), "Tile World - THIRD");
  const Bytes lynxCopy = ReadFile(temp_ + "\\my levels-lynx.dat");
  ASSERT_GE(lynxCopy.size(), 4u);
  EXPECT_EQ(Bytes(lynxCopy.begin(), lynxCopy.begin() + 4), (Bytes{0xAC, 0xAA, 0x02, 0x01}));
  EXPECT_EQ(ReadFile(set_), setBefore);
  EXPECT_EQ(editor_.Title(), "3: THIRD");

  // Closing: the save question for the unsaved edit, answered No.
  editor_.Close();
  HWND box = WaitForBox(editor_.ProcessId(), "Kerbmaze");
  ASSERT_NE(box, nullptr);
  PressButton(box, IDNO);
  ASSERT_TRUE(editor_.WaitExit());
  EXPECT_FALSE(FileExists(msCopy));
  EXPECT_FALSE(FileExists(temp_ + "\\my levels-lynx.dat"));
  EXPECT_EQ(ReadFile(set_), setBefore);
}

// "é" and "ß" in the set's name: Tile World is told the copy's Unix name byte
// for byte and opens on the level.
TEST_F(TworldE2E, ASetNamedInLettersOutsideAsciiOpensOnItsLevel) {
  const std::string set = folder_.File("niveaux \xE9\xDF.dat");
  WriteSet(set, ThreeLevels());
  editor_.Settings({"TWORLD_FILE=Z:\\usr\\games\\tworld", "FILENAME=" + set, "LEVEL=1", "PIECE=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("2: SECOND"));
  MoveAside();
  const std::string window = Play("alt+w", kLettersCopy);
  ASSERT_FALSE(window.empty()) << "no Tile World window for the copy";
  EXPECT_EQ(window.substr(window.find(' ') + 1), "Tile World - SECOND");
  EXPECT_TRUE(FileExists(temp_ + "\\" + kLettersCopy));
}

// The system's words for an error number up to where they would name the file.
std::string SystemWordsBeforeInsert(DWORD error) {
  char text[512] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                 sizeof text, nullptr);
  const std::string words = text;
  return words.substr(0, words.find("%1"));
}

// A Windows program as TWORLD_FILE: its window stays until it is closed, and
// the editor goes on meanwhile. Then what else may stand there: a program
// that cannot start, with the system's reason, a folder and a file that is
// no program, each told in words of its own, and no copy left.
TEST_F(TworldE2E, AWindowsTileWorldLeavesTheEditorFreeAndAFailedStartSaysWhy) {
  const std::string program = folder_.File("tworld.exe");
  ASSERT_TRUE(CopyFileA((ProgramDirectory() + "\\tworld-standin.exe").c_str(), program.c_str(), FALSE));
  const std::string report = folder_.File("standin.txt");
  SetEnvironmentVariableA("TWORLD_STANDIN_REPORT", report.c_str());
  editor_.Settings({"TWORLD_FILE=" + program, "FILENAME=" + set_, "LEVEL=0", "PIECE=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: FIRST"));
  MoveAside();

  ASSERT_EQ("", ClickInto(editor_.Main(), InfoPane()));
  ASSERT_TRUE(Xdotool("key alt+w"));
  ASSERT_TRUE(WaitUntil([&] { return FileExists(report); })) << "the stand-in did not start";
  std::istringstream lines(FileText(report));
  std::string commandLine;
  lines >> standinPid_;
  lines.ignore();
  std::getline(lines, commandLine);
  const std::string copy = temp_ + "\\my levels-ms.dat";
  EXPECT_EQ(commandLine, program + " -p -S " + temp_ + "\\kerbmaze-tworld \"" + copy + "\" 1");
  HWND standin = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (standin = FindProcessWindow(standinPid_, "KerbTworldStandin")); }));
  // While its window stays, the editor takes the keyboard again and shows the
  // next level. Without a window manager the new window may hold the X
  // keyboard focus while Wine counts the editor as the foreground window: a
  // click into each, as a user moving between them, settles both.
  ASSERT_EQ("", ClickInto(standin, OnScreen(standin, 40, 40)));
  ASSERT_EQ("", ClickInto(editor_.Main(), InfoPane()));
  ASSERT_TRUE(Xdotool("key ctrl+n"));
  EXPECT_TRUE(editor_.WaitTitle("2: SECOND"));
  EXPECT_TRUE(IsWindow(standin));
  EXPECT_TRUE(FileExists(copy));
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, standinPid_);
  ASSERT_NE(process, nullptr);
  PostMessageA(standin, WM_CLOSE, 0, 0);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kDriverWaitMs));
  CloseHandle(process);
  standinPid_ = 0;
  ASSERT_TRUE(DeleteFileA(program.c_str()));

  static const struct {
    const char* name;
    const char* head;  // of the file put at the program's path; a folder when empty
    DWORD error;       // the system's error of the start, when it should fail
    const char* words;
  } kCases[] = {
      {"a program that cannot start", "MZ and nothing a program needs", ERROR_BAD_EXE_FORMAT, ""},
      {"a folder", "", 0, "' is a folder, not Tile World's program.\nTWORLD_FILE in KERBMAZE.INI"},
      {"a text file", "Tile World's notes\n", 0, "' is not a program.\nTWORLD_FILE in KERBMAZE.INI"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.head[0]) {
      FILE* file = fopen(program.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      fputs(c.head, file);
      fclose(file);
    } else {
      ASSERT_TRUE(CreateDirectoryA(program.c_str(), nullptr));
    }
    ASSERT_EQ("", ClickInto(editor_.Main(), InfoPane()));
    ASSERT_TRUE(Xdotool("key alt+w"));
    HWND box = WaitForBox(editor_.ProcessId(), "Kerbmaze");
    ASSERT_NE(box, nullptr);
    const std::string text = BoxText(box);
    if (c.error) {
      const std::string start =
          "Error starting Tile World '" + program + "':\n" + SystemWordsBeforeInsert(c.error);
      EXPECT_EQ(text.substr(0, start.size()), start);
      const std::string end = " (error " + std::to_string(c.error) + ")";
      EXPECT_GT(text.size(), start.size() + end.size()) << text;
      EXPECT_EQ(text.substr(text.size() - std::min(text.size(), end.size())), end);
    } else {
      EXPECT_EQ(text.substr(0, program.size() + strlen(c.words) + 1), "'" + program + c.words);
    }
    PressButton(box, IDOK);
    EXPECT_TRUE(WaitGone(box));
    EXPECT_FALSE(FileExists(copy));
    if (c.head[0])
      EXPECT_TRUE(DeleteFileA(program.c_str()));
    else
      EXPECT_TRUE(RemoveDirectoryA(program.c_str()));
  }
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
}

}  // namespace

namespace {

// The manual's first level as its mended steps make it, played from the
// editor in Tile World with real keys: the chip under the block, the four on
// row 1, the socket that the five open and the exit. Tile World shows what it
// counts only in its picture, but it goes on to the next level, and names its
// window after it, only once the level is won.
TEST_F(TworldE2E, TheManualsMendedFirstLevelIsWonWithRealKeys) {
  WriteSet(set_, {ManualFirstLevel(true), PlayableLevel("SECOND", "SCND")});
  editor_.Settings({"TWORLD_FILE=Z:\\usr\\games\\tworld", "FILENAME=" + set_, "LEVEL=0", "PIECE=0"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: MY FIRST LEVEL"));
  SetWindowPos(editor_.Main(), nullptr, 660, 0, 600, 500, SWP_NOZORDER);
  editor_.Settle();

  const std::string ms = Play("alt+w", "my levels-ms.dat");
  ASSERT_FALSE(ms.empty()) << "no Tile World window for the MS copy";
  EXPECT_EQ(ms.substr(ms.find(' ') + 1), "Tile World - MY FIRST LEVEL");
  const std::vector<std::string> windows = Script("my levels-ms.dat", " window");
  ASSERT_EQ(1u, windows.size());
  std::istringstream place(windows[0]);
  std::string window;
  int x = -1, y = -1;
  place >> window >> x >> y;
  ASSERT_TRUE(x >= 0 && y >= 0) << windows[0];
  ASSERT_TRUE(Xdotool("windowfocus --sync " + window));
  // Tile World draws the level once it has loaded it.
  ASSERT_TRUE(WaitUntil([&] { return !Board(x, y).empty(); }, kTworldWaitMs));

  for (const char* key : kManualLevelMoves) ASSERT_TRUE(Move(key, x, y)) << key << " moved nothing";
  // Return goes on from a level won; it does nothing on a level not won, nor
  // on the next level before its first move, so it is pressed again when dropped.
  const auto onLevel2 = [&] {
    const std::vector<std::string> now = Script("my levels-ms.dat");
    return !now.empty() && now[0].substr(now[0].find(' ') + 1) == "Tile World - SECOND";
  };
  bool won = false;
  for (int press = 0; press < 3 && !won; ++press) {
    ASSERT_TRUE(Xdotool("key Return"));
    won = WaitUntil(onLevel2, kKeyWaitMs);
  }
  EXPECT_TRUE(won) << "Tile World did not go on to level 2: the level was not won";

  editor_.Close();
  ASSERT_TRUE(editor_.WaitExit());
}

}  // namespace
