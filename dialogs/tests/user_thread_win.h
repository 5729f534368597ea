// A user acting from a second thread on the dialogs that this thread runs
// modally: the in-process tests' way to type and press while a dialog waits.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "tests/wine/editor_driver_win.h"

inline DWORD Self() { return GetCurrentProcessId(); }

inline BOOL CALLBACK CancelOwnDialog(HWND window, LPARAM) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  if (owner == Self() && lstrcmpA(className, "#32770") == 0 && IsWindowVisible(window))
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

// Runs modal on this thread while user acts on its windows from another.
// Whatever user leaves open is cancelled afterwards, so that a failed step
// cannot leave the modal loop waiting.
inline void WhileUserActs(const std::function<void()>& modal, const std::function<void()>& user) {
  std::atomic<bool> done(false);
  std::thread watcher([&] {
    user();
    const DWORD start = GetTickCount();
    while (!done && GetTickCount() - start < kDriverWaitMs) {
      EnumWindows(CancelOwnDialog, 0);
      Sleep(50);
    }
  });
  modal();
  done = true;
  watcher.join();
}
