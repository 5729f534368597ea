// The level list operations: insert, delete, swap, copy, release, passwords, names.
#include "level/level_list.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "level/level_codec.h"
#include "level/random.h"

namespace {

// The encoded template map: header words, both layers, then the fields.
uint8_t kTemplateRecord[65] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,  // number, time, chips, reserved 1
    0x10, 0x00,                                      // top layer: 16 bytes
    0x6E, 0x15,                                      // CHIP - S, EXIT
    0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00,  // 1020 FLOOR
    0x00, 0x00,                                      // the last two FLOOR, too few for a run
    0x0F, 0x00,                                      // bottom layer: 15 bytes
    0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x04, 0x00,
    0x14, 0x00,                                      // field area: 20 bytes
    0x03, 0x0B, '<', 'U', 'N', 'T', 'I', 'T', 'L', 'E', 'D', '>', 0x00,  // title
    0x06, 0x05, 'K' ^ 0x99, 'E' ^ 0x99, 'R' ^ 0x99, 'B' ^ 0x99, 0x00,    // password
};

// Whether a title is "LEVEL n", two words with any letter case and n not 0.
bool IsLevelNumberTitle(const char* title) {
  const char* words[3];
  size_t lengths[3];
  int count = 0;
  for (const char* p = title; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    const char* start = p;
    while (*p && *p != ' ') ++p;
    // The check sits after the scan, so only a third word fails here. Spaces before, between or
    // after the two words are ignored.
    if (count == 2) return false;
    words[count] = start;
    lengths[count] = p - start;
    ++count;
  }
  if (count != 2 || lengths[0] != 5) return false;
  for (int i = 0; i < 5; ++i)
    if (toupper(static_cast<unsigned char>(words[0][i])) != "LEVEL"[i]) return false;
  // The word is not terminated at its end. strtol stops by itself at the space or the final zero,
  // and gives 0 when the word starts with no number.
  return strtol(words[1], nullptr, 10) != 0;
}

}  // namespace

const LevelEntry gNewLevelTemplate = {sizeof kTemplateRecord, kTemplateRecord};

bool InsertLevel(LevelEntry* entries, uint16_t* numlvl, unsigned inslev,
                 const LevelListOptions& options, uint16_t* current) {
  // inslev equal to the count is allowed and appends.
  if (*numlvl >= MAX_LEVELS || inslev > *numlvl) return false;
  LevelEntry fresh = {0, nullptr};
  // The copy is made before anything shifts, so a failed allocation leaves the list as it was. The
  // template itself is passed, since CopyEntry renames only that object.
  if (!CopyEntry(&fresh, gNewLevelTemplate, inslev, true, options)) return false;
  // With 5 levels and inslev 2, entries 2 to 4 move to 3 to 5. The blocks move with their entries,
  // and slot 2 is then overwritten without a release.
  memmove(entries + inslev + 1, entries + inslev, (*numlvl - inslev) * sizeof *entries);
  entries[inslev] = fresh;
  ++*numlvl;
  if (current && *current >= inslev) ++*current;
  return true;
}

bool DeleteLevel(LevelEntry* entries, uint16_t* numlvl, unsigned dellev, uint16_t* current) {
  if (dellev >= *numlvl) return false;
  ReleaseEntry(&entries[dellev]);
  memmove(entries + dellev, entries + dellev + 1, (*numlvl - dellev - 1) * sizeof *entries);
  --*numlvl;
  // After the shift this slot still holds the same pointer as the one before it. Clearing it
  // leaves each block with a single owner.
  entries[*numlvl] = {0, nullptr};
  if (current) {
    if (*current > dellev) --*current;
    // This applies when the last level was both current and deleted: of 5 levels, deleting index 4
    // sets current to 3. In an emptied list it stays 0.
    if (*current >= *numlvl) *current = *current > 0 ? *current - 1 : 0;
  }
  return true;
}

bool SwapLevels(LevelEntry* entries, unsigned i, unsigned j, uint16_t* current) {
  if (i >= MAX_LEVELS || j >= MAX_LEVELS) return false;
  const LevelEntry held = entries[i];
  entries[i] = entries[j];
  entries[j] = held;
  if (current) {
    if (*current == i)
      *current = static_cast<uint16_t>(j);
    else if (*current == j)
      *current = static_cast<uint16_t>(i);
  }
  return true;
}

// Works on a private copy and assigns destination only on success. What destination held before is
// not released, so it must own no block.
bool CopyEntry(LevelEntry* destination, const LevelEntry& source, unsigned index, bool newPassword,
               const LevelListOptions& options) {
  LevelEntry copy = {source.length, nullptr};
  // An empty record keeps a null pointer, because malloc(0) may return null and would look like a
  // failure.
  if (source.length > 0) {
    copy.data = static_cast<uint8_t*>(malloc(source.length));
    if (!copy.data) return false;
    memcpy(copy.data, source.data, source.length);
  }
  // The template is recognised by address, not content, so a copy of a level made from it keeps
  // its title.
  const bool rename = options.autoRename && &source == &gNewLevelTemplate;
  const bool repass = newPassword && options.randomPassword;
  // Without either change the copy stays byte for byte. Re-encoding would drop fields the codec
  // does not know.
  if (rename || repass) {
    LevelMap map;
    DecodeLevel(copy, &map);
    if (rename) snprintf(map.title, sizeof map.title, "LEVEL %u", index + 1);
    if (repass) RandomPassword(map.password);
    // A failed EncodeLevel leaves copy unchanged, so its data is still the block allocated above.
    if (!EncodeLevel(&copy, map)) {
      free(copy.data);
      return false;
    }
  }
  *destination = copy;
  return true;
}

bool CopyLevels(LevelEntry* destination, const LevelEntry* source, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    if (!CopyEntry(&destination[i], source[i], i, false, LevelListOptions{})) {
      // Only the i entries already copied are released.
      ReleaseLevels(destination, i);
      return false;
    }
  }
  return true;
}

void ReleaseEntry(LevelEntry* entry) {
  // The block must come from malloc, so the template, whose record is a static array, must not be
  // passed here.
  free(entry->data);
  *entry = {0, nullptr};
}

void ReleaseLevels(LevelEntry* entries, unsigned n) {
  for (unsigned i = 0; i < n; ++i) ReleaseEntry(&entries[i]);
}

void RandomPassword(char* text) {
  // Multiplying before dividing keeps the fraction: 16384 gives 13, an 'N', and 32767 gives 25, a
  // 'Z'.
  for (int i = 0; i < 4; ++i) text[i] = static_cast<char>('A' + RandomValue() * 26 / 32768);
  text[4] = 0;
}

char** BuildLevelNames(LevelEntry* entries, const char* format, unsigned count, bool renumber,
                       const LevelListOptions& options) {
  // Zeroed slots let FreeLevelNames take a list that is only partly filled.
  char** list = static_cast<char**>(calloc(LEVEL_NAME_SLOTS, sizeof(char*)));
  if (!list) return nullptr;
  if (count > MAX_LEVELS) count = MAX_LEVELS;
  for (unsigned i = 0; i < count; ++i) {
    LevelMap map;
    DecodeLevel(entries[i], &map);
    // Only titles already of this form change: "Level 7" at index 2 becomes "LEVEL 3". The new
    // title is written back to the caller's record, and stays there if a later step fails.
    if (renumber && options.autoRename && IsLevelNumberTitle(map.title)) {
      snprintf(map.title, sizeof map.title, "LEVEL %u", i + 1);
      if (!EncodeLevel(&entries[i], map)) {
        FreeLevelNames(list);
        return nullptr;
      }
    }
    // The first call only measures. The format must take an int, then a string.
    const int length = snprintf(nullptr, 0, format, static_cast<int>(i + 1), map.title);
    list[i] = length >= 0 ? static_cast<char*>(malloc(length + 1)) : nullptr;
    if (!list[i]) {
      FreeLevelNames(list);
      return nullptr;
    }
    snprintf(list[i], length + 1, format, static_cast<int>(i + 1), map.title);
  }
  return list;
}

void FreeLevelNames(char** list) {
  if (!list) return;
  for (unsigned i = 0; i < LEVEL_NAME_SLOTS; ++i) free(list[i]);
  free(list);
}
