// Parsing the stand-in game's switches and their environment variables.
#include "tools/standin-game/game_switches.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

// Turns environment variables and command-line arguments into a GameSwitches, or into a one-line
// error. ReadGameSwitches goes over the environment first and the arguments second, so that an
// argument overwrites what a variable set. Both passes end in Apply, which picks the field by an
// index into kSwitches and checks numbers through ParseNumber. The first bad input ends the
// reading.
const char GAME_USAGE[] =
    "CHIPS.EXE, the project's stand-in for Chip's Challenge.\n"
    "Reads CHIPS.DAT from the current directory and the [Chip's Challenge]\n"
    "section of ENTPACK.INI, opens at its Current Level and rewrites that\n"
    "section at exit. Arrow keys move Chip.\n"
    "\n"
    "Switches for tests (each may also come from the environment variable\n"
    "named after it, for a game started with no arguments; a switch wins):\n"
    "  /ticks N      end by itself after N timer ticks (CHIPS_TICKS)\n"
    "  /exit N       end with exit status N (CHIPS_EXIT)\n"
    "  /report FILE  write what was read, and the ticks, to FILE at exit (CHIPS_REPORT)\n"
    "  /inidir DIR   read ENTPACK.INI in DIR instead of the Windows directory (CHIPS_INIDIR)\n"
    "  /parity N     the words a 5 fps capture reads (CHIPS_PARITY): 0 left alone,\n"
    "                1 word 0x22 is 1, 2 word 0x22 is 0 and word 0x64E the ticks so far;\n"
    "                until the first tick the words lie 3 in unmapped memory, 4 word\n"
    "                0x22 on a reserved page, 5 word 0x64E on a reserved page\n"
    "  /noise N      1: the board covers the whole window and shows new noise,\n"
    "                pixels in the 16 colours, at every tick (CHIPS_NOISE)\n"
    "  /?            show this text\n"
    "\n"
    "The timer ticks 10 times a second; after N ticks the top-left corner of\n"
    "the board shows N as four 8-pixel squares, one hexadecimal digit each,\n"
    "lowest first, in the 16 colours of the default palette.";

namespace {

struct SwitchName {
  const char* name;        // after its "/" or "-"
  const char* environment;
};

// Indices into kSwitches: table positions go straight into Apply as these values, so the enum and
// the table must keep the same order and grow together.
enum : int { SWITCH_TICKS, SWITCH_EXIT, SWITCH_REPORT, SWITCH_INIDIR, SWITCH_PARITY, SWITCH_NOISE };

const SwitchName kSwitches[] = {
    {"ticks", "CHIPS_TICKS"},
    {"exit", "CHIPS_EXIT"},
    {"report", "CHIPS_REPORT"},
    {"inidir", "CHIPS_INIDIR"},
    {"parity", "CHIPS_PARITY"},
    {"noise", "CHIPS_NOISE"},
};

bool ParseNumber(const std::string& text, long low, long high, long* value) {
  // strtol would read an empty text as 0 and skip leading space, so both are turned away first. A
  // sign still passes, as "-1" for /exit.
  if (text.empty() || isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  errno = 0;
  const long number = strtol(text.c_str(), &end, 10);
  // The whole text must be used up: "1x" stops at the "x" and fails. errno catches overflow, where
  // strtol returns the nearest limit of long, which can itself lie inside the range asked for.
  if (errno != 0 || *end != 0 || number < low || number > high) return false;
  *value = number;
  return true;
}

bool Apply(int which, const std::string& value, GameSwitches* switches, std::string* error) {
  long number = 0;
  switch (which) {
    case SWITCH_TICKS:
      // A break leads to the error text below the switch; a good value returns from its own case,
      // and a bad one leaves the field as it was.
      if (!ParseNumber(value, 0, 1000000000L, &number)) break;
      switches->tickLimit = static_cast<unsigned>(number);
      return true;
    case SWITCH_EXIT:
      if (!ParseNumber(value, -2147483647L - 1, 2147483647L, &number)) break;
      switches->exitStatus = static_cast<int>(number);
      return true;
    case SWITCH_PARITY:
      if (!ParseNumber(value, GAME_PARITY_NONE, GAME_PARITY_RESERVED_64E, &number)) break;
      switches->parity = static_cast<int>(number);
      return true;
    case SWITCH_NOISE:
      if (!ParseNumber(value, 0, 1, &number)) break;
      switches->noise = number != 0;
      return true;
    case SWITCH_REPORT:
      switches->reportPath = value;
      return true;
    // Takes SWITCH_INIDIR; an index added without a case of its own would land in iniDir too.
    default:
      switches->iniDir = value;
      return true;
  }
  *error = std::string("Bad value for /") + kSwitches[which].name + ": '" + value + "'";
  return false;
}

int FindSwitch(const std::string& arg) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return -1;
  for (int i = 0; i < static_cast<int>(sizeof kSwitches / sizeof kSwitches[0]); ++i) {
    const char* name = kSwitches[i].name;
    // Equal lengths rule out "/tick" and "/ticks5" and keep arg[k + 1] within the argument. Only
    // the argument is lowered, so names in the table must be lower case.
    if (arg.size() - 1 == strlen(name)) {
      bool same = true;
      for (size_t k = 0; name[k]; ++k)
        same = same && tolower(static_cast<unsigned char>(arg[k + 1])) == name[k];
      if (same) return i;
    }
  }
  return -1;
}

}  // namespace

bool ReadGameSwitches(const std::vector<std::string>& args,
                      const std::function<const char*(const char*)>& environment,
                      GameSwitches* switches, std::string* error) {
  *switches = GameSwitches();
  for (int i = 0; i < static_cast<int>(sizeof kSwitches / sizeof kSwitches[0]); ++i) {
    const char* value = environment(kSwitches[i].environment);
    // A variable set to nothing counts as not set. A bad one fails the whole reading, even if an
    // argument would have replaced it.
    if (value && *value && !Apply(i, value, switches, error)) {
      *error += std::string(" (from ") + kSwitches[i].environment + ")";
      return false;
    }
  }
  for (size_t at = 0; at < args.size(); ++at) {
    const std::string& arg = args[at];
    // Not in kSwitches because it takes no value. Reading goes on, so a bad argument after it
    // still fails.
    if (arg == "/?" || arg == "-?") {
      switches->usage = true;
      continue;
    }
    const int which = FindSwitch(arg);
    if (which < 0) {
      *error = "Unknown switch: '" + arg + "'";
      return false;
    }
    if (at + 1 == args.size()) {
      *error = "Missing value after " + arg;
      return false;
    }
    // Takes the next argument whatever it looks like: "/report /exit" writes the report to
    // "/exit". Fields set before a failure stay set.
    if (!Apply(which, args[++at], switches, error)) return false;
  }
  return true;
}
