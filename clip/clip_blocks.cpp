// Building and checking the levels and map-section clipboard blocks.
#include "clip/clip_blocks.h"

#include <cstdlib>

#include "level/byte_cursor.h"
#include "level/level_codec.h"
#include "level/level_list.h"

namespace {

// The reference field of both blocks: the writer's own location of the
// record, meaningless to any other process, so nothing is stored there.
constexpr uint32_t kNoReference = 0;

}  // namespace

std::vector<uint8_t> BuildLevelsBlock(const LevelEntry* records, unsigned n) {
  if (n == 0) return {};
  size_t size = LEVELS_BLOCK_HEADER + LEVELS_DIRECTORY_ENTRY * n;
  for (unsigned i = 0; i < n; ++i) size += records[i].length;
  std::vector<uint8_t> block(size);
  ByteWriter writer(block.data(), block.size());
  writer.U32(n);
  for (unsigned i = 0; i < n; ++i) {
    writer.U16(records[i].length);
    writer.U32(kNoReference);
  }
  for (unsigned i = 0; i < n; ++i) writer.Bytes(records[i].data, records[i].length);
  return block;
}

bool ParseLevelsBlock(const uint8_t* data, size_t size, std::vector<LevelEntry>* records) {
  records->clear();
  ByteReader reader(data, size);
  const unsigned n = reader.U32() & 0xFFFF;
  if (!reader.ok() || n == 0 || reader.Remaining() / LEVELS_DIRECTORY_ENTRY < n) return false;
  std::vector<uint16_t> lengths(n);
  size_t total = 0;
  for (uint16_t& length : lengths) {
    length = reader.U16();
    reader.U32();  // the writer's reference
    if (length < MIN_CLIP_RECORD) return false;
    total += length;
  }
  if (!reader.ok() || total > reader.Remaining()) return false;
  records->assign(n, LevelEntry{0, nullptr});
  LevelMap decoded;
  for (unsigned i = 0; i < n; ++i) {
    LevelEntry& record = (*records)[i];
    record.data = static_cast<uint8_t*>(malloc(lengths[i]));
    if (record.data) {
      record.length = lengths[i];
      reader.Bytes(record.data, record.length);
    }
    // A record the editor cannot read would be pasted as a level it shows
    // blank and saves as the bytes it was given: the block is refused whole.
    if (!record.data || !DecodeLevel(record, &decoded)) {
      ReleaseLevels(records->data(), i + 1);
      records->clear();
      return false;
    }
  }
  return true;
}

std::vector<uint8_t> BuildSectionBlock(uint32_t width, uint32_t height, const LevelEntry& record) {
  std::vector<uint8_t> block(SECTION_BLOCK_HEADER + record.length);
  ByteWriter writer(block.data(), block.size());
  writer.U32(width);
  writer.U32(height);
  writer.U16(record.length);
  writer.U32(kNoReference);
  writer.Bytes(record.data, record.length);
  return block;
}

bool ParseSectionBlock(const uint8_t* data, size_t size, ClipSection* section) {
  ByteReader reader(data, size);
  const uint32_t width = reader.U32();
  const uint32_t height = reader.U32();
  const uint16_t length = reader.U16();
  reader.U32();  // the writer's reference
  if (!reader.ok() || width == 0 || height == 0 || length < MIN_CLIP_RECORD ||
      length > reader.Remaining())
    return false;
  // The decoder only reads: the entry borrows the block's bytes.
  const LevelEntry record = {length, const_cast<uint8_t*>(data + reader.Position())};
  if (!DecodeLevel(record, &section->map)) return false;
  section->width = width > MAP_SIZE ? MAP_SIZE : static_cast<int>(width);
  section->height = height > MAP_SIZE ? MAP_SIZE : static_cast<int>(height);
  return true;
}
