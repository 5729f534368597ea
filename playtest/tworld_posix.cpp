// Starting Tile World on POSIX systems: paths are the host's already, and the
// program is a child process.
#include "playtest/tworld_platform.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool UnixPathOf(const char* path, std::string* unixPath, bool* available) {
  *available = true;
  *unixPath = path;
  return true;
}

bool StartProgram(const char* program, const std::vector<std::string>& words, bool wait,
                  bool* waited, unsigned long* error) {
  *waited = false;
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // The child reports a failed exec through a pipe that a successful one closes.
  int report[2];
  if (pipe(report) != 0) {
    *error = errno;
    return false;
  }
  fcntl(report[1], F_SETFD, FD_CLOEXEC);
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    execv(program, argv.data());
    const int failure = errno;
    (void)!write(report[1], &failure, sizeof failure);
    _exit(127);
  }
  close(report[1]);
  int failure = 0;
  const bool execFailed = child > 0 && read(report[0], &failure, sizeof failure) == sizeof failure;
  if (child < 0) failure = errno;
  close(report[0]);
  if (child < 0 || execFailed) {
    if (child > 0) waitpid(child, nullptr, 0);
    *error = static_cast<unsigned long>(failure);
    return false;
  }
  if (wait) {
    int status = 0;
    *waited = waitpid(child, &status, 0) == child;
  }
  return true;
}

std::string ErrorText(unsigned long error, const char*) { return strerror(static_cast<int>(error)); }
