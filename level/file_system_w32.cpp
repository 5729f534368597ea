// The platform file calls of the core on Windows.
#include "level/file_system.h"

#include <io.h>
#include <windows.h>

#include <cstring>

#include "level/file_replace_w32.h"

namespace {

// The directory that holds target, as GetTempFileName takes it. False when it
// does not fit size bytes.
bool DirectoryOf(const char* target, char* directory, size_t size) {
  const char* slash = strrchr(target, '\\');
  const char* forward = strrchr(target, '/');
  if (!slash || (forward && forward > slash)) slash = forward;
  if (!slash) {
    const char* colon = strchr(target, ':');  // "C:CHIPS.DAT" lies in C:'s current directory
    if (colon && static_cast<size_t>(colon - target + 2) <= size) {
      memcpy(directory, target, colon - target + 1);
      directory[colon - target + 1] = 0;
    } else {
      strcpy(directory, ".");
    }
    return true;
  }
  // Keep the separator for a root directory ("C:\", "\"), drop it otherwise.
  size_t length = slash - target;
  if (length == 0 || target[length - 1] == ':') ++length;
  if (length >= size) return false;
  memcpy(directory, target, length);
  directory[length] = 0;
  return true;
}

// A new unique file name beside target, the file itself made and kept.
bool TempNameBeside(const char* target, char* name) {
  char directory[MAX_PATH];
  return DirectoryOf(target, directory, sizeof directory) &&
         GetTempFileNameA(directory, "kmz", 0, name) != 0;
}

// The replacement without MoveFileEx. The old file keeps a name of its own
// beside the target until the new one is in place, so a crash between the two
// moves leaves both files in the directory rather than neither.
bool ReplaceInTwoMoves(MoveFileFunction move, const char* from, const char* target) {
  if (GetFileAttributesA(target) == INVALID_FILE_ATTRIBUTES) return move(from, target) != 0;
  char kept[MAX_PATH];
  if (!TempNameBeside(target, kept)) return false;
  DeleteFileA(kept);  // the name stays unique for the moment the move takes
  if (!move(target, kept)) {
    const DWORD error = GetLastError();
    DeleteFileA(kept);
    SetLastError(error);
    return false;
  }
  if (!move(from, target)) {
    const DWORD error = GetLastError();
    move(kept, target);
    SetLastError(error);
    return false;
  }
  DeleteFileA(kept);
  return true;
}

MoveFileExFunction SystemMoveFileEx() {
  HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
  return kernel ? reinterpret_cast<MoveFileExFunction>(
                      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "MoveFileExA")))
                : nullptr;
}

BOOL WINAPI SystemMoveFile(LPCSTR from, LPCSTR to) { return MoveFileA(from, to); }

}  // namespace

FileAccess TestFileAccess(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return FILE_ABSENT;
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return FILE_WRITE_PROTECTED;
  return FILE_WRITABLE;
}

FILE* CreateTempBeside(const char* target, char* tempPath, size_t tempPathSize, bool text) {
  char name[MAX_PATH];
  if (!TempNameBeside(target, name)) return nullptr;
  if (strlen(name) >= tempPathSize) {
    DeleteFileA(name);
    return nullptr;
  }
  strcpy(tempPath, name);
  FILE* file = fopen(name, text ? "w" : "wb");
  if (!file) DeleteFileA(name);
  return file;
}

bool FlushFileToDisk(FILE* file) {
  if (fflush(file) != 0) return false;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
}

bool ReplaceFileThrough(MoveFileExFunction moveEx, MoveFileFunction move, const char* from,
                        const char* target) {
  // A file another program is reading at that moment (a virus scanner, an
  // indexer, the game) cannot be replaced; such readers let go within moments.
  constexpr int kAttempts = 20;
  constexpr DWORD kPauseMs = 50;
  for (int attempt = 1;; ++attempt) {
    if (moveEx && moveEx(from, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    if (!moveEx || GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
      moveEx = nullptr;
      if (ReplaceInTwoMoves(move, from, target)) return true;
    }
    const DWORD error = GetLastError();
    const bool busy = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                      error == ERROR_LOCK_VIOLATION;
    if (!busy || attempt == kAttempts) return false;
    Sleep(kPauseMs);
  }
}

bool MoveFileOver(const char* from, const char* target) {
  return ReplaceFileThrough(SystemMoveFileEx(), SystemMoveFile, from, target);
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

bool MakeFolder(const char* path) {
  CreateDirectoryA(path, nullptr);
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
