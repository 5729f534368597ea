// The platform file calls of the core on Windows.
#include "level/file_system.h"

#include <windows.h>

#include <cstring>

FileAccess TestFileAccess(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return FILE_ABSENT;
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return FILE_WRITE_PROTECTED;
  return FILE_WRITABLE;
}

FILE* CreateTempBeside(const char* target, char* tempPath, size_t tempPathSize) {
  char directory[MAX_PATH];
  const char* slash = strrchr(target, '\\');
  const char* forward = strrchr(target, '/');
  if (!slash || (forward && forward > slash)) slash = forward;
  if (!slash) {
    const char* colon = strchr(target, ':');  // "C:CHIPS.DAT" lies in C:'s current directory
    if (colon && static_cast<size_t>(colon - target + 2) <= sizeof directory) {
      memcpy(directory, target, colon - target + 1);
      directory[colon - target + 1] = 0;
    } else {
      strcpy(directory, ".");
    }
  } else {
    // Keep the separator for a root directory ("C:\", "\"), drop it otherwise.
    size_t length = slash - target;
    if (length == 0 || target[length - 1] == ':') ++length;
    if (length >= sizeof directory) return nullptr;
    memcpy(directory, target, length);
    directory[length] = 0;
  }
  char name[MAX_PATH];
  if (!GetTempFileNameA(directory, "kmz", 0, name)) return nullptr;
  if (strlen(name) >= tempPathSize) {
    DeleteFileA(name);
    return nullptr;
  }
  strcpy(tempPath, name);
  FILE* file = fopen(name, "wb");
  if (!file) DeleteFileA(name);
  return file;
}

bool MoveFileOver(const char* from, const char* target) {
  // A file another program is reading at that moment (a virus scanner, an
  // indexer, the game) cannot be replaced; such readers let go within moments.
  constexpr int kAttempts = 20;
  constexpr DWORD kPauseMs = 50;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExA(from, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    const bool busy = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                      error == ERROR_LOCK_VIOLATION;
    if (!busy || attempt == kAttempts) return false;
    Sleep(kPauseMs);
  }
}

namespace {

// The volume and index of an existing file, which name it on every spelling.
bool FileIdentity(const char* path, BY_HANDLE_FILE_INFORMATION* info) {
  const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, info) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

bool SameFile(const char* first, const char* second) {
  BY_HANDLE_FILE_INFORMATION a, b;
  if (!FileIdentity(first, &a) || !FileIdentity(second, &b)) return false;
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}
