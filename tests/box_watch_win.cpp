// Linked into every test program of the cross build: a thread that ends the
// program, naming the test and the box, when a dialog box of the program's
// own stays on screen longer than any test waits for one. A fault that makes
// the code under test show an unexpected message box would otherwise hold
// the program in the box's modal loop until ctest's own timeout.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// Every test answers or cancels the boxes it expects well within this.
constexpr DWORD kBoxBoundMs = 30000;
constexpr DWORD kLookMs = 250;

struct BoxSearch {
  HWND found;
};

BOOL CALLBACK FindOwnBox(HWND window, LPARAM parameter) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  if (process != GetCurrentProcessId() || strcmp(className, "#32770") != 0 ||
      !IsWindowVisible(window))
    return TRUE;
  reinterpret_cast<BoxSearch*>(parameter)->found = window;
  return FALSE;
}

DWORD WINAPI WatchBoxes(void*) {
  HWND seen = nullptr;
  DWORD since = 0;
  for (;;) {
    Sleep(kLookMs);
    BoxSearch search = {nullptr};
    EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&search));
    if (search.found != seen) {
      seen = search.found;
      since = GetTickCount();
      continue;
    }
    if (!seen || GetTickCount() - since < kBoxBoundMs) continue;
    char caption[128] = "", text[1024] = "";
    GetWindowTextA(seen, caption, sizeof caption);
    GetDlgItemTextA(seen, 0xFFFF, text, sizeof text);
    // Read while the test's thread waits in the box's loop, so it stays put.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fflush(stdout);
    fprintf(stderr, "FAILED %s.%s: a box stayed open for %lu s: \"%s\" \"%s\"\n",
            test ? test->test_suite_name() : "(no test)", test ? test->name() : "",
            kBoxBoundMs / 1000, caption, text);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
}

const bool kBoxesWatched = [] {
  HANDLE thread = CreateThread(nullptr, 0, WatchBoxes, nullptr, 0, nullptr);
  if (thread) CloseHandle(thread);
  return thread != nullptr;
}();

}  // namespace
