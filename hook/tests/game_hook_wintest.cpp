// The hook installed on the stand-in game's thread, as Vidlark installs it,
// with a small recorder window of the test's own receiving its notifications:
// the frames of each tick in both modes, the stop at the game's end, and the
// cursor and click samples under real pointer events.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hook/larknest.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "tests/wine/editor_driver_win.h"

namespace {

constexpr TileCode CHIP_S_TILE = 0x6E;

// What a frame notification found in the shared variables.
struct Sample {
  POINT at;
  HCURSOR cursor;
  BOOL click;
};

// The recorder: '0' per frame, '1' for the stop, each frame's sample, and
// whether a frame draws (clears) a pending click, as Vidlark's does with
// mouse capture on.
std::string gNotes;
std::vector<Sample> gSamples;
bool gDrawClicks = false;

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (uHookMsg != 0 && message == uHookMsg) {
    gNotes += wParam == LARKNEST_FRAME ? '0' : wParam == LARKNEST_STOP ? '1' : '?';
    if (wParam == LARKNEST_FRAME) {
      gSamples.push_back({ptCursor, hCursor, bClick});
      if (gDrawClicks) bClick = 0;
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND RecorderWindow() {
  static HWND window = [] {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecorderProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "LarknestGameRecorder";
    RegisterClassA(&windowClass);
    return CreateWindowA("LarknestGameRecorder", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  }();
  return window;
}

// The game in a folder with a one-level CHIPS.DAT and its own ENTPACK.INI,
// hooked from its first message on: its main thread is hooked before it runs.
class HookedGame {
 public:
  HookedGame(const ScratchFolder& folder, int ticks, int parity = 0) {
    LevelMap level = BlankLevel("HOOKED");
    level.top[MapCell(3, 3)] = CHIP_S_TILE;
    LevelEntry entry = {0, nullptr};
    EncodeLevel(&entry, level);
    WriteSignedLevelSet(folder.File("CHIPS.DAT").c_str(), 0x0002AAAC, 1, &entry);
    ReleaseLevels(&entry, 1);
    const std::string ini = "[Chip's Challenge]\r\nCurrent Level=1\r\nHighest Level=1\r\n";
    WriteFile(folder.File("ENTPACK.INI"), Bytes(ini.begin(), ini.end()));

    std::string line = "\"" + ProgramDirectory() + "\\CHIPS.EXE\" /ticks " + std::to_string(ticks) +
                       " /parity " + std::to_string(parity) + " /inidir \"" + folder.Dos() + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                              folder.Dos().c_str(), &startup, &process_) != 0;
    if (!started_) return;
    hhkLarknest = SetWindowsHookExA(WH_GETMESSAGE, LarknestProc, GetModuleHandleA("Larknest"),
                                    process_.dwThreadId);
    ResumeThread(process_.hThread);
  }
  ~HookedGame() {
    if (started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process_.hProcess, 99);
    if (hhkLarknest) UnhookWindowsHookEx(hhkLarknest);
    hhkLarknest = nullptr;
    if (started_) {
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
  }
  bool Hooked() const { return started_ && hhkLarknest != nullptr; }
  // Handles the notifications until the game has ended. False when it did not end.
  bool WaitEnd(DWORD ms) const {
    return WaitUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, ms);
  }
  DWORD ProcessId() const { return process_.dwProcessId; }

 private:
  PROCESS_INFORMATION process_ = {};
  bool started_ = false;
};

// Wine's per-program version setting for the game, while it lives; none
// leaves Wine's default, of the NT family.
class GameVersion {
 public:
  explicit GameVersion(const char* version) : set_(version != nullptr) {
    if (!set_) return;
    HKEY key;
    RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                   static_cast<DWORD>(strlen(version) + 1));
    RegCloseKey(key);
  }
  ~GameVersion() {
    if (set_) RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  }

 private:
  static constexpr const char* kKey = "Software\\Wine\\AppDefaults\\CHIPS.EXE";
  bool set_;
};

class GameHook : public ::testing::Test {
 protected:
  void SetUp() override {
    hwndHook = RecorderWindow();
    uHookMsg = RegisterWindowMessageA("Vidlark_Timer");
    b5fps = 0;
    bEvenFrame = 0;
    bClick = 0;
    hCursor = nullptr;
    ptCursor = {0, 0};
    gNotes.clear();
    gSamples.clear();
    gDrawClicks = false;
  }
  void TearDown() override {
    hwndHook = nullptr;
    uHookMsg = 0;
  }
};

TEST_F(GameHook, EachTimerTickOfTheGameSendsItsFrameAndItsEndTheStop) {
  static const struct {
    const char* what;
    const char* version;  // Wine's version setting for the game
    BOOL fiveFps;
    int ticks;
    int parity;  // the game's /parity: what it writes into the block the hook reads
    const char* notes;
  } kCases[] = {
      {"10 fps", nullptr, 0, 12, 0, "0000000000001"},
      // Outside the 95 family every second tick, the first included, whatever the block holds.
      {"5 fps", nullptr, 1, 12, 0, "0000001"},
      {"5 fps, odd count", nullptr, 1, 7, 0, "00001"},
      {"5 fps, block counting ticks", nullptr, 1, 7, 2, "00001"},
      // On the 95 family the block decides. Left as Wine has it (the stack
      // limit, both words 0) no tick is a frame tick.
      {"5 fps, 95 family", "win95", 1, 6, 0, "1"},
      {"10 fps, 95 family", "win95", 0, 6, 0, "0000001"},
      // A nonzero word at 0x22 alternates from the first tick.
      {"5 fps, 95 family, 0x22 set", "win95", 1, 7, 1, "00001"},
      // A zero word there hands over to 0x64E: here the ticks handled before
      // each timer message, so ticks 2, 4 and 6 are frames.
      {"5 fps, 95 family, 0x64E counting", "win95", 1, 7, 2, "0001"},
      // A block that cannot be read, in a process that has not read it
      // before: no fault, and the ticks alternate.
      {"5 fps, 95 family, the block in unmapped memory", "win95", 1, 7, 3, "00001"},
      {"5 fps, 95 family, word 0x22 on a reserved page", "win95", 1, 7, 4, "00001"},
      {"5 fps, 95 family, word 0x64E on a reserved page", "win95", 1, 7, 5, "00001"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    b5fps = c.fiveFps;
    GameVersion version(c.version);
    ScratchFolder folder;
    HookedGame game(folder, c.ticks, c.parity);
    ASSERT_TRUE(game.Hooked());
    EXPECT_TRUE(game.WaitEnd(10000));
    WaitUntil([] { return gNotes.find('1') != std::string::npos; }, 2000);
    EXPECT_EQ(c.notes, gNotes);
  }
}

std::string MouseTo(POINT at) {
  return "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y);
}

TEST_F(GameHook, TheCursorIsSampledOnTicksAndAClickHoldsItsSampleUntilDrawn) {
  ScratchFolder folder;
  HookedGame game(folder, 600);
  ASSERT_TRUE(game.Hooked());
  HWND main = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (main = FindProcessWindow(game.ProcessId(), "ChipsMain")) != nullptr; }));
  HWND board = GetWindow(main, GW_CHILD);
  RECT rect;
  GetWindowRect(board, &rect);
  const POINT a = {rect.left + 40, rect.top + 40};
  const POINT b = {rect.left + 80, rect.top + 60};
  const POINT c = {rect.left + 120, rect.top + 90};
  // The game thread's cursor, a handle of the game's process.
  HCURSOR cursor = nullptr;
  // Frames seen after each step: waits for three more to have come.
  auto framesAfter = [&](size_t from) {
    WaitUntil([&] { return gSamples.size() >= from + 3; }, 3000);
    return std::vector<Sample>(gSamples.begin() + from, gSamples.end());
  };

  ASSERT_EQ(0, RunHostCommand(MouseTo(a)));
  size_t mark = gSamples.size();
  for (const Sample& s : framesAfter(mark + 2)) {  // once the move has surely been seen
    EXPECT_EQ(a.x, s.at.x);
    EXPECT_EQ(a.y, s.at.y);
    EXPECT_NE(nullptr, s.cursor);
    if (!cursor) cursor = s.cursor;
    EXPECT_EQ(cursor, s.cursor);
    EXPECT_EQ(0, s.click);
  }
  // A click at b, then the mouse on to c: with no frame drawing the click,
  // every later frame keeps b.
  ASSERT_EQ(0, RunHostCommand(MouseTo(b) + " click 1 " + MouseTo(c).substr(8)));
  WaitUntil([] { return bClick == 1; }, 3000);
  mark = gSamples.size();
  for (const Sample& s : framesAfter(mark)) {
    EXPECT_EQ(b.x, s.at.x);
    EXPECT_EQ(b.y, s.at.y);
    EXPECT_EQ(cursor, s.cursor);
    EXPECT_EQ(1, s.click);
  }
  // The next frame draws the click; the ticks after it sample c.
  gDrawClicks = true;
  mark = gSamples.size();
  const std::vector<Sample> after = framesAfter(mark + 1);
  ASSERT_GE(after.size(), 3u);
  for (size_t i = 1; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.x, after[i].at.x);
    EXPECT_EQ(c.y, after[i].at.y);
    EXPECT_EQ(0, after[i].click);
  }
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(game.WaitEnd(5000));
}

}  // namespace
