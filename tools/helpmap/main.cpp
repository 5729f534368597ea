// helpmap: writes the table of numbered help topics into a help file's
// context map, which the help compiler leaves empty, so that a program's
// WinHelp(..., HELP_CONTEXT, number) finds its topic. Fails when a number
// names a topic that the file does not hold.
//   helpmap TABLE IN.hlp OUT.hlp
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/helpmap/help_file.h"
#include "tools/helpmap/topic_table.h"

namespace {

bool ReadWhole(const char* path, std::string* text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  *text = bytes.str();
  return true;
}

int Usage() {
  fprintf(stderr, "usage: helpmap TABLE IN.hlp OUT.hlp\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  std::string table, help;
  if (!ReadWhole(argv[1], &table)) {
    fprintf(stderr, "helpmap: cannot read %s\n", argv[1]);
    return 1;
  }
  if (!ReadWhole(argv[2], &help)) {
    fprintf(stderr, "helpmap: cannot read %s\n", argv[2]);
    return 1;
  }
  std::vector<HelpTopicRow> rows;
  std::string error;
  if (!ParseTopicTable(table, &rows, &error)) {
    fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes(help.begin(), help.end());
  HelpFileIndex index;
  if (!ReadHelpFile(bytes, &index, &error)) {
    fprintf(stderr, "helpmap: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  bool complete = true;
  // Wine's viewer compares hashes by their difference taken as a signed
  // number, so it finds none at or above 2^31 in a tree that also holds
  // small ones; below it, signed and unsigned order agree for every viewer.
  for (const auto& context : index.contexts) {
    if (context.first < 0x80000000u) continue;
    const std::string* title = TopicTitle(index, context.second);
    fprintf(stderr,
            "helpmap: the topic name of '%s' hashes to %u, which Wine's viewer cannot find: "
            "give its section another \\cfg{winhelp-topic}\n",
            title ? title->c_str() : "?", context.first);
    complete = false;
  }
  std::vector<std::pair<uint32_t, uint32_t>> map;
  for (const HelpTopicRow& row : rows) {
    uint32_t topic = 0;
    if (!FindContext(index, row.name.c_str(), &topic)) {
      fprintf(stderr, "helpmap: topic %u names '%s', which no section of %s gives itself\n",
              row.number, row.name.c_str(), argv[2]);
      complete = false;
      continue;
    }
    map.emplace_back(row.number, topic);
  }
  if (!complete) return 1;
  if (!WriteContextMap(&bytes, index, map, &error)) {
    fprintf(stderr, "helpmap: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    fprintf(stderr, "helpmap: cannot write %s\n", argv[3]);
    remove(argv[3]);
    return 1;
  }
  return 0;
}
