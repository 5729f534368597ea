// Enabling, greying and checking menu items by command id, with the rule that
// keeps the commands that change the level set grey while it is read-only,
// and the rule that switches the Playtest menu's commands off.
#pragma once
#include "ui/commands.h"

// 1 for the commands that change the level set, 0 for every other id below
// CMD_ID_LIMIT.
extern const unsigned char WriteCommands[CMD_ID_LIMIT];

// Enables the item (enable not 0) or greys it (enable 0). A write command is
// greyed instead of enabled while READONLY is not 0. Ids outside the table
// are passed on unchanged.
void EnableMenuCommand(int command, int enable);

// Checks the item when on is not 0, unchecks it otherwise.
void CheckMenuCommand(int command, int on);

// True for the commands of the Playtest menu: every id of its group of 16 but
// the movement preview's, which has a key and no item there.
bool IsPlaytestMenuCommand(int command);

// Whether the command table may run a command: not a Playtest menu command
// while ENABLE_PLAYTEST is 0. Greying that menu stops neither its items' keys
// nor commands sent by other means, so the rule is kept here, where every
// command passes.
bool CommandAllowed(int command);
