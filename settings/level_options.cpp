// The level format's options as the editor's settings give them.
#include "settings/level_options.h"

#include "settings/settings.h"

LevelListOptions LevelListSettings() {
  return {gSettings.AUTORENAME != 0, gSettings.RANDOM_PASSWORD != 0};
}

ShowOptions ShowSettings() {
  return {gSettings.SHOW_INVWALL != 0, gSettings.SHOW_BLUE != 0, gSettings.SHOW_CONCEALED != 0};
}

bool WriteLevelSet(const char* path, unsigned count, LevelEntry* entries) {
  return WriteSignedLevelSet(path, gSettings.SIGNATURE, count, entries);
}
