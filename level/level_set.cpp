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

// Reads the file whole, up to MAX_SET_FILE bytes, in one read when its size
// is known. Returns false when it cannot be opened, a read fails or closing fails.
bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  bool ok = true;
  long known = -1;
  if (fseek(file, 0, SEEK_END) == 0) known = ftell(file);
  if (fseek(file, 0, SEEK_SET) != 0) known = -1;
  // One byte past the size sees the end in the same read; a file of no known
  // size, or one that grew meanwhile, is read on in larger steps.
  size_t room = known >= 0 ? std::min(static_cast<size_t>(known) + 1, MAX_SET_FILE) : 65536;
  size_t used = 0;
  for (;;) {
    bytes->resize(room);
    const size_t got = fread(bytes->data() + used, 1, room - used, file);
    used += got;
    if (used < room) {
      ok = !ferror(file);
      break;
    }
    if (room == MAX_SET_FILE) break;
    room = std::min(2 * room, MAX_SET_FILE);
  }
  bytes->resize(used);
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

  // Records are a few kilobytes each: a larger buffer writes the file in a
  // few large pieces instead of one for every 4 KB. It is given, since some C
  // libraries take only the mode from a call without one. The file is closed
  // before the buffer goes.
  std::vector<char> buffer(65536);
  setvbuf(safe.file, buffer.data(), _IOFBF, buffer.size());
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
