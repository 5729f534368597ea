// The editor's Tile World commands over the launcher, and the copies they leave
// until the editor ends.
#include "playtest/tworld_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "edit/editor_state.h"
#include "playtest/playtest.h"
#include "playtest/tworld_system.h"
#include "settings/settings.h"
#include "ui/messages.h"

namespace {

// The copies written by this run of the editor, each named once.
std::vector<std::string> gCopies;

}  // namespace

void PlayInTworld(unsigned index, TworldRules rules) {
  // With an empty set every index fails this test, and the command ends without a message.
  if (index >= gLevelSet.count) return;
  if (gSettings.TWORLD_FILE[0] == '\0') {
    ReportMessage(330, "TWORLD_FILE not specified in KERBMAZE.INI.\n");
    return;
  }
  if (gSettings.tempDir[0] == '\0') {
    ReportMessage(336, "No temporary directory for the Tile World copy: TEMP and TMP are not set.");
    return;
  }
  TworldPlay play;
  play.program = PathFromStartup(gSettings.TWORLD_FILE);
  play.saveDir = gSettings.TWORLD_SAVE[0] != '\0' ? PathFromStartup(gSettings.TWORLD_SAVE)
                                                  : InDirectory(gSettings.tempDir, "kerbmaze-tworld");
  // A set at C:\sets\my.dat played under the Lynx rules gives my-lynx.dat; replaying it under the
  // same rules reuses that name.
  play.copy = InDirectory(gSettings.tempDir, TworldCopyName(gSettings.FILENAME, rules).c_str());
  play.rules = rules;
  // index counts from 0 but Tile World counts from 1, so index 0 starts level 1.
  play.level = index + 1;
  // Tile World may still need the copy after this returns, so a successful start only records it
  // for RemoveTworldCopies.
  play.wait = false;
  PlayedSet set;
  TworldFailure failure = {0, ""};
  bool waited = false;
  if (!MakePlayedSet(index, &set)) {
    ReportMessage(332, "Can't create the Tile World copy '%s'", play.copy.c_str());
  } else if (!LaunchTworld(play, set.count, set.entries.data(), &waited, &failure)) {
    gCopies.erase(std::remove(gCopies.begin(), gCopies.end(), play.copy), gCopies.end());
    // The text is already formatted and may hold a path with a percent sign, so it goes in as an
    // argument, not as the format.
    ReportMessage(failure.topic, "%s", failure.text.c_str());
  } else if (std::find(gCopies.begin(), gCopies.end(), play.copy) == gCopies.end()) {
    gCopies.push_back(play.copy);
  }
}

void RemoveTworldCopies() {
  for (const std::string& copy : gCopies) gTworldSystem.removeFile(copy.c_str());
  // Emptying the list makes a second call do nothing.
  gCopies.clear();
}
