// A second process for the sharing test: "larknest_peer EXPECT SET" checks
// that the shared variables hold the pattern of seed EXPECT, then writes the
// pattern of seed SET. The exit status is the number of values that differed.
#include <cstdlib>

#include "hook/tests/shared_pattern_win.h"

int main(int argc, char** argv) {
  if (argc != 3) return 100;
  const int misses = SharedPatternMisses(strtoul(argv[1], nullptr, 0));
  WriteSharedPattern(strtoul(argv[2], nullptr, 0));
  return misses;
}
