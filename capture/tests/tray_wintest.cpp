// Vidlark's hidden window driven in-process under Wine over the recorder's
// test double: creation and destruction, the routes to start and stop, the
// target, the popup menu as the system shows it, the commands and the About box.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capture/capture_win.h"
#include "capture/compression_win.h"
#include "capture/tests/recorder_double_win.h"
#include "capture/tray_window_win.h"
#include "capture/vidlark_commands_win.h"

namespace {

using Log = std::vector<std::string>;

// Runs act from a timer of this thread once a window of class className
// belongs to the thread, that is, inside the modal loop that showed it. A
// window that has not come within two seconds is given up: act then gets
// nullptr and the loop is cancelled through canceller.
class InsideModal {
 public:
  // className is kept as a bare pointer, so it must outlive the object; the tests pass literals.
  // An act that captures by reference needs its locals to outlive the object too, which is why the
  // tests declare them before it.
  InsideModal(const char* className, HWND canceller, std::function<void(HWND)> act)
      : className_(className), canceller_(canceller), act_(std::move(act)) {
    // A timer procedure gets no context pointer, so Tick and FindOwn reach the object through this
    // static. That allows one InsideModal at a time.
    current_ = this;
    // A timer without a window gets an id chosen by the system, which KillTimer needs later. Its
    // messages are dispatched by whatever loop this thread is running, so Tick also fires while a
    // menu or dialog keeps the test's own call from returning.
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  ~InsideModal() {
    // KillTimer does not remove a WM_TIMER already in the queue. Should one still be dispatched,
    // Tick finds current_ null and returns.
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  // True once act has run, also when it ran with nullptr after the wait. A test has to look at
  // what act collected to know that a window came.
  bool Done() const { return done_; }

 private:
  static BOOL CALLBACK FindOwn(HWND window, LPARAM found) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    // Returning TRUE continues the enumeration. A menu or dialog can exist before it is shown, so
    // a hidden match is passed over and looked for again at the next tick.
    if (strcmp(name, current_->className_) != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    InsideModal* self = current_;
    if (!self || self->done_) return;
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOwn, reinterpret_cast<LPARAM>(&found));
    // Only misses are counted: 40 ticks of 50 ms make the two seconds. The 39th miss still
    // returns; the 40th falls through with found null.
    if (!found && ++self->ticks_ < 40) return;
    // Set before act runs, because act may send messages or enter a loop that dispatches this
    // timer again. The check at the top then keeps act from running twice.
    self->done_ = true;
    self->act_(found);
    if (!found) PostMessageA(self->canceller_, WM_CANCELMODE, 0, 0);
  }

  static InsideModal* current_;
  const char* className_;
  HWND canceller_;
  std::function<void(HWND)> act_;
  UINT_PTR timer_ = 0;
  int ticks_ = 0;
  bool done_ = false;
};
InsideModal* InsideModal::current_ = nullptr;

// A visible top-level window of the test's own, to be recorded.
HWND MakeTarget(const char* title) {
  // The class stays registered for the life of the process, while each test makes new windows of
  // it. A second registration would fail.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VidlarkTestTarget";
    RegisterClassA(&windowClass);
    registered = true;
  }
  HWND window = CreateWindowA("VidlarkTestTarget", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                              200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // F11 records whatever window has the foreground, so the newest target has to be put there.
  SetForegroundWindow(window);
  return window;
}

// Builds Vidlark's window afresh for each test by the program's own functions, with the recorder's
// double behind it. The state lives in globals, so SetUp resets them; a test that changes one need
// not restore it.
class Vidlark : public ::testing::Test {
 protected:
  void SetUp() override {
    gVidlarkInstance = GetModuleHandleA(nullptr);
    gCapturing = 0;
    // Starts as busy on purpose: the idle state that the creation test finds can then only come
    // from the set-up calls below, not from this reset.
    gCaptureState = CAPTURE_BUSY;
    gTargetWindow = nullptr;
    gMouseCapture = 0;
    b5fps = 0;
    gRecorderStartFails = false;
    gWhileStarting = nullptr;
    // The system gives the same number for the same string, so this is the message the shell
    // broadcasts when it creates its taskbar.
    gTaskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    ASSERT_TRUE(SetupCompressionOptions());
    // Icons come before the class, because the registered class holds the handles of the large and
    // the idle icon.
    LoadVidlarkIcons();
    ASSERT_NE(0, RegisterVidlarkClass());
    window_ = CreateVidlarkWindow();
    ASSERT_NE(nullptr, window_);
    target_ = MakeTarget("target");
    gRecorderLog.clear();
  }
  void TearDown() override {
    // A test may already have destroyed the window through the Exit command. The window must be
    // gone before the class is unregistered, and a class left behind would make the next SetUp
    // fail at its registration.
    if (IsWindow(window_)) DestroyWindow(window_);
    DestroyWindow(target_);
    UnregisterClassA(kVidlarkClassName, gVidlarkInstance);
    // The destroyed window posted the quit message to this thread.
    MSG msg;
    // Everything is removed undispatched. A WM_QUIT left in the queue would end the first modal
    // loop of the next test.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // Brings the shell into a state through the double, then forgets the calls.
  void Enter(int state) {
    // Expects the idle state on entry. Running is reached by a real StartCapture on target_, busy
    // is only written into the variable, and for idle nothing is done but the check.
    if (state == CAPTURE_RUNNING) {
      ASSERT_TRUE(StartCapture(target_));
    }
    if (state == CAPTURE_BUSY) gCaptureState = CAPTURE_BUSY;  // a start in progress
    ASSERT_EQ(state, gCaptureState);
    gRecorderLog.clear();
  }

  // Plays the shell's callback for the icon: the message is uCallbackMessage, wParam the icon's
  // uID of 0 and lParam the mouse message. It is sent, so it returns after the handler, which for
  // a right press means after the menu has closed.
  LRESULT Tray(LPARAM mouseMessage) { return SendMessageA(window_, WM_USER, 0, mouseMessage); }

  HWND window_ = nullptr;
  HWND target_ = nullptr;
};

TEST_F(Vidlark, CreationSetsUpTheTrayIconTheHookTargetAndF11) {
  // 88 bytes is the first layout of the structure in a 32-bit program: six 4-byte fields make 24,
  // and a tip of 64 characters completes it.
  EXPECT_EQ(88u, gTrayIcon.cbSize);
  EXPECT_EQ(window_, gTrayIcon.hWnd);
  EXPECT_EQ(0u, gTrayIcon.uID);
  EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), gTrayIcon.uFlags);
  EXPECT_EQ(static_cast<UINT>(WM_USER), gTrayIcon.uCallbackMessage);
  EXPECT_EQ(gIdleIcon, gTrayIcon.hIcon);
  EXPECT_STREQ("Vidlark v2.0.1", gTrayIcon.szTip);
  // The icon is in the notification area: modifying it succeeds.
  EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &gTrayIcon));
  EXPECT_EQ(window_, hwndHook);
  EXPECT_EQ(RegisterWindowMessageA("Vidlark_Timer"), uHookMsg);
  EXPECT_EQ(CAPTURE_IDLE, gCaptureState);
  // F11 without modifiers is taken; with one it is free.
  EXPECT_FALSE(RegisterHotKey(target_, 1, 0, VK_F11));
  EXPECT_TRUE(RegisterHotKey(target_, 1, MOD_SHIFT, VK_F11));
  UnregisterHotKey(target_, 1);

  char title[32] = "";
  GetWindowTextA(window_, title, sizeof title);
  EXPECT_STREQ("Vidlark", title);
  EXPECT_FALSE(IsWindowVisible(window_));
  EXPECT_EQ(static_cast<LONG>(WS_OVERLAPPEDWINDOW),
            GetWindowLongA(window_, GWL_STYLE) & WS_OVERLAPPEDWINDOW);
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  ASSERT_TRUE(GetClassInfoExA(gVidlarkInstance, "VidlarkClass", &windowClass));
  EXPECT_EQ(0u, windowClass.style);
  EXPECT_EQ(gLargeIcon, windowClass.hIcon);
  EXPECT_EQ(gIdleIcon, windowClass.hIconSm);
  // A class brush may be given as a system colour's index plus one; the one keeps colour index 0
  // distinct from a null brush.
  EXPECT_EQ(reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), windowClass.hbrBackground);
  EXPECT_EQ(nullptr, windowClass.lpszMenuName);

  // Icons: the large one at the system's icon size, the small ones square.
  static const struct {
    HICON* icon;
    int size;
  } kIcons[] = {{&gLargeIcon, GetSystemMetrics(SM_CXICON)},
                {&gIdleIcon, GetSystemMetrics(SM_CXSMICON)},
                {&gRecordIcon1, GetSystemMetrics(SM_CXSMICON)},
                {&gRecordIcon2, GetSystemMetrics(SM_CXSMICON)},
                {&gWriteFailIcon, GetSystemMetrics(SM_CXSMICON)}};
  // The table holds the addresses of the icon variables. The metrics are asked at run time because
  // the sizes depend on the system's settings.
  for (const auto& i : kIcons) {
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(*i.icon, &info));
    BITMAP colour = {};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(i.size, colour.bmWidth);
    EXPECT_EQ(i.size, colour.bmHeight);
    // GetIconInfo hands out copies of both bitmaps, which the caller has to delete; the icon
    // itself is not touched.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  ICONINFO click = {};
  ASSERT_TRUE(GetIconInfo(gClickCursor, &click));
  // FALSE marks a cursor. Only then is the hot spot a property of the image, as an icon always
  // reports its centre.
  EXPECT_FALSE(click.fIcon);
  EXPECT_EQ(15u, click.xHotspot);
  EXPECT_EQ(15u, click.yHotspot);
  DeleteObject(click.hbmColor);
  DeleteObject(click.hbmMask);
}

TEST_F(Vidlark, DestructionStopsARunningCaptureFirstAndReleasesTheRest) {
  static const struct {
    int state;
    Log log;
  } kCases[] = {
      {CAPTURE_IDLE, {}},
      {CAPTURE_RUNNING, {"StopCapture"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.state);
    // On the second pass the window of the first is gone but its class is still registered. It has
    // to be unregistered before SetUp can register it again and build a new window and target.
    if (!IsWindow(window_)) {
      UnregisterClassA(kVidlarkClassName, gVidlarkInstance);
      SetUp();
    }
    Enter(c.state);
    // A copy, so that the later attempt to modify the icon still names the same window and id,
    // whatever destruction does to the global.
    NOTIFYICONDATAA tray = gTrayIcon;
    SendMessageA(window_, WM_COMMAND, CMD_EXIT_VIDLARK, 0);
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(c.log, gRecorderLog);
    EXPECT_EQ(0, gCapturing);
    EXPECT_EQ(nullptr, gCompressionOptions.lpParms);  // freed with what it owns
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &tray));  // the icon is gone
    EXPECT_TRUE(RegisterHotKey(target_, 1, 0, VK_F11));  // F11 is free again
    UnregisterHotKey(target_, 1);
    EXPECT_EQ(nullptr, gIdleIcon);
    EXPECT_EQ(nullptr, gLargeIcon);
    MSG quit;
    // Takes the quit message out of the queue as well as checking it, so it cannot end a loop of
    // the next pass. Its wParam is the exit code.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, quit.wParam);
    // SetUp makes a new target on the next pass, so this one is released here.
    DestroyWindow(target_);
  }
}

TEST_F(Vidlark, TheHotKeyTheTrayIconTheMenuAndTheHookStartAndStopByState) {
  enum Event { HOT_KEY, TRAY_LEFT_UP, TRAY_LEFT_DOWN, TRAY_RIGHT_UP, START_COMMAND, STOP_COMMAND,
               HOOK_FRAME, HOOK_STOP, HOOK_OTHER };
  static const struct {
    const char* what;
    int state;
    Event event;
    const char* call;  // "start" stands for the start on the target
    int after;
  } kCases[] = {
      {"F11 while idle", CAPTURE_IDLE, HOT_KEY, "start", CAPTURE_RUNNING},
      {"F11 while capturing", CAPTURE_RUNNING, HOT_KEY, "StopCapture", CAPTURE_IDLE},
      {"F11 while busy", CAPTURE_BUSY, HOT_KEY, nullptr, CAPTURE_BUSY},
      {"left click while idle", CAPTURE_IDLE, TRAY_LEFT_UP, "start", CAPTURE_RUNNING},
      {"left click while capturing", CAPTURE_RUNNING, TRAY_LEFT_UP, "StopCapture", CAPTURE_IDLE},
      {"left click while busy", CAPTURE_BUSY, TRAY_LEFT_UP, nullptr, CAPTURE_BUSY},
      {"left press", CAPTURE_IDLE, TRAY_LEFT_DOWN, nullptr, CAPTURE_IDLE},
      {"right release", CAPTURE_RUNNING, TRAY_RIGHT_UP, nullptr, CAPTURE_RUNNING},
      {"Start Capture", CAPTURE_IDLE, START_COMMAND, "start", CAPTURE_RUNNING},
      {"Stop Capture", CAPTURE_RUNNING, STOP_COMMAND, "StopCapture", CAPTURE_IDLE},
      {"frame notification", CAPTURE_RUNNING, HOOK_FRAME, "CaptureFrame", CAPTURE_RUNNING},
      {"stop notification", CAPTURE_RUNNING, HOOK_STOP, "StopCapture", CAPTURE_IDLE},
      {"other notification", CAPTURE_RUNNING, HOOK_OTHER, nullptr, CAPTURE_RUNNING},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous row: a capture it left running is stopped through the double and a busy
    // state is overwritten. Enter starts from idle and clears the StopCapture logged here.
    if (gCapturing) StopCapture();
    gCaptureState = CAPTURE_IDLE;
    Enter(c.state);
    // The left click takes the target as remembered; F11 asks for it afresh.
    gTargetWindow = target_;
    SetForegroundWindow(target_);
    // Starts at 1, so that the 0 expected below has to come from the window procedure.
    LRESULT result = 1;
    switch (c.event) {
      case HOT_KEY: result = SendMessageA(window_, WM_HOTKEY, 0, MAKELPARAM(0, VK_F11)); break;
      case TRAY_LEFT_UP: result = Tray(WM_LBUTTONUP); break;
      case TRAY_LEFT_DOWN: result = Tray(WM_LBUTTONDOWN); break;
      case TRAY_RIGHT_UP: result = Tray(WM_RBUTTONUP); break;
      case START_COMMAND: result = SendMessageA(window_, WM_COMMAND, CMD_START_CAPTURE, 0); break;
      case STOP_COMMAND: result = SendMessageA(window_, WM_COMMAND, CMD_STOP_CAPTURE, 0); break;
      // The hook's message carries its meaning in wParam: 0 asks for a frame, 1 for a stop, and 2
      // stands for a value the window ignores.
      case HOOK_FRAME: result = SendMessageA(window_, uHookMsg, 0, 0); break;
      case HOOK_STOP: result = SendMessageA(window_, uHookMsg, 1, 0); break;
      case HOOK_OTHER: result = SendMessageA(window_, uHookMsg, 2, 0); break;
    }
    EXPECT_EQ(0, result);
    Log expected;
    // The log line of a start contains the target's handle, which a static table cannot know, so
    // "start" is replaced here. A null call leaves the expected log empty.
    if (c.call) expected.push_back(std::string(c.call) == "start" ? StartLine(target_) : c.call);
    EXPECT_EQ(expected, gRecorderLog);
    EXPECT_EQ(c.after, gCaptureState);
  }
}

TEST_F(Vidlark, TheTargetIsTheForegroundOrTheWindowThatLostActivationToAClick) {
  HWND other = MakeTarget("other");
  // The mouse over the tray icon remembers the foreground window.
  SetForegroundWindow(other);
  ASSERT_EQ(other, GetForegroundWindow());
  Tray(WM_MOUSEMOVE);
  EXPECT_EQ(other, gTargetWindow);
  EXPECT_EQ(Log{}, gRecorderLog);
  // A click that activates Vidlark's window names the window it took over
  // from; another kind of activation does not.
  static const struct {
    WORD how;
    HWND expected;
  } kActivations[] = {{WA_ACTIVE, other}, {WA_CLICKACTIVE, target_}, {WA_INACTIVE, target_}};
  // The rows build on each other. The target is other at first and stays so through WA_ACTIVE;
  // WA_CLICKACTIVE stores the window given in lParam, target_, which is still there after
  // WA_INACTIVE.
  for (const auto& a : kActivations) {
    SCOPED_TRACE(a.how);
    EXPECT_EQ(0, SendMessageA(window_, WM_ACTIVATE, a.how, reinterpret_cast<LPARAM>(target_)));
    EXPECT_EQ(a.expected, gTargetWindow);
  }
  // A target that is gone is forgotten when the foreground cannot replace it.
  DestroyWindow(target_);
  DestroyWindow(other);
  SetForegroundWindow(window_);
  // With both windows destroyed, the system decides who gets the foreground. If it is Vidlark's
  // own window or none, there is nothing to record and the answer is null; any other window is
  // taken as the target.
  if (GetForegroundWindow() == window_ || GetForegroundWindow() == nullptr) {
    EXPECT_EQ(nullptr, RememberTarget());
  } else {
    EXPECT_EQ(GetForegroundWindow(), RememberTarget());
  }
}

// One line per item of the menu as shown: "-" for a separator, else the id,
// then D (default), G (greyed), R (radio-checked) or C (checked) as they apply.
std::string MenuLine(HMENU menu) {
  std::string line;
  // Without GMDI_USEDISABLED a greyed default would not be reported, and the busy menu's "102DG"
  // would lose its D. With no default the result is -1, which matches no item's id.
  const UINT defaultId = GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_TYPE;
    // TRUE looks the item up by position, which also reaches separators.
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (!line.empty()) line += ' ';
    if (info.fType & MFT_SEPARATOR) {
      line += '-';
      continue;
    }
    line += std::to_string(info.wID);
    if (info.wID == defaultId) line += 'D';
    if (info.fState & MFS_GRAYED) line += 'G';
    // The check is part of the state but its round shape is part of the type, so both are read.
    // The chosen frame rate of a running capture thus reads "105GR" and an enabled mouse option
    // "108GC".
    if (info.fState & MFS_CHECKED) line += (info.fType & MFT_RADIOCHECK) ? 'R' : 'C';
  }
  return line;
}

// Each row fixes the whole menu. Of Start (102) and Stop (103) only the fitting one is present,
// and it is the default. The R moves between 104 and 105 with b5fps, the C on 108 follows
// gMouseCapture, and outside idle the options are greyed.
TEST_F(Vidlark, ThePopupMenuShowsTheItemsOfEachState) {
  static const struct {
    const char* what;
    int state;
    BOOL fiveFps;
    BOOL mouse;
    const char* items;
  } kCases[] = {
      {"idle", CAPTURE_IDLE, 0, 0, "102D - 104 105R - 108 - 106 101"},
      {"idle, 5 fps, mouse", CAPTURE_IDLE, 1, 1, "102D - 104R 105 - 108C - 106 101"},
      {"capturing", CAPTURE_RUNNING, 0, 1, "103D - 104G 105GR - 108GC - 106 101"},
      {"capturing at 5 fps", CAPTURE_RUNNING, 1, 0, "103D - 104GR 105G - 108G - 106 101"},
      {"busy", CAPTURE_BUSY, 0, 0, "102DG - 104G 105GR - 108G - 106 101"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (gCapturing) StopCapture();
    gCaptureState = CAPTURE_IDLE;
    Enter(c.state);
    // The options are set in every row, since nothing else resets them between rows.
    b5fps = c.fiveFps;
    gMouseCapture = c.mouse;
    std::string seen;
    {
      // "#32768" is the system's class for popup menus, and MN_GETHMENU returns the menu such a
      // window shows. The reader has to exist before the right press, because that call does not
      // return while the menu is up. If no menu comes, seen stays empty and the comparison fails.
      InsideModal reader("#32768", window_, [&](HWND menuWindow) {
        if (!menuWindow) return;
        seen = MenuLine(reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)));
        // Posted, so that the menu's own loop handles Escape after this callback has returned.
        PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
      });
      EXPECT_EQ(0, Tray(WM_RBUTTONDOWN));
      EXPECT_TRUE(reader.Done());
    }
    EXPECT_EQ(c.items, seen);
    EXPECT_EQ(Log{}, gRecorderLog);  // closing the menu chose nothing
  }
}

TEST_F(Vidlark, TheMenuDuringAFailingStartShowsAGreyedStart) {
  std::string seen;
  gRecorderStartFails = true;
  // Opens the menu from within the start: the left click calls the double, which runs this
  // function while the state is busy. Only after Escape has closed the menu does the start go on
  // to fail and the state return to idle. The function refers to locals of this test; the next
  // SetUp clears it.
  gWhileStarting = [&] {
    InsideModal reader("#32768", window_, [&](HWND menuWindow) {
      if (!menuWindow) return;
      seen = MenuLine(reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)));
      PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    Tray(WM_RBUTTONDOWN);
  };
  gTargetWindow = target_;
  Tray(WM_LBUTTONUP);
  EXPECT_EQ("102DG - 104G 105GR - 108G - 106 101", seen);
  EXPECT_EQ(Log{StartLine(target_)}, gRecorderLog);
  EXPECT_EQ(CAPTURE_IDLE, gCaptureState);
}

TEST_F(Vidlark, TheMenuTextsAreTheProgramsOwn) {
  // Loads the menu from the resources instead of reading a shown one. It therefore still has both
  // Start and Stop and carries none of the marks, which are applied when the menu is shown.
  HMENU menu = LoadMenuA(gVidlarkInstance, MAKEINTRESOURCEA(IDM_TRAY));
  ASSERT_NE(nullptr, menu);
  HMENU popup = GetSubMenu(menu, 0);
  static const struct {
    int id;
    const char* text;
  } kItems[] = {
      {CMD_START_CAPTURE, "&Start Capture\tF11"}, {CMD_STOP_CAPTURE, "&Stop Capture\tF11"},
      {CMD_5_FPS, "&5 Frames per Second"},        {CMD_10_FPS, "&10 Frames per Second"},
      {CMD_MOUSE_CAPTURE, "Enable &Mouse Capture"}, {CMD_ABOUT_VIDLARK, "&About Vidlark..."},
      {CMD_EXIT_VIDLARK, "E&xit Vidlark"},
  };
  for (const auto& item : kItems) {
    SCOPED_TRACE(item.id);
    char text[64] = "";
    GetMenuStringA(popup, item.id, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(item.text, text);
  }
  EXPECT_EQ("102 103 - 104 105 - 108 - 106 101", MenuLine(popup));
  // A menu that belongs to no window is not freed by the system; destroying it takes its submenu
  // along.
  DestroyMenu(menu);
}

// The text of a message box's static control, its caption and which of Yes
// and No is the default, then the box answered with button.
struct BoxSeen {
  std::string caption, text;
  int defaultButton = 0;
};
void ReadAndAnswer(HWND box, int button, BoxSeen* seen) {
  // Null means the box never came; seen then stays empty for the test to notice.
  if (!box) return;
  char text[512] = "";
  GetWindowTextA(box, text, sizeof text);
  seen->caption = text;
  // 0xFFFF is the id a message box gives its text control, -1 in 16 bits.
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  seen->text = text;
  // The kind of a button is in the low four bits of its style. A box without these buttons leaves
  // defaultButton at 0.
  for (int id : {IDYES, IDNO})
    if ((GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) seen->defaultButton = id;
  PostMessageA(box, WM_COMMAND, button, 0);
}

// Covers both the question and what its answer may still do. In the F11 row the state was idle
// when the question was asked but running when Yes came, and b5fps must stay 0: the rate does not
// change under a running capture.
TEST_F(Vidlark, FiveFpsOutsideThe95FamilyAsksFirstAndOnlyWhileIdle) {
  // Wine reports an NT-family version to this program.
  ASSERT_FALSE((GetVersion() & 0xC0000000u) == 0xC0000000u);
  static const struct {
    const char* what;
    int state;
    int answer;         // 0: no box expected
    bool f11DuringBox;  // a capture starts while the question is up
    BOOL after;
  } kCases[] = {
      {"No keeps 10 fps", CAPTURE_IDLE, IDNO, false, 0},
      {"Yes sets 5 fps", CAPTURE_IDLE, IDYES, false, 1},
      {"Yes after F11 started a capture", CAPTURE_IDLE, IDYES, true, 0},
      {"capturing: nothing", CAPTURE_RUNNING, 0, false, 0},
      {"busy: nothing", CAPTURE_BUSY, 0, false, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (gCapturing) StopCapture();
    gCaptureState = CAPTURE_IDLE;
    b5fps = 0;
    Enter(c.state);
    BoxSeen seen;
    {
      InsideModal answer("#32770", window_, [&](HWND box) {
        // Sent, not posted, so the capture is already running when ReadAndAnswer posts the answer.
        if (box && c.f11DuringBox) SendMessageA(window_, WM_HOTKEY, 0, 0);
        ReadAndAnswer(box, c.answer, &seen);
      });
      // When a box comes, this returns only after it has been answered. In the rows without one it
      // returns at once, before the timer has been dispatched, so act does not run and seen stays
      // empty.
      SendMessageA(window_, WM_COMMAND, CMD_5_FPS, 0);
    }
    EXPECT_EQ(c.after, b5fps);
    if (c.answer) {
      EXPECT_EQ("Vidlark", seen.caption);
      EXPECT_EQ(kFiveFpsWarning, seen.text);
      EXPECT_EQ(IDNO, seen.defaultButton);
    } else {
      EXPECT_EQ("", seen.text);  // no box came
    }
  }
}

TEST_F(Vidlark, TenFpsOnlyWhileIdleAndTheMouseOptionAlwaysInverts) {
  static const struct {
    int state;
    int command;
    BOOL fiveFpsAfter;
    BOOL mouseAfter;
  } kCases[] = {
      {CAPTURE_IDLE, CMD_10_FPS, 0, 0},
      {CAPTURE_RUNNING, CMD_10_FPS, 1, 0},
      {CAPTURE_BUSY, CMD_10_FPS, 1, 0},
      {CAPTURE_IDLE, CMD_MOUSE_CAPTURE, 1, 1},
      {CAPTURE_RUNNING, CMD_MOUSE_CAPTURE, 1, 1},
  };
  for (const auto& c : kCases) {
    // Puts both values into one label: command 105 gives 105000 plus the state.
    SCOPED_TRACE(c.command * 1000 + c.state);
    if (gCapturing) StopCapture();
    gCaptureState = CAPTURE_IDLE;
    Enter(c.state);
    // Set after Enter and to the opposite of what the commands aim at: 10 fps then shows as a
    // change from 1 to 0 when idle, and as an unchanged 1 when refused.
    b5fps = 1;
    gMouseCapture = 0;
    EXPECT_EQ(0, SendMessageA(window_, WM_COMMAND, c.command, 0));
    EXPECT_EQ(c.fiveFpsAfter, b5fps);
    EXPECT_EQ(c.mouseAfter, gMouseCapture);
  }
  // The last row left the option at 1 during a running capture. A second command bringing it back
  // to 0 shows that it inverts and does not merely switch on.
  SendMessageA(window_, WM_COMMAND, CMD_MOUSE_CAPTURE, 0);
  EXPECT_EQ(0, gMouseCapture);
}

TEST_F(Vidlark, OtherCommandsAndMessagesDoNothing) {
  // Ids next to and between those of the menu, which uses 101 to 106 and 108, and 0.
  for (int id : {100, 107, 109, 0}) {
    SCOPED_TRACE(id);
    SendMessageA(window_, WM_COMMAND, id, 0);
    EXPECT_TRUE(IsWindow(window_));
    EXPECT_EQ(Log{}, gRecorderLog);
    EXPECT_EQ(0, b5fps);
    EXPECT_EQ(0, gMouseCapture);
  }
}

TEST_F(Vidlark, TheAboutBoxShowsTheVersionInItsLayout) {
  std::vector<std::string> texts;
  RECT client = {};
  // In dialog units. MapDialogRect turns them into pixels by the dialog's own font, so the size
  // check does not depend on the font in use.
  RECT expected = {0, 0, 226, 53};
  std::string caption;
  HWND iconControl = nullptr;
  bool iconShown = false;
  {
    InsideModal reader("#32770", window_, [&](HWND dialog) {
      if (!dialog) return;
      char text[128] = "";
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      GetClientRect(dialog, &client);
      MapDialogRect(dialog, &expected);
      // Children come in the order of the dialog's template, on which the indices into texts rely.
      // Only the first icon control is set apart; a second one would land in texts and break the
      // count of three.
      for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetWindowTextA(child, text, sizeof text);
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && !iconControl)
          iconControl = child;
        else
          texts.push_back(text);
      }
      // Asked while the dialog is open, as its controls are gone once OK has been handled.
      // Afterwards iconControl only tells that one was found.
      iconShown = iconControl && SendMessageA(iconControl, STM_GETICON, 0, 0) != 0;
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(0, SendMessageA(window_, WM_COMMAND, CMD_ABOUT_VIDLARK, 0));
    EXPECT_TRUE(reader.Done());
  }
  EXPECT_EQ("About Vidlark", caption);
  EXPECT_EQ(expected.right, client.right);
  EXPECT_EQ(expected.bottom, client.bottom);
  // An assertion, because the lines below index texts.
  ASSERT_EQ(3u, texts.size());
  EXPECT_EQ("Vidlark version 2.0.1", texts[0]);
  EXPECT_NE(std::string::npos, texts[1].find('\n'));  // the notice's two lines
  EXPECT_EQ("OK", texts[2]);
  ASSERT_NE(nullptr, iconControl);
  EXPECT_TRUE(iconShown);
}

TEST_F(Vidlark, TheTrayIconComesBackWithItsCurrentPictureWhenTheTaskbarIsCreated) {
  // A picture other than the idle one, so that an icon brought back with the default picture would
  // be noticed.
  ShowTrayIcon(gRecordIcon2);
  // The shell restarting has lost every icon.
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &gTrayIcon));
  // Confirms that the icon is really gone; otherwise the successful change at the end would prove
  // nothing.
  ASSERT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &gTrayIcon));
  EXPECT_EQ(0, SendMessageA(window_, gTaskbarCreatedMessage, 0, 0));
  EXPECT_EQ(gRecordIcon2, gTrayIcon.hIcon);
  EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &gTrayIcon));
}

}  // namespace

namespace {

// The version information of a module's file, as Explorer shows it.
struct VersionSeen {
  // Stays false when a step of ReadVersion fails, with the numbers left at 0.
  bool found = false;
  // Each DWORD packs two parts of a version, the first in the high word: 0x00020000 is 2.0 and
  // 0x00010000 is 1.0, together 2.0.1.0.
  DWORD fileVersionMS = 0, fileVersionLS = 0, productVersionMS = 0, fileType = 0;
  std::string strings;  // "key=value;" for each key asked for
};

VersionSeen ReadVersion(HMODULE module, const std::vector<const char*>& keys) {
  VersionSeen seen;
  char path[MAX_PATH] = "";
  GetModuleFileNameA(module, path, sizeof path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return seen;
  // The pointers that VerQueryValueA returns point into this block, so everything needed is copied
  // into seen before the function returns.
  std::vector<char> copy(size);
  if (!GetFileVersionInfoA(path, 0, size, copy.data())) return seen;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(copy.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) return seen;
  seen.found = true;
  seen.fileVersionMS = fixed->dwFileVersionMS;
  seen.fileVersionLS = fixed->dwFileVersionLS;
  seen.productVersionMS = fixed->dwProductVersionMS;
  seen.fileType = fixed->dwFileType;
  for (const char* key : keys) {
    char* value = nullptr;
    // The strings are filed under a language and a code page in hexadecimal, and only this one
    // block is searched.
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + key;
    seen.strings += std::string(key) + "=";
    // A missing key yields "key=;" and does not end the reading, so the comparison shows which one
    // is absent.
    if (VerQueryValueA(copy.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
      seen.strings += value;
    seen.strings += ";";
  }
  return seen;
}

TEST(VidlarkResources, BothProgramsCarryVersionTwoPointZeroPointOne) {
  static const std::vector<const char*> kKeys = {"FileDescription", "InternalName",
                                                 "OriginalFilename", "ProductName",
                                                 "FileVersion", "ProductVersion"};
  static const struct {
    const char* what;
    const char* module;  // nullptr: this program, which carries Vidlark's resources
    DWORD fileType;
    const char* strings;
  } kCases[] = {
      {"Vidlark", nullptr, VFT_APP,
       "FileDescription=Vidlark Application;InternalName=Vidlark;OriginalFilename=Vidlark.exe;"
       "ProductName=Vidlark;FileVersion=2.0.1;ProductVersion=2.0.1;"},
      {"Larknest", "Larknest", VFT_DLL,
       "FileDescription=Larknest DLL;InternalName=Larknest;OriginalFilename=Larknest.dll;"
       "ProductName=Vidlark;FileVersion=2.0.1;ProductVersion=2.0.1;"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // GetModuleHandleA adds ".dll" to the bare name and finds only a module already loaded. If
    // Larknest were not, the null handle would name this program, and its file type and strings
    // would fail the row.
    const VersionSeen seen = ReadVersion(GetModuleHandleA(c.module), kKeys);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(0x00020000u, seen.fileVersionMS);  // 2.0
    EXPECT_EQ(0x00010000u, seen.fileVersionLS);  // .1.0
    EXPECT_EQ(0x00020000u, seen.productVersionMS);
    EXPECT_EQ(c.fileType, seen.fileType);
    EXPECT_EQ(c.strings, seen.strings);
  }
}

}  // namespace
