// The level format's options as the editor's settings give them.
#include "settings/level_options.h"

#include "settings/settings.h"

LevelListOptions LevelListSettings() {
  return {gSettings.AUTORENAME != 0, gSettings.RANDOM_PASSWORD != 0};
}

bool WriteLevelSet(const char* path, unsigned count, LevelEntry* entries) {
  return WriteSignedLevelSet(path, gSettings.SIGNATURE, count, entries);
}
