// Replacing a file whole through a temporary file beside it, and closing a
// written file so that a failed last write shows.
#include "level/safe_file.h"

#include <cstring>

#include "level/file_system.h"

bool BeginSafeFile(const char* target, bool text, SafeFile* safe) {
  safe->file = nullptr;
  if (TestFileAccess(target) == FILE_WRITE_PROTECTED) return false;
  safe->tempPath.assign(strlen(target) + 64, '\0');
  safe->file = CreateTempBeside(target, safe->tempPath.data(), safe->tempPath.size(), text);
  return safe->file != nullptr;
}

bool FinishSafeFile(SafeFile* safe, const char* target, bool written) {
  if (!safe->file) return false;
  // Without the flush a crash of the system soon after the replace can leave
  // the target's name on an empty or partial file, the old one already gone.
  bool ok = written && FlushFileToDisk(safe->file);
  if (!CloseWrittenFile(safe->file)) ok = false;
  safe->file = nullptr;
  if (ok) ok = MoveFileOver(safe->tempPath.data(), target);
  if (!ok) remove(safe->tempPath.data());
  return ok;
}

bool CloseWrittenFile(FILE* file) {
  bool ok = fflush(file) == 0 && !ferror(file);
  if (fclose(file) != 0) ok = false;
  return ok;
}

bool WriteWholeFile(const char* path, const void* bytes, size_t size) {
  SafeFile safe;
  if (!BeginSafeFile(path, false, &safe)) return false;
  const bool written = fwrite(bytes, 1, size, safe.file) == size;
  return FinishSafeFile(&safe, path, written);
}
