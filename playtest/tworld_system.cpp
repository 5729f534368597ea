// Tile World's system calls as the platform makes them.
#include "playtest/tworld_system.h"

#include <cstdio>

#include "level/file_system.h"
#include "playtest/playtest_platform.h"
#include "playtest/tworld_platform.h"

namespace {

bool RemoveFile(const char* path) { return remove(path) == 0; }

}  // namespace

TworldSystem gTworldSystem = {
    CanReadFile,
    IsFile,
    MakeFolder,
    WriteSignedLevelSet,
    RemoveFile,
    UnixPathOf,
    StartProgram,
    ErrorText,
};
