// The commands of kerbmaze-tool: info, normalize, check and summary of level-set
// files, play, which plays one in Tile World, and picture and report, which
// draw its maps.
#pragma once
#include <string>

// Runs the command line argv[1..argc-1] ("info FILE", "normalize IN OUT",
// "check FILE", "summary FILE", "play FILE LEVEL [--lynx]", "picture FILE
// LEVEL OUT.png [--scale N]", "report FILE DIR [--scale 16|32]"), appending
// standard output to out and error output to err.
// Returns the exit status: 0 done (check: no error, whatever the warnings), 1 a
// file could not be read or written (check: an error found; play: Tile World
// could not be started), 2 a bad command line.
int RunTool(int argc, const char* const* argv, std::string* out, std::string* err);
