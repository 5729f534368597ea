// Reading CHIPS.DAT and ENTPACK.INI, moving between levels and writing the
// progress back.
#include "tools/standin-game/game_session.h"

#include <cstdio>
#include <cstring>

#include "level/file_system.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/safe_file.h"
#include "tools/standin-game/progress_ini.h"

namespace {

constexpr char CURRENT_LEVEL[] = "Current Level";
constexpr char HIGHEST_LEVEL[] = "Highest Level";

// Reads a text file whole in text mode. Returns false when it cannot be opened or read.
bool ReadText(const std::string& path, std::string* text) {
  FILE* file = fopen(path.c_str(), "r");
  if (!file) return false;
  char chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, got);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart and must
  // be asked before the file is closed.
  const bool ok = !ferror(file);
  fclose(file);
  return ok;
}

std::string Number(unsigned value) { return std::to_string(value); }

void Say(GameSession* session, const std::string& message) { session->messages.push_back(message); }

}  // namespace

bool OpenSession(GameSession* session, const std::string& dataPath, const std::string& iniPath) {
  // The set exists with a count of 0 before the first return, so CloseSession can follow a failed
  // opening too.
  session->set = new LevelSet;
  session->set->count = 0;
  session->iniPath = iniPath;
  if (TestFileAccess(dataPath.c_str()) == FILE_ABSENT) {
    Say(session, "Cannot find the level file '" + dataPath + "'.");
    return false;
  }
  if (!ReadLevelSet(dataPath.c_str(), session->set)) {
    Say(session, "The level file '" + dataPath + "' is damaged: it is not a level set.");
    return false;
  }
  if (session->set->count == 0) {
    Say(session, "The level file '" + dataPath + "' holds no levels.");
    return false;
  }
  std::string text;
  if (ReadText(iniPath, &text)) {
    session->iniRead = true;
    FindProgressSection(text, &session->foundLines);
    // progress starts as a copy and takes the changes of play; foundLines stays as read, for the
    // report.
    session->progress = session->foundLines;
  } else {
    Say(session, "Cannot find '" + iniPath + "': the game starts at level 1 and keeps no progress.");
  }
  // The file counts levels from 1, the session from 0. In a set of 2 levels, "2" enters index 1,
  // while "0" or "3" falls back to index 0.
  const int current = ProgressNumber(session->progress, CURRENT_LEVEL, 1);
  const bool inSet = current >= 1 && current <= session->set->count;
  return EnterLevel(session, inSet ? static_cast<unsigned>(current - 1) : 0);
}

bool EnterLevel(GameSession* session, unsigned index) {
  if (!session->set || index >= session->set->count) {
    Say(session, "There is no level " + Number(index + 1u) + ".");
    return false;
  }
  // Decoded into a local first, so a damaged record leaves the level in play and its index
  // untouched.
  LevelMap level;
  if (!DecodeLevel(session->set->entries[index], &level)) {
    Say(session, "Level " + Number(index + 1u) + " of the level file is damaged.");
    return false;
  }
  session->index = index;
  session->level = level;
  session->playing = true;
  session->chipCell = FindChip(level);
  SetProgressValue(&session->progress, CURRENT_LEVEL, Number(index + 1u));
  return true;
}

MoveResult PlayStep(GameSession* session, Direction direction) {
  const MoveResult result = MoveChip(&session->level, &session->chipCell, direction);
  if (result != MOVE_EXIT) return result;
  // The 0-based index of the next level is also the 1-based number of the one just finished. In a
  // set of 2, leaving index 1 gives next = 2, which ends the set and is the number the message
  // names.
  const unsigned next = session->index + 1;
  if (next >= session->set->count) {
    Say(session, "Level " + Number(next) + " was the last level of the set.");
    // Decodes the last level afresh from its record, so play goes on from its starting board.
    EnterLevel(session, session->index);
    return result;
  }
  if (!EnterLevel(session, next)) return result;
  const unsigned number = next + 1;
  // Only ever raised, so replaying early levels doesn't lower it.
  if (ProgressNumber(session->progress, HIGHEST_LEVEL, 0) < static_cast<int>(number))
    SetProgressValue(&session->progress, HIGHEST_LEVEL, Number(number));
  const std::string key = "Level" + Number(number);
  // A level's line is written once and an existing one kept. Leaving level 1 for a level 2 with
  // password WXYZ adds "Level2" with the value "WXYZ,0".
  if (!HasProgressKey(session->progress, key))
    SetProgressValue(&session->progress, key, std::string(session->level.password) + ",0");
  return result;
}

bool SaveProgress(GameSession* session) {
  if (!session->iniRead || !session->playing) return true;
  const std::string& path = session->iniPath;
  std::string text;
  // The file is read again rather than kept from the start, so changes made to its other sections
  // during play survive. A file that has gone meanwhile leaves text empty and is written anew; one
  // that is there but can't be read stops the save, as its other sections would be lost.
  if (TestFileAccess(path.c_str()) != FILE_ABSENT && !ReadText(path, &text)) {
    Say(session, "Cannot read '" + path + "' again to keep the game's progress.");
    return false;
  }
  const std::string out = ReplaceProgressSection(text, session->progress);
  SafeFile safe;
  bool ok = BeginSafeFile(path.c_str(), true, &safe);
  if (ok) {
    ok = fwrite(out.data(), 1, out.size(), safe.file) == out.size();
    // Called after a short write too, with ok false, so that the temporary file is dealt with and
    // the old file stays.
    ok = FinishSafeFile(&safe, path.c_str(), ok);
  }
  if (!ok) Say(session, "Cannot write the game's progress to '" + path + "'.");
  return ok;
}

std::string SessionReport(const GameSession& session, unsigned ticks) {
  std::string report = "levels=" + Number(session.set ? session.set->count : 0) + "\n";
  // Before a level has been entered, level holds nothing meaningful, so these lines are left out.
  if (session.playing) {
    report += "level=" + Number(session.index + 1u) + "\n";
    report += std::string("title=") + session.level.title + "\n";
    report += std::string("password=") + session.level.password + "\n";
    report += "chips=" + Number(static_cast<unsigned>(ChipsLeft(session.level))) + "\n";
  }
  for (const std::string& line : session.foundLines) report += "ini=" + line + "\n";
  for (const std::string& message : session.messages) report += "message=" + message + "\n";
  report += "ticks=" + Number(ticks) + "\n";
  return report;
}

void CloseSession(GameSession* session) {
  // The entries are released while the set that holds them and their count still exists. Clearing
  // the pointer afterwards lets a second call do nothing.
  if (session->set) ReleaseLevels(session->set->entries, session->set->count);
  delete session->set;
  session->set = nullptr;
}
