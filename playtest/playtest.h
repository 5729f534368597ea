// Playtests: the level set, with the working level's unsaved edits, played in
// the game from a temporary directory while the game's ENTPACK.INI waits in
// ENTPACK.KRB; and the Backup and Restore of ENTPACK.INI that guard it.
#pragma once
#include <string>
#include <vector>

#include "level/level_set.h"

// The backed-up mark: set by a successful Backup, never cleared.
extern bool gEntpackBackedUp;
// The playtested mark: set once a playtest has written its own game INI,
// cleared by a successful Restore. While set, Backup is greyed.
extern bool gPlaytested;

// Keeps the start-up directory: a relative CHIPSEXE_FILE is relative to it,
// and the playtest returns to it. Cut to the settings' string size.
void SetPlaytestStartupDirectory(const char* directory);

// "directory\name": a file in a directory, as the editor names it.
std::string InDirectory(const char* directory, const char* name);

// A path as the start-up directory sees it: a relative path is made whole
// with that directory, so that it names the same file from anywhere.
std::string PathFromStartup(const char* path);

// The set as a game plays it: a copy of the level list whose entry index holds
// the working level, unsaved edits and all. Released with the value.
struct PlayedSet {
  std::vector<LevelEntry> entries;
  unsigned count = 0;
  PlayedSet() = default;
  PlayedSet(const PlayedSet&) = delete;
  PlayedSet& operator=(const PlayedSet&) = delete;
  ~PlayedSet();
};

// Fills copy from the level list and the working level (index in the set).
// False when there was no memory for it.
bool MakePlayedSet(unsigned index, PlayedSet* copy);

// PLAYTEST_WARN 1, or PLAYTEST_WARN not 0 and OS not 0: where the editor
// learns the end of the game only from the user.
bool PlaytestWarningHolds();

// Plays the set in the game, starting at level index (which must be in the
// set), and puts everything back afterwards. Every failure is reported, and
// what was created up to it is removed again. Settings still waiting from an
// interrupted playtest are offered back first; unless they are put back,
// nothing is played.
void Playtest(unsigned index);

// When a playtest was interrupted, the game's own ENTPACK.INI still lies in
// ENTPACK.KRB beside the playtest's: asks whether to put it back, and on Yes
// moves it over the playtest's file in one step. Asked at start-up and before
// each playtest. No (or any answer but Yes) changes nothing. Returns 1 when
// no such file waits or it was put back; 0 when the user kept it waiting or
// putting it back failed (reported).
int OfferWaitingSettings();

// Copies the game's ENTPACK.INI to ENTPKINI_BACKUP (Backup) or back (Restore),
// after the floppy prompt when the backup lies on drive A: or B:. Return 1 on
// success, 0 after a reported failure or a cancel, the marks unchanged then.
int BackupEntpack();
int RestoreEntpack();

// Copies the text file source to destination through a temporary file beside
// it, which replaces destination only when the whole copy succeeded. Returns
// 1 on success; 0 after reporting the failure, destination as it was.
int CopyTextFile(const char* source, const char* destination);

// The question before a close, New or Open: "Restore ENTPACK.INI?" while the
// playtested mark is set and the warning condition holds. Returns 0 when the
// user cancels or the restore fails, 1 when the close may go on.
int ConfirmRestoreEntpack();
