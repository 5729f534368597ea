// The summary text and file: blocks compared byte for byte with expected text
// files (line ends of the platform included), failures to create and to write
// that keep an earlier file whole, and the Summary command's dialog, commit
// and messages.
#include "reports/summary.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#endif

#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"
#include "reports/summary_command.h"

namespace {

const char kTitle32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
const char kTitle40[] = "0123456789012345678901234567890123456789";
const char kHint[] =
    "Collect every chip: then the exit, which lies beyond the fire, the water and the ice.";

// Text longer than its field is cut and still ends in a zero, since snprintf bounds each copy by
// the size of the field.
LevelMap Level(const char* title, const char* password, const char* hint, uint16_t time,
               uint16_t chips) {
  LevelMap map = BlankLevel(title);
  snprintf(map.password, sizeof map.password, "%s", password);
  snprintf(map.hint, sizeof map.hint, "%s", hint);
  map.timeLimit = time;
  map.chipsRequired = chips;
  return map;
}

// Binary mode keeps "\r\n" visible to the comparisons. A file that can't be opened gives an empty
// string, just as an empty file does, so callers must tell the two apart themselves.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An expected text file of the sources, as it reads with "\n" line ends.
std::string Expected(const char* name) {
  return ReadBytes(std::string(KERB_SOURCE_DIR) + "/reports/tests/data/" + name);
}

// What a file written in text mode holds for text on this platform.
std::string InTextMode(const std::string& text) {
#ifdef _WIN32
  std::string lines;
  // Each newline grows by one byte: "a\nb\n" becomes "a\r\nb\r\n".
  for (char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return lines;
#else
  return text;
#endif
}

class Summary : public EngineTest {
 protected:
  // Tests with several cases call this again inside their loop to start each case afresh. That
  // does not renew dir_, which is built once per test, so the cases of one test share the
  // directory.
  void SetUp() override {
    EngineTest::SetUp();
    snprintf(gSettings.SUMMARY, sizeof gSettings.SUMMARY, "%s", "old.txt");
  }
  ScratchDir dir_;
};

}  // namespace

TEST_F(Summary, FilesMatchTheExpectedTextByteForByte) {
  static const struct {
    const char* expected;
    std::vector<LevelMap> levels;
  } kCases[] = {
      {"three_levels.txt",
       {Level(kTitle32, "ABCD", "", 0, 0), Level(kTitle40, "WXYZ", kHint, 300, 12),
        Level("Short", "QRST", "", 65535, 1000)}},
      {"empty_set.txt", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    // Without a fresh start the three levels of the first case would still be in the set when the
    // empty one is tested.
    SetUp();
    for (const LevelMap& level : c.levels) AppendLevel(level);
    const std::string expected = Expected(c.expected);
    // A missing data file reads as empty text, so a case that has levels stops here instead of
    // comparing against nothing.
    ASSERT_EQ(c.levels.empty(), expected.empty()) << "the expected file was not found";
    EXPECT_EQ(expected, SummaryText(gLevelSet));

    const std::string path = dir_.File("summary.txt");
    // Both cases write to the same path, so the empty set must also replace the three-level
    // summary with a file of no bytes.
    EXPECT_EQ(SUMMARY_WRITTEN, WriteSummaryFile(path.c_str(), gLevelSet));
    EXPECT_EQ(InTextMode(expected), ReadBytes(path));
  }
}

TEST_F(Summary, NumberLinesAlignTheLevelNumber) {
  static const struct {
    unsigned position;
    const char* title;
    const char* line;
  } kCases[] = {
      {1, "", "  1:                                  ABCD\n"},
      {42, "Forty-two", " 42: Forty-two                        ABCD\n"},
      {256, "Last", "256: Last                             ABCD\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.position);
    const std::string block = SummaryBlock(c.position, BlankLevel(c.title));
    // If the block had no newline, npos + 1 would wrap to 0 and the line would be empty, so the
    // check fails without an exception.
    EXPECT_EQ(c.line, block.substr(0, block.find('\n') + 1));
  }
}

TEST_F(Summary, CommandWritesTheSetWithTheUnsavedEditsUnderTheChosenName) {
  AppendLevel(Level("First", "ABCD", "", 100, 1));
  AppendLevel(Level("Second", "EFGH", "", 200, 2));
  ShowLevel(1);
  // The edit is made in the working level only; the stored record still says "Second" until the
  // command commits it.
  snprintf(gWorkingLevel.title, sizeof gWorkingLevel.title, "%s", "Edited");
  MarkLevelModified(true);

  const std::string path = dir_.File("set.txt");
  // The answer must be queued before the command runs; with none queued the fake dialog cancels,
  // as CancelChangesNothing relies on.
  gFakeUi.files.push_back({true, path, false});
  SummaryCommand();
  // The dialog was offered the name remembered before the command, while the setting afterwards
  // holds the chosen path.
  EXPECT_EQ((std::vector<std::string>{"ChooseSummary old.txt"}), gFakeUi.Lines("ChooseSummary"));
  EXPECT_STREQ(path.c_str(), gSettings.SUMMARY);
  EXPECT_TRUE(gSetModified);
  EXPECT_EQ("Edited", std::string(StoredLevel(1).title));
  // Positions in the text count from 1 and stored levels from 0. Building the expected text from
  // the stored records shows that the file was written after the commit.
  EXPECT_EQ(InTextMode(SummaryBlock(1, StoredLevel(0)) + SummaryBlock(2, StoredLevel(1))),
            ReadBytes(path));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Summary, CancelChangesNothing) {
  AppendLevel(Level("First", "ABCD", "", 100, 1));
  ShowLevel(0);
  // The stored limit stays 100, so a commit made before the dialog was answered would show up as 5
  // below.
  gWorkingLevel.timeLimit = 5;
  MarkLevelModified(true);
  SummaryCommand();  // the fake dialog answers cancel and leaves junk in the buffer
  EXPECT_STREQ("old.txt", gSettings.SUMMARY);
  EXPECT_FALSE(gSetModified);
  EXPECT_TRUE(gLevelModified);
  EXPECT_EQ(100, StoredLevel(0).timeLimit);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Summary, FailuresAreReportedAndTheNameIsKept) {
  struct Case {
    std::string path;
    bool fileSizeLimited;  // writes past 64 bytes fail, as on a full disk
    bool held;             // the earlier file cannot be replaced once the new one is written
    SummaryResult result;
    const char* message;
  };
  std::vector<Case> cases = {
      {dir_.File("missing/set.txt"), false, false, SUMMARY_NOT_CREATED, "Couldn't create summary file '%s'"},
      {dir_.File("held.txt"), false, true, SUMMARY_WRITE_FAILED, "Error writing summary file '%s'"},
  };
#ifdef __linux__
  cases.push_back({dir_.File("full.txt"), true, false, SUMMARY_WRITE_FAILED, "Error writing summary file '%s'"});
#endif
  bool blocked = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SetUp();
    AppendLevel(Level("First", "ABCD", kHint, 100, 1));
    const std::string old = "an earlier summary\n";
    const bool earlier = c.fileSizeLimited || c.held;
    if (earlier) std::ofstream(c.path, std::ios::binary) << old;
    std::optional<ReplaceBlocker> blocker;
    if (c.held) blocker.emplace(c.path);
    if (blocker && !(blocked = blocker->Holds())) continue;
    for (bool command : {false, true}) {
      gFakeUi.Reset();
#ifdef __linux__
      // Past the limit a write fails with EFBIG, and the signal it raises is ignored.
      const rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY}, limited = {64, RLIM_INFINITY};
      void (*signalBefore)(int) = signal(SIGXFSZ, SIG_IGN);
      if (c.fileSizeLimited) {
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
      }
#endif
      if (command) {
        gFakeUi.files.push_back({true, c.path, false});
        SummaryCommand();
      } else {
        EXPECT_EQ(c.result, WriteSummaryFile(c.path.c_str(), gLevelSet));
      }
#ifdef __linux__
      setrlimit(RLIMIT_FSIZE, &unlimited);
      signal(SIGXFSZ, signalBefore);
#endif
      if (command) {
        char message[600];
        snprintf(message, sizeof message, c.message, c.path.c_str());
        EXPECT_EQ((std::vector<std::string>{std::string("Kerbmaze|") + message + " 0"}), Boxes());
        EXPECT_STREQ(c.path.c_str(), gSettings.SUMMARY);
      }
      // The earlier file is kept whole, and no temporary file is left beside it.
      if (earlier) {
        EXPECT_EQ(old, ReadBytes(c.path));
      }
      EXPECT_EQ(earlier ? 1u : 0u, dir_.Names().size());
    }
    blocker.reset();
    remove(c.path.c_str());
  }
  if (!blocked) GTEST_SKIP() << "a file is kept from being replaced only as root";
}
