// Message boxes: caption, style, help topic and Help button, the Show Errors
// silencing, and the help context put back after nested boxes.
#include "edit/report_error.h"

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "tests/fake_ui.h"

namespace {

// Made-up handles that the tests only compare; their different values tell a box owned by the main
// window from one owned by a dialog.
UiWindow const kMain = reinterpret_cast<UiWindow>(0x100);
UiWindow const kDialog = reinterpret_cast<UiWindow>(0x200);

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    gFakeUi.Reset();
    gFakeUi.mainWindow = kMain;
    gSettings = Settings{};
    gHelpButton = false;
    // Must follow the assignment of a fresh Settings, which would overwrite it; ReportError shows
    // nothing while this is 0.
    gSettings.SHOW_ERRDLG = 1;
    HelpContext = 0;
  }
};

// Only ReportError obeys SHOW_ERRDLG: with 0 it returns 0 before any UI call, so the whole call
// list must be empty. ReportMessage and ReportMessageTo still show their box with 0.
TEST_F(Messages, EachVariantShowsOrIsSilenced) {
  enum Variant { kReportError, kReportMessage, kReportMessageTo };
  static const struct {
    Variant variant;
    int showErrors;
    bool shown;
    UiWindow owner;
  } kCases[] = {
      {kReportError, 1, true, kMain},      {kReportError, 0, false, nullptr},
      {kReportMessage, 1, true, kMain},    {kReportMessage, 0, true, kMain},
      {kReportMessageTo, 0, true, kDialog},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant << " SHOW_ERRDLG " << c.showErrors);
    gFakeUi.Reset();
    gFakeUi.mainWindow = kMain;
    gSettings.SHOW_ERRDLG = c.showErrors;
    // Starts at -1 so that the 0 expected of a silenced call can only come from the call itself.
    int answer = -1;
    switch (c.variant) {
      case kReportError: answer = ReportError(301, "Tile '%s' can't be buried", "WALL"); break;
      case kReportMessage: answer = ReportMessage(0, "Error writing '%s'", "A.DAT"); break;
      case kReportMessageTo: answer = ReportMessageTo(kDialog, 304, "n=%d", 7); break;
    }
    const auto boxes = gFakeUi.Calls("MessageBox");
    if (!c.shown) {
      EXPECT_EQ(0, answer);
      EXPECT_TRUE(gFakeUi.calls.empty());
      continue;
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(UI_IDOK, answer);
    EXPECT_EQ(c.owner, boxes[0].owner);
    EXPECT_EQ(unsigned{UI_MB_ICONEXCLAMATION | UI_MB_OK}, boxes[0].style);
    // With a start position of 0, rfind can match only at the beginning, so this checks that the
    // caption comes first.
    EXPECT_EQ(0u, boxes[0].text.rfind("Kerbmaze|", 0)) << boxes[0].text;
  }
}

TEST_F(Messages, FormatsTheTextAndReturnsTheAnswer) {
  // UI_IDNO differs from the UI_IDOK that the previous test gets without a queued answer, so a
  // fixed return value would fail here.
  gFakeUi.answers = {UI_IDNO};
  EXPECT_EQ(UI_IDNO, ReportMessage(0, "%d: %s [%c] %x", 3, "LEVEL 3", 'Q', 255u));
  ASSERT_EQ(1u, gFakeUi.Calls("MessageBox").size());
  EXPECT_EQ("Kerbmaze|3: LEVEL 3 [Q] ff", gFakeUi.Calls("MessageBox")[0].text);
}

// Help needs both a nonzero topic and the flag: 305 with the flag off and 0 with it on both lack
// the button. A style of 0 becomes the exclamation icon with OK, while the Yes/No style is kept
// and only gains Help.
TEST_F(Messages, HelpButtonOnlyForATopicWithTheFlagOn) {
  static const struct {
    int topic;
    bool helpButton;
    unsigned style;
    unsigned expected;
  } kCases[] = {
      {305, true, 0, UI_MB_ICONEXCLAMATION | UI_MB_OK | UI_MB_HELP},
      {305, false, 0, UI_MB_ICONEXCLAMATION | UI_MB_OK},
      {0, true, 0, UI_MB_ICONEXCLAMATION | UI_MB_OK},
      {317, true, UI_MB_YESNO | UI_MB_ICONQUESTION, UI_MB_YESNO | UI_MB_ICONQUESTION | UI_MB_HELP},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "topic " << c.topic << " flag " << c.helpButton);
    gFakeUi.Reset();
    gHelpButton = c.helpButton;
    ShowMainMessage("text", c.topic, c.style);
    ASSERT_EQ(1u, gFakeUi.Calls("MessageBox").size());
    EXPECT_EQ(c.expected, gFakeUi.Calls("MessageBox")[0].style);
  }
}

TEST_F(Messages, HelpContextIsTheTopicWhileUpAndRestoredAfterNestedBoxes) {
  // The outer box (305) runs a nested box (300) from its own message loop, as a
  // dialog would; the nested box must hand 305 back to the outer one.
  HelpContext = 7;  // a context set around the boxes, as the playtest does
  int contextAfterNested = -1;
  bool nestedShown = false;
  gFakeUi.duringBox = [&](const FakeUiCall& box) {
    if (nestedShown) return;
    // Set before the nested call, because the inner box runs this callback too and would otherwise
    // open boxes without end.
    nestedShown = true;
    EXPECT_EQ(305, box.topic);
    ReportError(300, "inner");
    // Read while the outer box is still up, so it must be 305 again, not 300 or the surrounding 7.
    contextAfterNested = HelpContext;
  };
  ReportError(305, "Can't - file is read-only");
  EXPECT_EQ(305, contextAfterNested);
  EXPECT_EQ(7, HelpContext);
  // The inner box opens before the outer one returns, so both boxes precede both EndDrag lines.
  EXPECT_EQ((std::vector<std::string>{
                "MessageBox Kerbmaze|Can't - file is read-only 48 305",
                "MessageBox Kerbmaze|inner 48 300",
                "EndDrag",
                "EndDrag",
            }),
            gFakeUi.Lines());
}

}  // namespace
