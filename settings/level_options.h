// The level format's options as the editor's settings give them.
#pragma once
#include "level/cell_drawing.h"
#include "level/level_list.h"
#include "level/level_set.h"

// AUTORENAME and RANDOM_PASSWORD, as the level list takes them.
LevelListOptions LevelListSettings();

// SHOW_INVWALL, SHOW_BLUE and SHOW_CONCEALED, as map drawing takes them.
ShowOptions ShowSettings();

// WriteSignedLevelSet under the SIGNATURE setting, with its result.
bool WriteLevelSet(const char* path, unsigned count, LevelEntry* entries);
