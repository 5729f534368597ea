// The recent-file list: most recent first, no path twice, four at most, no
// holes, and labels with shortened paths and every "&" shown.
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"

namespace {

// Reads the list through RecentFileCount and RecentFile, so the tests compare what callers see and
// not how the RECENT_FILE fields happen to be filled.
std::vector<std::string> List() {
  std::vector<std::string> paths;
  for (int i = 0; i < RecentFileCount(); ++i) paths.push_back(RecentFile(i));
  return paths;
}

class RecentFiles : public ::testing::Test {
 protected:
  // gSettings is a global, so without this the paths of one test would still be listed in the
  // next.
  void SetUp() override { gSettings = Settings{}; }
};

TEST_F(RecentFiles, AddingPutsThePathFirstOnce) {
  static const struct {
    // In the order of the calls, so the last path added is expected at the front of list.
    std::vector<std::string> added;
    std::vector<std::string> list;
  } kCases[] = {
      {{"A.DAT"}, {"A.DAT"}},
      {{"A.DAT", "B.DAT"}, {"B.DAT", "A.DAT"}},
      {{"A.DAT", "B.DAT", "A.DAT"}, {"A.DAT", "B.DAT"}},
      {{"C:\\SETS\\A.DAT", "B.DAT", "c:\\sets\\a.dat"}, {"c:\\sets\\a.dat", "B.DAT"}},  // one file
      {{"A", "B", "C", "D", "E"}, {"E", "D", "C", "B"}},  // the oldest falls off
      {{"A", "B", "C", "D", "B"}, {"B", "D", "C", "A"}},
      {{"A", ""}, {"A"}},  // an unnamed set is not listed
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.added));
    // The cases share one test body, and the framework runs SetUp once per test, so the list is
    // emptied by hand before each case.
    SetUp();
    for (const std::string& path : c.added) AddRecentFile(path.c_str());
    EXPECT_EQ(c.list, List());
  }
}

TEST_F(RecentFiles, KeysWithHolesReadAsAListWithout) {
  // The fields are written directly because AddRecentFile would close the holes; a file that names
  // only keys 2 and 4 loads like this.
  snprintf(gSettings.RECENT_FILE2, sizeof gSettings.RECENT_FILE2, "B.DAT");
  snprintf(gSettings.RECENT_FILE4, sizeof gSettings.RECENT_FILE4, "D.DAT");
  EXPECT_EQ((std::vector<std::string>{"B.DAT", "D.DAT"}), List());
  // An index counts the entries found, not the fields: with two entries, 2 is past the end
  // although RECENT_FILE4 is set.
  EXPECT_EQ(nullptr, RecentFile(2));
  AddRecentFile("E.DAT");
  EXPECT_EQ((std::vector<std::string>{"E.DAT", "B.DAT", "D.DAT"}), List());
  EXPECT_STREQ("E.DAT", gSettings.RECENT_FILE1);
  EXPECT_STREQ("D.DAT", gSettings.RECENT_FILE3);
  EXPECT_STREQ("", gSettings.RECENT_FILE4);
}

TEST_F(RecentFiles, RemovingClosesTheGap) {
  // Added in reverse, so the list starts as A, B, C, D and index 1 is B.
  for (const char* path : {"D", "C", "B", "A"}) AddRecentFile(path);
  RemoveRecentFile(1);
  EXPECT_EQ((std::vector<std::string>{"A", "C", "D"}), List());
  RemoveRecentFile(3);  // past the end: nothing
  RemoveRecentFile(-1);
  EXPECT_EQ((std::vector<std::string>{"A", "C", "D"}), List());
  // Later entries move up after a removal: once A is gone the list is C, D, and index 1 is D.
  RemoveRecentFile(0);
  RemoveRecentFile(1);
  EXPECT_EQ((std::vector<std::string>{"C"}), List());
  EXPECT_STREQ("", gSettings.RECENT_FILE2);
}

TEST_F(RecentFiles, LongPathsAreShortenedInTheMiddle) {
  static const struct {
    const char* path;
    // A target that the file name may exceed: at 30 the shortened path is exactly 30 characters
    // long and CHIPS stays, while at 10 the result still has 12.
    size_t longest;
    const char* shown;
  } kCases[] = {
      {"C:\\SETS\\A.DAT", 40, "C:\\SETS\\A.DAT"},
      {"C:\\GAMES\\CHIPS\\LEVELS\\MINE\\A.DAT", 30, "C:\\...\\CHIPS\\LEVELS\\MINE\\A.DAT"},
      {"C:\\GAMES\\CHIPS\\LEVELS\\MINE\\A.DAT", 20, "C:\\...\\MINE\\A.DAT"},
      {"C:\\GAMES\\CHIPS\\LEVELS\\MINE\\A.DAT", 10, "C:\\...\\A.DAT"},  // the name always stays
      {"\\\\SERVER\\SHARE\\LEVELS\\MINE\\A.DAT", 30, "\\\\SERVER\\SHARE\\...\\MINE\\A.DAT"},
      {"LEVELS\\MINE\\OTHER\\A.DAT", 16, "...\\OTHER\\A.DAT"},
      {"C:\\A_VERY_LONG_NAME_OF_A_SET.DAT", 10, "C:\\A_VERY_LONG_NAME_OF_A_SET.DAT"},  // no folder to take
      {"Z:\\tmp\\kerb-e2e-1234\\Level Sets\\MINE.DAT", 30, "Z:\\...\\Level Sets\\MINE.DAT"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.shown, ShortenPath(c.path, c.longest));
  }
}

TEST_F(RecentFiles, LabelsNumberTheEntriesAndShowEveryAmpersand) {
  AddRecentFile("C:\\GAMES\\CHIPS\\LEVELS\\FOR TESTING\\R&D\\MINE.DAT");
  AddRecentFile("D:\\R&D\\A&B.DAT");
  // The first "&" marks the digit as the menu shortcut; those of the path are doubled so that each
  // shows as a character.
  EXPECT_EQ("&1 D:\\R&&D\\A&&B.DAT", RecentFileLabel(0));
  EXPECT_EQ("&2 C:\\...\\LEVELS\\FOR TESTING\\R&&D\\MINE.DAT", RecentFileLabel(1));
  EXPECT_EQ("", RecentFileLabel(2));
}

}  // namespace
