// Encoding of a LevelMap into the game's level record and decoding it back.
#include "level/level_codec.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "level/byte_cursor.h"
#include "level/objects.h"

namespace {

constexpr uint8_t RUN_MARKER = 0xFF;
constexpr int MAX_RUN = 255;
constexpr uint8_t PASSWORD_XOR = 0x99;
constexpr uint16_t RESERVED_WORD = 1;

enum : uint8_t {
  FIELD_TITLE = 3,
  FIELD_TRAPS = 4,
  FIELD_CLONES = 5,
  FIELD_PASSWORD = 6,
  FIELD_HINT = 7,
  FIELD_MONSTERS = 10,
};

constexpr int TRAP_BYTES = 10;
constexpr int CLONE_BYTES = 8;
constexpr int MONSTER_BYTES = 2;

// A layer is written in at most 2048 bytes: only lone 0xFF codes, which no
// tile has but a file may give, grow when written (as three-byte runs).
constexpr int MAX_LAYER_BYTES = 2 * LAYER_CELLS;
constexpr int MAX_FIELD_BYTES = 2 + 255;
constexpr int WORK_AREA_SIZE = 8 + 2 * (2 + MAX_LAYER_BYTES) + 2 + 6 * MAX_FIELD_BYTES;
static_assert(WORK_AREA_SIZE >= MAX_RECORD_SIZE, "the work area holds the largest record");

// Fills layer until its 1024 cells are full; a run passing the end is cut.
// Returns false when the record ends first or a run had to be cut.
bool DecodeLayer(ByteReader* reader, TileCode* layer) {
  // A copy of the reader stays in registers: through *reader, every cell
  // written could be the reader's own, and it would be read back each time.
  ByteReader in = *reader;
  bool whole = true;
  int cell = 0;
  while (cell < LAYER_CELLS) {
    const uint8_t byte = in.U8();
    if (!in.ok()) break;
    if (byte != RUN_MARKER) {
      layer[cell++] = byte;
      continue;
    }
    int count = in.U8();
    const uint8_t code = in.U8();
    if (!in.ok()) break;
    if (count > LAYER_CELLS - cell) {
      count = LAYER_CELLS - cell;
      whole = false;
    }
    memset(layer + cell, code, count);
    cell += count;
  }
  *reader = in;
  return whole && in.ok();
}

// Copies a text field's content up to its zero into text, at most 254
// characters. Returns false when the zero is missing or the text is too long.
bool DecodeText(ByteReader content, char* text) {
  int length = 0;
  while (!content.AtEnd()) {
    const uint8_t c = content.U8();
    if (c == 0) {
      text[length] = 0;
      return true;
    }
    if (length == MAX_TEXT_LENGTH) break;
    text[length++] = static_cast<char>(c);
  }
  text[length] = 0;
  return false;
}

// Stored letters are XOR 0x99; a byte that maps to no capital letter, or one
// the field lacks, becomes a space so that every map has a four-letter
// password that encodes and decodes to itself. The letters as stored, up to
// the field's zero, go to facts.
bool DecodePassword(ByteReader content, char* password, RecordFacts* facts) {
  memset(facts->storedPassword, 0, sizeof facts->storedPassword);
  facts->passwordLetters = 0;
  for (ByteReader letters = content; !letters.AtEnd();) {
    const uint8_t stored = letters.U8();
    if (stored == 0) break;
    if (facts->passwordLetters < 4)
      facts->storedPassword[facts->passwordLetters] = static_cast<uint8_t>(stored ^ PASSWORD_XOR);
    ++facts->passwordLetters;
  }
  for (int i = 0; i < 4; ++i) {
    const int c = content.U8() ^ PASSWORD_XOR;
    password[i] = content.ok() && c >= 'A' && c <= 'Z' ? static_cast<char>(c) : ' ';
  }
  password[4] = 0;
  return content.ok();
}

// Reads entries while the count is below what the field length names, as many
// as the field really holds. Returns false when its length is not a whole
// number of entries or it holds fewer than it names.
template <typename ReadOne>
bool DecodeTable(ByteReader content, int fieldLength, int entryBytes, uint16_t* count, ReadOne read) {
  const int named = fieldLength / entryBytes;
  while (*count < named && content.Remaining() >= static_cast<size_t>(entryBytes)) {
    read(&content);
    ++*count;
  }
  return fieldLength % entryBytes == 0 && *count >= named;
}

int16_t Signed(uint16_t word) { return static_cast<int16_t>(word); }

// A malformed field keeps what it holds and the next field is read after it,
// as is the next after a field of a type not known here; a record cut short
// keeps what it holds. Returns false when anything of the field area was
// malformed or cut short.
bool DecodeFields(ByteReader* reader, LevelMap* map, RecordFacts* facts) {
  bool whole = true;
  while (!reader->AtEnd()) {
    const uint8_t type = reader->U8();
    const int length = reader->U8();
    if (!reader->ok()) return false;
    ByteReader content = reader->Slice(length);
    if (!reader->ok()) whole = false;
    switch (type) {
      case FIELD_TITLE:
        whole &= DecodeText(content, map->title);
        break;
      case FIELD_HINT:
        whole &= DecodeText(content, map->hint);
        break;
      case FIELD_PASSWORD:
        whole &= DecodePassword(content, map->password, facts);
        break;
      case FIELD_TRAPS:
        facts->traps += length / TRAP_BYTES;
        whole &= DecodeTable(content, length, TRAP_BYTES, &map->trapCount, [map](ByteReader* r) {
          TrapLink& t = map->traps[map->trapCount];
          t.buttonX = Signed(r->U16());
          t.buttonY = Signed(r->U16());
          t.trapX = Signed(r->U16());
          t.trapY = Signed(r->U16());
          r->U16();  // always 0
        });
        break;
      case FIELD_CLONES:
        facts->clones += length / CLONE_BYTES;
        whole &= DecodeTable(content, length, CLONE_BYTES, &map->cloneCount, [map](ByteReader* r) {
          CloneLink& c = map->clones[map->cloneCount];
          c.buttonX = Signed(r->U16());
          c.buttonY = Signed(r->U16());
          c.machineX = Signed(r->U16());
          c.machineY = Signed(r->U16());
        });
        break;
      case FIELD_MONSTERS:
        facts->monsters += length / MONSTER_BYTES;
        whole &= DecodeTable(content, length, MONSTER_BYTES, &map->monsterCount, [map](ByteReader* r) {
          MonsterEntry& m = map->monsters[map->monsterCount];
          m.x = static_cast<int8_t>(r->U8());
          m.y = static_cast<int8_t>(r->U8());
        });
        break;
      default:
        // Skipped by its length: the fields after it are still read.
        if (reader->ok()) facts->unknownFields[type / 8] |= static_cast<uint8_t>(1 << type % 8);
        break;
    }
  }
  return whole;
}

void EncodeLayer(ByteWriter* writer, const TileCode* layer) {
  // A copy of the writer stays in registers: through *writer, every byte
  // written could be the writer's own, and it would be read back each time.
  ByteWriter out = *writer;
  const size_t lengthAt = out.Position();
  out.U16(0);
  int i = 0;
  while (i < LAYER_CELLS) {
    const TileCode c = layer[i];
    const bool run =
        i + 1 < LAYER_CELLS - 2 && layer[i + 1] == c && layer[i + 2] == c && layer[i + 3] == c;
    // A lone 0xFF code would read as the run marker, so it is written as a run too.
    if (run || c == RUN_MARKER) {
      int length = 0;
      while (i < LAYER_CELLS && layer[i] == c && length < MAX_RUN) {
        ++length;
        ++i;
      }
      out.U8(RUN_MARKER);
      out.U8(static_cast<uint8_t>(length));
      out.U8(c);
    } else {
      out.U8(c);
      ++i;
    }
  }
  out.PatchU16(lengthAt, static_cast<uint16_t>(out.Position() - lengthAt - 2));
  *writer = out;
}

void EncodeText(ByteWriter* writer, uint8_t type, const char* text) {
  const size_t length = strnlen(text, MAX_TEXT_LENGTH);
  writer->U8(type);
  writer->U8(static_cast<uint8_t>(length + 1));
  writer->Bytes(text, length);
  writer->U8(0);
}

int Capped(int count, int capacity) { return count < capacity ? count : capacity; }

}  // namespace

bool DecodeLevel(const LevelEntry& entry, LevelMap* map, RecordFacts* facts) {
  RecordFacts ignored;
  if (!facts) facts = &ignored;
  memset(facts, 0, sizeof *facts);
  facts->passwordLetters = -1;
  facts->layerBytes[0] = facts->layerBytes[1] = facts->fieldAreaWord = -1;
  memset(map, 0, sizeof *map);
  memset(map->password, ' ', 4);
  ByteReader reader(entry.data, entry.data ? entry.length : 0);
  map->number = reader.U16();
  map->timeLimit = reader.U16();
  map->chipsRequired = reader.U16();
  reader.U16();  // reserved
  if (!reader.ok()) return false;
  bool whole = true;
  for (int i = 0; i < 2; ++i) {
    // The cell count ends a layer; its length word is only compared.
    facts->layerWords[i] = reader.U16();
    if (!reader.ok()) return false;
    const size_t start = reader.Position();
    whole &= DecodeLayer(&reader, i == 0 ? map->top : map->bottom);
    if (!reader.ok()) return false;
    facts->layerBytes[i] = static_cast<int>(reader.Position() - start);
  }
  // The record's own length ends the fields; the field area's word is only compared.
  const int fieldAreaWord = reader.U16();
  if (!reader.ok()) return false;
  facts->fieldAreaWord = fieldAreaWord;
  facts->fieldAreaBytes = static_cast<int>(reader.Remaining());
  return DecodeFields(&reader, map, facts) && whole;
}

bool EncodeLevel(LevelEntry* entry, const LevelMap& map) {
  uint8_t work[WORK_AREA_SIZE];
  ByteWriter writer(work, sizeof work);
  writer.U16(map.number);
  writer.U16(map.timeLimit);
  writer.U16(map.chipsRequired);
  writer.U16(RESERVED_WORD);
  EncodeLayer(&writer, map.top);
  EncodeLayer(&writer, map.bottom);

  const size_t fieldsAt = writer.Position();
  writer.U16(0);
  EncodeText(&writer, FIELD_TITLE, map.title);
  if (map.hint[0]) EncodeText(&writer, FIELD_HINT, map.hint);
  writer.U8(FIELD_PASSWORD);
  writer.U8(5);
  for (int i = 0; i < 4; ++i) writer.U8(static_cast<uint8_t>(map.password[i] ^ PASSWORD_XOR));
  writer.U8(0);
  if (const int n = Capped(map.trapCount, MAX_TRAPS)) {
    writer.U8(FIELD_TRAPS);
    writer.U8(static_cast<uint8_t>(n * TRAP_BYTES));
    for (int i = 0; i < n; ++i) {
      const TrapLink& t = map.traps[i];
      for (int16_t word : {t.buttonX, t.buttonY, t.trapX, t.trapY, int16_t(0)})
        writer.U16(static_cast<uint16_t>(word));
    }
  }
  if (const int n = Capped(map.cloneCount, MAX_CLONES)) {
    writer.U8(FIELD_CLONES);
    writer.U8(static_cast<uint8_t>(n * CLONE_BYTES));
    for (int i = 0; i < n; ++i) {
      const CloneLink& c = map.clones[i];
      for (int16_t word : {c.buttonX, c.buttonY, c.machineX, c.machineY})
        writer.U16(static_cast<uint16_t>(word));
    }
  }
  if (const int n = Capped(map.monsterCount, MAX_MONSTERS)) {
    writer.U8(FIELD_MONSTERS);
    writer.U8(static_cast<uint8_t>(n * MONSTER_BYTES));
    for (int i = 0; i < n; ++i) {
      writer.U8(static_cast<uint8_t>(map.monsters[i].x));
      writer.U8(static_cast<uint8_t>(map.monsters[i].y));
    }
  }
  writer.PatchU16(fieldsAt, static_cast<uint16_t>(writer.Position() - fieldsAt - 2));
  if (!writer.ok()) return false;

  const size_t size = writer.Position();
  if (size > entry->length || !entry->data) {
    uint8_t* block = static_cast<uint8_t*>(malloc(size));
    if (!block) return false;
    free(entry->data);
    entry->data = block;
  }
  memcpy(entry->data, work, size);
  entry->length = static_cast<uint16_t>(size);
  return true;
}

bool SectionToRecord(LevelEntry* entry, const LevelMap& map, int x1, int y1, int x2, int y2) {
  if (MapCell(x1, y1) == NO_CELL || MapCell(x2, y2) == NO_CELL || x1 > x2 || y1 > y2) return false;
  const auto inside = [&](int x, int y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
  LevelMap section;
  memset(&section, 0, sizeof section);
  memcpy(section.password, TEMPLATE_PASSWORD, PASSWORD_SIZE);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int from = y * MAP_SIZE + x, to = (y - y1) * MAP_SIZE + (x - x1);
      section.top[to] = map.top[from];
      section.bottom[to] = map.bottom[from];
    }
  }
  for (int i = 0; i < Capped(map.trapCount, MAX_TRAPS); ++i) {
    const TrapLink& t = map.traps[i];
    if (inside(t.buttonX, t.buttonY) && inside(t.trapX, t.trapY))
      AddTrap(&section, t.buttonX - x1, t.buttonY - y1, t.trapX - x1, t.trapY - y1);
  }
  for (int i = 0; i < Capped(map.cloneCount, MAX_CLONES); ++i) {
    const CloneLink& c = map.clones[i];
    if (inside(c.buttonX, c.buttonY) && inside(c.machineX, c.machineY))
      AddClone(&section, c.buttonX - x1, c.buttonY - y1, c.machineX - x1, c.machineY - y1);
  }
  for (int i = 0; i < Capped(map.monsterCount, MAX_MONSTERS); ++i) {
    const MonsterEntry& m = map.monsters[i];
    if (inside(m.x, m.y)) AddMonster(&section, m.x - x1, m.y - y1);
  }
  return EncodeLevel(entry, section);
}
