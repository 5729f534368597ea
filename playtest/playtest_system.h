// What a playtest asks of the system: directories, file tests, renaming and
// removing, text files, writing the test set, starting the game and the
// keyboard focus, behind pointers that tests replace with their own.
#pragma once
#include <cstddef>

#include "level/level_set.h"

struct PlaytestSystem {
  // Makes path the current directory. False when it cannot.
  bool (*changeDirectory)(const char* path);
  // Whether the file at path can be opened for reading.
  bool (*canRead)(const char* path);
  // Whether a file, not a directory, stands at path.
  bool (*isFile)(const char* path);
  // Renames from to to, which must not exist. False, nothing changed, on failure.
  bool (*renameFile)(const char* from, const char* to);
  // Removes the file at path. False when it cannot.
  bool (*removeFile)(const char* path);

  // Opens the file at path as text for reading. A handle, or nullptr.
  void* (*openRead)(const char* path);
  // Creates a new text file beside target under a unique name, stored in
  // tempPath, and opens it for writing. A handle, or nullptr.
  void* (*createBeside)(const char* target, char* tempPath, size_t tempPathSize);
  // Creates or empties the file at path and opens it as text for writing.
  void* (*openWrite)(const char* path);
  // Reads the next piece of a line, at most size - 1 characters, into buffer
  // with a terminating zero. False at the end of the file or on a failure,
  // which *failed then tells apart.
  bool (*readText)(void* file, char* buffer, int size, bool* failed);
  // Writes length characters of text; returns how many were written.
  size_t (*writeText)(void* file, const char* text, size_t length);
  // Closes the file. False when closing failed (what was written may be lost).
  bool (*closeText)(void* file);
  // Replaces target with the file from. False, both as they were, on failure.
  bool (*replaceFile)(const char* from, const char* target);

  // Writes count entries as a level-set file at path. False on failure.
  bool (*writeSet)(const char* path, unsigned count, LevelEntry* entries);
  // Starts the game by mode os from directory (see StartGame in
  // playtest_platform.h); the runtime library's last error number goes to *lastError.
  long (*startGame)(int os, const char* program, const char* directory, int* lastError);
  // Gives the keyboard focus back to the editor's main window.
  void (*focusEditor)();
};

// The calls in force; they start as the platform's own.
extern PlaytestSystem gPlaytestSystem;
