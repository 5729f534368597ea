// Enabling, greying and checking menu items by command id.
#include "edit/menu_state.h"

#include "settings/settings.h"
#include "ui/ui.h"

// One row per menu group of 16 ids; the marked ones are Cut (35), Erase (37),
// Fill (38), Cut This Level (39), Cut Levels (40), Paste (43), New Level (48),
// Delete Level (49), Connect (80) and Disconnect (81). Order (55) is not one:
// it is always available, and in a read-only set it browses and goes to a level.
const unsigned char WriteCommands[CMD_ID_LIMIT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //   0 unused
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //  16 File
    0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0,  //  32 Edit
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //  48 Level
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //  64 Playtest
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //  80 Piece
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //  96 Options
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 112 unused
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 128 Help
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 144 unused
};

void EnableMenuCommand(int command, int enable) {
  const bool isWrite = command >= 0 && command < CMD_ID_LIMIT && WriteCommands[command];
  if (enable && isWrite && gSettings.READONLY != 0) enable = 0;
  UiEnableMenuItem(command, enable != 0);
}

void CheckMenuCommand(int command, int on) { UiCheckMenuItem(command, on != 0); }

bool IsPlaytestMenuCommand(int command) {
  constexpr int kGroupSize = 16;
  return command >= CMD_PLAYTEST_RUN && command < CMD_PLAYTEST_RUN + kGroupSize &&
         command != CMD_PLAYTEST_PREVIEW;
}

bool CommandAllowed(int command) {
  return gSettings.ENABLE_PLAYTEST != 0 || !IsPlaytestMenuCommand(command);
}
