// The level record codec: LevelMap to encoded record and back, and the record
// of a rectangular map section for the clipboard.
#pragma once
#include "level/level_map.h"
#include "level/level_set.h"

// The longest record a map of tile codes can give: two unpacked layers,
// 254-character title and hint, full trap, clone and monster tables.
constexpr int MAX_RECORD_SIZE = 3341;

// What a record says about itself beyond the map it decodes to: the entries
// its table fields name, summed over every field of a type (a record may name
// more than a map holds, in repeated fields; the decoded map keeps at most
// MAX_TRAPS, MAX_CLONES and MAX_MONSTERS), its password field as stored, the
// length words against what they count, and the fields of a type the codec
// does not know, which it skips and does not write back.
struct RecordFacts {
  int traps, clones, monsters;
  int passwordLetters;       // bytes of the last password field before its zero; -1: no such field
  uint8_t storedPassword[4];  // its first four bytes, XOR 0x99 undone; 0 past the letters it holds
  int layerWords[2];          // the top and bottom layer length words
  int layerBytes[2];          // the bytes each layer's data took; -1 when the record ended inside it
  int fieldAreaWord;          // the field area length word; -1 when the record ended before it
  int fieldAreaBytes;         // the bytes that follow that word
  uint8_t unknownFields[32];  // bit t % 8 of byte t / 8: a whole field of unknown type t was skipped
};

// Fills map from entry's record. Always leaves a usable map: what the record
// did not hold is zero, except the password, which is always four characters
// (capital letters, a space for any stored byte that is no letter or missing).
// A field of a type the codec does not know is skipped by its length, and
// the fields after it are read. Returns false when the record was malformed
// or cut short; map then keeps everything decoded before the fault, and
// nothing is read past the record. When facts is given it receives what the
// record says about itself.
bool DecodeLevel(const LevelEntry& entry, LevelMap* map, RecordFacts* facts = nullptr);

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
