// The stand-in game's test switches, from its command line or, for a game
// started by another program with no arguments, from the environment.
#pragma once
#include <functional>
#include <string>
#include <vector>

// The two 16-bit words that a capture's 5 fps mode reads in the game's
// process, at offsets 0x22 and 0x64E of the block that the doubleword at
// offset 8 of the thread information block points to.
enum : int {
  GAME_PARITY_NONE = 0,       // left as they are
  GAME_PARITY_ALTERNATE = 1,  // 0x22 holds 1: the capture alternates by itself
  GAME_PARITY_TICKS = 2,      // 0x22 holds 0 and 0x64E the ticks handled so far
  // Until the first tick the doubleword at offset 8 points elsewhere, where
  // a capture cannot read the words:
  GAME_PARITY_UNMAPPED = 3,     // at memory that is not mapped
  GAME_PARITY_RESERVED_22 = 4,  // at a block whose word 0x22 lies on a reserved page
  GAME_PARITY_RESERVED_64E = 5, // at a block whose word 0x64E lies on a reserved page
};

struct GameSwitches {
  unsigned tickLimit = 0;  // end by itself after this many timer ticks; 0: never
  int exitStatus = 0;      // the process's exit status when it ends normally
  std::string reportPath;  // where to write the report at exit; empty: none
  std::string iniDir;      // where ENTPACK.INI lies; empty: the Windows directory
  int parity = GAME_PARITY_NONE;  // what the words of the 5 fps parity test hold
  bool noise = false;      // the board fills the window with new noise at every tick
  bool usage = false;      // "/?": show the usage text and end
};

// The usage text, shown by "/?" and after a bad switch.
extern const char GAME_USAGE[];

// Reads args (the arguments after the program name) over the values of the
// environment variables that environment returns (nullptr for one that is not
// set). Returns false with a one-line reason in error for an unknown switch,
// a switch without its value or a value that is no number.
bool ReadGameSwitches(const std::vector<std::string>& args,
                      const std::function<const char*(const char*)>& environment,
                      GameSwitches* switches, std::string* error);
