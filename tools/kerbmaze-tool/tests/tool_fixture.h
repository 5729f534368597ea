// Helpers of kerbmaze-tool's tests: a command line run as the program runs
// it, and small sets written through the core into a scratch directory.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tools/kerbmaze-tool/tool_commands.h"

struct Result {
  int status;
  std::string out, err;
};

// Runs "kerbmaze-tool args...".
inline Result RunCommand(std::vector<std::string> args) {
  args.insert(args.begin(), "kerbmaze-tool");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  Result result;
  result.status = RunTool(static_cast<int>(argv.size()), argv.data(), &result.out, &result.err);
  return result;
}

class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = Settings{};
    gSettings.SIGNATURE = 0x0002AAAC;
  }

  // Writes maps as a set file in the scratch directory and returns its path.
  std::string WriteSet(const char* name, const std::vector<LevelMap>& maps) {
    LevelEntry entries[MAX_LEVELS] = {};
    for (size_t i = 0; i < maps.size(); ++i) EXPECT_TRUE(EncodeLevel(&entries[i], maps[i]));
    const std::string path = dir_.File(name);
    EXPECT_TRUE(WriteLevelSet(path.c_str(), static_cast<unsigned>(maps.size()), entries));
    ReleaseLevels(entries, static_cast<unsigned>(maps.size()));
    return path;
  }

  ScratchDir dir_;
};
