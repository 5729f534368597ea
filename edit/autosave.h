// The autosave: counting changes, and writing the whole set with the working
// level as edited to the autosave file after AUTOSAVE_CNT of them.
#pragma once
#include <cstdint>

// The longest autosave path kept, including its zero.
constexpr int AUTOSAVE_PATH_SIZE = 256;

extern int32_t gChangeCount;                  // changes counted since the last autosave
extern char gAutosavePath[AUTOSAVE_PATH_SIZE];  // the file the autosave writes

// Fixes the autosave path at start-up: AUTOSAVE_FILE when it is not empty,
// else startupDirectory, "/" and "CHIPSAVE.DAT". A longer path is cut to fit.
void SetAutosavePath(const char* startupDirectory);

// Adds n changes; when the counter then exceeds AUTOSAVE_CNT, runs Autosave.
void CountChanges(int n);

// Writes the set, with the working level in place of its stored record, to the
// autosave path, when AUTOSAVE_CNT and the counter are not 0, first showing the
// "Autosaving" box while AUTOSAVE_WARN is on. The counter becomes 0 either way;
// a failed write is not reported and leaves the previous file as it was.
void Autosave();

// Deletes the autosave file after the set was saved to savedPath, unless the
// two paths name the same file or there is no autosave path. A missing file
// is no error, and nothing is reported.
void DiscardAutosave(const char* savedPath);
