// Levels and map sections through the real clipboard, in-process under Wine:
// the blocks as other programs see them, the clipboard closed after every
// call, and foreign blocks, short or lying, that change nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip/clip_blocks.h"
#include "clip/clipboard_transfer.h"
#include "clip/tests/clipboard_probe_win.h"
#include "edit/editor_state.h"
#include "edit/region.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/tests/level_fixture.h"
#include "shell/tests/harness_win.h"
#include "win/window_state_win.h"

namespace {

class ClipboardWinTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    AppendBlankLevels(3);
    ShowLevel(1);
    Put({});
  }
  // Empties the clipboard and puts a block of each given format and bytes there.
  static void Put(const std::vector<std::pair<UINT, Bytes>>& blocks) {
    ASSERT_EQ("", OpenClipboardWithin(MainWindow()));
    EmptyClipboard();
    for (const auto& [format, bytes] : blocks) {
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      ASSERT_NE(nullptr, block);
      memcpy(GlobalLock(block), bytes.data(), bytes.size());
      GlobalUnlock(block);
      SetClipboardData(format, block);
    }
    CloseClipboard();
  }
  // The bytes the clipboard holds under a format, as another program reads them.
  static Bytes Held(UINT format) {
    Bytes bytes;
    const std::string failure = OpenClipboardWithin();
    if (!failure.empty()) {
      ADD_FAILURE() << failure;
      return bytes;
    }
    if (HANDLE block = GetClipboardData(format)) {
      const uint8_t* memory = static_cast<const uint8_t*>(GlobalLock(block));
      bytes.assign(memory, memory + GlobalSize(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
  }
};

TEST_F(ClipboardWinTest, LevelsAndSectionsTravelThroughTheSystemClipboard) {
  ASSERT_TRUE(CopyLevelsToClipboard({0, 2}, false, false));
  EXPECT_EQ(nullptr, GetOpenClipboardWindow());
  EXPECT_EQ(MainWindow(), GetClipboardOwner());
  const Bytes levels = Held(gLevelsFormat);
  const LevelEntry records[] = {gLevelSet.entries[2], gLevelSet.entries[0]};
  EXPECT_EQ(BuildLevelsBlock(records, 2), levels);

  PasteLevels();
  EXPECT_EQ(nullptr, GetOpenClipboardWindow());
  EXPECT_EQ((std::vector<std::string>{"LEVEL 1", "LEVEL 1", "LEVEL 3", "LEVEL 2", "LEVEL 3"}),
            LevelTitles(gLevelSet));
  EXPECT_EQ(1, gCurrentLevel);

  // A section copied replaces the levels; pasted, it lands at the cell.
  gWorkingLevel.top[MapCell(3, 4)] = WALL;
  gWorkingLevel.top[MapCell(4, 4)] = DIRT;
  BeginRegion(3, 4);
  FinishRegion(4, 4);
  ASSERT_TRUE(CopySectionToClipboard(false));
  EXPECT_EQ(nullptr, GetOpenClipboardWindow());
  EXPECT_TRUE(Held(gLevelsFormat).empty());
  const Bytes section = Held(gSectionFormat);
  ClipSection read;
  ASSERT_TRUE(ParseSectionBlock(section.data(), section.size(), &read));
  EXPECT_EQ(2, read.width);
  EXPECT_EQ(1, read.height);
  ASSERT_TRUE(PasteSection(20, 30));
  EXPECT_EQ(nullptr, GetOpenClipboardWindow());
  EXPECT_EQ(WALL, gWorkingLevel.top[MapCell(20, 30)]);
  EXPECT_EQ(DIRT, gWorkingLevel.top[MapCell(21, 30)]);
}

TEST_F(ClipboardWinTest, ForeignBlocksShortOrLyingChangeNothing) {
  Bytes lyingLevels = {200, 0, 0, 0, 0x10, 0x00, 0, 0, 0, 0, 0x01, 0x00};
  Bytes lyingSection = {2, 0, 0, 0, 2, 0, 0, 0, 0xB8, 0x0B, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x00};
  static const struct {
    const char* name;
    bool section;  // else levels
    Bytes bytes;
  } kCases[] = {
      {"short levels", false, {0x01}},
      {"lying levels", false, lyingLevels},
      {"short section", true, {0x01, 0, 0, 0, 0x01}},
      {"lying section", true, lyingSection},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Put({{c.section ? gSectionFormat : gLevelsFormat, c.bytes}});
    const LevelMap before = gWorkingLevel;
    PasteAtCell(MapCell(0, 0));
    EXPECT_EQ(nullptr, GetOpenClipboardWindow());
    EXPECT_TRUE(MapsEqual(before, gWorkingLevel));
    EXPECT_EQ((std::vector<std::string>{"LEVEL 1", "LEVEL 2", "LEVEL 3"}), LevelTitles(gLevelSet));
    EXPECT_FALSE(gSetModified);
  }
}

// Holds the clipboard open from a thread of its own, as another program
// would: from construction for ms, or until destruction.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(DWORD ms)
      : ms_(ms),
        opened_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        thread_(CreateThread(nullptr, 0, Hold, this, 0, nullptr)) {
    WaitForSingleObject(opened_, 5000);
  }
  ~ClipboardHolder() {
    SetEvent(release_);
    WaitForSingleObject(thread_, 5000);
    for (HANDLE handle : {thread_, release_, opened_}) CloseHandle(handle);
  }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

  // Whether the thread has the clipboard open (or had it, for ms).
  bool Opened() const { return holding_; }

 private:
  static DWORD WINAPI Hold(void* self) {
    ClipboardHolder* holder = static_cast<ClipboardHolder*>(self);
    holder->holding_ = OpenClipboard(nullptr);
    SetEvent(holder->opened_);
    if (holder->holding_) {
      WaitForSingleObject(holder->release_, holder->ms_);
      CloseClipboard();
    }
    return 0;
  }

  DWORD ms_;
  HANDLE opened_, release_, thread_;
  bool holding_ = false;
};

TEST_F(ClipboardWinTest, AClipboardHeldForAMomentIsWaitedForAndOneHeldLongerIsTold) {
  {
    // Another program's moment with the clipboard: the copy waits and goes through.
    ClipboardHolder holder(50);
    ASSERT_TRUE(holder.Opened());
    EXPECT_TRUE(CopyLevelsToClipboard({0}, false, false));
  }
  EXPECT_EQ(BuildLevelsBlock(&gLevelSet.entries[0], 1), Held(gLevelsFormat));

  // Held for good: a cut and a paste each say so once, and do nothing.
  Put({});
  {
    ClipboardHolder holder(INFINITE);
    ASSERT_TRUE(holder.Opened());
    for (const std::string undone : {"copied", "pasted"}) {
      SCOPED_TRACE(undone);
      BoxAnswer answer(IDOK);
      if (undone == "copied")
        EXPECT_FALSE(CopyLevelsToClipboard({1}, true, false));
      else
        PasteAtCell(MapCell(0, 0));
      EXPECT_EQ("Kerbmaze|Another program is using the clipboard, so nothing was " + undone +
                    ".\nTry again in a moment.",
                answer.Seen());
    }
  }
  EXPECT_EQ(nullptr, GetOpenClipboardWindow());
  EXPECT_TRUE(Held(gLevelsFormat).empty());
  EXPECT_EQ((std::vector<std::string>{"LEVEL 1", "LEVEL 2", "LEVEL 3"}), LevelTitles(gLevelSet));
  EXPECT_EQ(1, gCurrentLevel);
  EXPECT_FALSE(gSetModified);
}

// The largest movable block this process can have now, found to the
// megabyte; nullptr when not even a megabyte is free.
HGLOBAL LargestBlock() {
  SIZE_T fits = 0, fails = SIZE_T{2048} << 20;
  while (fails - fits > (SIZE_T{1} << 20)) {
    const SIZE_T size = fits + (fails - fits) / 2;
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
      GlobalFree(block);
      fits = size;
    } else {
      fails = size;
    }
  }
  return fits ? GlobalAlloc(GMEM_MOVEABLE, fits) : nullptr;
}

TEST_F(ClipboardWinTest, ABlockTooLargeToCopyIsAsIfAbsent) {
  // Another program's block that takes the largest room of the address
  // space, so that no copy of it fits beside it.
  HGLOBAL block = LargestBlock();
  ASSERT_NE(nullptr, block);
  uint8_t* bytes = static_cast<uint8_t*>(GlobalLock(block));
  ASSERT_NE(nullptr, bytes);
  const Bytes header = BuildLevelsBlock(&gLevelSet.entries[0], 1);
  memcpy(bytes, header.data(), header.size());
  GlobalUnlock(block);
  ASSERT_EQ("", OpenClipboardWithin(MainWindow()));
  EmptyClipboard();
  ASSERT_NE(nullptr, SetClipboardData(gLevelsFormat, block));
  CloseClipboard();
  PasteAtCell(MapCell(0, 0));
  EXPECT_EQ(nullptr, GetOpenClipboardWindow());
  EXPECT_EQ((std::vector<std::string>{"LEVEL 1", "LEVEL 2", "LEVEL 3"}), LevelTitles(gLevelSet));
  EXPECT_FALSE(gSetModified);
  Put({});
}

}  // namespace
