// A recording stand-in for the user-interface calls of the core: every call is
// logged, and message boxes answer from a queue the test fills.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "shell/ui.h"

struct FakeUiCall {
  std::string what;  // the function called, e.g. "MessageBox"
  std::string text;  // its main text argument, if any
  unsigned style;    // message box style, or another integer argument
  int topic;         // HelpContext while a box was up
  UiWindow owner;
};

struct FakeUi {
  std::vector<FakeUiCall> calls;
  std::deque<int> answers;  // answers for the next message boxes; UI_IDOK when empty
  UiWindow mainWindow = nullptr;

  // Forgets all recorded calls and queued answers.
  void Reset();
  // The recorded calls of one kind, in order.
  std::vector<FakeUiCall> Calls(const std::string& what) const;
};

extern FakeUi gFakeUi;
