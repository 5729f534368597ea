// make-demo: writes the demo level set to the file named on the command line.
#include <cstdio>

#include "level/level_list.h"
#include "settings/settings.h"
#include "tools/demo/demo_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: make-demo OUT\n", stderr);
    return 2;
  }
  static LevelSet set;
  gSettings.SIGNATURE = 0x0002AAAC;
  const bool ok = BuildDemoSet(&set) && WriteLevelSet(argv[1], set.count, set.entries);
  ReleaseLevels(set.entries, set.count);
  if (!ok) {
    fprintf(stderr, "Error writing '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
