// A recording stand-in for the user-interface calls of the core: every call is
// logged, and message boxes answer from a queue the test fills.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "level/level_map.h"
#include "ui/ui.h"

struct FakeUiCall {
  std::string what;          // the function called, without its "Ui" prefix, e.g. "MessageBox"
  std::string text;          // its text argument, if any ("caption|text" for a box)
  unsigned style;            // message box style, else 0
  int topic;                 // HelpContext during the call
  UiWindow owner;            // owner of a message box, else nullptr
  std::vector<int> numbers;  // the integer arguments, in order (a box: style, topic)

  // One line for comparisons: what, then text, then the numbers, separated by
  // spaces, e.g. "EnableMenu 32 0" or "InvalidatePane 2 1".
  std::string Line() const;
};

// What the next file dialog answers: OK with a path and the read-only box, or cancel.
struct FakeFileAnswer {
  bool ok;
  std::string path;
  bool readOnly;
};

struct FakeUi {
  std::vector<FakeUiCall> calls;
  std::deque<int> answers;  // answers for the next message boxes; UI_IDOK when empty
  std::deque<int> numbers;  // results of the next number dialogs; the no-value result when empty
  std::deque<FakeFileAnswer> files;  // answers of the next file dialogs; cancel when empty
  UiWindow mainWindow = nullptr;
  // The clipboard: the block held under each format; while busy another
  // program holds it open (UI_CLIPBOARD_HELD).
  std::map<int, std::vector<uint8_t>> clipboard;
  bool clipboardBusy = false;
  // The picture that went beside the clipboard's block; empty when none did.
  std::vector<uint8_t> clipboardPicture;
  // While set, UiDrawMapPicture fails as when no memory can be had. Its
  // pictures otherwise are the text "picture x1,y1-x2,y2 at SCALE", padded
  // with zeros to the 40 bytes of a bitmap's info header.
  bool pictureFails = false;
  // Acts as the user of every properties dialog; while unset, each is cancelled.
  std::function<void(LevelMap*)> properties;
  // Runs inside every message box, before it answers, as a nested loop would.
  std::function<void(const FakeUiCall&)> duringBox;

  // What the calls so far have left behind.
  std::map<int, bool> menuEnabled;  // command id -> last enable state
  std::map<int, bool> menuChecked;  // command id -> last check state
  std::string title;                // the main window title last set

  // Forgets all recorded calls, queued answers and the state they left.
  void Reset();
  // The recorded calls of one kind, in order.
  std::vector<FakeUiCall> Calls(const std::string& what) const;
  // The Line of every recorded call of one kind (of every kind when empty).
  std::vector<std::string> Lines(const std::string& what = "") const;
  // Whether the menu item is enabled: false when it was greyed last or never touched.
  bool Enabled(int command) const;
};

extern FakeUi gFakeUi;
