// Reading and writing the level-set file: signature, count, length-prefixed records.
#include "level/level_set.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "level/byte_cursor.h"
#include "level/file_system.h"
#include "level/level_list.h"
#include "level/safe_file.h"

namespace {

// Records are a few kilobytes each: through a buffer larger than the C
// library's own, a file moves in a few large pieces instead of one for every
// 4 KB. The buffer is given, since some C libraries take only the mode from a
// call without one.
constexpr size_t FILE_BUFFER_SIZE = 65536;

bool ReadAll(FILE* file, void* bytes, size_t n) { return fread(bytes, 1, n, file) == n; }

bool WriteAll(FILE* file, const void* bytes, size_t n) { return fwrite(bytes, 1, n, file) == n; }

// The signature (any is accepted) and the count of the header; false when
// the file ends first.
bool ReadHeader(FILE* file, uint32_t* signature, unsigned* count) {
  uint8_t header[6];
  if (!ReadAll(file, header, sizeof header)) return false;
  ByteReader reader(header, sizeof header);
  *signature = reader.U32();
  *count = reader.U16();
  return reader.ok();
}

// One length-prefixed record, read straight into a block of its own; false
// when the file ends first or the record is empty.
bool ReadRecord(FILE* file, LevelEntry* entry) {
  uint8_t word[2];
  if (!ReadAll(file, word, sizeof word)) return false;
  const uint16_t length = ByteReader(word, sizeof word).U16();
  uint8_t* block = length > 0 ? static_cast<uint8_t*>(malloc(length)) : nullptr;
  if (!block || !ReadAll(file, block, length)) {
    free(block);
    return false;
  }
  *entry = {length, block};
  return true;
}

}  // namespace

bool ReadLevelSet(const char* path, LevelSet* set, bool* readOnly, uint32_t* signature) {
  if (readOnly) *readOnly = TestFileAccess(path) != FILE_WRITABLE;
  set->count = 0;
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  // The file is closed before the buffer goes.
  std::vector<char> buffer(FILE_BUFFER_SIZE);
  setvbuf(file, buffer.data(), _IOFBF, buffer.size());
  unsigned count = 0;
  uint32_t signatureRead = 0;
  bool ok = ReadHeader(file, &signatureRead, &count);
  if (signature) *signature = signatureRead;
  const unsigned kept = count < MAX_LEVELS ? count : MAX_LEVELS;
  for (unsigned i = 0; ok && i < kept; ++i) {
    ok = ReadRecord(file, &set->entries[i]);
    if (ok) set->count = static_cast<uint16_t>(i + 1);
  }
  if (fclose(file) != 0) ok = false;
  if (!ok) {
    ReleaseLevels(set->entries, set->count);
    set->count = 0;
  }
  return ok;
}

bool WriteSignedLevelSet(const char* path, uint32_t signature, unsigned count,
                         LevelEntry* entries) {
  if (count > MAX_LEVELS) return false;
  SafeFile safe;
  if (!BeginSafeFile(path, false, &safe)) return false;

  // The file is closed before the buffer goes.
  std::vector<char> buffer(FILE_BUFFER_SIZE);
  setvbuf(safe.file, buffer.data(), _IOFBF, buffer.size());
  uint8_t header[6];
  ByteWriter head(header, sizeof header);
  head.U16(static_cast<uint16_t>(signature));
  head.U16(static_cast<uint16_t>(signature >> 16));
  head.U16(static_cast<uint16_t>(count));
  bool ok = WriteAll(safe.file, header, sizeof header);
  for (unsigned i = 0; ok && i < count; ++i) {
    LevelEntry& entry = entries[i];
    // A record too short to carry its level number is no level.
    if (entry.length < 2 || !entry.data) {
      ok = false;
      break;
    }
    ByteWriter number(entry.data, entry.length);
    number.U16(static_cast<uint16_t>(i + 1));
    uint8_t length[2];
    ByteWriter(length, sizeof length).U16(entry.length);
    ok = WriteAll(safe.file, length, sizeof length) && WriteAll(safe.file, entry.data, entry.length);
  }
  return FinishSafeFile(&safe, path, ok);
}
