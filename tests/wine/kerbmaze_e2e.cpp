// End-to-end check of KERBMAZE.EXE as a user meets it: started on a copy of
// a level file with a KERBMAZE.INI beside it, driven by posted mouse and key
// messages, and judged by its window titles, its message boxes, the
// file it saves and the settings it writes when closed. Every wait is bounded.
// Menu states are not read here: under Wine a menu cannot be read from
// another process, so the in-process shell tests check them.
//   kerbmaze_e2e PATH\KERBMAZE.EXE
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_map.h"
#include "level/level_set.h"
#include "settings/level_options.h"
#include "tests/wine/editor_driver_win.h"

namespace {

constexpr DWORD kWaitMs = 10000;
constexpr int kScale = 32;          // the map scale of the shipped settings
constexpr int kPaletteScale = 20;   // the palette scale of the shipped settings

int gPassed = 0, gFailed = 0;

void Check(bool ok, const std::string& what, const std::string& detail = "") {
  if (ok) {
    ++gPassed;
    printf("ok    %s\n", what.c_str());
  } else {
    ++gFailed;
    printf("FAIL  %s %s\n", what.c_str(), detail.c_str());
  }
  fflush(stdout);
}

template <typename T>
void CheckEqual(const T& expected, const T& actual, const std::string& what) {
  std::ostringstream detail;
  detail << "expected [" << expected << "] got [" << actual << "]";
  Check(expected == actual, what, detail.str());
}

struct Target {
  PROCESS_INFORMATION process = {};
  HWND main = nullptr, map = nullptr, palette = nullptr;
};


// The visible top-level window of that class in the target's process, waited
// for up to timeoutMs; nullptr when none came.
HWND WaitForWindow(const Target& target, const char* className, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    if (HWND found = FindProcessWindow(target.process.dwProcessId, className)) return found;
    Sleep(20);
  } while (GetTickCount() - start < timeoutMs);
  return nullptr;
}

// Lets the target work off what was posted to it: it is idle again, waiting
// for input, within the bound.
void Settle(const Target& target) {
  Sleep(30);
  WaitForInputIdle(target.process.hProcess, kWaitMs);
}

std::string Title(const Target& target) {
  char text[300] = "";
  GetWindowTextA(target.main, text, sizeof text);
  return text;
}

// Waits, bounded, for the title to read expected; returns the last title read.
std::string WaitForTitle(const Target& target, const std::string& expected) {
  const DWORD start = GetTickCount();
  std::string title;
  do {
    title = Title(target);
    if (title == expected) break;
    Sleep(20);
  } while (GetTickCount() - start < kWaitMs);
  return title;
}

// The text of the message box that comes up next, after it was answered with
// button; empty when no box came within timeoutMs. help, when given, tells
// whether the box offered a Help button.
std::string AnswerBox(const Target& target, int button, DWORD timeoutMs = kWaitMs,
                      bool* help = nullptr) {
  HWND box = WaitForWindow(target, "#32770", timeoutMs);
  if (!box) return "";
  if (help) *help = GetDlgItem(box, IDHELP) != nullptr;
  char caption[64] = "", text[600] = "";
  GetWindowTextA(box, caption, sizeof caption);
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  PostMessageA(box, WM_COMMAND, button, 0);
  const DWORD start = GetTickCount();
  while (IsWindow(box) && GetTickCount() - start < kWaitMs) Sleep(20);
  return std::string(caption) + "|" + text;
}

LPARAM CellPoint(int x, int y) {
  return MAKELPARAM(x * kScale + kScale / 2, y * kScale + kScale / 2);
}

void ChooseTile(const Target& target, TileCode tile) {
  const int x = 4 + (tile / 16) * kPaletteScale + kPaletteScale / 2;
  const int y = 4 + (tile % 16) * kPaletteScale + kPaletteScale / 2;
  PostMessageA(target.palette, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(target.palette, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Settle(target);
}

void PostMouse(const Target& target, UINT message, int x, int y, WPARAM keys = 0) {
  PostMessageA(target.map, message, keys, CellPoint(x, y));
}

// A key pressed and released over the main window, with the modifier held
// when one is given. The key messages are posted, and the modifier is held in
// the input state this thread shares with the editor's for the moment, so
// that no other window on the desktop receives anything.
void PressKey(const Target& target, WORD key, WORD modifier = 0) {
  const DWORD self = GetCurrentThreadId();
  const DWORD editor = GetWindowThreadProcessId(target.main, nullptr);
  const bool attached = AttachThreadInput(self, editor, TRUE) != 0;
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  if (modifier) keys[modifier] = 0x80;
  SetKeyboardState(keys);
  PostMessageA(target.main, WM_KEYDOWN, key, 1);
  PostMessageA(target.main, WM_KEYUP, key, 0xC0000001);
  Settle(target);
  if (modifier) keys[modifier] = 0;
  SetKeyboardState(keys);
  if (attached) AttachThreadInput(self, editor, FALSE);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool WriteLevels(const std::string& path) {
  LevelEntry entries[3] = {};
  const char* titles[3] = {"FIRST", "SECOND", "THIRD"};
  for (int i = 0; i < 3; ++i) {
    LevelMap map;
    memset(&map, 0, sizeof map);
    snprintf(map.title, sizeof map.title, "%s", titles[i]);
    memcpy(map.password, "ABCD", PASSWORD_SIZE);
    map.top[MapCell(10, 5)] = MOVABLE;
    map.top[MapCell(0, 0)] = CHIP_S;
    if (!EncodeLevel(&entries[i], map)) return false;
  }
  const bool written = WriteLevelSet(path.c_str(), 3, entries);
  ReleaseLevels(entries, 3);
  return written;
}

bool ReadLevel(const std::string& path, int index, LevelMap* map, int* count) {
  LevelSet set = {};
  if (!ReadLevelSet(path.c_str(), &set)) return false;
  *count = set.count;
  const bool ok = index < set.count && DecodeLevel(set.entries[index], map);
  ReleaseLevels(set.entries, set.count);
  return ok;
}

// Starts the editor in folder with arguments after its quoted path and finds
// its windows. False when the process could not be started.
bool Start(const std::string& exe, const std::string& arguments, const std::string& folder,
           Target* target) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  std::string commandLine = "\"" + exe + "\" " + arguments;
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &target->process)) {
    fprintf(stderr, "cannot start %s\n", exe.c_str());
    return false;
  }
  WaitForInputIdle(target->process.hProcess, kWaitMs);
  target->main = WaitForWindow(*target, "Kerbmaze", kWaitMs);
  Check(target->main != nullptr, "the main window appears");
  if (target->main) {
    target->map = FindWindowExA(target->main, nullptr, "KerbmazeMap", nullptr);
    target->palette = FindWindowExA(target->main, nullptr, "KerbmazePalette", nullptr);
    Check(target->map && target->palette &&
              FindWindowExA(target->main, nullptr, "KerbmazeInfo", nullptr),
          "the three panes exist");
  }
  return true;
}

// Waits, bounded, for the editor to end, and ends it when it does not.
void Finish(Target* target) {
  const bool ended = WaitForSingleObject(target->process.hProcess, kWaitMs) == WAIT_OBJECT_0;
  Check(ended, "the editor ends when its window is closed");
  if (!ended) TerminateProcess(target->process.hProcess, 1);
  CloseHandle(target->process.hThread);
  CloseHandle(target->process.hProcess);
}

// An edited set: closing asks to save; Cancel keeps the editor open, No ends
// it with the file on disk untouched.
void CloseAskingToSave(const std::string& exe, const std::string& levels,
                       const std::string& folder) {
  const std::string before = ReadFile(levels);
  Target target;
  if (!Start(exe, levels, folder, &target) || !target.main) return;
  ChooseTile(target, DIRT);
  PostMouse(target, WM_LBUTTONDOWN, 6, 6, MK_LBUTTON);
  PostMouse(target, WM_LBUTTONUP, 6, 6);
  Settle(target);
  PostMessageA(target.main, WM_CLOSE, 0, 0);
  CheckEqual("Kerbmaze|Save changes to " + levels + "?", AnswerBox(target, IDCANCEL),
             "closing an edited set asks to save it");
  Check(WaitForSingleObject(target.process.hProcess, 300) == WAIT_TIMEOUT,
        "Cancel keeps the editor open");
  PostMessageA(target.main, WM_CLOSE, 0, 0);
  Check(!AnswerBox(target, IDNO).empty(), "closing again asks again");
  Finish(&target);
  Check(before == ReadFile(levels), "No leaves the file as it was");
}

// A file that cannot be read: the message names it, and the editor runs on
// the empty set.
void StartOnAMissingFile(const std::string& exe, const std::string& folder) {
  const std::string missing = folder + "\\missing.dat";
  Target target;
  if (!Start(exe, missing, folder, &target) || !target.main) return;
  CheckEqual("Kerbmaze|Error reading '" + missing + "'", AnswerBox(target, IDOK),
             "an unreadable file is reported by name");
  CheckEqual(std::string(": [New]"), WaitForTitle(target, ": [New]"),
             "the editor goes on with the empty set");
  PostMessageA(target.main, WM_CLOSE, 0, 0);
  Finish(&target);
}

// Waits, bounded, until the main window is or is not maximized.
bool WaitForZoom(const Target& target, bool zoomed) {
  const DWORD start = GetTickCount();
  do {
    if ((IsZoomed(target.main) != 0) == zoomed) return true;
    Sleep(20);
  } while (GetTickCount() - start < kWaitMs);
  return false;
}

// MAXIMIZE=1 opens the window maximized whatever the show command; restored
// before the exit, the window stores 0, which leaves the key out of the file.
void StartMaximized(const std::string& exe, const std::string& levels, const std::string& folder,
                    const std::string& ini) {
  {
    std::ofstream settings(ini);
    settings << "MAXIMIZE=1\nFILENAME=" << levels << "\n";
  }
  Target target;
  if (!Start(exe, "", folder, &target) || !target.main) return;
  Check(WaitForZoom(target, true), "MAXIMIZE=1 opens the window maximized");
  PostMessageA(target.main, WM_SYSCOMMAND, SC_RESTORE, 0);
  Check(WaitForZoom(target, false), "the window can be restored");
  PostMessageA(target.main, WM_CLOSE, 0, 0);
  Finish(&target);
  CheckEqual("FILENAME=" + levels + "\r\nRECENT_FILE1=" + levels + "\r\n", ReadFile(ini),
             "after a restore the exit stores MAXIMIZE 0");
}

// OS=1 in the settings file, the 95 line: it is kept and written back, and
// boxes with a help topic offer no Help button, since the family was not
// detected at this start.
void RunOnThe95Line(const std::string& exe, const std::string& levels, const std::string& folder,
                    const std::string& ini) {
  {
    std::ofstream settings(ini);
    settings << "OS=1\nCHECK=1\nFILENAME=" << levels << "\n";
  }
  Target target;
  if (!Start(exe, "", folder, &target) || !target.main) return;
  CheckEqual(std::string("1: FIRST"), WaitForTitle(target, "1: FIRST"),
             "OS=1: the remembered file opens");
  ChooseTile(target, WALL);
  PostMouse(target, WM_RBUTTONDOWN, 7, 7, MK_RBUTTON);
  PostMouse(target, WM_RBUTTONUP, 7, 7);
  bool help = true;
  CheckEqual(std::string("Kerbmaze|Tile 'WALL' can't be buried"),
             AnswerBox(target, IDOK, kWaitMs, &help), "OS=1: the refusal is shown");
  Check(!help, "OS=1: the box offers no Help button");
  PostMessageA(target.main, WM_CLOSE, 0, 0);
  Finish(&target);
  CheckEqual("FILENAME=" + levels + "\r\nOS=1\r\nRECENT_FILE1=" + levels + "\r\n", ReadFile(ini),
             "OS=1 is written back as it was read");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: kerbmaze_e2e PATH\\KERBMAZE.EXE\n");
    return 2;
  }
  // A folder with a space in its name, so that the path arrives quoted.
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string folder = std::string(temp) + "kerbmaze e2e " + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string exe = folder + "\\KERBMAZE.EXE";
  const std::string levels = folder + "\\levels.dat";
  const std::string ini = folder + "\\KERBMAZE.INI";
  if (!CopyFileA(argv[1], exe.c_str(), FALSE) || !WriteLevels(levels)) {
    fprintf(stderr, "cannot prepare %s\n", folder.c_str());
    return 2;
  }
  {
    std::ofstream settings(ini);
    settings << "SHOW_BLUE=0\nCHECK=1\nLEVEL=2\n";
  }

  Target target;
  if (!Start(exe, "\"" + levels + "\"", folder, &target)) return 2;
  if (target.main) {
    // Another file than the remembered one: the first level, in spite of LEVEL=2.
    CheckEqual(std::string("1: FIRST"), WaitForTitle(target, "1: FIRST"),
               "the quoted path opens at the first level");
    // Previous is grey on the first level, and with it its accelerator.
    PressKey(target, 'P', VK_CONTROL);
    CheckEqual(std::string("1: FIRST"), Title(target), "Ctrl+P does nothing on the first level");

    ChooseTile(target, WALL);
    PostMouse(target, WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    for (int x = 2; x <= 4; ++x) PostMouse(target, WM_MOUSEMOVE, x, 2, MK_LBUTTON);
    PostMouse(target, WM_LBUTTONUP, 5, 2);
    Settle(target);

    // A wall cannot be buried: the refusal comes in a box.
    PostMouse(target, WM_RBUTTONDOWN, 7, 7, MK_RBUTTON);
    PostMouse(target, WM_RBUTTONUP, 7, 7);
    bool help = false;
    CheckEqual(std::string("Kerbmaze|Tile 'WALL' can't be buried"),
               AnswerBox(target, IDOK, kWaitMs, &help),
               "burying a wall is refused with a message box");
    Check(help, "on the detected NT line the box offers Help");

    ChooseTile(target, COMPUTER_CHIP);
    PostMouse(target, WM_RBUTTONDOWN, 10, 5, MK_RBUTTON);
    PostMouse(target, WM_RBUTTONUP, 10, 5);
    Settle(target);

    // Backspace clears (3, 2); Ctrl+Z brings it back; Backspace on (4, 2) stays.
    PostMouse(target, WM_MOUSEMOVE, 3, 2);
    PressKey(target, VK_BACK);
    PressKey(target, 'Z', VK_CONTROL);
    PostMouse(target, WM_MOUSEMOVE, 4, 2);
    PressKey(target, VK_BACK);

    // The options typed as characters: blue walls back on, concealed objects off.
    PressKey(target, '2');
    PressKey(target, '3');

    PressKey(target, 'N', VK_CONTROL);
    CheckEqual(std::string("2: SECOND"), WaitForTitle(target, "2: SECOND"),
               "Ctrl+N shows the next level in the title");
    PressKey(target, 'S', VK_CONTROL);
    Check(AnswerBox(target, IDOK, 500).empty(), "Ctrl+S saves without a message");

    LevelMap saved;
    int count = 0;
    const bool read = ReadLevel(levels, 0, &saved, &count);
    Check(read && count == 3, "the saved file holds the three levels");
    if (read) {
      std::string row;
      for (int x = 1; x <= 6; ++x) row += saved.top[MapCell(x, 2)] == WALL ? '#' : '.';
      CheckEqual(std::string(".##.#."), row,
                 "the drag painted walls; Backspace cleared one and Ctrl+Z restored it");
      CheckEqual(static_cast<int>(MOVABLE), static_cast<int>(saved.top[MapCell(10, 5)]),
                 "the block stays on top");
      CheckEqual(static_cast<int>(COMPUTER_CHIP), static_cast<int>(saved.bottom[MapCell(10, 5)]),
                 "the right click buried a chip under the block");
      CheckEqual(static_cast<int>(FLOOR), static_cast<int>(saved.bottom[MapCell(7, 7)]),
                 "the refused wall left the cell alone");
    }

    PostMessageA(target.main, WM_CLOSE, 0, 0);
    const std::string unexpected = AnswerBox(target, IDNO, 1000);
    Check(unexpected.empty(), "closing a saved set asks nothing", unexpected);
  }
  Finish(&target);

  // Exactly the keys that differ from their defaults, in the table's order:
  // the toggled options, the file from the command line, the position saved
  // and the file on the list of recent files.
  const std::string expected = "SHOW_CONCEALED=0\r\nFILENAME=" + levels +
                               "\r\nLEVEL=1\r\nPIECE=2\r\nRECENT_FILE1=" + levels + "\r\n";
  CheckEqual(expected, ReadFile(ini), "KERBMAZE.INI holds exactly the changed keys");

  CloseAskingToSave(exe, levels, folder);
  StartMaximized(exe, levels, folder, ini);
  StartOnAMissingFile(exe, folder);
  RunOnThe95Line(exe, levels, folder, ini);

  for (const char* name : {"KERBMAZE.EXE", "levels.dat", "KERBMAZE.INI", "CHIPSAVE.DAT"})
    DeleteFileA((folder + "\\" + name).c_str());
  RemoveDirectoryA(folder.c_str());
  printf("%d passed, %d failed\n", gPassed, gFailed);
  return gFailed == 0 ? 0 : 1;
}
