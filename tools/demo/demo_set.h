// The demo level set: small puzzles that show the whole tile vocabulary.
#pragma once
#include "level/level_set.h"

// Fills the empty set with the demo levels. Returns false, leaving the set
// empty, when memory runs out or a map
// holds a character it has no tile for.
bool BuildDemoSet(LevelSet* set);
