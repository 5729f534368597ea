// make-demo: writes the demo level set, or with --worst-case the benchmarks'
// set of 256 levels of the longest records, to the file named on the command line.
#include <cstdio>
#include <cstring>

#include "level/level_list.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tools/demo/demo_set.h"

int main(int argc, char** argv) {
  const bool worstCase = argc == 3 && strcmp(argv[1], "--worst-case") == 0;
  if (argc != 2 && !worstCase) {
    fputs("usage: make-demo [--worst-case] OUT\n", stderr);
    return 2;
  }
  const char* out = argv[argc - 1];
  static LevelSet set;
  gSettings.SIGNATURE = 0x0002AAAC;
  const bool ok = (worstCase ? BuildWorstCaseSet(&set) : BuildDemoSet(&set)) &&
                  WriteLevelSet(out, set.count, set.entries);
  ReleaseLevels(set.entries, set.count);
  if (!ok) {
    fprintf(stderr, "Error writing '%s'\n", out);
    return 1;
  }
  return 0;
}
