// CHIPS.EXE, the stand-in game: reads its switches, the level set and the
// progress, runs the board until the window closes, then writes the progress
// back and the report.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/safe_file.h"
#include "tools/standin-game/game_window_win.h"

namespace {

// dir with name after one backslash.
std::string InDirectory(std::string dir, const char* name) {
  // "C:\WINDOWS" gets a backslash, while "C:\" and "C:" are used as they are. An empty dir gives
  // the name alone.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/' && dir.back() != ':') dir += '\\';
  return dir + name;
}

std::string CurrentDirectory() {
  char buffer[MAX_PATH];
  // The call returns 0 on failure and the size it needs when the buffer is too small, so only a
  // length between the two means that buffer holds the path.
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return length > 0 && length < sizeof buffer ? buffer : ".";
}

std::string WindowsDirectory() {
  char buffer[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
  return length > 0 && length < sizeof buffer ? buffer : "C:\\WINDOWS";
}

void WriteReport(const GameSwitches& switches, const GameSession& session) {
  if (switches.reportPath.empty()) return;
  FILE* file = fopen(switches.reportPath.c_str(), "w");
  const std::string report = SessionReport(session, GameTicks());
  bool ok = file && fwrite(report.data(), 1, report.size(), file) == report.size();
  // The file is closed even after a short write, and a failure that shows only at closing counts
  // too.
  if (file && !CloseWrittenFile(file)) ok = false;
  if (!ok) {
    const std::string text = "Cannot write the report '" + switches.reportPath + "'.";
    MessageBoxA(nullptr, text.c_str(), GAME_CAPTION, MB_OK | MB_ICONEXCLAMATION);
  }
}

// The game: 0 on a normal end with no status asked for; 1 when the set could
// not be played; 2 after a bad switch.
int RunGame(HINSTANCE instance) {
  std::vector<std::string> args(__argv + 1, __argv + __argc);
  GameSwitches switches;
  std::string error;
  if (!ReadGameSwitches(args, getenv, &switches, &error)) {
    const std::string text = error + "\n\n" + GAME_USAGE;
    MessageBoxA(nullptr, text.c_str(), GAME_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return 2;
  }
  if (switches.usage) {
    MessageBoxA(nullptr, GAME_USAGE, GAME_CAPTION, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  const std::string iniDir = switches.iniDir.empty() ? WindowsDirectory() : switches.iniDir;
  GameSession session;
  const bool opened = OpenSession(&session, InDirectory(CurrentDirectory(), "CHIPS.DAT"),
                                  InDirectory(iniDir, "ENTPACK.INI"));
  // Shown before the result is looked at: a failed opening has its reason here, and a successful
  // one may still report a missing ENTPACK.INI.
  ShowNewMessages(nullptr, &session);
  if (!opened) {
    WriteReport(switches, session);
    CloseSession(&session);
    return 1;
  }
  HWND main = CreateGameWindow(instance, &session, switches);
  if (!main) {
    MessageBoxA(nullptr, "Cannot create the game's window.", GAME_CAPTION,
                MB_OK | MB_ICONEXCLAMATION);
    CloseSession(&session);
    return 1;
  }
  ShowWindow(main, SW_SHOWNORMAL);
  UpdateWindow(main);
  MSG message;
  // GetMessageA returns 0 for WM_QUIT and -1 for an error; comparing with 0 ends the loop on both.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // The order matters: a failed save adds a message, which must exist before the messages are
  // shown and the report is written. The report also reads the set's level count, so the session
  // is closed last.
  SaveProgress(&session);
  ShowNewMessages(nullptr, &session);
  WriteReport(switches, session);
  CloseSession(&session);
  return switches.exitStatus;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunGame(instance); }
