// Before the first test and after every test of this program: its window
// station, its desktop and the clipboard still answer. A test after which
// they stop answering fails with what failed, so that the test holding the
// fault is named instead of the later tests that need the clipboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/wine/editor_driver_win.h"

namespace {

class SessionCheck : public ::testing::EmptyTestEventListener {
 public:
  // Fails once when the session stops answering, and says when it answers again.
  void Look(const char* when) {
    const std::string fault = SessionFault();
    if (!fault.empty() && !broken_) ADD_FAILURE() << when << ": " << fault;
    if (fault.empty() && broken_)
      printf("%s: the window station, desktop and clipboard answer again\n", when);
    broken_ = !fault.empty();
  }

 private:
  void OnTestEnd(const ::testing::TestInfo&) override { Look("after this test"); }
  bool broken_ = false;
};

// Adds the check once the result printer is in place: end events reach the
// listeners last added first, so the failure counts for the test just run.
class SessionCheckEnvironment : public ::testing::Environment {
  void SetUp() override {
    SessionCheck* check = new SessionCheck;
    ::testing::UnitTest::GetInstance()->listeners().Append(check);
    check->Look("before the first test");
  }
};

::testing::Environment* const kSessionChecked =
    ::testing::AddGlobalTestEnvironment(new SessionCheckEnvironment);

}  // namespace
