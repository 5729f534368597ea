// The playtest's platform calls on POSIX systems, where the three ways of
// starting the game become a child waited for, the shell waited for, and a
// child left running.
#include "playtest/playtest_platform.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Starts program with no arguments in a child process. Its id, or -1.
pid_t StartChild(const char* program) {
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

}  // namespace

bool ChangeDirectory(const char* path) { return chdir(path) == 0; }

bool CanReadFile(const char* path) { return access(path, R_OK) == 0; }

bool IsFile(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

long StartGame(int os, const char* program, const char*, int* lastError) {
  errno = 0;
  long result = -1;
  if (os == 1) {
    result = system(program);
  } else {
    const pid_t child = StartChild(program);
    if (child > 0 && os == 2) {
      result = 33;  // started, as the shell's success value says
    } else if (child > 0) {
      int status = 0;
      if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result = WEXITSTATUS(status);
    }
  }
  *lastError = errno;
  return result;
}

void FocusWindow(void*) {}
