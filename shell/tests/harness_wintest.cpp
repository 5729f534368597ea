// The in-process harness of the shell's Win32 tests.
#include "shell/tests/harness_win.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "shell/map_view_win.h"
#include "shell/palette_win.h"
#include "shell/startup_win.h"
#include "shell/viewport_win.h"
#include "ui/commands.h"
#include "ui/messages.h"
#include "win/window_state_win.h"

namespace {

// Creates the shell's real main window inside the test process and drives it with messages sent
// straight to its window procedure. The first MainWindow call does the start-up and records the
// menu checks and the rectangle; later calls return the same window. SetUp writes the shared
// editor globals back before it sends a resize, so the layout follows from known values. BoxAnswer
// works on a second thread because a message box holds the test thread until it is answered.
std::map<int, bool> gCreationChecks;
RECT gCreationRect;

// The main window lives for the whole test program: its classes and drawing
// resources are made once, as at the editor's start-up.
HWND CreateShellOnce() {
  static HWND window = nullptr;
  if (window) return window;
  char directory[MAX_PATH];
  GetTempPathA(sizeof directory, directory);
  // GetTempPathA ends its result with a backslash, so the name follows directly. The process id
  // keeps test programs that run at the same time on separate files.
  snprintf(gSettingsPath, sizeof gSettingsPath, "%skerbshell-%lu.ini", directory,
           GetCurrentProcessId());
  DeleteFileA(gSettingsPath);
  LoadSettings();
  BeginShell(GetModuleHandleA(nullptr));
  SetPaneWidths();
  PrepareShell();
  window = CreateMainWindow(SW_SHOWNORMAL);
  GetWindowRect(window, &gCreationRect);
  for (int id = 0; id < CMD_ID_LIMIT; ++id) {
    // A missing id gives 0xFFFFFFFF, which has the MF_CHECKED bit set as well, so that value is
    // ruled out before the bit is tested.
    const UINT state = GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
    gCreationChecks[id] = state != 0xFFFFFFFF && (state & MF_CHECKED) != 0;
  }
  return window;
}

// Handles what is waiting and returns once the queue is empty. WM_PAINT keeps coming back until
// its window is validated, so the loop ends only if the paint handlers do that.
void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

HWND MainWindow() { return CreateShellOnce(); }
HWND Pane(int row) { return gPanes[row]; }

// The map is filled by the first MainWindow call; an id outside it reads as false.
bool CheckedAtCreation(int id) { return gCreationChecks[id]; }
RECT WindowRectAtCreation() { return gCreationRect; }

void ShellTest::SetUp() {
  ASSERT_NE(nullptr, MainWindow());
  // The release needs the old count, so the count is cleared after it.
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
  DeleteFileA(gSettingsPath);
  LoadSettings();
  gSettings.FILENAME[0] = '\0';
  EditMode = MODE_PLACE;
  CurrentTile = PreviousTile = FLOOR;
  gWorkingLevel = BlankLevel("");
  gUndoHistory.Clear();
  gCurrentLevel = 0;
  gLevelModified = gSetModified = false;
  Region = {0, 32, 32, 32, 32, 32, 32};
  ScrollX = ScrollY = 0;
  PaletteScrollX = PaletteScrollY = 0;
  DragButton = 0;
  CursorCell = NO_CELL;
  gChangeCount = 0;
  gAutosavePath[0] = '\0';
  HelpContext = 0;
  // Fixed instead of taken from the system, so that expected ranges such as 140 - 16 = 124 in the
  // palette tests hold on every desktop. It has to be set before the resize.
  gVScrollWidth = gHScrollHeight = 16;
  SwitchReadOnly(0);
  Resize(700, 331);
  TrackCursor(0, 0);
  // Written again after TrackCursor, so that the test starts with no cell under the pointer
  // whatever that call left there.
  CursorCell = NO_CELL;
  PumpMessages();
}

void ShellTest::TearDown() {
  // Queued messages are handled while the levels still exist, since a pending paint may need them.
  PumpMessages();
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
}

void ShellTest::AppendLevel(const LevelMap& map) {
  LevelEntry& entry = gLevelSet.entries[gLevelSet.count];
  entry = LevelEntry{0, nullptr};
  ASSERT_TRUE(EncodeLevel(&entry, map));
  // Counted only after the encoding succeeded: a failed ASSERT_TRUE returns first and leaves the
  // count as it was.
  ++gLevelSet.count;
}

void ShellTest::AppendBlankLevels(int count) {
  for (int i = 0; i < count; ++i) {
    char title[32];
    snprintf(title, sizeof title, "LEVEL %d", gLevelSet.count + 1);
    AppendLevel(BlankLevel(title));
  }
}

void ShellTest::Resize(int width, int height) {
  SendMessageA(MainWindow(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

void ShellTest::Command(int id) { SendMessageA(MainWindow(), WM_COMMAND, id, 0); }

void ShellTest::Char(int character) { SendMessageA(MainWindow(), WM_CHAR, character, 0); }

LPARAM ShellTest::CellPoint(int x, int y) {
  const int s = gSettings.BITMAP_MULTIPLIER;
  // At a scale of 32 and a horizontal scroll of 64, cell (3, 1) gives x = 96 + 16 - 64 = 48.
  return MAKELPARAM(x * s + s / 2 - ScrollX, y * s + s / 2 - ScrollY);
}

bool ShellTest::MenuEnabled(int id) {
  const UINT state = GetMenuState(GetMenu(MainWindow()), id, MF_BYCOMMAND);
  return state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

bool ShellTest::MenuChecked(int id) {
  const UINT state = GetMenuState(GetMenu(MainWindow()), id, MF_BYCOMMAND);
  return state != 0xFFFFFFFF && (state & MF_CHECKED) != 0;
}

std::string ShellTest::Title() {
  char text[300] = "";
  GetWindowTextA(MainWindow(), text, sizeof text);
  return text;
}

BoxAnswer::BoxAnswer(int button, DWORD timeoutMs)
    : button_(button), timeoutMs_(timeoutMs), threadId_(GetCurrentThreadId()) {
  // Started in the body, when the other members are ready, because Watch reads them at once. The
  // object must be made on the thread that will show the box, and before the call that shows it.
  thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

BoxAnswer::~BoxAnswer() { Seen(); }

std::string BoxAnswer::Seen() {
  if (thread_) {
    // The watcher gives up by itself after timeoutMs_; the 2000 ms on top let it finish its last
    // round. Clearing thread_ below makes a later call, the destructor's included, return the
    // stored text at once.
    WaitForSingleObject(thread_, timeoutMs_ + 2000);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  return seen_;
}

namespace {

struct BoxSearch {
  DWORD thread;
  HWND box;
};

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  // "#32770" is the window class of system dialogs, message boxes among them. One that is not
  // visible yet is passed over and found in a later round.
  if (strcmp(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  reinterpret_cast<BoxSearch*>(data)->box = window;
  return FALSE;
}

}  // namespace

DWORD WINAPI BoxAnswer::Watch(void* self) {
  BoxAnswer* answer = static_cast<BoxAnswer*>(self);
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  while (GetTickCount() - start < answer->timeoutMs_) {
    BoxSearch search = {answer->threadId_, nullptr};
    EnumThreadWindows(search.thread, FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.box) {
      char caption[64] = "", text[600] = "";
      GetWindowTextA(search.box, caption, sizeof caption);
      GetDlgItemTextA(search.box, 0xFFFF, text, sizeof text);
      answer->seen_ = std::string(caption) + "|" + text;
      // Posted after the texts are read, since the box closes on it. WM_COMMAND with the button's
      // id acts like a press of that button.
      PostMessageA(search.box, WM_COMMAND, answer->button_, 0);
      return 0;
    }
    Sleep(20);
  }
  return 0;
}

std::vector<uint32_t> SurfacePixels(HDC surface, int x, int y, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(surface, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return {};
  HDC copy = CreateCompatibleDC(surface);
  HGDIOBJ previous = SelectObject(copy, section);
  BitBlt(copy, 0, 0, width, height, surface, x, y, SRCCOPY);
  // GDI may hold drawing calls back in a batch; without the flush the memory could be read before
  // the copy has reached it.
  GdiFlush();
  const uint32_t* first = static_cast<const uint32_t*>(bits);
  // Rows of 32-bit pixels have no padding, so the section is one run of width * height values.
  // They are copied out because the memory goes away with the section.
  std::vector<uint32_t> pixels(first, first + width * height);
  for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
  SelectObject(copy, previous);
  DeleteDC(copy);
  DeleteObject(section);
  return pixels;
}

std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int x, int y, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC surface = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(surface, bitmap);
  std::vector<uint32_t> pixels = SurfacePixels(surface, x, y, width, height);
  SelectObject(surface, previous);
  DeleteDC(surface);
  return pixels;
}
