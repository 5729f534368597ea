// The recorder driven in this process under Wine: a window of the test's own
// with a board child is recorded while timer messages posted to it pass the
// Larknest hook, which sends each frame notification straight to the hidden
// window of this thread. The tray icon, the frames written and the GDI
// objects that drawing the cursor takes follow.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "capture/capture_win.h"
#include "capture/compression_win.h"
#include "capture/tray_window_win.h"

namespace {

// The GDI objects this process holds. Wine's GetGuiResources counts nothing
// (it returns 0); Wine keeps the objects in the handle table that the process
// environment block points to, 65536 entries of 24 bytes, each in use while
// its type byte is not 0. -1 when there is no table.
int GdiObjects() {
  constexpr size_t kTableAt = 0x94;  // in the 32-bit process environment block
  constexpr int kEntries = 65536;
  constexpr size_t kEntryBytes = 24, kTypeAt = 14;
  const BYTE* peb;
  __asm__("movl %%fs:0x30, %0" : "=r"(peb));  // the thread information block is at fs:0
  const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + kTableAt);
  if (!table) return -1;
  int count = 0;
  for (int i = 0; i < kEntries; ++i) count += table[i * kEntryBytes + kTypeAt] != 0;
  return count;
}

LRESULT CALLBACK BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    // capture.avi lands in the current directory: a folder of the test's own.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    folder_ = std::string(temp) + "vidlark-recorder-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
    GetCurrentDirectoryA(sizeof previous_, previous_);
    SetCurrentDirectoryA(folder_.c_str());

    gVidlarkInstance = GetModuleHandleA(nullptr);
    gLarknestModule = GetModuleHandleA("Larknest");
    ASSERT_NE(nullptr, gLarknestModule);
    b5fps = 0;
    ASSERT_TRUE(SetupCompressionOptions());
    LoadVidlarkIcons();
    ASSERT_NE(0, RegisterVidlarkClass());
    ASSERT_NE(nullptr, CreateVidlarkWindow());

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = BoardProc;
    windowClass.hInstance = gVidlarkInstance;
    windowClass.lpszClassName = "BoardClass";
    RegisterClassA(&windowClass);
    windowClass.lpszClassName = "RecorderTestGame";
    RegisterClassA(&windowClass);
    game_ = CreateWindowA("RecorderTestGame", "game", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 300, 200, 200,
                          150, nullptr, nullptr, gVidlarkInstance, nullptr);
    CreateWindowA("BoardClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, game_, nullptr, gVidlarkInstance,
                  nullptr);
    UpdateWindow(game_);
  }
  void TearDown() override {
    StopCapture();
    DestroyWindow(game_);
    if (IsWindow(gVidlarkWindow)) DestroyWindow(gVidlarkWindow);
    UnregisterClassA(kVidlarkClassName, gVidlarkInstance);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    b5fps = 0;
    gMouseCapture = FALSE;
    SetCurrentDirectoryA(previous_);
    DeleteFileA((folder_ + "\\capture.avi").c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  // One timer tick of the game: the hook sees the timer message as the
  // game's thread retrieves it.
  void Tick() const {
    PostMessageA(game_, WM_TIMER, 1, 0);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // A left press on the game's board, then a tick: the frame shows the
  // click mark and the cursor.
  void ClickAndTick() const {
    PostMessageA(GetWindow(game_, GW_CHILD), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
    Tick();
  }

  HWND game_ = nullptr;
  std::string folder_;
  char previous_[MAX_PATH] = "";
};

}  // namespace

TEST_F(Recorder, TheTrayIconAlternatesFromFrameToFrame) {
  ASSERT_TRUE(StartCapture(game_));
  EXPECT_EQ(gRecordIcon1, gTrayIcon.hIcon);
  const HICON expected[] = {gRecordIcon2, gRecordIcon1, gRecordIcon2};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Tick();
    EXPECT_EQ(expected[frame], gTrayIcon.hIcon);
  }
  StopCapture();
  EXPECT_EQ(gIdleIcon, gTrayIcon.hIcon);
}

TEST_F(Recorder, AtFiveFramesASecondTheFirstTickAfterAStartIsAFrame) {
  b5fps = 1;
  // As a capture that ended on a frame tick leaves it.
  bEvenFrame = 1;
  ASSERT_TRUE(StartCapture(game_));
  // Wine's version is of the NT family: every second tick is a frame.
  const HICON expected[] = {gRecordIcon2, gRecordIcon2, gRecordIcon1, gRecordIcon1};
  for (int tick = 0; tick < 4; ++tick) {
    SCOPED_TRACE(tick);
    Tick();
    EXPECT_EQ(expected[tick], gTrayIcon.hIcon);
  }
}

// With mouse capture on every frame draws the cursor, and the next one after
// a click the click mark as well; the bitmaps that each drawing is handed go
// again with it, or the GDI heap of Windows 95 runs out within minutes of a take.
TEST_F(Recorder, DrawingTheCursorAndTheClicksKeepsNoGdiObject) {
  gMouseCapture = TRUE;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  ASSERT_TRUE(StartCapture(game_));
  ClickAndTick();  // whatever the first drawing sets up for good
  ASSERT_NE(nullptr, hCursor) << "no cursor to draw";
  const int before = GdiObjects();
  ASSERT_GT(before, 0);
  for (int frame = 0; frame < 10; ++frame) {
    SCOPED_TRACE(frame);
    ClickAndTick();
    EXPECT_EQ(0, bClick) << "the click was not drawn";
  }
  EXPECT_EQ(before, GdiObjects());
  StopCapture();
}
