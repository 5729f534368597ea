// info, normalize, check, summary and play over a level-set file, through the
// core's own operations.
#include "tools/kerbmaze-tool/tool_commands.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "check/level_check.h"
#include "edit/cell_rule.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "playtest/tworld.h"
#include "reports/summary.h"
#include "settings/level_options.h"
#include "settings/settings.h"

namespace {

constexpr uint32_t DEFAULT_SIGNATURE = 0x0002AAAC;
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

const char kUsage[] =
    "usage: kerbmaze-tool info FILE\n"
    "       kerbmaze-tool normalize IN OUT\n"
    "       kerbmaze-tool check FILE\n"
    "       kerbmaze-tool summary FILE\n"
    "       kerbmaze-tool play FILE LEVEL [--lynx]\n";

void Append(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Sized to the text, so a long path is never cut short in a message.
void Append(std::string* text, const char* format, ...) {
  va_list args, measure;
  va_start(args, format);
  va_copy(measure, args);
  const int length = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length > 0) {
    const size_t at = text->size();
    text->resize(at + length + 1);
    vsnprintf(&(*text)[at], length + 1, format, args);
    text->resize(at + length);
  }
  va_end(args);
}

// A text as one tab-separated column: tabs and line ends become spaces.
std::string Column(const char* text) {
  std::string column(text);
  for (char& c : column)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return column;
}

// The set is released when the holder goes.
struct SetHolder {
  LevelSet set;
  SetHolder() { set.count = 0; }
  ~SetHolder() { ReleaseLevels(set.entries, set.count); }
};

bool Read(const char* path, LevelSet* set, std::string* err) {
  if (ReadLevelSet(path, set)) return true;
  Append(err, "Error reading '%s'\n", path);
  return false;
}

int Info(const char* path, std::string* out, std::string* err) {
  SetHolder holder;
  if (!Read(path, &holder.set, err)) return 1;
  for (unsigned i = 0; i < holder.set.count; ++i) {
    LevelMap map;
    DecodeLevel(holder.set.entries[i], &map);
    Append(out, "%u\t%s\t%u\t%u\t%d\t%u\t%u\t%u\t", i + 1, Column(map.password).c_str(),
           map.timeLimit, map.chipsRequired, CountTile(map, COMPUTER_CHIP), map.monsterCount,
           map.trapCount, map.cloneCount);
    *out += Column(map.title) + "\t" + Column(map.hint) + "\n";
  }
  return 0;
}

int Normalize(const char* in, const char* outPath, std::string* err) {
  SetHolder holder;
  if (!Read(in, &holder.set, err)) return 1;
  for (unsigned i = 0; i < holder.set.count; ++i) {
    LevelMap map;
    DecodeLevel(holder.set.entries[i], &map);
    if (!EncodeLevel(&holder.set.entries[i], map)) {
      Append(err, "Error writing '%s'\n", outPath);
      return 1;
    }
  }
  gSettings.SIGNATURE = DEFAULT_SIGNATURE;
  if (!WriteLevelSet(outPath, holder.set.count, holder.set.entries)) {
    Append(err, "Error writing '%s'\n", outPath);
    return 1;
  }
  return 0;
}

// A line per finding, "level N (x,y): severity: message", the position left
// out for a finding about the level as a whole. Exits 1 when any is an error.
int Check(const char* path, std::string* out, std::string* err) {
  SetHolder holder;
  if (!Read(path, &holder.set, err)) return 1;
  const std::vector<CheckFinding> findings = CheckLevelSet(holder.set);
  for (const CheckFinding& f : findings) {
    char message[FINDING_MESSAGE_SIZE];
    FindingMessage(f, message, sizeof message);
    if (f.cell == NO_CELL)
      Append(out, "level %u: %s: %s\n", f.level, SeverityName(f.severity), message);
    else
      Append(out, "level %u (%d,%d): %s: %s\n", f.level, CellX(f.cell), CellY(f.cell),
             SeverityName(f.severity), message);
  }
  return CountFindings(findings, CHECK_ERROR) > 0 ? 1 : 0;
}

// The text the editor's Summary command writes, on standard output.
int Summary(const char* path, std::string* out, std::string* err) {
  SetHolder holder;
  if (!Read(path, &holder.set, err)) return 1;
  *out += SummaryText(holder.set);
  return 0;
}

// The value of the first of the environment variables names that is set and
// not empty, else fallback.
std::string FromEnvironment(std::initializer_list<const char*> names, const char* fallback) {
  for (const char* name : names) {
    const char* value = getenv(name);
    if (value && *value) return value;
  }
  return fallback;
}

// Plays level LEVEL of the set in the Tile World program that TWORLD_FILE
// names, from a copy in the temporary directory, its solutions kept in
// TWORLD_SAVE (else kerbmaze-tworld there). Waits for Tile World and removes
// the copy after it, where the system lets a program be waited for.
int Play(const char* path, const char* levelText, TworldRules rules, std::string* out,
         std::string* err) {
  SetHolder holder;
  if (!Read(path, &holder.set, err)) return 1;
  char* end = nullptr;
  const unsigned long level = strtoul(levelText, &end, 10);
  if (*levelText < '0' || *levelText > '9' || *end != '\0' || level < 1 || level > holder.set.count) {
    Append(err, "Level '%s' is not in '%s', which holds levels 1 to %u\n", levelText, path,
           static_cast<unsigned>(holder.set.count));
    return 1;
  }
  const std::string program = FromEnvironment({"TWORLD_FILE"}, "");
  if (program.empty()) {
    *err += "TWORLD_FILE is not set: name the Tile World program in the environment\n";
    return 1;
  }
  const std::string temp = FromEnvironment({"TMPDIR", "TEMP", "TMP"}, "/tmp");
  TworldPlay play;
  play.program = program;
  play.saveDir = FromEnvironment({"TWORLD_SAVE"}, (temp + kSeparator + "kerbmaze-tworld").c_str());
  play.copy = temp + kSeparator + TworldCopyName(path, rules);
  play.rules = rules;
  play.level = static_cast<unsigned>(level);
  play.wait = true;
  bool waited = false;
  TworldFailure failure = {0, ""};
  if (!LaunchTworld(play, holder.set.count, holder.set.entries, &waited, &failure)) {
    *err += failure.text + "\n";
    return 1;
  }
  if (waited)
    remove(play.copy.c_str());
  else
    Append(out, "Tile World plays '%s'; the next play replaces it\n", play.copy.c_str());
  return 0;
}

}  // namespace

int RunTool(int argc, const char* const* argv, std::string* out, std::string* err) {
  const char* command = argc > 1 ? argv[1] : "";
  if (argc == 3 && strcmp(command, "info") == 0) return Info(argv[2], out, err);
  if (argc == 4 && strcmp(command, "normalize") == 0) return Normalize(argv[2], argv[3], err);
  if (argc == 3 && strcmp(command, "check") == 0) return Check(argv[2], out, err);
  if (argc == 3 && strcmp(command, "summary") == 0) return Summary(argv[2], out, err);
  const bool lynx = argc == 5 && strcmp(argv[4], "--lynx") == 0;
  if ((argc == 4 || lynx) && strcmp(command, "play") == 0)
    return Play(argv[2], argv[3], lynx ? TWORLD_LYNX : TWORLD_MS, out, err);
  *err += kUsage;
  return 2;
}
