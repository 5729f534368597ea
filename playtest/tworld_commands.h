// The editor's Tile World commands: the set, with the working level's unsaved
// edits, played from a copy in the temporary directory while the editor goes
// on; the copies are removed when the editor ends.
#pragma once
#include "playtest/tworld.h"

// The editor's commands: the set, with the working level at index (which
// must be in the set), played in TWORLD_FILE without waiting. The copy goes
// into the temporary directory and a second play replaces it. Every failure
// is reported, leaving no copy behind.
void PlayInTworld(unsigned index, TworldRules rules);

// Removes every copy that PlayInTworld has written; at the editor's end.
void RemoveTworldCopies();
