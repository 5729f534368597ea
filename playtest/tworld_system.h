// What starting Tile World asks of the system, behind pointers that tests
// replace with their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "level/level_set.h"

struct TworldSystem {
  // Whether the file at path can be opened for reading.
  bool (*canRead)(const char* path);
  // Whether path names a file, not a folder.
  bool (*isFile)(const char* path);
  // Makes the folder path unless one is there. False when none is there afterwards.
  bool (*makeFolder)(const char* path);
  // Writes count entries as a level-set file with signature. False on failure,
  // any earlier file at path as it was.
  bool (*writeSet)(const char* path, uint32_t signature, unsigned count, LevelEntry* entries);
  // Removes the file at path. False when it cannot.
  bool (*removeFile)(const char* path);
  // The host's path for path; see UnixPathOf in tworld_platform.h.
  bool (*unixPath)(const char* path, std::string* unixPath, bool* available);
  // Starts program with words; see StartProgram in tworld_platform.h.
  bool (*startProgram)(const char* program, const std::vector<std::string>& words, bool wait,
                       bool* waited, unsigned long* error);
  // The system's words for an error number of startProgram; see ErrorText in
  // tworld_platform.h.
  std::string (*errorText)(unsigned long error, const char* program);
};

// The calls in force; they start as the platform's own.
extern TworldSystem gTworldSystem;
