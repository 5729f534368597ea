// Benchmark of the level data path on the worst-case set: 256 levels whose
// records have the largest possible length, and whose every other cell,
// link end and monster entry is a finding of Check Level Set. Prints the
// time of each step per level and per file, of kerbmaze-tool report of the
// set (its pictures and page) into a folder there, and the check of 256
// levels on which the flood fill of where Chip can go runs longest.
// Usage: bench-level [DIRECTORY] (default: the system's
// temporary directory).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "check/level_check.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tools/demo/demo_set.h"
#include "tools/kerbmaze-tool/tool_commands.h"

namespace {

constexpr int ROUNDS = 20;
constexpr int REPORT_ROUNDS = 5;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// A level of six rooms side by side, each a wall with a gate away from the
// one before: the blue, red, green and yellow doors, each key in the room
// before its door, and a socket whose one chip lies in the fifth room; the
// exit in the last. The fill reaches one room more each time, seven times.
LevelMap RoomsOpenedOneByOne() {
  LevelMap map;
  memset(&map, 0, sizeof map);
  snprintf(map.title, sizeof map.title, "ROOMS");
  memcpy(map.password, "ROOM", PASSWORD_SIZE);
  map.timeLimit = 100;
  map.chipsRequired = 1;
  const TileCode gates[] = {0x16, 0x17, 0x18, 0x19, 0x22};  // four doors, the socket
  for (int room = 0; room < 5; ++room) {
    const int x = 5 + 5 * room;
    for (int y = 0; y < MAP_SIZE; ++y) map.top[MapCell(x, y)] = WALL;
    map.top[MapCell(x, room % 2 ? 1 : 30)] = gates[room];
    if (room < 4) map.top[MapCell(x - 2, room % 2 ? 30 : 1)] = static_cast<TileCode>(0x64 + room);
  }
  map.top[MapCell(22, 15)] = COMPUTER_CHIP;
  map.top[MapCell(0, 0)] = CHIP_S;
  map.top[MapCell(31, 31)] = EXIT_TILE;
  return map;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1])
                                             : std::filesystem::temp_directory_path();
  const std::string path = (dir / "kerbmaze-bench.dat").string();
  gSettings.SIGNATURE = 0x0002AAAC;

  static LevelSet set;
  static LevelMap maps[MAX_LEVELS];
  if (!BuildWorstCaseSet(&set)) {
    fprintf(stderr, "could not build the worst-case set\n");
    return 1;
  }
  if (!WriteLevelSet(path.c_str(), set.count, set.entries)) {
    fprintf(stderr, "Error writing '%s'\n", path.c_str());
    return 1;
  }
  ReleaseLevels(set.entries, set.count);
  set.count = 0;

  using Clock = std::chrono::steady_clock;
  Clock::duration read{}, decode{}, encode{}, write{}, check{};
  size_t findings = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    auto t0 = Clock::now();
    if (!ReadLevelSet(path.c_str(), &set) || set.count != MAX_LEVELS) {
      fprintf(stderr, "Error reading '%s'\n", path.c_str());
      return 1;
    }
    auto t1 = Clock::now();
    for (unsigned i = 0; i < set.count; ++i) DecodeLevel(set.entries[i], &maps[i]);
    auto t2 = Clock::now();
    for (unsigned i = 0; i < set.count; ++i) EncodeLevel(&set.entries[i], maps[i]);
    auto t3 = Clock::now();
    const bool written = WriteLevelSet(path.c_str(), set.count, set.entries);
    auto t4 = Clock::now();
    if (!written) {
      fprintf(stderr, "Error writing '%s'\n", path.c_str());
      return 1;
    }
    findings = CheckLevelSet(set, MS_SIGNATURE).size();
    auto t5 = Clock::now();
    read += t1 - t0, decode += t2 - t1, encode += t3 - t2, write += t4 - t3, check += t5 - t4;
    ReleaseLevels(set.entries, set.count);
    set.count = 0;
  }

  // The report as a designer runs it, each round replacing the files of the last.
  const std::string web = (dir / "kerbmaze-bench-report").string();
  const char* const reportArgs[] = {"kerbmaze-tool", "report", path.c_str(), web.c_str()};
  Clock::duration report{};
  for (int round = 0; round < REPORT_ROUNDS; ++round) {
    std::string out, err;
    auto t0 = Clock::now();
    const int status = RunTool(4, reportArgs, &out, &err);
    report += Clock::now() - t0;
    if (status != 0) {
      fprintf(stderr, "%s", err.c_str());
      return 1;
    }
  }
  uintmax_t reportBytes = 0;
  for (const auto& file : std::filesystem::directory_iterator(web)) reportBytes += file.file_size();
  std::filesystem::remove_all(web);
  remove(path.c_str());

  const LevelMap rooms = RoomsOpenedOneByOne();
  for (unsigned i = 0; i < MAX_LEVELS; ++i) {
    set.entries[i] = {0, nullptr};
    set.count = static_cast<uint16_t>(i + 1);
    if (!EncodeLevel(&set.entries[i], rooms)) {
      fprintf(stderr, "could not build the set of rooms\n");
      return 1;
    }
  }
  size_t roomFindings = 0;
  const auto r0 = Clock::now();
  for (int round = 0; round < ROUNDS; ++round) roomFindings += CheckLevelSet(set, MS_SIGNATURE).size();
  const Clock::duration roomCheck = Clock::now() - r0;
  ReleaseLevels(set.entries, set.count);
  set.count = 0;

  const double perFile = 1e3 / ROUNDS, perLevel = 1e6 / (ROUNDS * double(MAX_LEVELS));
  printf("worst-case set: %u levels of %d bytes (%lu bytes), %d rounds\n", MAX_LEVELS,
         MAX_RECORD_SIZE, static_cast<unsigned long>(6 + MAX_LEVELS * (2 + MAX_RECORD_SIZE)), ROUNDS);
  printf("check finds %lu findings in the set\n", static_cast<unsigned long>(findings));
  printf("%-8s %12s %12s\n", "step", "ms/file", "us/level");
  const struct {
    const char* name;
    Clock::duration total;
  } kSteps[] = {{"read", read}, {"decode", decode}, {"encode", encode}, {"write", write},
                {"total", read + decode + encode + write},
                {"check", check}};  // Check Level Set on the set as read, its own decoding included
  for (const auto& step : kSteps)
    printf("%-8s %12.3f %12.2f\n", step.name, Seconds(step.total) * perFile,
           Seconds(step.total) * perLevel);
  // kerbmaze-tool report: 256 pictures of 256 x 256 and the page.
  printf("%-8s %12.3f %12.2f   (%d rounds, %lu bytes written a round)\n", "report",
         Seconds(report) * 1e3 / REPORT_ROUNDS, Seconds(report) * 1e6 / (REPORT_ROUNDS * double(MAX_LEVELS)),
         REPORT_ROUNDS, static_cast<unsigned long>(reportBytes));
  printf("check of 256 levels of rooms opened one by one (%lu findings):\n",
         static_cast<unsigned long>(roomFindings / ROUNDS));
  printf("%-8s %12.3f %12.2f\n", "check", Seconds(roomCheck) * perFile, Seconds(roomCheck) * perLevel);
  return 0;
}
