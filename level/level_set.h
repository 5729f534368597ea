// The level-set file: a signature, a level count and one length-prefixed
// encoded record per level, read into and written from a LevelSet.
#pragma once
#include <cstdint>

constexpr unsigned MAX_LEVELS = 256;

// The two signatures a level-set file carries that other players know: the
// game's own rules and the Lynx rules. Tile World takes its rule set from it.
constexpr uint32_t MS_SIGNATURE = 0x0002AAAC;
constexpr uint32_t LYNX_SIGNATURE = 0x0102AAAC;

// One encoded level record. The entry owns its block (malloc'ed); an empty
// entry has no block and length 0.
struct LevelEntry {
  uint16_t length;
  uint8_t* data;
};

// The levels of one file in play order: slot i is level i + 1; slots from
// count upward are not in use and their contents mean nothing.
struct LevelSet {
  uint16_t count;
  LevelEntry entries[MAX_LEVELS];
};

// Reads the file at path into set, which the caller has emptied. When readOnly
// is given it receives true if the file cannot be opened for writing
// (write-protected or absent), also when the read fails; when signature is
// given it receives the file's first four bytes, whatever they are. On failure (cannot
// open, short read, a record of length 0, no memory, error on closing) the
// records read so far are released, set->count is 0 and false is returned.
// A file naming more than MAX_LEVELS levels is read up to its first
// MAX_LEVELS records; the rest of the file is not read.
bool ReadLevelSet(const char* path, LevelSet* set, bool* readOnly = nullptr,
                  uint32_t* signature = nullptr);

// Writes the first count entries to path under the file signature, stamping
// each record's first two bytes with its 1-based position. The file is built
// under a temporary name beside path, flushed to the disk, and replaces path
// only when complete.
// Returns false, leaving any previous file at path untouched, when path is
// write-protected, count exceeds MAX_LEVELS, a record is shorter than its
// 2-byte number, or creating, writing, closing or replacing fails.
bool WriteSignedLevelSet(const char* path, uint32_t signature, unsigned count,
                         LevelEntry* entries);
