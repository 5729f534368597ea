// The level-set file: byte layout, what reading accepts and refuses, the
// read-only answer, and writes that fail without harming the previous file.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"

namespace fs = std::filesystem;

namespace {

// Builds level-set files byte by byte, passes them through ReadLevelSet and WriteSignedLevelSet,
// and compares the outcome with bytes built the same way. Reading tests put a file into a scratch
// directory and look at the entries that arrive in set_; writing tests go from entries to a file.
// Tests of failed writes also list the directory, because such a write must leave the old file
// unchanged and no temporary one beside it. The count in set_ tells TearDown how many entries to
// release, so a test that fills entries by hand sets it as well.
constexpr uint32_t kGameSignature = 0x0002AAAC;

class LevelSetFile : public ::testing::Test {
 protected:
  void SetUp() override {
    set_.count = 0;
  }
  void TearDown() override { ReleaseLevels(set_.entries, set_.count); }

  void Reset() {
    ReleaseLevels(set_.entries, set_.count);
    set_.count = 0;
  }

  LevelSet set_;
  ScratchDir dir_;
};

// The bytes of kGameSignature as they stand in a file, lowest byte first.
const Bytes kSignature = {0xAC, 0xAA, 0x02, 0x00};

// A file: the signature bytes, a count, then (length, bytes) per record.
Bytes SetFile(const Bytes& signature, unsigned count, const std::vector<Bytes>& records) {
  Bytes file = signature;
  // The count is written as given and not taken from records, so a case can promise more than the
  // file holds. SetFile(kSignature, 1, {{5, 0}}) gives AC AA 02 00, then 01 00, 02 00 and 05 00.
  AppendWord(&file, count);
  for (const Bytes& record : records) {
    AppendWord(&file, static_cast<unsigned>(record.size()));
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

Bytes WithoutLastByte(Bytes bytes) {
  bytes.pop_back();
  return bytes;
}

Bytes WithTail(Bytes bytes, const Bytes& tail) {
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

void MakeReadOnly(const std::string& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

}  // namespace

TEST_F(LevelSetFile, ReadsWhatIsWhole) {
  static const struct {
    const char* what;
    Bytes file;
    bool ok;
    unsigned count;
  } kCases[] = {
      {"count 0 in 6 bytes", SetFile(kSignature, 0, {}), true, 0},
      {"any signature", SetFile({1, 2, 3, 4}, 2, {{9, 0, 1}, {8, 0}}), true, 2},
      {"bytes after the last record are not read", WithTail(SetFile(kSignature, 1, {{5, 0}}), {7, 7}),
       true, 1},
      {"shorter than a signature", {0xAC, 0xAA, 0x02}, false, 0},
      {"no count", kSignature, false, 0},
      {"ends inside the last record", WithoutLastByte(SetFile(kSignature, 2, {{1, 0}, {2, 0, 9, 9}})),
       false, 0},
      {"ends before a record", SetFile(kSignature, 3, {{1, 0}, {2, 0}}), false, 0},
      {"a record of length 0", SetFile(kSignature, 2, {{1, 0}, {}}), false, 0},
      {"a record of length 0 before good ones", SetFile(kSignature, 4, {{1, 0}, {}, {3, 0}, {4, 0}}),
       false, 0},
  };
  const std::string path = dir_.File("set.dat");
  // A refused file must leave the count at 0 even when its first records were good. In the row cut
  // short, the second record claims 4 bytes and 3 are left.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFile(path, c.file);
    EXPECT_EQ(c.ok, ReadLevelSet(path.c_str(), &set_));
    EXPECT_EQ(c.count, set_.count);
    Reset();
  }
  EXPECT_FALSE(ReadLevelSet(dir_.File("absent.dat").c_str(), &set_));
  EXPECT_EQ(0, set_.count);
}

TEST_F(LevelSetFile, ReadKeepsRecordsInOrder) {
  const std::string path = dir_.File("set.dat");
  WriteFile(path, SetFile({1, 2, 3, 4}, 2, {{9, 0, 1}, {8, 0}}));
  ASSERT_TRUE(ReadLevelSet(path.c_str(), &set_));
  ASSERT_EQ(2, set_.count);
  // The stored numbers 9 and 8 neither sort the records nor change on reading; numbering by
  // position belongs to writing.
  EXPECT_EQ((Bytes{9, 0, 1}), EntryBytes(set_.entries[0]));
  EXPECT_EQ((Bytes{8, 0}), EntryBytes(set_.entries[1]));
}

TEST_F(LevelSetFile, CountOver256ReadsTheFirst256) {
  std::vector<Bytes> records;
  // Each record is its own number in two bytes, so a slip by one place shows. The last one read,
  // number 256, is 00 01; the 44 behind it are dropped without an error.
  for (unsigned i = 1; i <= 300; ++i) records.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)});
  const std::string path = dir_.File("big.dat");
  WriteFile(path, SetFile(kSignature, 300, records));
  ASSERT_TRUE(ReadLevelSet(path.c_str(), &set_));
  ASSERT_EQ(MAX_LEVELS, set_.count);
  EXPECT_EQ(records[255], EntryBytes(set_.entries[255]));
}

TEST_F(LevelSetFile, ReadOnlyAnswer) {
  const std::string writable = dir_.File("writable.dat");
  const std::string locked = dir_.File("locked.dat");
  const std::string lockedBad = dir_.File("locked-bad.dat");
  WriteFile(writable, SetFile(kSignature, 0, {}));
  WriteFile(locked, SetFile(kSignature, 0, {}));
  WriteFile(lockedBad, {0xAC});
  MakeReadOnly(locked);
  MakeReadOnly(lockedBad);
  static const struct {
    const char* name;
    bool ok, readOnly;
  } kCases[] = {
      {"writable.dat", true, false},
      {"locked.dat", true, true},
      {"locked-bad.dat", false, true},  // the answer stands although the read fails
      {"absent.dat", false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected answer, so a call that leaves it unset fails the
    // test.
    bool readOnly = !c.readOnly;
    EXPECT_EQ(c.ok, ReadLevelSet(dir_.File(c.name).c_str(), &set_, &readOnly));
    EXPECT_EQ(c.readOnly, readOnly);
    Reset();
  }
}

TEST_F(LevelSetFile, WriteLayoutAndNumbering) {
  const std::string path = dir_.File("out.dat");
  ASSERT_TRUE(WriteSignedLevelSet(path.c_str(), kGameSignature, 0, set_.entries));
  EXPECT_EQ((Bytes{0xAC, 0xAA, 0x02, 0x00, 0x00, 0x00}), ReadFile(path));

  // Records numbered 7 and 7 come out numbered by position, under the signature given.
  set_.entries[0] = MakeEntry({7, 0, 0xAA});
  set_.entries[1] = MakeEntry({7, 0, 0xBB, 0xCC});
  set_.count = 2;
  ASSERT_TRUE(WriteSignedLevelSet(path.c_str(), 0x11223344, set_.count, set_.entries));
  EXPECT_EQ(SetFile({0x44, 0x33, 0x22, 0x11}, 2, {{1, 0, 0xAA}, {2, 0, 0xBB, 0xCC}}), ReadFile(path));
  // The numbers are written into the caller's entries as well, not only into the file.
  EXPECT_EQ((Bytes{1, 0, 0xAA}), EntryBytes(set_.entries[0]));
  EXPECT_EQ((Bytes{2, 0, 0xBB, 0xCC}), EntryBytes(set_.entries[1]));
  EXPECT_EQ(std::vector<std::string>{"out.dat"}, dir_.Names());
}

TEST_F(LevelSetFile, ReadThenWriteGivesTheSameBytes) {
  // The records are already numbered 1 to 3, as writing would number them; other numbers would
  // come back changed.
  const Bytes file = SetFile(kSignature, 3, {{1, 0, 5}, {2, 0, 6, 6}, {3, 0}});
  const std::string in = dir_.File("in.dat");
  const std::string out = dir_.File("out.dat");
  WriteFile(in, file);
  ASSERT_TRUE(ReadLevelSet(in.c_str(), &set_));
  ASSERT_TRUE(WriteSignedLevelSet(out.c_str(), kGameSignature, set_.count, set_.entries));
  EXPECT_EQ(file, ReadFile(out));
  // Writing over an existing set replaces it whole.
  ASSERT_TRUE(WriteSignedLevelSet(in.c_str(), kGameSignature, 1, set_.entries));
  // Three records made 21 bytes and one makes 11, so overwriting the old bytes without shortening
  // the file would leave a tail.
  EXPECT_EQ(SetFile(kSignature, 1, {{1, 0, 5}}), ReadFile(in));
}

TEST_F(LevelSetFile, WriteWaitsForAReaderToLetGoOfTheOldFile) {
  const std::string path = dir_.File("set.dat");
  WriteFile(path, SetFile(kSignature, 1, {{1, 0, 5}}));
  ASSERT_TRUE(ReadLevelSet(path.c_str(), &set_));
  set_.entries[0].data[2] = 9;
  // Another program reads the old file while the new one is written beside it.
  FILE* reader = fopen(path.c_str(), "rb");
  ASSERT_NE(nullptr, reader);
  // Where an open file cannot be replaced, as on Windows, the write succeeds only if it keeps
  // trying for longer than these 200 ms. On Linux an open reader does not stand in the way.
  std::thread letGo([reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fclose(reader);
  });
  const bool written = WriteSignedLevelSet(path.c_str(), kGameSignature, set_.count, set_.entries);
  // Joined before the checks: a std::thread destroyed while still joinable ends the program.
  letGo.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(SetFile(kSignature, 1, {{1, 0, 9}}), ReadFile(path));
  EXPECT_EQ(std::vector<std::string>{"set.dat"}, dir_.Names());
}

TEST_F(LevelSetFile, FailedWriteKeepsTheOldFile) {
  enum Fault { WRITE_PROTECTED, EMPTY_RECORD, TOO_MANY, NOT_REPLACEABLE };
  static const struct {
    const char* what;
    Fault fault;
  } kCases[] = {
      {"write-protected target", WRITE_PROTECTED},
      {"a record of length 0 after a good one", EMPTY_RECORD},
      {"more than 256 levels", TOO_MANY},
      {"a target that cannot be replaced once the new file is written", NOT_REPLACEABLE},
  };
  const Bytes old = SetFile(kSignature, 1, {{1, 0, 0x42}});
  bool blocked = true;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory, as one of them leaves the file write-protected. Declared
    // before blocker, it is destroyed after it, so the file is let go before it is removed.
    ScratchDir dir;
    const std::string path = dir.File("set.dat");
    WriteFile(path, old);
    LevelEntry entries[MAX_LEVELS + 1] = {};
    unsigned count = 2;
    entries[0] = MakeEntry({9, 0, 0x11});
    entries[1] = MakeEntry({9, 0, 0x22});
    // On POSIX a rename over a file asks for write permission on the directory, not on the file,
    // so the refusal wanted here has to rest on the file's own permissions.
    if (c.fault == WRITE_PROTECTED) MakeReadOnly(path);
    if (c.fault == EMPTY_RECORD) ReleaseEntry(&entries[1]);
    if (c.fault == TOO_MANY) count = MAX_LEVELS + 1;
    std::optional<ReplaceBlocker> blocker;
    if (c.fault == NOT_REPLACEABLE) blocker.emplace(path);
    // If the file cannot be blocked, this row is passed over and the skip is reported only after
    // the loop, so the other rows still count.
    if (blocker && !(blocked = blocker->Holds())) {
      ReleaseLevels(entries, 2);
      continue;
    }
    EXPECT_FALSE(WriteSignedLevelSet(path.c_str(), kGameSignature, count, entries));
    EXPECT_EQ(old, ReadFile(path));
    EXPECT_EQ(std::vector<std::string>{"set.dat"}, dir.Names());  // no temporary file left
    ReleaseLevels(entries, 2);
  }
  if (!blocked) GTEST_SKIP() << "a file is kept from being replaced only as root";
}

TEST_F(LevelSetFile, UnwritableDirectoryKeepsTheOldFile) {
  const Bytes old = SetFile(kSignature, 1, {{1, 0, 0x42}});
  const std::string path = dir_.File("set.dat");
  WriteFile(path, old);
  // Only the directory is protected and set.dat itself stays writable: a writer that overwrote the
  // file in place would succeed here and fail the test.
  fs::permissions(dir_.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Removing these permissions stops neither root nor a Windows user, so a trial file shows first
  // whether it has any effect.
  const std::string probe = dir_.File("probe");
  if (FILE* file = fopen(probe.c_str(), "wb")) {
    fclose(file);
    remove(probe.c_str());
    GTEST_SKIP() << "this user can create files in a write-protected directory";
  }
  set_.entries[0] = MakeEntry({1, 0, 0x77});
  set_.count = 1;
  EXPECT_FALSE(WriteSignedLevelSet(path.c_str(), kGameSignature, set_.count, set_.entries));
  EXPECT_EQ(old, ReadFile(path));
  EXPECT_EQ(std::vector<std::string>{"set.dat"}, dir_.Names());
}

#ifndef _WIN32
TEST_F(LevelSetFile, ReplacementKeepsTheFilesPermissions) {
  const std::string path = dir_.File("set.dat");
  WriteFile(path, SetFile(kSignature, 0, {}));
  // Mode 0640 differs from the 0600 that mkstemp gives and from the 0644 usual under umask 022, so
  // a new file is unlikely to match it by default.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteSignedLevelSet(path.c_str(), kGameSignature, 0, set_.entries));
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
            fs::status(path).permissions());
}
#endif
