// The level format's options as the editor's settings give them.
#pragma once
#include "level/level_list.h"
#include "level/level_set.h"

// AUTORENAME and RANDOM_PASSWORD, as the level list takes them.
LevelListOptions LevelListSettings();

// WriteSignedLevelSet under the SIGNATURE setting, with its result.
bool WriteLevelSet(const char* path, unsigned count, LevelEntry* entries);
