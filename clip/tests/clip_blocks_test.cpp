// The levels and map-section clipboard blocks: their bytes as written, what
// reads back, and the malformed blocks another program could leave behind.
#include <gtest/gtest.h>

#include "clip/clip_blocks.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/tests/level_fixture.h"

namespace {

// Builds clipboard blocks in memory, compares them with bytes written out by hand, and feeds good
// and malformed blocks to the two parsers. BlockOf turns raw records into a levels block, RecordOf
// supplies records that decode, and SectionWith bends the header of a section block in chosen
// places. A levels block is a 4-byte count, a 6-byte directory entry for each record, then the
// records; a section block is a 14-byte header and one record. Entries own memory, so the tests
// release those they make and those a successful parse hands back.
constexpr TileCode BUG_N = 0x40;

// Wraps each record in an entry and has the writer join them in the order given. The entries can
// go before the return because the block holds its own copy of the bytes. The records need not be
// levels, which lets the tests put noise in them.
Bytes BlockOf(const std::vector<Bytes>& records) {
  std::vector<LevelEntry> entries;
  for (const Bytes& record : records) entries.push_back(MakeEntry(record));
  const Bytes block = BuildLevelsBlock(entries.data(), static_cast<unsigned>(entries.size()));
  ReleaseLevels(entries.data(), static_cast<unsigned>(entries.size()));
  return block;
}

// Puts the low word first: 0x12345678 goes out as the words 0x5678 and 0x1234.
void AppendLong(Bytes* bytes, uint32_t value) {
  AppendWord(bytes, value & 0xFFFF);
  AppendWord(bytes, value >> 16);
}

// The record the codec writes for a blank level of that title.
Bytes RecordOf(const char* title) {
  LevelEntry entry = {0, nullptr};
  // EXPECT rather than ASSERT, because a fatal googletest assertion returns without a value and
  // would not compile in a function that returns Bytes.
  EXPECT_TRUE(EncodeLevel(&entry, BlankLevel(title)));
  const Bytes record = EntryBytes(entry);
  ReleaseEntry(&entry);
  return record;
}

TEST(ClipBlocks, LevelsBlockHoldsCountDirectoryAndRecordsInTheGivenOrder) {
  // The writer takes the records' bytes as they are.
  static const struct {
    const char* name;
    std::vector<Bytes> records;
    Bytes block;
  } kCases[] = {
      {"one level",
       {{0x01, 0x00, 0xAA}},
       {0x01, 0x00, 0x00, 0x00,              // n = 1
        0x03, 0x00, 0x00, 0x00, 0x00, 0x00,  // L = 3, reference 0
        0x01, 0x00, 0xAA}},
      {"three levels",
       {{0x09, 0x00}, {0x05, 0x00, 0xBB}, {0x03, 0x00, 0xCC, 0xDD}},
       {0x03, 0x00, 0x00, 0x00,              // n = 3
        0x02, 0x00, 0x00, 0x00, 0x00, 0x00,  // the record that stood last in the set
        0x03, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x09, 0x00,                          // the records back to back
        0x05, 0x00, 0xBB,
        0x03, 0x00, 0xCC, 0xDD}},
  };
  // With three levels the directory ends at 4 + 3 * 6 = 22, where the first record must start. The
  // lengths 2, 3 and 4 differ, so a directory in another order than the records would show.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.block, BlockOf(c.records));
  }
}

TEST(ClipBlocks, LevelsReadBackInTheirOrder) {
  // The three titles run backwards, so a reader that sorted or reversed the records would be
  // caught. RecordOf makes them because the reader refuses a record that does not decode.
  for (const std::vector<Bytes>& records :
       {std::vector<Bytes>{RecordOf("ONE")}, {RecordOf("C"), RecordOf("B"), RecordOf("A")}}) {
    SCOPED_TRACE(records.size());
    const Bytes block = BlockOf(records);
    std::vector<LevelEntry> read;
    ASSERT_TRUE(ParseLevelsBlock(block.data(), block.size(), &read));
    // Fatal, because the loop below indexes records by the size of read.
    ASSERT_EQ(records.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(records[i], EntryBytes(read[i])) << i;
    ReleaseLevels(read.data(), static_cast<unsigned>(read.size()));
  }
}

TEST(ClipBlocks, LevelsReaderTakesWhatItsWriterMeantAndNoMore) {
  // The count's high bits are ignored, the references too, and the bytes a
  // system rounds the block up with are left alone.
  const Bytes one = RecordOf("ONE"), two = RecordOf("TWO");
  Bytes block;
  // The low word, 2, is the count; taken whole, the value would ask for a directory far larger
  // than the block.
  AppendLong(&block, 0xABCD0002);
  AppendWord(&block, static_cast<unsigned>(one.size()));
  AppendLong(&block, 0x12345678);
  AppendWord(&block, static_cast<unsigned>(two.size()));
  AppendLong(&block, 0xFFFFFFFF);
  block.insert(block.end(), one.begin(), one.end());
  block.insert(block.end(), two.begin(), two.end());
  // Four bytes beyond the sum of the directory's lengths: where the last record ends must follow
  // from its length, not from the end of the block.
  Append(&block, {0x00, 0x00, 0x00, 0x00});
  std::vector<LevelEntry> read;
  ASSERT_TRUE(ParseLevelsBlock(block.data(), block.size(), &read));
  ASSERT_EQ(2u, read.size());
  EXPECT_EQ(one, EntryBytes(read[0]));
  EXPECT_EQ(two, EntryBytes(read[1]));
  ReleaseLevels(read.data(), 2);
}

TEST(ClipBlocks, ABlockWithARecordThatDoesNotDecodeIsRefusedWhole) {
  // Another program's bytes where a record should be: too short to hold the
  // level's header, or noise that runs its layers past the record's end.
  Bytes noise(300);
  // A fixed seed gives the same 300 bytes on each run, so the check below cannot change its
  // verdict. The multiplication wraps at 32 bits, and the byte comes from bits 16 to 23 because
  // the low bits of such a generator repeat quickly. The first step gives 0xD3DC167E, hence the
  // byte 0xDC.
  uint32_t seed = 12345;
  for (uint8_t& byte : noise) {
    seed = seed * 1103515245 + 12345;
    byte = static_cast<uint8_t>(seed >> 16);
  }
  LevelEntry noiseEntry = MakeEntry(noise);
  LevelMap ignored;
  // Tests the premise of the cases: if the noise happened to decode, the refusals expected below
  // would be wrong. The entry is released before the assertion, which leaves the test at once when
  // it fails.
  const bool decodes = DecodeLevel(noiseEntry, &ignored);
  ReleaseEntry(&noiseEntry);
  ASSERT_FALSE(decodes) << "the noise must not be a level";
  static const Bytes kShort = {0x01, 0x00, 0x64};
  const struct {
    const char* name;
    std::vector<Bytes> records;
  } kCases[] = {
      {"3 bytes", {kShort}},
      {"300 bytes of noise", {noise}},
      {"a level, then 3 bytes", {RecordOf("GOOD"), kShort}},
      {"noise, then a level", {noise, RecordOf("GOOD")}},
  };
  // A good record before or after the bad one does not help, and a level already read must not
  // stay in the result.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Bytes block = BlockOf(c.records);
    // Starts with one entry, so that an empty list afterwards shows the parser cleared it. The
    // entry owns no memory, so dropping it leaks nothing.
    std::vector<LevelEntry> read(1, LevelEntry{0, nullptr});
    EXPECT_FALSE(ParseLevelsBlock(block.data(), block.size(), &read));
    EXPECT_TRUE(read.empty());
  }
}

TEST(ClipBlocks, MalformedLevelsBlocksAreRefused) {
  static const struct {
    const char* name;
    // Most blocks break one rule and keep the others. A count of 3 needs 4 + 18 = 22 bytes before
    // the first record, but its block has 20. In "lengths that add up past the end" each record
    // would fit alone, yet 16 + 2 + 3 = 21 exceeds the 20 bytes there. A count of 65535 would need
    // a directory of 393210 bytes.
    Bytes block;
  } kCases[] = {
      {"empty", {}},
      {"count cut short", {0x01, 0x00, 0x00}},
      {"no levels", {0x00, 0x00, 0x01, 0x00}},  // the high bits hold the only 1
      {"count larger than the block",
       {0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00}},
      {"directory entry cut short", {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00}},
      {"length past the end",
       {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xAA, 0xBB}},
      {"lengths that add up past the end",
       {0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x02, 0x00}},
      {"zero-length record",
       {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00}},
      {"record without its level number",
       {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {"a count of 65535 with no directory", {0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<LevelEntry> read(1, LevelEntry{0, nullptr});
    EXPECT_FALSE(ParseLevelsBlock(c.block.data(), c.block.size(), &read));
    EXPECT_TRUE(read.empty());
  }
}

// A map with something in every corner, a trap link, a clone link and two monsters.
LevelMap Furnished() {
  LevelMap map = BlankLevel("SOURCE");
  map.top[MapCell(0, 0)] = WALL;
  map.top[MapCell(31, 31)] = DIRT;
  map.top[MapCell(2, 1)] = TRAP_BUTTON;
  map.top[MapCell(3, 1)] = TRAP;
  map.top[MapCell(30, 0)] = CLONE_BUTTON;
  map.top[MapCell(31, 0)] = MOVABLE;
  map.bottom[MapCell(31, 0)] = CLONE_MCHN;
  map.top[MapCell(5, 5)] = BUG_N;
  map.top[MapCell(1, 0)] = BUG_N;
  map.traps[map.trapCount++] = {2, 1, 3, 1};
  map.clones[map.cloneCount++] = {30, 0, 31, 0};
  // Listed against the reading order of the cells, so a list rebuilt by scanning the map would not
  // match.
  map.monsters[map.monsterCount++] = {5, 5};
  map.monsters[map.monsterCount++] = {1, 0};
  return map;
}

TEST(ClipBlocks, SectionBlockCarriesTheSectionRecordBehindItsHeader) {
  static const struct {
    const char* name;
    int x1, y1, x2, y2;
    // The index is row * 32 + column after the section has moved to the top left, so (5, 5) is
    // 165. In the last case the button at (2, 1) becomes (1, 1), cell 33; its trap at (3, 1) lies
    // outside, so the link is dropped.
    std::vector<std::pair<int, TileCode>> top;  // cells of the section that are not FLOOR
    int traps, clones;
    std::vector<MonsterEntry> monsters;
  } kCases[] = {
      {"1 x 1", 31, 31, 31, 31, {{0, DIRT}}, 0, 0, {}},
      {"32 x 32", 0, 0, 31, 31,
       {{0, WALL}, {1, BUG_N}, {30, CLONE_BUTTON}, {31, MOVABLE}, {34, TRAP_BUTTON},
        {35, TRAP}, {165, BUG_N}, {1023, DIRT}},
       1, 1, {{5, 5}, {1, 0}}},
      {"a link's end outside", 1, 0, 2, 1, {{0, BUG_N}, {33, TRAP_BUTTON}}, 0, 0, {{0, 0}}},
  };
  const LevelMap source = Furnished();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LevelEntry record = {0, nullptr};
    ASSERT_TRUE(SectionToRecord(&record, source, c.x1, c.y1, c.x2, c.y2));
    // Both corners belong to the section, hence the + 1: from 31 to 31 is one cell.
    const uint32_t w = c.x2 - c.x1 + 1, h = c.y2 - c.y1 + 1;
    const Bytes block = BuildSectionBlock(w, h, record);
    // The header is 4 + 4 + 2 + 4 = 14 bytes, so the record fills the block from byte 14 to its
    // end.
    Bytes header;
    AppendLong(&header, w);
    AppendLong(&header, h);
    AppendWord(&header, record.length);
    AppendLong(&header, 0);
    EXPECT_EQ(header, Bytes(block.begin(), block.begin() + 14));
    EXPECT_EQ(EntryBytes(record), Bytes(block.begin() + 14, block.end()));
    ReleaseEntry(&record);

    ClipSection section;
    ASSERT_TRUE(ParseSectionBlock(block.data(), block.size(), &section));
    EXPECT_EQ(static_cast<int>(w), section.width);
    EXPECT_EQ(static_cast<int>(h), section.height);
    // The section takes neither the title nor the password of its source: it is expected as an
    // untitled level with the template password.
    LevelMap expected = BlankLevel("");
    memcpy(expected.password, TEMPLATE_PASSWORD, PASSWORD_SIZE);
    for (const auto& [cell, tile] : c.top) expected.top[cell] = tile;
    // The fixed cell and link coordinates below fit the 32 x 32 case, the one case here that keeps
    // its links; there nothing moves.
    if (c.clones) expected.bottom[31] = CLONE_MCHN;
    if (c.traps) expected.traps[expected.trapCount++] = {2, 1, 3, 1};
    if (c.clones) expected.clones[expected.cloneCount++] = {30, 0, 31, 0};
    for (const MonsterEntry& m : c.monsters) expected.monsters[expected.monsterCount++] = m;
    EXPECT_TRUE(MapsEqual(expected, section.map));
  }
}

// A SectionBlock with the given header fields before a well-formed 1 x 1 record.
Bytes SectionWith(uint32_t w, uint32_t h, int lengthChange = 0, size_t cut = 0) {
  LevelEntry record = {0, nullptr};
  LevelMap map = BlankLevel("");
  map.top[0] = WALL;
  EncodeLevel(&record, map);
  Bytes block = BuildSectionBlock(w, h, record);
  ReleaseEntry(&record);
  // The record's length is the word at bytes 8 and 9, low byte first, behind width and height. A
  // lengthChange of 1 claims one byte more than the block holds; cut instead shortens the block
  // and leaves the length as it was.
  const unsigned length = (block[8] | block[9] << 8) + lengthChange;
  block[8] = static_cast<uint8_t>(length);
  block[9] = static_cast<uint8_t>(length >> 8);
  block.resize(block.size() - cut);
  return block;
}

TEST(ClipBlocks, SectionReaderRefusesMalformedBlocksAndCapsTheSize) {
  // A record that stops after its header words, the top layer's length and one cell.
  Bytes undecodable = SectionWith(1, 1);
  undecodable.resize(14 + 11);
  // The length must shrink to 11 with the block, or the reader would refuse it for a record past
  // its end and the decoding would go untested.
  undecodable[8] = 11;
  undecodable[9] = 0;
  static const struct {
    const char* name;
    Bytes block;
    bool read;
    // The size after capping: 33 becomes 32, and so does 0xFFFFFFFF, which as a signed number
    // would be -1.
    int width, height;
  } kCases[] = {
      {"well formed", SectionWith(3, 2), true, 3, 2},
      {"width above 32", SectionWith(33, 1), true, 32, 1},
      {"height far above 32", SectionWith(1, 0xFFFFFFFF), true, 1, 32},
      {"trailing bytes", [] { Bytes b = SectionWith(2, 2); b.resize(b.size() + 7); return b; }(), true, 2, 2},
      {"width 0", SectionWith(0, 1), false, 0, 0},
      {"height 0", SectionWith(1, 0), false, 0, 0},
      {"record length past the end", SectionWith(1, 1, 1), false, 0, 0},
      {"record cut off the block", SectionWith(1, 1, 0, 1), false, 0, 0},
      {"header cut short", Bytes{0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00}, false, 0, 0},
      {"empty record", [] { Bytes b = SectionWith(1, 1); b[8] = b[9] = 0; return b; }(), false, 0, 0},
      {"record that does not decode", undecodable, false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ClipSection section;
    ASSERT_EQ(c.read, ParseSectionBlock(c.block.data(), c.block.size(), &section));
    if (!c.read) continue;
    EXPECT_EQ(c.width, section.width);
    EXPECT_EQ(c.height, section.height);
    // SectionWith put this wall there, so it shows the record itself was read whatever the
    // header's size says.
    EXPECT_EQ(WALL, section.map.top[0]);
  }
}

}  // namespace
