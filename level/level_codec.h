// The level record codec: LevelMap to encoded record and back, and the record
// of a rectangular map section for the clipboard.
#pragma once
#include "level/level_map.h"
#include "level/level_set.h"

// The longest record a map of tile codes can give: two unpacked layers,
// 254-character title and hint, full trap, clone and monster tables.
constexpr int MAX_RECORD_SIZE = 3341;

// The entries a record's table fields name, summed over every field of a
// type. A record may name more than a map holds (in repeated fields); the
// decoded map keeps at most MAX_TRAPS, MAX_CLONES and MAX_MONSTERS.
struct NamedEntries {
  int traps, clones, monsters;
};

// Fills map from entry's record. Always leaves a usable map: what the record
// did not hold is zero, except the password, which is always four characters
// (capital letters, a space for any stored byte that is no letter or missing).
// Returns false when the record was malformed or cut short; map then keeps
// everything decoded before the fault, and nothing is read past the record.
// When named is given it receives what the fields read name.
bool DecodeLevel(const LevelEntry& entry, LevelMap* map, NamedEntries* named = nullptr);

// Replaces entry's record with the encoding of map. The block is kept when the
// new record fits in the entry's length, else replaced by one of the new length.
// Texts longer than 254 characters and tables over capacity are cut to fit.
// Returns false, leaving entry unchanged, when no block can be allocated.
bool EncodeLevel(LevelEntry* entry, const LevelMap& map);

// Encodes into entry a level made of map's rectangle (x1, y1)-(x2, y2)
// inclusive, moved to (0, 0), with the links and monsters lying wholly inside.
// Returns false, leaving entry unchanged, for a rectangle that is empty or not
// within the map, or when no block can be allocated.
bool SectionToRecord(LevelEntry* entry, const LevelMap& map, int x1, int y1, int x2, int y2);
