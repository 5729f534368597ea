// Tile World, the free engine that plays level sets under the original
// Windows rules ("MS") and the Lynx rules: a set written to a copy of its own
// with the rule set's signature, and Tile World started on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "level/level_set.h"

// Tile World takes the rule set from the file's signature (MS_SIGNATURE or
// LYNX_SIGNATURE).
enum TworldRules { TWORLD_MS, TWORLD_LYNX };

// The copy's file name for the set at setPath (empty for a set never saved):
// the set's name without its folder and extension, then "-ms.dat" or
// "-lynx.dat", so that Tile World keeps its solutions apart per set and per
// rule set. "untitled" stands for a set without a name.
std::string TworldCopyName(const char* setPath, TworldRules rules);

// The words that start Tile World at level (1-based) of the set file copy,
// with password checks off and its solutions kept in saveDir; program is the
// name the program sees as its own.
std::vector<std::string> TworldWords(const std::string& program, const std::string& saveDir,
                                     const std::string& copy, unsigned level);

// words as one Windows command line, each quoted where needed so that the C
// runtime (and Wine, for a Unix program) splits it back into the same words.
std::string CommandLineOf(const std::vector<std::string>& words);

// Whether the file at path is a Unix program: it starts with the ELF signature.
bool IsUnixProgram(const char* path);

// One start of Tile World. Paths are as this system names them.
struct TworldPlay {
  std::string program;  // the Tile World program
  std::string saveDir;  // the folder for its solution files, made when missing
  std::string copy;     // the set file written for it
  TworldRules rules;
  unsigned level;  // 1-based
  bool wait;       // wait for Tile World to end, where the system allows
};

// A failure: the help topic and the message that explains it.
struct TworldFailure {
  int topic;
  std::string text;
};

// Writes the count entries to play.copy with the rules' signature and starts
// Tile World on it; a Unix program gets Unix paths. Returns true once it was
// started (*waited tells whether it has ended since). On failure fills
// *failure and returns false, having removed the copy.
bool LaunchTworld(const TworldPlay& play, unsigned count, LevelEntry* entries, bool* waited,
                  TworldFailure* failure);
