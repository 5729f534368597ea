// CHIPS.EXE under Wine, run as another program runs it: its report, its
// messages for files it cannot use, ENTPACK.INI at exit, its windows, the
// arrow keys and the ticks of its board as they reach the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tools/standin-game/tick_pattern.h"

namespace {

constexpr char kCaption[] = "Chip's Challenge";
constexpr TileCode CHIP_S_TILE = 0x6E;

std::string Text(const std::string& path) {
  const Bytes bytes = ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& path, const std::string& text) {
  WriteFile(path, Bytes(text.begin(), text.end()));
}

// count levels "LEVEL n" with passwords "PAAQ", "PABQ", ...: Chip at (3, 3),
// a computer chip east of him and the exit east of that.
void WriteSet(const std::string& path, int count) {
  gSettings.SIGNATURE = 0x0002AAAC;
  std::vector<LevelEntry> entries(count, LevelEntry{0, nullptr});
  for (int i = 0; i < count; ++i) {
    LevelMap level = BlankLevel("");
    snprintf(level.title, sizeof level.title, "LEVEL %d", i + 1);
    snprintf(level.password, sizeof level.password, "P%c%cQ", 'A' + i / 26, 'A' + i % 26);
    level.top[MapCell(3, 3)] = CHIP_S_TILE;
    level.top[MapCell(4, 3)] = COMPUTER_CHIP;
    level.top[MapCell(5, 3)] = EXIT_TILE;
    ASSERT_TRUE(EncodeLevel(&entries[i], level));
  }
  ASSERT_TRUE(WriteLevelSet(path.c_str(), count, entries.data()));
  ReleaseLevels(entries.data(), count);
}

// One run of CHIPS.EXE with a folder as its current directory.
class GameRun {
 public:
  ~GameRun() {
    if (!process_.hProcess) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, kDriverWaitMs);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  bool Start(const ScratchFolder& folder, const std::string& switches) {
    std::string line = "\"" + ProgramDirectory() + "\\CHIPS.EXE\" " + switches;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.Dos().c_str(), &startup, &process_) != 0;
  }
  DWORD Id() const { return process_.dwProcessId; }
  HANDLE Process() const { return process_.hProcess; }
  HANDLE Thread() const { return process_.hThread; }
  // The exit status, or -1 when the game still runs after ms.
  long Wait(DWORD ms = kDriverWaitMs) {
    if (WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return static_cast<long>(status);
  }
  HWND WaitMain() {
    HWND main = nullptr;
    WaitUntil([&] { return (main = FindProcessWindow(Id(), "ChipsMain")) != nullptr; });
    return main;
  }

 private:
  PROCESS_INFORMATION process_ = {};
};

class StandIn : public ::testing::Test {
 protected:
  std::string Switches(const std::string& more) const {
    return "/inidir \"" + folder_.Dos() + "\" /report \"" + report_ + "\" " + more;
  }

  ScratchFolder folder_;
  std::string data_ = folder_.File("CHIPS.DAT");
  std::string ini_ = folder_.File("ENTPACK.INI");
  std::string report_ = folder_.File("report.txt");
};

TEST_F(StandIn, ReportsTheSetAndRewritesOnlyItsSectionAtExit) {
  WriteSet(data_, 40);
  WriteText(ini_,
            "[Cards]\r\nDeck=3\r\n\r\n[Chip's Challenge]\r\nCurrent Level=12\r\nHighest Level=40\r\n"
            "Level12=PALQ,1\r\n\r\n[Mahjongg]\r\nTiles=144\r\n");
  const Bytes setBefore = ReadFile(data_);
  static const struct {
    const char* exit;
    long status;
  } kCases[] = {{"", 0}, {"/exit 1", 1}, {"/exit 7", 7}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.exit);
    GameRun game;
    ASSERT_TRUE(game.Start(folder_, Switches(std::string("/ticks 3 ") + c.exit)));
    EXPECT_EQ(game.Wait(), c.status);
    EXPECT_EQ(Text(report_),
              "levels=40\r\nlevel=12\r\ntitle=LEVEL 12\r\npassword=PALQ\r\nchips=1\r\n"
              "ini=Current Level=12\r\nini=Highest Level=40\r\nini=Level12=PALQ,1\r\nticks=3\r\n");
    EXPECT_EQ(ReadFile(data_), setBefore);
  }
  // Rewritten as the game wrote it: the same lines, the others untouched.
  EXPECT_EQ(Text(ini_),
            "[Cards]\r\nDeck=3\r\n\r\n[Chip's Challenge]\r\nCurrent Level=12\r\nHighest Level=40\r\n"
            "Level12=PALQ,1\r\n\r\n[Mahjongg]\r\nTiles=144\r\n");
}

TEST_F(StandIn, ArrowKeysWinALevelAndTheProgressIsKept) {
  WriteSet(data_, 3);
  WriteText(ini_, "[Chip's Challenge]\r\nCurrent Level=1\r\nHighest Level=1\r\n[Other]\r\nA=1\r\n");
  GameRun game;
  ASSERT_TRUE(game.Start(folder_, Switches("")));
  HWND main = game.WaitMain();
  ASSERT_NE(main, nullptr);
  for (int step = 0; step < 2; ++step) PostMessageA(main, WM_KEYDOWN, VK_RIGHT, 1);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(Text(ini_), "[Chip's Challenge]\r\nCurrent Level=2\r\nHighest Level=2\r\n"
                        "Level2=PABQ,0\r\n[Other]\r\nA=1\r\n");
}

TEST_F(StandIn, FilesItCannotUseGiveAMessageAndStayAsTheyWere) {
  static const struct {
    const char* name;
    Bytes data;  // empty: no CHIPS.DAT
    bool ini;
    const char* message;  // %s: the file's path
    long status;
  } kCases[] = {
      {"no CHIPS.DAT", {}, true, "Cannot find the level file '%s'.", 1},
      {"damaged CHIPS.DAT", {0xAC, 0xAA, 0x02, 0x00, 0x05, 0x00, 0x40, 0x00},
       true, "The level file '%s' is damaged: it is not a level set.", 1},
      {"no ENTPACK.INI", {}, false,
       "Cannot find '%s': the game starts at level 1 and keeps no progress.", 0},
  };
  const std::string ini = "[Chip's Challenge]\r\nCurrent Level=1\r\n";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    remove(data_.c_str());
    remove(ini_.c_str());
    if (!c.data.empty()) WriteFile(data_, c.data);
    if (c.ini) WriteText(ini_, ini);
    if (!c.ini) WriteSet(data_, 2);
    const Bytes dataBefore = ReadFile(data_);
    GameRun game;
    ASSERT_TRUE(game.Start(folder_, Switches("/ticks 2")));
    HWND box = WaitForBox(game.Id(), kCaption);
    ASSERT_NE(box, nullptr);
    char message[512];
    snprintf(message, sizeof message, c.message, (c.ini ? data_ : ini_).c_str());
    EXPECT_EQ(BoxText(box), message);
    PressButton(box, IDOK);
    EXPECT_EQ(game.Wait(), c.status);
    EXPECT_EQ(ReadFile(data_), dataBefore);
    EXPECT_EQ(Text(ini_), c.ini ? ini : "");
    EXPECT_EQ(GetFileAttributesA(ini_.c_str()) != INVALID_FILE_ATTRIBUTES, c.ini);
  }
}

struct BoardSearch {
  DWORD processId;
  std::vector<HWND> found;  // the process's top-level windows whose first child is "BoardClass"
};

BOOL CALLBACK FindBoards(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<BoardSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  char name[64] = "";
  HWND child = GetWindow(window, GW_CHILD);
  if (child && GetClassNameA(child, name, sizeof name) && strcmp(name, "BoardClass") == 0)
    search->found.push_back(window);
  return TRUE;
}

// The colour numbers of the default palette's sixteen colours, from a pixel.
int ColourNumber(COLORREF pixel) {
  PALETTEENTRY entries[16];
  HPALETTE palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  GetPaletteEntries(palette, 0, 8, entries);
  GetPaletteEntries(palette, 12, 8, entries + 8);
  for (int i = 0; i < 16; ++i)
    if (RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue) == pixel) return i;
  return -1;
}

// The tick counter the strip shows on screen at board's corner; false unless
// every pixel of the strip is what the pattern gives for that counter.
bool ReadStrip(HWND board, uint32_t* ticks) {
  POINT corner = {0, 0};
  ClientToScreen(board, &corner);
  HDC screen = GetDC(nullptr);
  COLORREF pixels[TICK_STRIP_HEIGHT][TICK_STRIP_WIDTH];
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, TICK_STRIP_WIDTH, TICK_STRIP_HEIGHT);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, TICK_STRIP_WIDTH, TICK_STRIP_HEIGHT, screen, corner.x, corner.y, SRCCOPY);
  for (int y = 0; y < TICK_STRIP_HEIGHT; ++y)
    for (int x = 0; x < TICK_STRIP_WIDTH; ++x) pixels[y][x] = GetPixel(memory, x, y);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  int colours[TICK_CELLS];
  for (int cell = 0; cell < TICK_CELLS; ++cell)
    colours[cell] = ColourNumber(pixels[TICK_CELL_TOP][TickCellLeft(cell)]);
  if (!TicksFromColours(colours, ticks)) return false;
  for (int y = 0; y < TICK_STRIP_HEIGHT; ++y)
    for (int x = 0; x < TICK_STRIP_WIDTH; ++x) {
      int expected = 0;
      for (int cell = 0; cell < TICK_CELLS; ++cell)
        if (x >= TickCellLeft(cell) && x < TickCellLeft(cell) + TICK_CELL_SIZE &&
            y >= TICK_CELL_TOP && y < TICK_CELL_TOP + TICK_CELL_SIZE)
          expected = TickCellColour(*ticks, cell);
      if (ColourNumber(pixels[y][x]) != expected) return false;
    }
  return true;
}

TEST_F(StandIn, TheBoardIsTheFirstChildAndTicksOnScreen) {
  WriteSet(data_, 2);
  WriteText(ini_, "[Chip's Challenge]\r\nCurrent Level=2\r\n");
  GameRun game;
  ASSERT_TRUE(game.Start(folder_, Switches("")));
  HWND main = game.WaitMain();
  ASSERT_NE(main, nullptr);
  BoardSearch search = {game.Id(), {}};
  EnumWindows(FindBoards, reinterpret_cast<LPARAM>(&search));
  ASSERT_EQ(search.found, std::vector<HWND>{main});
  HWND board = GetWindow(main, GW_CHILD);
  char title[64] = "";
  GetWindowTextA(main, title, sizeof title);
  EXPECT_STREQ(title, kCaption);
  EXPECT_NE(GetMenu(main), nullptr);

  // The window is visible before its first paint reaches the screen, and the
  // strip of tick 0 is all black like a board not yet painted: sampling
  // starts once the screen shows a later tick, so the first paint is over.
  SetForegroundWindow(main);
  uint32_t shown = 0;
  ASSERT_TRUE(WaitUntil([&] { return ReadStrip(board, &shown) && shown != 0; }))
      << "the strip never showed a tick";

  // Samples the strip for two seconds: every reading must be a whole pattern,
  // and the counter must never run backwards.
  std::vector<uint32_t> seen;
  int torn = 0;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 2000) {
    uint32_t ticks = 0;
    if (!ReadStrip(board, &ticks)) {
      ++torn;
      printf("torn at %lu ms after %zu readings\n", GetTickCount() - start, seen.size());
    }
    else if (seen.empty() || ticks != seen.back())
      seen.push_back(ticks);
    Sleep(20);
  }
  const DWORD elapsed = GetTickCount() - start;
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(game.Wait(), 0);
  ASSERT_FALSE(seen.empty());
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "reading " << i;
  EXPECT_EQ(torn, 0) << "readings that were no pattern";
  const uint32_t ticked = seen.back() - seen.front();
  printf("ticks on screen: %u in %lu ms (%.1f per second), %zu distinct readings\n", ticked,
         static_cast<unsigned long>(elapsed), ticked * 1000.0 / elapsed, seen.size());
  EXPECT_GE(ticked, 5u) << "the timer barely ticked";
  const std::string report = Text(report_);
  EXPECT_NE(report.find("ticks="), std::string::npos) << report;
}

// The two words of the 5 fps parity test in the game's main thread: the
// block is the doubleword at offset 8 of its thread information block, found
// through the system's basic information about the thread.
bool ReadParityWords(const GameRun& game, uint16_t* word22, uint16_t* word64E) {
  struct BasicInformation {  // the system's record for information class 0
    LONG exitStatus;
    void* tib;
    void* clientId[2];
    ULONG_PTR affinity;
    LONG priority, basePriority;
  } information = {};
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
  if (!query || query(game.Thread(), 0, &information, sizeof information, nullptr) != 0) return false;
  DWORD block = 0;
  SIZE_T got = 0;
  const auto* tib = static_cast<const char*>(information.tib);
  return ReadProcessMemory(game.Process(), tib + 8, &block, 4, &got) &&
         ReadProcessMemory(game.Process(), reinterpret_cast<void*>(block + 0x22), word22, 2, &got) &&
         ReadProcessMemory(game.Process(), reinterpret_cast<void*>(block + 0x64E), word64E, 2, &got);
}

TEST_F(StandIn, TheParityWordsFollowTheSwitch) {
  WriteSet(data_, 1);
  WriteText(ini_, "[Chip's Challenge]\r\nCurrent Level=1\r\n");
  static const struct {
    const char* parity;
    uint16_t word22;
    bool ticking;  // word 0x64E follows the ticks
  } kCases[] = {{"/parity 1", 1, false}, {"/parity 2", 0, true}, {"", 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.parity);
    GameRun game;
    ASSERT_TRUE(game.Start(folder_, Switches(c.parity)));
    HWND main = game.WaitMain();
    ASSERT_NE(main, nullptr);
    Sleep(300);
    uint16_t word22 = 99, before = 0, after = 0;
    ASSERT_TRUE(ReadParityWords(game, &word22, &before));
    Sleep(400);
    ASSERT_TRUE(ReadParityWords(game, &word22, &after));
    EXPECT_EQ(word22, c.word22);
    if (c.ticking) {
      EXPECT_GT(before, 0);
      EXPECT_GE(after, before + 2) << "the ticks handled so far";
    } else {
      EXPECT_EQ(after, before);
    }
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.Wait(), 0);
  }
}

}  // namespace
