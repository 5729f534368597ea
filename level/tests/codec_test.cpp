// The level record codec: layer runs, field layout and order, passwords, the
// round trip, malformed records and section records.
#include <gtest/gtest.h>

#include <string>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"

namespace {

// The encoded top layer of a record: the bytes after its length word.
Bytes TopLayerBytes(const LevelEntry& entry) {
  // The length word stands at offset 8, after four 2-byte header words, low byte first: 0x0F, 0x00
  // gives 15. The shift binds tighter than the or, so no parentheses are needed.
  const unsigned length = entry.data[8] | entry.data[9] << 8;
  return Bytes(entry.data + 10, entry.data + 10 + length);
}

// Joins times copies of unit, for layers that need several full runs; a run's count is one byte
// and stops at 255 cells.
Bytes Repeat(Bytes unit, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}


// A run is 0xFF, count, code. Four runs of 255 leave 4 of the 1024 cells of a layer for each case
// to account for.
const Bytes kFloorRuns = Repeat({0xFF, 0xFF, 0x00}, 4);  // 1020 FLOOR cells

}  // namespace

// Checks the exact bytes first and the round trip second, since an encoder and decoder that share
// an error would still agree with each other.
TEST(LevelCodec, LayerRuns) {
  // The top layer is FLOOR except cells [from, to), which hold code.
  static const struct {
    const char* what;
    // Half-open range: from equal to to changes no cell, and to may be 1024.
    int from, to;
    TileCode code;
    // The cells must add up to 1024. For 300 walls: 255 + 45 (0x2D) are walls, then 2 * 255 + 214
    // (0xD6) are FLOOR. Up to three equal cells stay plain, as a run takes three bytes itself; a
    // 0xFF code must be a run even when alone, because a plain 0xFF would read as the start of
    // one.
    Bytes expected;
  } kCases[] = {
      {"all FLOOR: 15 bytes", 0, 0, 0, Join({kFloorRuns, {0xFF, 0x04, 0x00}})},
      {"three walls are plain", 0, 3, WALL, Join({{1, 1, 1}, kFloorRuns, {0x00}})},
      {"four walls are a run", 0, 4, WALL, Join({{0xFF, 0x04, 0x01}, kFloorRuns})},
      {"300 walls: 255 and 45", 0, 300, WALL,
       Join({{0xFF, 0xFF, 0x01, 0xFF, 0x2D, 0x01}, Repeat({0xFF, 0xFF, 0x00}, 2), {0xFF, 0xD6, 0x00}})},
      {"three in the last cells are plain", 1021, 1024, 3, Join({kFloorRuns, {0x00, 3, 3, 3}})},
      {"four in the last cells are a run", 1020, 1024, 3, Join({kFloorRuns, {0xFF, 0x04, 0x03}})},
      {"a lone 0xFF code is written as a run", 0, 1, 0xFF,
       Join({{0xFF, 0x01, 0xFF}, kFloorRuns, {0x00, 0x00, 0x00}})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LevelMap map = BlankLevel();
    for (int i = c.from; i < c.to; ++i) map.top[i] = c.code;
    // The entry has to start empty: EncodeLevel looks at the block and length it is given and may
    // reuse that block.
    LevelEntry entry = {0, nullptr};
    // An assertion that ends the test, because TopLayerBytes reads the block without checking for
    // nullptr.
    ASSERT_TRUE(EncodeLevel(&entry, map));
    EXPECT_EQ(c.expected, TopLayerBytes(entry));
    LevelMap back;
    EXPECT_TRUE(DecodeLevel(entry, &back));
    EXPECT_TRUE(MapsEqual(map, back));
    ReleaseEntry(&entry);
  }
}

// Ties the hand-written template bytes to the codec: a change to the record format that leaves the
// template behind fails here.
TEST(LevelCodec, TemplateRecordIsTheEncodedTemplateMap) {
  LevelMap map = BlankLevel("<UNTITLED>");
  memcpy(map.password, TEMPLATE_PASSWORD, PASSWORD_SIZE);
  map.top[MapCell(0, 0)] = CHIP_S;
  map.top[MapCell(1, 0)] = EXIT_TILE;
  LevelEntry entry = {0, nullptr};
  ASSERT_TRUE(EncodeLevel(&entry, map));
  // 8 header bytes, 2 + 16 for the top layer (two plain tiles, four runs of 255, two plain FLOOR
  // cells), 2 + 15 for the bottom, 2 for the field area length, 13 for the title and 7 for the
  // password make 65.
  EXPECT_EQ(65, entry.length);
  EXPECT_EQ(EntryBytes(gNewLevelTemplate), EntryBytes(entry));
  LevelMap decoded;
  EXPECT_TRUE(DecodeLevel(gNewLevelTemplate, &decoded));
  EXPECT_TRUE(MapsEqual(map, decoded));
  // Only the encoded copy is released; the template's block is shared by the whole program and
  // must stay.
  ReleaseEntry(&entry);
}

// Fixes the order and the bytes of the fields. Each field is a type byte, a length byte and its
// contents; texts count their zero in the length, so "Ice" has length 4.
TEST(LevelCodec, FieldLayoutAndOrder) {
  LevelMap map = BlankLevel("Ice");
  // These values go into the record header and have to match the ones FloorRecord writes, since
  // whole records are compared.
  map.number = 1, map.timeLimit = 100, map.chipsRequired = 5;
  strcpy(map.hint, "Go");
  // The fifth byte copied is the literal's zero. Stored letters are XORed with 0x99, the zero is
  // not: 'A' 0x41 becomes 0xD8, 'Z' 0x5A becomes 0xC3.
  memcpy(map.password, "AZBY", 5);
  // Trap entries take five words (10 bytes) and clone entries four (8 bytes), while a monster
  // takes one byte for each coordinate.
  AddTrap(&map, 1, 2, 3, 4);
  AddClone(&map, 5, 6, 7, 8);
  AddMonster(&map, 9, 10);
  AddMonster(&map, 11, 12);
  // Title, hint, password, traps (fifth word 0), clones, monsters.
  const Bytes fields = {
      0x03, 0x04, 'I', 'c', 'e', 0x00,                                      // title
      0x07, 0x03, 'G', 'o', 0x00,                                           // hint
      0x06, 0x05, 0xD8, 0xC3, 0xDB, 0xC0, 0x00,                             // A Z B Y
      0x04, 0x0A, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00,  // trap link
      0x05, 0x08, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00,           // clone link
      0x0A, 0x04, 0x09, 0x0A, 0x0B, 0x0C,                                   // two monsters
  };
  LevelEntry entry = {0, nullptr};
  ASSERT_TRUE(EncodeLevel(&entry, map));
  EXPECT_EQ(FloorRecord(fields), EntryBytes(entry));
  // Releasing leaves the entry empty, so it can be encoded into again below.
  ReleaseEntry(&entry);

  // Without hint, links and monsters only the title (even empty) and the password remain.
  LevelMap bare = BlankLevel("");
  bare.number = 1, bare.timeLimit = 100, bare.chipsRequired = 5;
  ASSERT_TRUE(EncodeLevel(&entry, bare));
  // The password bytes decode to ABCD, the one BlankLevel gives. An absent hint leaves no field at
  // all, whereas the empty title is still written as a lone zero.
  EXPECT_EQ(FloorRecord({0x03, 0x01, 0x00, 0x06, 0x05, 0xD8, 0xDB, 0xDA, 0xDD, 0x00}),
            EntryBytes(entry));
  ReleaseEntry(&entry);
}

// Whatever the field holds, the decoded password is four characters and a zero, with a space for
// each byte that is no letter or is absent.
TEST(LevelCodec, PasswordBytes) {
  static const struct {
    const char* what;
    Bytes field;  // the optional fields after an empty title
    const char* password;
    // The expected result of DecodeLevel. Bytes that are no letters, or a password that is absent,
    // do not make a record malformed; a field too short for four letters does.
    bool whole;
  } kCases[] = {
      {"letters", {0x06, 0x05, 0xD8, 0xDB, 0xC3, 0xC0, 0x00}, "ABZY", true},
      {"0xC2 is no letter", {0x06, 0x05, 0xC2, 0xD8, 0xD8, 0xD8, 0x00}, " AAA", true},
      {"zero bytes are no letters", {0x06, 0x05, 0x00, 0x00, 0xD8, 0xD8, 0x00}, "  AA", true},
      {"a short field", {0x06, 0x02, 0xD8, 0xDB}, "AB  ", false},
      {"no password field", {}, "    ", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Bytes fields = {0x03, 0x01, 0x00};
    fields.insert(fields.end(), c.field.begin(), c.field.end());
    LevelEntry entry = MakeEntry(FloorRecord(fields));
    LevelMap map;
    EXPECT_EQ(c.whole, DecodeLevel(entry, &map));
    EXPECT_STREQ(c.password, map.password);
    ReleaseEntry(&entry);
  }
}

// A record written by another program decodes as whole, but encoding normalises it: the trap's
// fifth word becomes 0 and the fields take the fixed order.
TEST(LevelCodec, ForeignRecordComesBackInTheEditorsForm) {
  // Reserved word 7, a trap entry whose fifth word is 9, fields out of order
  // and a field area length that is wrong.
  const Bytes foreignFields = {
      0x06, 0x05, 0xD8, 0xD8, 0xD8, 0xD8, 0x00,                                // password AAAA
      0x0A, 0x02, 0x04, 0x05,                                                  // monster (4,5)
      0x04, 0x0A, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x09, 0x00,  // trap link
      0x03, 0x02, 'Q', 0x00,                                                   // title Q
  };
  Bytes foreign = FloorRecord(foreignFields);
  // Offset 6 is the fourth header word, after number, time limit and chips.
  foreign[6] = 7;
  // 8 header bytes and two layers of 2 + 15 bytes put this word at 42. The fields really take 27
  // bytes, not 153 (0x99); decoding must still succeed, so it cannot rely on this word.
  foreign[42] = 0x99;  // the field area length word follows header and layers
  const Bytes expected = FloorRecord({
      0x03, 0x02, 'Q', 0x00,
      0x06, 0x05, 0xD8, 0xD8, 0xD8, 0xD8, 0x00,
      0x04, 0x0A, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00,
      0x0A, 0x02, 0x04, 0x05,
  });
  LevelEntry entry = MakeEntry(foreign);
  LevelMap map;
  ASSERT_TRUE(DecodeLevel(entry, &map));
  // Encoding over the entry just decoded is possible because a LevelMap holds its own copies and
  // points to nothing in the block.
  ASSERT_TRUE(EncodeLevel(&entry, map));
  EXPECT_EQ(expected, EntryBytes(entry));
  // An editor-written record comes back byte for byte.
  ASSERT_TRUE(DecodeLevel(entry, &map));
  ASSERT_TRUE(EncodeLevel(&entry, map));
  EXPECT_EQ(expected, EntryBytes(entry));
  ReleaseEntry(&entry);
}

// DecodeLevel returning false does not mean an unusable map: it keeps what it read before the
// fault, and where it can it goes on with the fields after it.
TEST(LevelCodec, MalformedRecordsKeepWhatTheyCan) {
  const Bytes header = {0x01, 0x00, 0x64, 0x00, 0x05, 0x00, 0x01, 0x00};
  // The layer with its length word in front: 4 * 3 + 3 = 15 bytes.
  const Bytes floorLayer = Join({{0x0F, 0x00}, kFloorRuns, {0xFF, 0x04, 0x00}});
  const Bytes titleT = {0x03, 0x02, 'T', 0x00};
  const Bytes passwordAbcd = {0x06, 0x05, 0xD8, 0xDB, 0xDA, 0xDD, 0x00};
  // 255 is the most a one-byte length can state, one more than the 254 characters a title may
  // keep, so the last one is cut.
  Bytes longTitle = {0x03, 0xFF};
  longTitle.insert(longTitle.end(), 255, 'x');  // 255 characters and no zero
  // One whole entry of 10 bytes. With 5 more behind it the field has 15 bytes: one link is kept
  // and the remainder makes the record malformed.
  const Bytes trapEntry = {0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00};

  const struct {
    const char* what;
    Bytes record;
    bool whole;
    std::string title, hint;
    const char* password;
    int traps, monsters;
    // The first and last top cells show how far the layer was filled; cells the record never
    // reached read as FLOOR.
    TileCode firstTop, lastTop;
  } kCases[] = {
      {"well formed", FloorRecord(Join({titleT, passwordAbcd})), true, "T", "", "ABCD", 0, 0, 0, 0},
      {"bytes outside the tile table are kept",
       Join({header, {0x10, 0x00, 0x80}, Repeat({0xFF, 0xFF, 0x70}, 4), {0xFF, 0x03, 0x70},
             floorLayer, {0x04, 0x00}, titleT}),
       true, "T", "", "    ", 0, 0, 0x80, 0x70},
      {"empty record", {}, false, "", "", "    ", 0, 0, 0, 0},
      {"ends inside the top layer", Join({header, {0x0F, 0x00, 0x01, 0x02}}), false, "", "", "    ",
       0, 0, WALL, FLOOR},
      {"a run passes the end of the top layer",
       Join({header, {0x12, 0x00}, Repeat({0xFF, 0xFF, 0x01}, 4), {0xFF, 0x10, 0x01}, floorLayer,
             {0x04, 0x00}, titleT}),
       false, "T", "", "    ", 0, 0, WALL, WALL},
      {"title without its zero", FloorRecord(Join({{0x03, 0x03, 'A', 'B', 'C'}, passwordAbcd})),
       false, "ABC", "", "ABCD", 0, 0, 0, 0},
      {"title longer than 254", FloorRecord(Join({longTitle, passwordAbcd})), false,
       std::string(254, 'x'), "", "ABCD", 0, 0, 0, 0},
      {"trap field of 15 bytes", FloorRecord(Join({{0x04, 0x0F}, trapEntry, {1, 2, 3, 4, 5}, passwordAbcd})),
       false, "", "", "ABCD", 1, 0, 0, 0},
      {"monster field past the end", FloorRecord({0x03, 0x01, 0x00, 0x0A, 0x0A, 1, 2, 3, 4}), false,
       "", "", "    ", 0, 2, 0, 0},
      {"a field of unknown type is skipped and the fields after it are read",
       FloorRecord(Join({titleT, {0x63, 0x01, 0x00}, {0x07, 0x02, 'H', 0x00}, passwordAbcd})), true,
       "T", "H", "ABCD", 0, 0, 0, 0},
      {"field type without its length", FloorRecord(Join({titleT, {0x07}})), false, "T", "", "    ", 0,
       0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LevelEntry entry = MakeEntry(c.record);
    LevelMap map;
    EXPECT_EQ(c.whole, DecodeLevel(entry, &map));
    EXPECT_EQ(c.title, map.title);
    EXPECT_EQ(c.hint, map.hint);
    EXPECT_STREQ(c.password, map.password);
    EXPECT_EQ(c.traps, map.trapCount);
    EXPECT_EQ(c.monsters, map.monsterCount);
    EXPECT_EQ(c.firstTop, map.top[0]);
    EXPECT_EQ(c.lastTop, map.top[LAYER_CELLS - 1]);
    // What was kept survives encoding and decoding unchanged.
    ASSERT_TRUE(EncodeLevel(&entry, map));
    LevelMap again;
    // True is expected even for records that failed above, as the encoder writes a well-formed
    // record from whatever map it gets.
    EXPECT_TRUE(DecodeLevel(entry, &again));
    EXPECT_TRUE(MapsEqual(map, again));
    ReleaseEntry(&entry);
  }
}

// What a record says about itself: its password field as stored, its length
// words beside what they count, and the fields of unknown type, which are
// skipped and not written back.
TEST(LevelCodec, RecordFactsAsStored) {
  const Bytes title = {0x03, 0x02, 'T', 0x00};
  const Bytes titled = FloorRecord(title);
  const struct {
    const char* what;
    Bytes record;
    // The number of characters before the field's zero, which may exceed four; -1 when the record
    // has no password field.
    int letters;
    // The first four characters with the XOR undone and nothing else changed: lower case stays,
    // and places after the end hold 0 where LevelMap's password has spaces.
    Bytes stored;
    // Words are the lengths the record states, bytes what was found there. Cut at 30 bytes, a
    // record has 8 + 17 + 2 bytes before its bottom layer and only 3 of its 15: the word still
    // reads 15, the layer's bytes are -1, and the field area word, never reached, is -1 with 0
    // bytes.
    int layerWords[2], layerBytes[2], fieldAreaWord, fieldAreaBytes;
    // In rising order whatever their order in the record, because the loop below collects them
    // from 0 to 255.
    std::vector<int> unknown;
  } kCases[] = {
      {"editor-written", FloorRecord(Join({title, {0x06, 0x05, 0xD8, 0xDB, 0xDA, 0xDD, 0x00}})), 4,
       {'A', 'B', 'C', 'D'}, {15, 15}, {15, 15}, 11, 11, {}},
      {"no password field", titled, -1, {0, 0, 0, 0}, {15, 15}, {15, 15}, 4, 4, {}},
      {"six letters, the first four kept as stored, lower case too",
       FloorRecord(Join({title, {0x06, 0x07, 0xF8, 0xFB, 0xD8, 0xDB, 0xDA, 0xDD, 0x00}})), 6,
       {'a', 'b', 'A', 'B'}, {15, 15}, {15, 15}, 13, 13, {}},
      {"letters end at the zero", FloorRecord(Join({title, {0x06, 0x05, 0xD8, 0x00, 0xDA, 0xDD, 0x00}})),
       1, {'A', 0, 0, 0}, {15, 15}, {15, 15}, 11, 11, {}},
      {"unknown types 0, 9 and 255",
       FloorRecord(Join({{0xFF, 0x00}, title, {0x09, 0x02, 1, 2}, {0x00, 0x01, 7}})), -1, {0, 0, 0, 0},
       {15, 15}, {15, 15}, 13, 13, {0, 9, 255}},
      {"a record ending inside the bottom layer", Bytes(titled.begin(), titled.begin() + 30),
       -1, {0, 0, 0, 0}, {15, 15}, {15, -1}, -1, 0, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Bytes record = c.record;
    LevelEntry entry = MakeEntry(record);
    LevelMap map;
    RecordFacts facts;
    // The result is not checked, since the cut record fails to decode and its facts are wanted all
    // the same.
    DecodeLevel(entry, &map, &facts);
    EXPECT_EQ(c.letters, facts.passwordLetters);
    EXPECT_EQ(c.stored, Bytes(facts.storedPassword, facts.storedPassword + 4));
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(c.layerWords[i], facts.layerWords[i]) << "layer " << i;
      EXPECT_EQ(c.layerBytes[i], facts.layerBytes[i]) << "layer " << i;
    }
    EXPECT_EQ(c.fieldAreaWord, facts.fieldAreaWord);
    EXPECT_EQ(c.fieldAreaBytes, facts.fieldAreaBytes);
    std::vector<int> unknown;
    // One bit for each type: type 9 is bit 1 of byte 1, type 255 bit 7 of byte 31.
    for (int type = 0; type < 256; ++type)
      if (facts.unknownFields[type / 8] & (1 << type % 8)) unknown.push_back(type);
    EXPECT_EQ(c.unknown, unknown);
    // Written back, the record holds no field the codec does not know.
    if (!c.unknown.empty()) {
      ASSERT_TRUE(EncodeLevel(&entry, map));
      // The same facts are passed again with bits still set from the first call, so this also
      // shows that DecodeLevel clears them.
      EXPECT_TRUE(DecodeLevel(entry, &map, &facts));
      for (uint8_t byte : facts.unknownFields) EXPECT_EQ(0, byte);
    }
    ReleaseEntry(&entry);
  }
}

// 8 + 2 * (2 + 1024) + 2 for header, layers and field area word, 2 * 257 for title and hint, 7 for
// the password, 252 for traps, 250 for clones and 256 for monsters make 3341. MAX_RECORD_SIZE has
// to follow when a table limit or text length changes.
TEST(LevelCodec, LargestRecordIs3341Bytes) {
  LevelMap map = BlankLevel();
  for (int i = 0; i < LAYER_CELLS; ++i) {
    map.top[i] = static_cast<TileCode>(i % 2 ? WALL : FLOOR);  // no two neighbours alike
    map.bottom[i] = static_cast<TileCode>(i % 2 ? COMPUTER_CHIP : FLOOR);
  }
  // Fills indexes 0 to 253 only; the zero that ends the text must already stand at 254.
  memset(map.title, 'T', MAX_TEXT_LENGTH);
  memset(map.hint, 'H', MAX_TEXT_LENGTH);
  // The table limits are the most entries a one-byte field length can cover: 25 * 10 = 250, 31 * 8
  // = 248 and 127 * 2 = 254.
  for (int i = 0; i < MAX_TRAPS; ++i) EXPECT_TRUE(AddTrap(&map, i, 0, i, 1));
  for (int i = 0; i < MAX_CLONES; ++i) EXPECT_TRUE(AddClone(&map, i, 2, i, 3));
  // Each position must differ, as AddMonster refuses one already listed. The 127 monsters fill
  // rows 4 to 7, the last at (30, 7).
  for (int i = 0; i < MAX_MONSTERS; ++i) EXPECT_TRUE(AddMonster(&map, i % 32, 4 + i / 32));
  LevelEntry entry = {0, nullptr};
  ASSERT_TRUE(EncodeLevel(&entry, map));
  EXPECT_EQ(MAX_RECORD_SIZE, entry.length);
  LevelMap back;
  EXPECT_TRUE(DecodeLevel(entry, &back));
  EXPECT_TRUE(MapsEqual(map, back));
  ReleaseEntry(&entry);
}

TEST(LevelCodec, ShorterRecordKeepsTheBlock) {
  // The contents are filler and no valid record; only the block and its length of 200 matter to
  // the encoder.
  LevelEntry entry = MakeEntry(Bytes(200, 0xEE));
  uint8_t* const block = entry.data;
  ASSERT_TRUE(EncodeLevel(&entry, BlankLevel("short")));
  EXPECT_EQ(block, entry.data);
  // The new record takes 59 bytes: 44 for header, layers and field area word, 8 for the title and
  // 7 for the password. The entry's length drops to that although the block is larger.
  EXPECT_EQ(FloorRecord({0x03, 0x06, 's', 'h', 'o', 'r', 't', 0x00, 0x06, 0x05, 0xD8, 0xDB, 0xDA,
                         0xDD, 0x00})
                .size(),
            entry.length);
  // With 200 characters the record needs 44 + 203 + 7 = 254 bytes, more than the block ever had,
  // so this time a larger one is required.
  LevelMap longer = BlankLevel(std::string(200, 'L').c_str());
  ASSERT_TRUE(EncodeLevel(&entry, longer));
  LevelMap back;
  EXPECT_TRUE(DecodeLevel(entry, &back));
  EXPECT_TRUE(MapsEqual(longer, back));
  ReleaseEntry(&entry);
}

TEST(LevelCodec, SectionKeepsWhatLiesInside) {
  // Section (2,2)-(5,5) of a map with a trap link inside, one leaving the
  // section, a clone link inside, one whose machine lies outside, and monsters
  // inside and outside.
  LevelMap map = BlankLevel("whole");
  map.top[MapCell(2, 2)] = TRAP_BUTTON;
  map.top[MapCell(4, 4)] = TRAP;
  map.top[MapCell(3, 3)] = TRAP_BUTTON;
  map.top[MapCell(9, 9)] = TRAP;
  map.top[MapCell(5, 5)] = CLONE_BUTTON;
  map.top[MapCell(2, 5)] = 0x40;  // BUG - N on a clone machine
  map.bottom[MapCell(2, 5)] = CLONE_MCHN;
  map.top[MapCell(3, 2)] = 0x4E;  // TANK - S
  map.top[MapCell(10, 10)] = 0x4E;
  map.top[MapCell(6, 2)] = WALL;  // just outside
  map.top[MapCell(4, 2)] = CLONE_BUTTON;
  map.top[MapCell(8, 8)] = 0x40;
  map.bottom[MapCell(8, 8)] = CLONE_MCHN;
  AddTrap(&map, 2, 2, 4, 4);
  AddTrap(&map, 3, 3, 9, 9);
  // The links and monsters that must be dropped are partly added before the ones kept, so the
  // indexes of 0 expected below show that the tables close up.
  AddClone(&map, 4, 2, 8, 8);
  AddClone(&map, 5, 5, 2, 5);
  AddMonster(&map, 10, 10);
  AddMonster(&map, 3, 2);

  LevelEntry entry = {0, nullptr};
  // Both corners belong to the section: columns and rows 2 to 5 make 4 by 4 cells, which move to
  // (0, 0) by subtracting 2 from each coordinate.
  ASSERT_TRUE(SectionToRecord(&entry, map, 2, 2, 5, 5));
  LevelMap section;
  ASSERT_TRUE(DecodeLevel(entry, &section));
  EXPECT_STREQ("", section.title);
  EXPECT_STREQ(TEMPLATE_PASSWORD, section.password);
  for (int y = 0; y < MAP_SIZE; ++y) {
    for (int x = 0; x < MAP_SIZE; ++x) {
      const bool inside = x < 4 && y < 4;
      SCOPED_TRACE(testing::Message() << "(" << x << "," << y << ")");
      // The conditional also guards the index: for x = 31, x + 2 is 33, MapCell returns NO_CELL,
      // and map.top must not be read there.
      EXPECT_EQ(inside ? map.top[MapCell(x + 2, y + 2)] : TileCode{FLOOR}, section.top[MapCell(x, y)]);
      EXPECT_EQ(inside ? map.bottom[MapCell(x + 2, y + 2)] : TileCode{FLOOR}, section.bottom[MapCell(x, y)]);
    }
  }
  ASSERT_EQ(1, section.trapCount);
  // Link ends are moved along with the tiles: the button from (2, 2) to (0, 0), its trap from (4,
  // 4) to (2, 2).
  EXPECT_EQ(0, FindTrapButton(section, 0, 0));
  EXPECT_EQ(0, FindTrap(section, 2, 2));
  ASSERT_EQ(1, section.cloneCount);
  EXPECT_EQ(0, FindCloneButton(section, 3, 3));
  EXPECT_EQ(0, FindCloneMachine(section, 0, 3));
  // The button tile itself is still copied to (2, 0); only its link is gone, as a link needs both
  // ends inside.
  EXPECT_EQ(OBJ_NOT_FOUND, FindCloneButton(section, 2, 0)) << "its machine lies outside";
  ASSERT_EQ(1, section.monsterCount);
  EXPECT_EQ(0, FindMonster(section, 1, 0));
  ReleaseEntry(&entry);

  static const struct {
    // Corners out of order in x or in y, then a coordinate just outside 0 to 31 on either side.
    int x1, y1, x2, y2;
  } kRefused[] = {{3, 3, 2, 3}, {3, 3, 3, 2}, {-1, 0, 3, 3}, {0, 0, 32, 3}, {0, 0, 3, 32}};
  for (const auto& r : kRefused) {
    SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2);
    EXPECT_FALSE(SectionToRecord(&entry, map, r.x1, r.y1, r.x2, r.y2));
    // The entry was emptied by the release above, so a block here would mean that a refused call
    // had allocated one.
    EXPECT_EQ(nullptr, entry.data);
  }
}
