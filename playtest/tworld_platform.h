// The calls that differ between platforms when Tile World is started: Unix
// paths for a Unix program, a folder for its solutions, and the start itself.
#pragma once
#include <string>
#include <vector>

// Stores in *unixPath the host's own path for path as a command line of
// StartProgram carries it to a Unix program (under Wine, the Unix path of a
// Windows path; elsewhere path itself). *available tells whether this system
// can convert at all. False when it cannot, the conversion failed, or the
// command line could not carry the path unchanged.
bool UnixPathOf(const char* path, std::string* unixPath, bool* available);

// Starts program with the argument words (words[0] is the name the program
// sees as its own). With wait set, waits for it to end where the system lets
// it be waited for, and sets *waited then. False, with the system's error
// number in *error, when it could not be started.
bool StartProgram(const char* program, const std::vector<std::string>& words, bool wait,
                  bool* waited, unsigned long* error);

// The system's own words for error, an error number of StartProgram, with
// program named where they refer to the file; never empty.
std::string ErrorText(unsigned long error, const char* program);
