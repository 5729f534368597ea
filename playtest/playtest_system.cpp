// The playtest's system calls as the platform makes them: the C library's
// text files, the core's file calls and the platform's own few.
#include "playtest/playtest_system.h"

#include <cstdio>
#include <cstring>

#include "level/file_system.h"
#include "level/safe_file.h"
#include "playtest/playtest_platform.h"
#include "settings/level_options.h"
#include "ui/ui.h"

namespace {

bool RenameFile(const char* from, const char* to) { return rename(from, to) == 0; }

bool RemoveFile(const char* path) { return remove(path) == 0; }

void* OpenRead(const char* path) { return fopen(path, "r"); }

void* OpenWrite(const char* path) { return fopen(path, "w"); }

void* CreateBeside(const char* target, char* tempPath, size_t tempPathSize) {
  return CreateTempBeside(target, tempPath, tempPathSize, true);
}

bool ReadText(void* file, char* buffer, int size, bool* failed) {
  FILE* in = static_cast<FILE*>(file);
  if (fgets(buffer, size, in)) return true;
  *failed = ferror(in) != 0;
  return false;
}

size_t WriteText(void* file, const char* text, size_t length) {
  return fwrite(text, 1, length, static_cast<FILE*>(file));
}

// The flush before the close does no harm to a file open for reading, so one
// close serves both kinds.
bool CloseText(void* file) { return CloseWrittenFile(static_cast<FILE*>(file)); }

void FocusEditor() { FocusWindow(UiMainWindow()); }

}  // namespace

PlaytestSystem gPlaytestSystem = {
    ChangeDirectory, CanReadFile, IsFile,    RenameFile,    RemoveFile,    OpenRead,
    CreateBeside,    OpenWrite,   ReadText,  WriteText,     CloseText,     MoveFileOver,
    WriteLevelSet,   StartGame,   FocusEditor,
};
