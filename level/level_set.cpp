// Reading and writing the level-set file: signature, count, length-prefixed records.
#include "level/level_set.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "level/byte_cursor.h"
#include "level/file_system.h"
#include "level/level_list.h"
#include "level/safe_file.h"
#include "settings/settings.h"

namespace {

// Nothing past what MAX_LEVELS records of the longest length can take is read.
constexpr size_t MAX_SET_FILE = 6 + MAX_LEVELS * (2 + 65535u);

// Reads the file whole, up to MAX_SET_FILE bytes. Returns false when it cannot
// be opened, a read fails or closing fails.
bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  bool ok = true;
  uint8_t chunk[65536];
  while (bytes->size() < MAX_SET_FILE) {
    const size_t want = std::min(sizeof chunk, MAX_SET_FILE - bytes->size());
    const size_t got = fread(chunk, 1, want, file);
    bytes->insert(bytes->end(), chunk, chunk + got);
    if (got < want) {
      ok = !ferror(file);
      break;
    }
  }
  if (fclose(file) != 0) ok = false;
  return ok;
}

bool WriteAll(FILE* file, const void* bytes, size_t n) { return fwrite(bytes, 1, n, file) == n; }

}  // namespace

bool ReadLevelSet(const char* path, LevelSet* set, bool* readOnly) {
  if (readOnly) *readOnly = TestFileAccess(path) != FILE_WRITABLE;
  set->count = 0;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) return false;

  ByteReader reader(bytes.data(), bytes.size());
  reader.Skip(4);  // any signature is accepted
  const unsigned count = reader.U16();
  if (!reader.ok()) return false;
  const unsigned kept = count < MAX_LEVELS ? count : MAX_LEVELS;
  for (unsigned i = 0; i < kept; ++i) {
    const uint16_t length = reader.U16();
    uint8_t* block = reader.ok() && length > 0 ? static_cast<uint8_t*>(malloc(length)) : nullptr;
    if (!block || !reader.Bytes(block, length)) {
      free(block);
      ReleaseLevels(set->entries, set->count);
      set->count = 0;
      return false;
    }
    set->entries[i] = {length, block};
    set->count = static_cast<uint16_t>(i + 1);
  }
  return true;
}

bool WriteLevelSet(const char* path, unsigned count, LevelEntry* entries) {
  if (count > MAX_LEVELS) return false;
  SafeFile safe;
  if (!BeginSafeFile(path, false, &safe)) return false;

  uint8_t header[6];
  ByteWriter head(header, sizeof header);
  head.U16(static_cast<uint16_t>(gSettings.SIGNATURE));
  head.U16(static_cast<uint16_t>(gSettings.SIGNATURE >> 16));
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
