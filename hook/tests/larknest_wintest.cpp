// The hook procedure called in this thread, directly and through a real hook
// chain, against a small recorder window of the test's own; and the shared
// section seen from a second process.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "hook/larknest.h"
#include "hook/tests/shared_pattern_win.h"
#include "tests/wine/editor_driver_win.h"

namespace {

// The notifications that reached the recorder window: '0' a frame, '1' the
// stop, '?' anything else sent as uHookMsg.
std::string gNotes;

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (uHookMsg != 0 && message == uHookMsg) {
    gNotes += (wParam == LARKNEST_FRAME && lParam == 0)  ? '0'
              : (wParam == LARKNEST_STOP && lParam == 0) ? '1'
                                                         : '?';
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND RecorderWindow() {
  static HWND window = [] {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecorderProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "LarknestTestRecorder";
    RegisterClassA(&windowClass);
    return CreateWindowA("LarknestTestRecorder", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  }();
  return window;
}

class Larknest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSharedPattern(0);
    ptCursor = {0, 0};
    bVidlarkRunning = 0;
    bEvenFrame = 0;
    hwndHook = RecorderWindow();
    uHookMsg = RegisterWindowMessageA("Vidlark_Timer");
    hhkLarknest = nullptr;
    b5fps = 0;
    bClick = 0;
    hCursor = nullptr;
    ptCursor = {0, 0};
    // The cursor that the hook's GetCursor reports for this thread.
    cross_ = LoadCursorA(nullptr, IDC_CROSS);
    SetCursor(cross_);
    gNotes.clear();
  }
  void TearDown() override {
    hwndHook = nullptr;
    uHookMsg = 0;
  }

  static MSG Message(UINT message, int x, int y) {
    MSG msg = {};
    msg.hwnd = RecorderWindow();
    msg.message = message;
    msg.wParam = 1;
    msg.pt = {x, y};
    return msg;
  }

  HCURSOR cross_ = nullptr;
};

TEST_F(Larknest, EachMessageSendsAndSamplesAsItsKindSays) {
  static const struct {
    const char* what;
    int code;
    WPARAM removeFlag;
    UINT message;
    const char* notes;
    bool sampled;  // ptCursor and hCursor taken from this message
    BOOL click;
  } kCases[] = {
      {"timer", HC_ACTION, PM_REMOVE, WM_TIMER, "0", true, 0},
      {"timer only peeked at", HC_ACTION, PM_NOREMOVE, WM_TIMER, "0", true, 0},
      {"left press", HC_ACTION, PM_REMOVE, WM_LBUTTONDOWN, "", true, 1},
      {"quit", HC_ACTION, PM_REMOVE, WM_QUIT, "1", false, 0},
      {"quit only peeked at", HC_ACTION, PM_NOREMOVE, WM_QUIT, "1", false, 0},
      {"mouse move", HC_ACTION, PM_REMOVE, WM_MOUSEMOVE, "", false, 0},
      {"left release", HC_ACTION, PM_REMOVE, WM_LBUTTONUP, "", false, 0},
      {"paint", HC_ACTION, PM_REMOVE, WM_PAINT, "", false, 0},
      {"timer, code 1", 1, PM_REMOVE, WM_TIMER, "", false, 0},
      {"timer, code HC_NOREMOVE", HC_NOREMOVE, PM_REMOVE, WM_TIMER, "", false, 0},
      {"timer, code -1", -1, PM_REMOVE, WM_TIMER, "", false, 0},
      {"press, code -1", -1, PM_REMOVE, WM_LBUTTONDOWN, "", false, 0},
      {"quit, code 2", 2, PM_REMOVE, WM_QUIT, "", false, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    MSG msg = Message(c.message, 123, -45);
    EXPECT_EQ(0, LarknestProc(c.code, c.removeFlag, reinterpret_cast<LPARAM>(&msg)));
    EXPECT_EQ(c.notes, gNotes);
    EXPECT_EQ(c.sampled ? 123 : 0, ptCursor.x);
    EXPECT_EQ(c.sampled ? -45 : 0, ptCursor.y);
    EXPECT_EQ(c.sampled ? cross_ : nullptr, hCursor);
    EXPECT_EQ(c.click, bClick);
    EXPECT_EQ(0, bEvenFrame);
  }
}

TEST_F(Larknest, AClickKeepsItsSampleUntilItIsDrawn) {
  // Each step: a message at a point, whether Vidlark has drawn the click
  // (cleared bClick) before it, and the sample and notes after it.
  static const struct {
    UINT message;
    int x;
    bool clickDrawnBefore;
    int sampleX;
    BOOL click;
    const char* notes;
  } kSteps[] = {
      {WM_TIMER, 10, false, 10, 0, "0"},
      {WM_LBUTTONDOWN, 20, false, 20, 1, "0"},
      {WM_TIMER, 30, false, 20, 1, "00"},   // the frame that draws the click
      {WM_TIMER, 40, false, 20, 1, "000"},  // not drawn (mouse capture off): still held
      {WM_LBUTTONDOWN, 50, false, 50, 1, "000"},  // a second press takes its own place
      {WM_TIMER, 60, true, 60, 0, "0000"},  // drawn: timers sample again
      {WM_TIMER, 70, false, 70, 0, "00000"},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.x);
    if (s.clickDrawnBefore) bClick = 0;
    MSG msg = Message(s.message, s.x, s.x + 1);
    LarknestProc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
    EXPECT_EQ(s.sampleX, ptCursor.x);
    EXPECT_EQ(s.sampleX + 1, ptCursor.y);
    EXPECT_EQ(cross_, hCursor);
    EXPECT_EQ(s.click, bClick);
    EXPECT_EQ(s.notes, gNotes);
  }
}

TEST_F(Larknest, FiveFpsSendsEverySecondTickAndStillSamplesTheOthers) {
  // This process runs under Wine's NT-family version, where the ticks
  // alternate plainly; the quit message stops in this mode too.
  b5fps = 1;
  std::string evens;
  for (int tick = 1; tick <= 6; ++tick) {
    MSG msg = Message(WM_TIMER, tick, tick);
    LarknestProc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
    evens += bEvenFrame ? '1' : '0';
    EXPECT_EQ(tick, ptCursor.x);
  }
  MSG quit = Message(WM_QUIT, 0, 0);
  LarknestProc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&quit));
  EXPECT_EQ("101010", evens);
  EXPECT_EQ("0001", gNotes);  // frames on ticks 1, 3 and 5, then the stop
}

// Whether the active window still had painting pending when the frame
// notification came.
HWND gPainted = nullptr;
bool gPaintPendingAtFrame = true;
LRESULT CALLBACK PaintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (uHookMsg != 0 && message == uHookMsg) {
    gPaintPendingAtFrame = GetUpdateRect(gPainted, nullptr, FALSE) != 0;
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Larknest, ATimerMessagePaintsTheActiveWindowBeforeTheFrame) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = PaintedProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "LarknestTestPainted";
  RegisterClassA(&windowClass);
  gPainted = CreateWindowA("LarknestTestPainted", "painted", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                           200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, gPainted);
  SetActiveWindow(gPainted);
  ASSERT_EQ(gPainted, GetActiveWindow());
  hwndHook = gPainted;
  // Each message with painting pending: whether it was still pending at the
  // frame (no frame: left as it was), and after the call.
  static const struct {
    UINT message;
    bool pendingAtFrame;
    bool pendingAfter;
  } kCases[] = {{WM_TIMER, false, false}, {WM_LBUTTONDOWN, true, true}, {WM_MOUSEMOVE, true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    InvalidateRect(gPainted, nullptr, FALSE);
    gPaintPendingAtFrame = true;
    MSG msg = Message(c.message, 1, 1);
    LarknestProc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
    EXPECT_EQ(c.pendingAtFrame, gPaintPendingAtFrame);
    EXPECT_EQ(c.pendingAfter, GetUpdateRect(gPainted, nullptr, FALSE) != 0);
  }
  DestroyWindow(gPainted);
}

// The last hook of this thread's chain: what Larknest passed on.
std::string gPassedOn;
HHOOK gLastHook = nullptr;
LRESULT CALLBACK LastHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    gPassedOn += msg.message == WM_TIMER         ? 'T'
                 : msg.message == WM_LBUTTONDOWN ? 'L'
                 : msg.message == WM_QUIT        ? 'Q'
                 : msg.message == WM_KEYDOWN     ? 'K'
                                                 : '.';
  }
  return CallNextHookEx(gLastHook, code, wParam, lParam);
}

TEST_F(Larknest, InstalledOnAThreadItPassesEveryMessageOn) {
  HMODULE larknest = GetModuleHandleA("Larknest");
  ASSERT_NE(nullptr, larknest);
  gPassedOn.clear();
  // Hooks run newest first: Larknest, then the last hook.
  gLastHook = SetWindowsHookExA(WH_GETMESSAGE, LastHookProc, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, gLastHook);
  hhkLarknest = SetWindowsHookExA(WH_GETMESSAGE, LarknestProc, larknest, GetCurrentThreadId());
  ASSERT_NE(nullptr, hhkLarknest);
  HWND window = RecorderWindow();
  static const UINT kMessages[] = {WM_TIMER, WM_KEYDOWN, WM_LBUTTONDOWN, WM_TIMER};
  for (UINT message : kMessages) PostMessageA(window, message, 0, 0);
  PostQuitMessage(0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  UnhookWindowsHookEx(hhkLarknest);
  UnhookWindowsHookEx(gLastHook);
  hhkLarknest = nullptr;
  EXPECT_EQ("TKLTQ", gPassedOn);
  EXPECT_EQ("001", gNotes);
  EXPECT_EQ(1, bClick);
}

TEST_F(Larknest, TwoProcessesMappingTheLibrarySeeEachOthersWrites) {
  const std::string peer = ProgramDirectory() + "\\larknest_peer.exe";
  // Each run: the seed the peer expects to find, the seed it writes, and the
  // number of values it finds different.
  static const struct {
    DWORD expect, write;
    DWORD misses;
  } kRuns[] = {{1, 2, 0}, {2, 3, 0}, {7, 4, 10}};
  WriteSharedPattern(1);
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run.expect);
    std::string line = "\"" + peer + "\" " + std::to_string(run.expect) + " " + std::to_string(run.write);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    ASSERT_TRUE(CreateProcessA(peer.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    CloseHandle(process.hThread);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, kDriverWaitMs));
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    EXPECT_EQ(run.misses, status);
    EXPECT_EQ(0, SharedPatternMisses(run.write));
  }
}

}  // namespace
