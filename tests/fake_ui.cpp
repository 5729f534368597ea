// The recording fake of the user-interface calls, linked into native tests.
// Adding a call: declare it in ui/ui.h, define it here with Record, and
// give the Win32 shell its real definition.
#include "tests/fake_ui.h"

#include <cstdio>

#include "dialogs/number_request.h"
#include "preview/preview.h"
#include "settings/settings.h"
#include "ui/messages.h"

// Lets the editor's core run in tests without windows: calls that would reach the screen are
// appended to a log in gFakeUi, and those that need a user take the next answer from a queue
// there. A test fills the queues and hooks first, runs the code, then compares the log or the
// state left behind. The preview calls instead go through to the real preview code, whose timer
// calls come back here to be logged. All functions share gFakeUi, so it needs a Reset between
// tests.
FakeUi gFakeUi;

namespace {

// The reference lets a caller fill in style or owner afterwards. It is good only until the next
// Record, since push_back may move the vector's elements.
FakeUiCall& Record(const char* what, std::string text, std::vector<int> numbers) {
  gFakeUi.calls.push_back({what, std::move(text), 0, HelpContext, nullptr, std::move(numbers)});
  return gFakeUi.calls.back();
}

}  // namespace

// Empty text adds no second space, so a call without text or numbers gives just its name, such as
// "StopTimer".
std::string FakeUiCall::Line() const {
  std::string line = what;
  if (!text.empty()) line += " " + text;
  for (int n : numbers) line += " " + std::to_string(n);
  return line;
}

// A field added to FakeUi needs a line here too, or its value leaks into the next test.
void FakeUi::Reset() {
  calls.clear();
  answers.clear();
  numbers.clear();
  files.clear();
  mainWindow = nullptr;
  clipboard.clear();
  clipboardBusy = false;
  clipboardPicture.clear();
  pictureFails = false;
  // A hook left set would run in later tests, perhaps after the locals it captured are gone.
  duringBox = nullptr;
  properties = nullptr;
  menuEnabled.clear();
  menuChecked.clear();
  title.clear();
}

// Returns copies, which stay valid when more calls are recorded. Unlike in Lines, an empty name
// matches nothing.
std::vector<FakeUiCall> FakeUi::Calls(const std::string& what) const {
  std::vector<FakeUiCall> result;
  for (const FakeUiCall& call : calls)
    if (call.what == what) result.push_back(call);
  return result;
}

std::vector<std::string> FakeUi::Lines(const std::string& what) const {
  std::vector<std::string> result;
  for (const FakeUiCall& call : calls)
    if (what.empty() || call.what == what) result.push_back(call.Line());
  return result;
}

bool FakeUi::Enabled(int command) const {
  const auto found = menuEnabled.find(command);
  return found != menuEnabled.end() && found->second;
}

int UiMessageBox(UiWindow owner, const char* text, const char* caption, unsigned style) {
  FakeUiCall& call = Record("MessageBox", std::string(caption) + "|" + text,
                            {static_cast<int>(style), HelpContext});
  call.style = style;
  call.owner = owner;
  // A copy: the nested code may record calls and move the vector.
  const FakeUiCall box = call;
  // The answer is taken only after the hook, so the hook may still queue it, and a box opened
  // inside the hook takes the front one: with 6 and 7 queued, the inner box gets 6 and the outer
  // 7.
  if (gFakeUi.duringBox) gFakeUi.duringBox(box);
  if (gFakeUi.answers.empty()) return UI_IDOK;
  const int answer = gFakeUi.answers.front();
  gFakeUi.answers.pop_front();
  return answer;
}

UiWindow UiMainWindow() { return gFakeUi.mainWindow; }

void UiEndDrag() { Record("EndDrag", "", {}); }

void UiInvalidatePane(UiPane pane, bool erase) { Record("InvalidatePane", "", {pane, erase}); }

void UiInvalidateMapRect(const UiRect& rect, bool erase) {
  Record("InvalidateMapRect", "", {rect.left, rect.top, rect.right, rect.bottom, erase});
}

void UiEnableMenuItem(int command, bool enable) {
  Record("EnableMenu", "", {command, enable});
  gFakeUi.menuEnabled[command] = enable;
}

void UiCheckMenuItem(int command, bool check) {
  Record("CheckMenu", "", {command, check});
  gFakeUi.menuChecked[command] = check;
}

void UiShowMapCell(int cell) { Record("ShowMapCell", "", {cell}); }

void UiLevelsChanged() { Record("LevelsChanged", "", {}); }

void UiSetMainTitle(const char* title) {
  Record("Title", title, {});
  gFakeUi.title = title;
}

void UiShowRecentFiles(const std::vector<std::string>& labels) {
  std::string text;
  // Labels "a" and "b" are logged as "a|b".
  for (const std::string& label : labels) text += (text.empty() ? "" : "|") + label;
  Record("RecentFiles", text, {});
}

void UiShowModePrompt(int mode) { Record("ModePrompt", "", {mode}); }

// The preview runs as in the editor, so that the engine's tests see its effect.
void UiStartPreview() { StartPreview(); }

void UiStopPreview() { StopPreview(); }

void UiStartPreviewTimer(int periodMs) { Record("StartTimer", "", {periodMs}); }

void UiStopPreviewTimer() { Record("StopTimer", "", {}); }

int UiAskNumber(const char* templateName, NumberRequest* request) {
  Record("AskNumber", templateName,
         {request->initialValue, request->minimum, request->maximum, request->helpTopic});
  // With nothing queued, confirmed keeps the value the caller gave it. A queued number is not
  // checked against minimum and maximum, and one equal to noValue counts as a cancel.
  request->result = request->noValue;
  if (!gFakeUi.numbers.empty()) {
    request->result = gFakeUi.numbers.front();
    request->confirmed = request->result != request->noValue;
    gFakeUi.numbers.pop_front();
  }
  return request->result;
}

void UiEditLevelProperties(UiWindow owner, LevelMap* level) {
  // The title is logged and the owner set before the hook runs, as the hook may change the level
  // or record further calls.
  Record("EditLevelProperties", level->title, {}).owner = owner;
  if (gFakeUi.properties) gFakeUi.properties(level);
}

namespace {

// The next file dialog's answer, stored in path as the real dialogs would.
FakeFileAnswer AnswerFileDialog(char* path, int size) {
  // Copied before the pop below destroys the queue's front element.
  const FakeFileAnswer answer = gFakeUi.files.empty() ? FakeFileAnswer{false, "", false}
                                                      : gFakeUi.files.front();
  if (!gFakeUi.files.empty()) gFakeUi.files.pop_front();
  // A cancelled dialog may leave anything in the buffer; callers must not use it.
  snprintf(path, size, "%s", answer.ok ? answer.path.c_str() : "<cancelled>");
  return answer;
}

}  // namespace

bool UiChooseLevelFile(UiFileDialogKind kind, char* path, int size, bool* readOnly) {
  // Logs the path the caller proposed, so it must come before the answer overwrites the buffer. On
  // cancel, readOnly is left untouched.
  Record("ChooseFile", path, {kind});
  const FakeFileAnswer answer = AnswerFileDialog(path, size);
  if (!answer.ok) return false;
  *readOnly = answer.readOnly;
  return true;
}

bool UiChooseSummaryFile(char* path, int size) {
  Record("ChooseSummary", path, {});
  return AnswerFileDialog(path, size).ok;
}

bool UiDrawMapPicture(const UiCellArea& area, std::vector<uint8_t>* dib) {
  Record("DrawMapPicture", "", {area.x1, area.y1, area.x2, area.y2});
  dib->clear();
  if (gFakeUi.pictureFails) return false;
  const std::string text = "picture " + std::to_string(area.x1) + "," + std::to_string(area.y1) + "-" +
                           std::to_string(area.x2) + "," + std::to_string(area.y2) + " at " +
                           std::to_string(gSettings.BITMAP_MULTIPLIER);
  dib->assign(text.begin(), text.end());
  // Makes the size exactly 40: the 22 characters of "picture 0,0-31,31 at 2" are followed by 18
  // zeros.
  dib->resize(40, 0);
  return true;
}

bool UiChooseLevelPictureFile(char* path, int size) {
  Record("ChooseLevelPicture", path, {});
  return AnswerFileDialog(path, size).ok;
}

UiClipResult UiPutClipboard(UiClipFormat format, const void* bytes, size_t size,
                            const std::vector<uint8_t>* picture) {
  // A size of -1 means no picture was passed, while 0 means an empty one.
  Record("PutClipboard", "", {format, static_cast<int>(size), picture ? static_cast<int>(picture->size()) : -1});
  if (gFakeUi.clipboardBusy) return UI_CLIPBOARD_HELD;
  const uint8_t* begin = static_cast<const uint8_t*>(bytes);
  // Drops the blocks of all formats, so only the one put last can be fetched. A busy clipboard
  // returns earlier and keeps its content.
  gFakeUi.clipboard.clear();
  gFakeUi.clipboard[format].assign(begin, begin + size);
  gFakeUi.clipboardPicture = picture ? *picture : std::vector<uint8_t>();
  return UI_CLIPBOARD_DONE;
}

UiClipResult UiGetClipboard(UiClipFormat format, std::vector<uint8_t>* bytes) {
  Record("GetClipboard", "", {format});
  // Emptied first, so a caller never finds old bytes after a held or missing block.
  bytes->clear();
  if (gFakeUi.clipboardBusy) return UI_CLIPBOARD_HELD;
  const auto found = gFakeUi.clipboard.find(format);
  if (found == gFakeUi.clipboard.end()) return UI_CLIPBOARD_FAILED;
  *bytes = found->second;
  return UI_CLIPBOARD_DONE;
}
