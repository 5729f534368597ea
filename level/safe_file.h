// Files written whole or not at all: built under a temporary name beside the
// target, flushed to the disk, then put in the target's place; and the close
// that tells whether a written file holds everything written to it.
#pragma once
#include <cstdio>
#include <vector>

// One replacement in progress.
struct SafeFile {
  FILE* file;                 // open for writing; nullptr when none could be made
  std::vector<char> tempPath;  // the temporary file's name
};

// Begins replacing target: makes a temporary file beside it, open for writing
// in text mode when text is set, else binary. Returns false, having made
// nothing, when target is write-protected or no temporary file can be made.
bool BeginSafeFile(const char* target, bool text, SafeFile* safe);

// Ends the replacement begun by BeginSafeFile. When written is set, the file
// is flushed to the disk, closed and put in target's place; when it is not, or
// any step fails, the temporary file is removed and target left as it was.
// Returns true when target now holds the new file.
bool FinishSafeFile(SafeFile* safe, const char* target, bool written);

// Closes a file written through the C library and tells whether everything
// written to it reached the file: what it still buffers is pushed out and its
// error mark read before the close, whose own result counts too. The close
// alone is not enough, for some runtimes (Wine's among them) report success
// from a close whose last write failed for lack of space. The file is closed
// whatever happens; false when anything written may be lost.
bool CloseWrittenFile(FILE* file);

// Replaces the file at path with size bytes, written whole or not at all
// (BeginSafeFile, FinishSafeFile). False, any earlier file left as it was,
// when it could not be written.
bool WriteWholeFile(const char* path, const void* bytes, size_t size);
