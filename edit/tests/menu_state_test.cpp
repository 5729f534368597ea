// Menu state: the write-command table, the read-only rule of
// EnableMenuCommand and the rule that switches the Playtest menu off.
#include "edit/menu_state.h"

#include <gtest/gtest.h>

#include <set>

#include "settings/settings.h"
#include "tests/fake_ui.h"

namespace {

TEST(MenuState, WriteCommandsMarksExactlyTheCommandsThatChangeTheSet) {
  const std::set<int> kWrite = {CMD_EDIT_CUT,       CMD_EDIT_ERASE,      CMD_EDIT_FILL,
                                CMD_EDIT_CUT_LEVEL, CMD_EDIT_CUT_LEVELS, CMD_EDIT_PASTE,
                                CMD_LEVEL_NEW,      CMD_LEVEL_DELETE,    CMD_PIECE_CONNECT,
                                CMD_PIECE_DISCONNECT};
  for (int id = 0; id < CMD_ID_LIMIT; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(kWrite.count(id) ? 1 : 0, WriteCommands[id]);
  }
}

TEST(MenuState, EnableKeepsWriteCommandsGreyWhileReadOnly) {
  static const struct {
    int readOnly;
    int command;
    int enable;
    bool enabled;
  } kCases[] = {
      {0, CMD_LEVEL_NEW, 1, true},      {1, CMD_LEVEL_NEW, 1, false},
      {-1, CMD_PIECE_CONNECT, 5, false}, {1, CMD_LEVEL_NEW, 0, false},
      {1, CMD_FILE_SAVE_AS, 1, true},   {1, CMD_EDIT_COPY, 1, true},
      {1, CMD_EDIT_UNDO, 0, false},     {1, 1000, 1, true},  // no table entry
      {0, CMD_EDIT_PASTE, 2, true},     {1, CMD_LEVEL_ORDER, 1, true},  // browses and goes to
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "READONLY " << c.readOnly << " id " << c.command
                                      << " enable " << c.enable);
    gFakeUi.Reset();
    gSettings.READONLY = c.readOnly;
    EnableMenuCommand(c.command, c.enable);
    EXPECT_EQ((std::vector<std::string>{"EnableMenu " + std::to_string(c.command) +
                                        (c.enabled ? " 1" : " 0")}),
              gFakeUi.Lines());
  }
  gSettings.READONLY = 0;
}

TEST(MenuState, CheckFollowsTheFlag) {
  gFakeUi.Reset();
  CheckMenuCommand(CMD_OPTIONS_READ_ONLY, 2);
  CheckMenuCommand(CMD_OPTIONS_CHECK, 0);
  EXPECT_EQ((std::vector<std::string>{"CheckMenu 103 1", "CheckMenu 100 0"}), gFakeUi.Lines());
}

TEST(MenuState, PlaytestMenuCommandsRunOnlyWhilePlaytestingIsEnabled) {
  // The whole group of the Playtest menu, items added later included; the
  // movement preview has its id there but no item, and stays.
  for (int id = 0; id < CMD_ID_LIMIT; ++id) {
    SCOPED_TRACE(id);
    const bool playtest = id >= 64 && id < 80 && id != CMD_PLAYTEST_PREVIEW;
    EXPECT_EQ(playtest, IsPlaytestMenuCommand(id));
    for (int enable : {1, 0, -1}) {
      gSettings.ENABLE_PLAYTEST = static_cast<int16_t>(enable);
      EXPECT_EQ(enable != 0 || !playtest, CommandAllowed(id)) << "ENABLE_PLAYTEST " << enable;
    }
  }
  gSettings.ENABLE_PLAYTEST = 1;
}

}  // namespace
