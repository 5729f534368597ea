// The few file-system calls of the core that differ between platforms:
// write-protection tests, temporary files beside a target, flushing a file to
// the disk, replacing a file and telling whether two paths name one file.
#pragma once
#include <cstddef>
#include <cstdio>

enum FileAccess {
  FILE_ABSENT,           // nothing at the path
  FILE_WRITE_PROTECTED,  // exists but write-protected (also for a superuser), or not a file
  FILE_WRITABLE,
};

// What stands at path. Never fails: anything that cannot be examined is FILE_ABSENT.
FileAccess TestFileAccess(const char* path);

// Creates a new, empty file in the directory of target under a unique name,
// with the permissions target has (or a new file would get), and opens it for
// writing, in text mode when text is set, else binary. Stores its name in
// tempPath. Returns nullptr on failure.
FILE* CreateTempBeside(const char* target, char* tempPath, size_t tempPathSize, bool text = false);

// Writes what file buffers to the disk itself, so that it survives a crash of
// the system. Returns false when that fails; the file stays open.
bool FlushFileToDisk(FILE* file);

// Replaces target with the file from, in one step where the platform allows,
// and makes the new name durable; while another program holds target open,
// tries again for about a second. Where the system cannot replace in one step
// the old file lies under a second temporary name beside target until the new
// one is in place, and is put back when that fails. Returns false, both files
// as they were, on failure.
bool MoveFileOver(const char* from, const char* target);

// Makes the folder path unless one is there already. False when no folder is
// there afterwards.
bool MakeFolder(const char* path);

// Whether the two paths name one existing file, however each is spelled
// (letter case, slashes, relative or absolute, links). False when either is
// missing or cannot be examined.
bool SameFile(const char* first, const char* second);
