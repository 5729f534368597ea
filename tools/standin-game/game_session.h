// One run of the stand-in game: the level set read from CHIPS.DAT, the level
// being played, and the progress section of ENTPACK.INI that is written back
// when the game ends.
#pragma once
#include <string>
#include <vector>

#include "level/level_map.h"
#include "level/level_set.h"
#include "tools/standin-game/level_play.h"

struct GameSession {
  LevelSet* set = nullptr;  // owned; nullptr until opened
  bool playing = false;     // a level has been entered
  unsigned index = 0;       // the level being played, 0-based
  LevelMap level;           // that level as it stands in play; meaningful while playing
  int chipCell = NO_CELL;
  std::string iniPath;
  bool iniRead = false;                 // ENTPACK.INI was read: it is rewritten at exit
  std::vector<std::string> foundLines;  // the section as it was read
  std::vector<std::string> progress;    // the section as it will be written
  std::vector<std::string> messages;    // every message for the user, in order
  size_t messagesShown = 0;             // how many of them the user has seen
};

// Reads the set at dataPath and the progress section of the file at iniPath,
// and enters the level that "Current Level" names (level 1 when there is none
// or it lies outside the set). A missing ENTPACK.INI is reported and leaves
// nothing to rewrite; a file without the section starts one. Returns false,
// after adding the message to session->messages, when the set is missing,
// damaged or empty or the level cannot be decoded.
bool OpenSession(GameSession* session, const std::string& dataPath, const std::string& iniPath);

// Enters level index (0-based) from its record in the set; "Current Level"
// follows it. Returns false with a message when index is outside the set or
// the record is damaged; the level played before stays.
bool EnterLevel(GameSession* session, unsigned index);

// One arrow key: moves Chip; when he reaches the exit the next level is
// entered, raising "Highest Level" and recording the new level's password in
// its "Level%d" line. Returns what the move did.
MoveResult PlayStep(GameSession* session, Direction direction);

// Writes the progress section into the file at iniPath, keeping the rest of
// the file, through a temporary file beside it. Does nothing and returns true
// when ENTPACK.INI was not read or no level was ever entered. Returns false with a message on failure,
// the file as it was.
bool SaveProgress(GameSession* session);

// The report of a run, "key=value" lines: "levels", then "level", "title",
// "password" and "chips" (the computer chips left) of the level shown (when there is one), one "ini" line per line of the section
// as read, one "message" line per message, and "ticks".
std::string SessionReport(const GameSession& session, unsigned ticks);

// Releases the set.
void CloseSession(GameSession* session);
