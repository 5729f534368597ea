// Fuzz target: any bytes as a level-set file and as one level record. Reading,
// decoding, re-encoding and writing must never fault, and what a record
// decodes to must survive encoding and decoding unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Decodes entry, re-encodes it in place, and requires the second decoding to
// equal the first and a second encoding to give the same bytes.
void RoundTrip(LevelEntry* entry) {
  LevelMap first;
  DecodeLevel(*entry, &first);
  Require(EncodeLevel(entry, first));
  LevelMap second;
  Require(DecodeLevel(*entry, &second));
  Require(MapsEqual(first, second));
  LevelEntry again = {0, nullptr};
  Require(EncodeLevel(&again, second));
  Require(again.length == entry->length && memcmp(again.data, entry->data, entry->length) == 0);
  ReleaseEntry(&again);
}

// The input and output files of this process, removed when it exits. They lie
// in memory, where the flush of every written set costs nothing.
const std::string gInPath = "/dev/shm/kerbmaze-fuzz-" + std::to_string(getpid()) + "-in.dat";
const std::string gOutPath = "/dev/shm/kerbmaze-fuzz-" + std::to_string(getpid()) + "-out.dat";

void RemoveScratchFiles() {
  remove(gInPath.c_str());
  remove(gOutPath.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {

  LevelEntry record = {static_cast<uint16_t>(size > 65535 ? 65535 : size), nullptr};
  if (record.length) {
    record.data = static_cast<uint8_t*>(malloc(record.length));
    memcpy(record.data, data, record.length);
  }
  RoundTrip(&record);
  ReleaseEntry(&record);

  static const int registered = atexit(RemoveScratchFiles);
  (void)registered;
  const std::string& in = gInPath;
  const std::string& out = gOutPath;
  FILE* file = fopen(in.c_str(), "wb");
  Require(file != nullptr);
  fwrite(data, 1, size, file);
  fclose(file);
  static LevelSet set, back;
  set.count = back.count = 0;
  if (ReadLevelSet(in.c_str(), &set)) {
    for (unsigned i = 0; i < set.count; ++i) RoundTrip(&set.entries[i]);
    Require(WriteSignedLevelSet(out.c_str(), 0x0002AAAC, set.count, set.entries));
    Require(ReadLevelSet(out.c_str(), &back));
    Require(back.count == set.count);
    for (unsigned i = 0; i < set.count; ++i)
      Require(back.entries[i].length == set.entries[i].length &&
              memcmp(back.entries[i].data, set.entries[i].data, set.entries[i].length) == 0);
  }
  ReleaseLevels(set.entries, set.count);
  ReleaseLevels(back.entries, back.count);
  return 0;
}
