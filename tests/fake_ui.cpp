// The recording fake of the user-interface calls, linked into native tests.
#include "tests/fake_ui.h"

#include "shell/messages.h"

FakeUi gFakeUi;

void FakeUi::Reset() {
  calls.clear();
  answers.clear();
  mainWindow = nullptr;
}

std::vector<FakeUiCall> FakeUi::Calls(const std::string& what) const {
  std::vector<FakeUiCall> result;
  for (const FakeUiCall& call : calls)
    if (call.what == what) result.push_back(call);
  return result;
}

int UiMessageBox(UiWindow owner, const char* text, const char* caption, unsigned style) {
  gFakeUi.calls.push_back({"MessageBox", std::string(caption) + "|" + text, style, HelpContext, owner});
  if (gFakeUi.answers.empty()) return UI_IDOK;
  const int answer = gFakeUi.answers.front();
  gFakeUi.answers.pop_front();
  return answer;
}

UiWindow UiMainWindow() { return gFakeUi.mainWindow; }

void UiEndDrag() { gFakeUi.calls.push_back({"EndDrag", "", 0, HelpContext, nullptr}); }
