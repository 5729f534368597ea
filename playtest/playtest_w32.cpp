// The playtest's platform calls on Windows: the game started directly, through
// the command interpreter or with the shell's "open" verb.
#include "playtest/playtest_platform.h"

#include <windows.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <direct.h>
#include <io.h>

#include "level/library_function_w32.h"

namespace {

// Runs program with no arguments and waits for it: its exit status, or -1
// (with errno set) when it could not be started.
long RunAndWait(const char* program) {
  // The program's own command line names it quoted, so that a path with a
  // space in it reaches the game as one argument.
  std::string commandLine = std::string("\"") + program + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    const DWORD error = GetLastError();
    errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
            : error == ERROR_BAD_EXE_FORMAT                                 ? ENOEXEC
                                                                            : EACCES;
    return -1;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return static_cast<long>(status);
}

}  // namespace

bool ChangeDirectory(const char* path) { return _chdir(path) == 0; }

bool CanReadFile(const char* path) { return _access(path, 4) == 0; }

bool IsFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

long StartGame(int os, const char* program, const char* directory, int* lastError) {
  errno = 0;
  long result;
  if (os == 0) {
    result = RunAndWait(program);
  } else if (os == 1) {
    result = system(program);
  } else {
    // Without the shell library the result is 0, a failure like any below 32.
    const auto shellExecute = LibraryFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    result = shellExecute ? static_cast<long>(reinterpret_cast<INT_PTR>(shellExecute(
                                nullptr, "open", program, nullptr, directory, SW_SHOWNORMAL)))
                          : 0;
  }
  *lastError = errno;
  return result;
}

void FocusWindow(void* window) {
  if (window) SetFocus(static_cast<HWND>(window));
}
