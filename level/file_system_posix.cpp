// The platform file calls of the core on POSIX systems.
#include "level/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

FileAccess TestFileAccess(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0) return FILE_ABSENT;
  if (!S_ISREG(st.st_mode)) return FILE_WRITE_PROTECTED;
  // A file without write permission bits counts as write-protected even for a
  // superuser, whom access() lets write anything: it is the read-only mark.
  if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) || access(path, W_OK) != 0)
    return FILE_WRITE_PROTECTED;
  return FILE_WRITABLE;
}

FILE* CreateTempBeside(const char* target, char* tempPath, size_t tempPathSize, bool) {
  static const char kSuffix[] = ".XXXXXX";
  const size_t length = strlen(target);
  if (length + sizeof kSuffix > tempPathSize) return nullptr;
  memcpy(tempPath, target, length);
  memcpy(tempPath + length, kSuffix, sizeof kSuffix);

  // mkstemp makes the file private; the replacement keeps the target's mode,
  // or the mode a newly created file would have had.
  mode_t mode;
  struct stat st;
  if (stat(target, &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const int fd = mkstemp(tempPath);
  if (fd < 0) return nullptr;
  FILE* file = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
  if (!file) {
    close(fd);
    unlink(tempPath);
  }
  return file;
}

bool FlushFileToDisk(FILE* file) { return fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool MoveFileOver(const char* from, const char* target) {
  if (rename(from, target) != 0) return false;
  // The new name lives in the directory: until the directory reaches the disk
  // a crash can still bring back the old file, or none.
  const char* slash = strrchr(target, '/');
  const std::string directory =
      !slash ? std::string(".") : slash == target ? std::string("/") : std::string(target, slash);
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
  return true;
}

bool SameFile(const char* first, const char* second) {
  struct stat a, b;
  if (stat(first, &a) != 0 || stat(second, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool MakeFolder(const char* path) {
  mkdir(path, 0777);
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
