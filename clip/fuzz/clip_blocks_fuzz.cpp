// Fuzz target: any bytes as a levels block and as a map-section block. Parsing
// must never read past the bytes; what a levels block gives must build into a
// block that parses to the same records, and a section is 1 to 32 cells a side.
#include <cstdint>
#include <cstring>
#include <vector>

#include "clip/clip_blocks.h"
#include "level/level_list.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly size bytes, so that the sanitizer sees any over-read.
  std::vector<uint8_t> bytes(data, data + size);
  std::vector<LevelEntry> records;
  if (ParseLevelsBlock(bytes.data(), bytes.size(), &records)) {
    Require(!records.empty());
    const std::vector<uint8_t> again = BuildLevelsBlock(records.data(), static_cast<unsigned>(records.size()));
    Require(again.size() <= size);
    std::vector<LevelEntry> reread;
    Require(ParseLevelsBlock(again.data(), again.size(), &reread));
    Require(reread.size() == records.size());
    for (size_t i = 0; i < records.size(); ++i)
      Require(reread[i].length == records[i].length &&
              memcmp(reread[i].data, records[i].data, records[i].length) == 0);
    ReleaseLevels(reread.data(), static_cast<unsigned>(reread.size()));
    ReleaseLevels(records.data(), static_cast<unsigned>(records.size()));
  }
  ClipSection section;
  if (ParseSectionBlock(bytes.data(), bytes.size(), &section))
    Require(section.width >= 1 && section.width <= 32 && section.height >= 1 && section.height <= 32);
  return 0;
}
