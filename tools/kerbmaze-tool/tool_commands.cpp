// info, normalize, check, summary, play, picture and report over a level-set
// file, through the core's own operations.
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
#include "level/file_system.h"
#include "level/level_set.h"
#include "level/safe_file.h"
#include "playtest/tworld.h"
#include "reports/level_picture.h"
#include "reports/summary.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "tools/kerbmaze-tool/set_report.h"
#include "tools/kerbmaze-tool/tile_bitmap.h"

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
    "       kerbmaze-tool play FILE LEVEL [--lynx]\n"
    "       kerbmaze-tool picture FILE LEVEL OUT.png [--scale N]\n"
    "       kerbmaze-tool report FILE DIR [--scale 16|32]\n";

constexpr int kReportScale = 8;      // the pictures of the page's rows, 256 x 256
constexpr int kPictureScale = 32;    // picture's default: the tile pictures at their own size
constexpr int kMinPictureScale = 4;  // the map scales the editor offers
constexpr int kMaxPictureScale = 255;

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

bool Read(const char* path, LevelSet* set, std::string* err, uint32_t* signature = nullptr) {
  if (ReadLevelSet(path, set, nullptr, signature)) return true;
  Append(err, "Error reading '%s'\n", path);
  return false;
}

// The 1-based level number text names in set, read from path; reports a
// number that is not one of its levels and returns 0.
unsigned LevelNumber(const char* levelText, const LevelSet& set, const char* path, std::string* err) {
  char* end = nullptr;
  const unsigned long level = strtoul(levelText, &end, 10);
  if (*levelText < '0' || *levelText > '9' || *end != '\0' || level < 1 || level > set.count) {
    Append(err, "Level '%s' is not in '%s', which holds levels 1 to %u\n", levelText, path,
           static_cast<unsigned>(set.count));
    return 0;
  }
  return static_cast<unsigned>(level);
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
// out for a finding about the level as a whole, and level 0 for one about the
// set's signature. Exits 1 when any is an error.
int Check(const char* path, std::string* out, std::string* err) {
  SetHolder holder;
  uint32_t signature = 0;
  if (!Read(path, &holder.set, err, &signature)) return 1;
  const std::vector<CheckFinding> findings = CheckLevelSet(holder.set, signature);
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
  const unsigned level = LevelNumber(levelText, holder.set, path, err);
  if (level == 0) return 1;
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
  play.level = level;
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

// The editor's tile bitmap as pixels, and the show options of a fresh
// editor: invisible walls as walls, blue walls as what they are, buried
// objects over their covers.
bool PrepareDrawing(RgbPicture* sheet, std::string* err) {
  SetDefaultSettings();
  if (DecodeTileSheet(kTileBitmap, kTileBitmapSize, sheet)) return true;
  *err += "kerbmaze-tool: the built-in tile bitmap could not be read\n";
  return false;
}

// Draws the level of entry at scale and writes it to path as a PNG file,
// whole or not at all.
bool WritePicture(const RgbPicture& sheet, const LevelEntry& entry, int scale, const char* path,
                  std::string* err) {
  LevelMap map;
  DecodeLevel(entry, &map);  // a damaged record shows what could be read of it
  std::vector<uint8_t> png;
  if (EncodePng(DrawMapPicture(sheet, map, scale), &png) && WriteWholeFile(path, png.data(), png.size()))
    return true;
  Append(err, "Error writing '%s'\n", path);
  return false;
}

// The number after --scale when it is one of allowed (low to high, or only
// those two when onlyThese is set); 0, with a message, when it is not.
int ScaleArgument(const char* text, int low, int high, bool onlyThese, std::string* err) {
  char* end = nullptr;
  const long scale = strtol(text, &end, 10);
  const bool number = *text >= '0' && *text <= '9' && *end == '\0';
  if (number && (onlyThese ? scale == low || scale == high : scale >= low && scale <= high))
    return static_cast<int>(scale);
  Append(err, "--scale takes %d %s %d, not '%s'\n", low, onlyThese ? "or" : "to", high, text);
  return 0;
}

// Writes the map of level LEVEL of the set as a PNG file of scale pixels a
// cell.
int Picture(const char* path, const char* levelText, const char* outPath, int scale, std::string* err) {
  SetHolder holder;
  if (!Read(path, &holder.set, err)) return 1;
  const unsigned level = LevelNumber(levelText, holder.set, path, err);
  RgbPicture sheet;
  if (level == 0 || !PrepareDrawing(&sheet, err)) return 1;
  return WritePicture(sheet, holder.set.entries[level - 1], scale, outPath, err) ? 0 : 1;
}

// The last part of a path, after its last slash (or backslash on Windows).
const char* BaseName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == kSeparator) name = p + 1;
  return name;
}

// Writes DIR/index.html and a picture of every level into the folder dir,
// made when missing: level-NNN.png at 8 pixels a cell and, with a large
// scale, level-NNN-large.png at that scale. The page comes last, so that it
// never names a picture that could not be written; the first failure ends it.
int Report(const char* path, const char* dir, int largeScale, std::string* err) {
  SetHolder holder;
  uint32_t signature = 0;
  if (!Read(path, &holder.set, err, &signature)) return 1;
  RgbPicture sheet;
  if (!PrepareDrawing(&sheet, err)) return 1;
  if (!MakeFolder(dir)) {
    Append(err, "Error creating the folder '%s'\n", dir);
    return 1;
  }
  const std::string folder = std::string(dir) + kSeparator;
  for (unsigned i = 0; i < holder.set.count; ++i) {
    const LevelEntry& entry = holder.set.entries[i];
    if (!WritePicture(sheet, entry, kReportScale, (folder + PictureFileName(i + 1, false)).c_str(), err))
      return 1;
    if (largeScale != 0 &&
        !WritePicture(sheet, entry, largeScale, (folder + PictureFileName(i + 1, true)).c_str(), err))
      return 1;
  }
  const std::string page = ReportPage(BaseName(path), holder.set, CheckLevelSet(holder.set, signature),
                                       largeScale != 0);
  const std::string index = folder + "index.html";
  if (!WriteWholeFile(index.c_str(), page.data(), page.size())) {
    Append(err, "Error writing '%s'\n", index.c_str());
    return 1;
  }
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
  const bool pictureScale = argc == 7 && strcmp(argv[5], "--scale") == 0;
  if ((argc == 5 || pictureScale) && strcmp(command, "picture") == 0) {
    const int scale =
        pictureScale ? ScaleArgument(argv[6], kMinPictureScale, kMaxPictureScale, false, err) : kPictureScale;
    return scale == 0 ? 2 : Picture(argv[2], argv[3], argv[4], scale, err);
  }
  const bool reportScale = argc == 6 && strcmp(argv[4], "--scale") == 0;
  if ((argc == 4 || reportScale) && strcmp(command, "report") == 0) {
    const int scale = reportScale ? ScaleArgument(argv[5], 16, 32, true, err) : 0;
    return reportScale && scale == 0 ? 2 : Report(argv[2], argv[3], scale, err);
  }
  *err += kUsage;
  return 2;
}
