// The two clipboard blocks of the editor, byte for byte and little-endian:
// LevelsBlock ("KERBMAZE LEVELS") holds whole level records behind a
// directory, SectionBlock ("KERBMAZE MAPSECT") one section record with its
// width and height. Any program can put bytes under these names, so the
// parsers trust nothing but the block's real size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level_map.h"
#include "level/level_set.h"

// The header of a LevelsBlock and the size of one directory entry.
constexpr size_t LEVELS_BLOCK_HEADER = 4;
constexpr size_t LEVELS_DIRECTORY_ENTRY = 6;
// The header of a SectionBlock, before its record.
constexpr size_t SECTION_BLOCK_HEADER = 14;
// The shortest record either block may carry: its two-byte level number, which
// the level-set writer needs to save it.
constexpr uint16_t MIN_CLIP_RECORD = 2;

// The bytes of a LevelsBlock of the n records, in the order given: the count,
// then per record its length and a reference field (0 here; readers ignore
// it), then the records back to back. Empty when n is 0.
std::vector<uint8_t> BuildLevelsBlock(const LevelEntry* records, unsigned n);

// Reads a LevelsBlock of size bytes (readers use the count's low 16 bits) into
// records, one block of their own each; release them with ReleaseLevels.
// Returns false, records empty, unless the count is at least 1, the directory
// fits, every length is at least MIN_CLIP_RECORD, the lengths add up to no
// more than the bytes after the directory and every record decodes without a
// fault, or when memory runs out. Bytes past the last record are ignored.
bool ParseLevelsBlock(const uint8_t* data, size_t size, std::vector<LevelEntry>* records);

// The bytes of a SectionBlock: width, height, the record's length, a
// reference field (0) and the record.
std::vector<uint8_t> BuildSectionBlock(uint32_t width, uint32_t height, const LevelEntry& record);

// What a SectionBlock places: width and height in cells (1 to 32) and the
// decoded section, its cells in the top-left width x height of the map.
struct ClipSection {
  int width, height;
  LevelMap map;
};

// Reads a SectionBlock of size bytes into section; a width or height above 32
// is taken as 32. Returns false unless the header fits, width and height are
// not 0, the record is at least MIN_CLIP_RECORD long and fits in the block and
// decodes without a fault.
bool ParseSectionBlock(const uint8_t* data, size_t size, ClipSection* section);
