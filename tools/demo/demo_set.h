// The demo level set: small puzzles that show the whole tile vocabulary; and
// the worst case for the benchmarks.
#pragma once
#include "level/level_set.h"

// Fills the empty set with the demo levels. Returns false, leaving the set
// empty, when memory runs out or a map
// holds a character it has no tile for.
bool BuildDemoSet(LevelSet* set);

// Fills the empty set with 256 levels whose records are as long as a record
// can be (no runs in either layer, the longest texts, every table full).
// Returns false, leaving the set empty, when memory runs out.
bool BuildWorstCaseSet(LevelSet* set);
