// info, normalize and check over a level-set file, through the core's own operations.
#include "tools/kerbmaze-tool/tool_commands.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "edit/cell_rule.h"
#include "edit/tile_placement.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/objects.h"
#include "reports/summary.h"
#include "settings/settings.h"

namespace {

constexpr uint32_t DEFAULT_SIGNATURE = 0x0002AAAC;

const char kUsage[] =
    "usage: kerbmaze-tool info FILE\n"
    "       kerbmaze-tool normalize IN OUT\n"
    "       kerbmaze-tool check FILE\n"
    "       kerbmaze-tool summary FILE\n";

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

// Whether either layer of (x, y) holds tile; false off the map.
bool EitherLayerHolds(const LevelMap& map, int x, int y, TileCode tile) {
  const int cell = MapCell(x, y);
  return cell != NO_CELL && (map.top[cell] == tile || map.bottom[cell] == tile);
}

void CheckLevel(unsigned number, const LevelMap& map, std::string* out) {
  for (int y = 0; y < MAP_SIZE; ++y) {
    for (int x = 0; x < MAP_SIZE; ++x) {
      if (CellIsValid(map, x, y)) continue;
      const int cell = MapCell(x, y);
      Append(out, "level %u (%d,%d): invalid cell: '%s' over '%s'\n", number, x, y,
             TileName(map.top[cell]), TileName(map.bottom[cell]));
    }
  }
  for (int i = 0; i < map.trapCount; ++i) {
    const TrapLink& t = map.traps[i];
    if (!EitherLayerHolds(map, t.buttonX, t.buttonY, TRAP_BUTTON))
      Append(out, "level %u (%d,%d): trap link %d has no trap button here\n", number, t.buttonX,
             t.buttonY, i + 1);
    if (!EitherLayerHolds(map, t.trapX, t.trapY, TRAP))
      Append(out, "level %u (%d,%d): trap link %d has no trap here\n", number, t.trapX, t.trapY,
             i + 1);
  }
  for (int i = 0; i < map.cloneCount; ++i) {
    const CloneLink& c = map.clones[i];
    if (!EitherLayerHolds(map, c.buttonX, c.buttonY, CLONE_BUTTON))
      Append(out, "level %u (%d,%d): clone link %d has no clone button here\n", number, c.buttonX,
             c.buttonY, i + 1);
    if (!EitherLayerHolds(map, c.machineX, c.machineY, CLONE_MCHN))
      Append(out, "level %u (%d,%d): clone link %d has no clone machine here\n", number,
             c.machineX, c.machineY, i + 1);
  }
  for (int i = 0; i < map.monsterCount; ++i) {
    const MonsterEntry& m = map.monsters[i];
    const int first = FindMonster(map, m.x, m.y);
    if (first < i)
      Append(out, "level %u (%d,%d): monster entries %d and %d name the same position\n", number,
             m.x, m.y, first + 1, i + 1);
    const int cell = MapCell(m.x, m.y);
    if (cell == NO_CELL || !(TileAttributes(map.top[cell]) & TILE_MONSTER))
      Append(out, "level %u (%d,%d): monster entry %d: top tile '%s' is no monster\n", number, m.x,
             m.y, i + 1, cell == NO_CELL ? "off the map" : TileName(map.top[cell]));
  }
}

int Check(const char* path, std::string* out, std::string* err) {
  SetHolder holder;
  if (!Read(path, &holder.set, err)) return 1;
  const size_t before = out->size();
  for (unsigned i = 0; i < holder.set.count; ++i) {
    LevelMap map;
    DecodeLevel(holder.set.entries[i], &map);
    CheckLevel(i + 1, map, out);
  }
  return out->size() == before ? 0 : 1;
}

// The text the editor's Summary command writes, on standard output.
int Summary(const char* path, std::string* out, std::string* err) {
  SetHolder holder;
  if (!Read(path, &holder.set, err)) return 1;
  *out += SummaryText(holder.set);
  return 0;
}

}  // namespace

int RunTool(int argc, const char* const* argv, std::string* out, std::string* err) {
  const char* command = argc > 1 ? argv[1] : "";
  if (argc == 3 && strcmp(command, "info") == 0) return Info(argv[2], out, err);
  if (argc == 4 && strcmp(command, "normalize") == 0) return Normalize(argv[2], argv[3], err);
  if (argc == 3 && strcmp(command, "check") == 0) return Check(argv[2], out, err);
  if (argc == 3 && strcmp(command, "summary") == 0) return Summary(argv[2], out, err);
  *err += kUsage;
  return 2;
}
