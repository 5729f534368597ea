// The level list: inserting, deleting, swapping and copying the entries of a
// level array, new-level passwords and the name list of the list dialogs.
#pragma once
#include <cstdint>

#include "level/level_map.h"
#include "level/level_set.h"

// The new-level template as its encoded record (65 bytes): title
// "<UNTITLED>", password TEMPLATE_PASSWORD, CHIP - S at (0, 0), EXIT at
// (1, 0), FLOOR elsewhere. Copy it with CopyEntry; never write to it.
extern const LevelEntry gNewLevelTemplate;

// The editor's options that new and copied levels follow, filled by the caller.
struct LevelListOptions {
  bool autoRename;      // copies of the template are titled "LEVEL n"
  bool randomPassword;  // a copy asked for a new password gets a random one
};

// The name list holds one slot per level and always ends with two empty ones.
constexpr unsigned LEVEL_NAME_SLOTS = MAX_LEVELS + 2;

// Inserts a copy of the template at inslev (0 <= inslev <= *numlvl) asked for
// a new password, and keeps *current on its level. Returns false, changing
// nothing, when the set is full, inslev is beyond the count or no memory.
bool InsertLevel(LevelEntry* entries, uint16_t* numlvl, unsigned inslev,
                 const LevelListOptions& options, uint16_t* current = nullptr);

// Releases and removes the level at dellev (< *numlvl), keeping *current on
// its level where it still exists. Returns false, changing nothing, when
// dellev is not in use.
bool DeleteLevel(LevelEntry* entries, uint16_t* numlvl, unsigned dellev, uint16_t* current = nullptr);

// Exchanges entries i and j; *current follows the level it named. Returns
// false, changing nothing, when i or j is not below MAX_LEVELS.
bool SwapLevels(LevelEntry* entries, unsigned i, unsigned j, uint16_t* current = nullptr);

// Makes destination an independent copy of source for position index,
// without releasing what destination held. A copy of the template is titled
// "LEVEL index+1" with autoRename; newPassword gives it a random password with
// randomPassword. Returns false, destination left as it was, when no memory.
bool CopyEntry(LevelEntry* destination, const LevelEntry& source, unsigned index, bool newPassword,
               const LevelListOptions& options);

// Copies entries 0 to n - 1 as they are, each to its own index.
// Returns false when a copy fails; the copies already made are released and
// those destination slots left empty.
bool CopyLevels(LevelEntry* destination, const LevelEntry* source, unsigned n);

// Releases the entry's block and leaves it empty (no block, length 0).
void ReleaseEntry(LevelEntry* entry);
// ReleaseEntry of entries 0 to n - 1.
void ReleaseLevels(LevelEntry* entries, unsigned n);

// Writes four random capital letters and a zero into text (5 characters),
// drawing from RandomValue.
void RandomPassword(char* text);

// A new list of LEVEL_NAME_SLOTS texts: slot i holds format applied to i + 1
// and level i's title ("%d: %s"), later slots are nullptr. With renumber and
// autoRename, titles of the form "LEVEL n" (n not 0) become "LEVEL i+1" in
// the entries too. Returns nullptr when memory runs out.
char** BuildLevelNames(LevelEntry* entries, const char* format, unsigned count, bool renumber,
                       const LevelListOptions& options);

// Releases every text of a list from BuildLevelNames and the list; nullptr is allowed.
void FreeLevelNames(char** list);
