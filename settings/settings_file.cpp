// KERBMAZE.INI: the key table with its defaults, the line reader, the range
// repairs and automatic fills of start-up, and the writer of exit.
#include "settings/settings_file.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "level/file_system.h"
#include "level/safe_file.h"
#include "level/tiles.h"
#include "settings/settings_system.h"
#include "ui/messages.h"

Settings gSettings;
char gSettingsPath[SETTINGS_PATH_SIZE];

SettingsSystem gSettingsSystem = {
    [](const char* name) -> const char* { return std::getenv(name); },
    [](const char* path) { return TestFileAccess(path) != FILE_ABSENT; },
};

#define KEY(field, kind, value) {#field, kind, offsetof(Settings, field), value}

// The reader takes numbers as they stand, except where the editor would crash
// or read outside a table with them; those are repaired once the whole file
// is read (RepairRanges): BITMAP_MULTIPLIER and PALETTE_SCALE are clamped to
// 4..255 (cell sides the scale keys keep to), PALWIDTH below 8 becomes 8 (the
// palette's two 4-pixel margins, so its free width is never negative), a
// MOVE_MS or SPEED_FRAC of 0 or less takes its default (the preview divides by
// them), a PIECE that is no tile code becomes 0 (FLOOR), an OS other than
// 0, 1, 2 and 99 becomes 99 so that it is detected, and UNDO_LEVELS is
// clamped to 1..100 (the history keeps at least the one step of Undo).
const SettingKey SETTING_KEYS[] = {
    KEY(BITMAP_MULTIPLIER, SETTING_INT16, 32),
    KEY(SHOW_ERRDLG, SETTING_INT16, 1),
    KEY(SHOW_CONCEALED, SETTING_INT16, 1),
    KEY(SHOW_BLUE, SETTING_INT16, 1),
    KEY(SHOW_INVWALL, SETTING_INT16, 1),
    KEY(CHECK, SETTING_INT16, 1),
    KEY(CONFIRM_REVERT, SETTING_INT16, 1),
    KEY(FORCE_BW, SETTING_INT16, 1),
    KEY(AUTORENAME, SETTING_INT16, 1),
    KEY(RANDOM_PASSWORD, SETTING_INT16, 1),
    KEY(RANDOM_SEED, SETTING_INT16, 0),
    KEY(PALETTE_SCALE, SETTING_INT16, 20),
    KEY(CB_NEWPASS, SETTING_INT16, 1),
    KEY(ENABLE_PLAYTEST, SETTING_INT16, 1),
    KEY(ENABLE_SUMMARY, SETTING_INT16, 1),
    KEY(AUTOSAVE_FILE, SETTING_STRING, 0),
    KEY(AUTOSAVE_CNT, SETTING_INT16, 100),
    KEY(AUTOSAVE_WARN, SETTING_INT16, 0),
    KEY(FILENAME, SETTING_STRING, 0),
    KEY(SUMMARY, SETTING_STRING, 0),
    KEY(PLAYTEST_DIR, SETTING_STRING, 0),
    KEY(PLAYTEST_WARN, SETTING_INT16, 2),
    KEY(ENTPKINI_BACKUP, SETTING_STRING, 0),
    KEY(ENTPKINI_DIR, SETTING_STRING, 0),
    KEY(CHIPSEXE_FILE, SETTING_STRING, 0),
    KEY(READONLY, SETTING_INT16, 0),
    KEY(OS, SETTING_INT16, 99),
    KEY(LEVEL, SETTING_INT16, 0),
    KEY(PIECE, SETTING_INT16, 0),
    KEY(MOVE_MS, SETTING_INT16, 250),
    KEY(SPEED_FRAC, SETTING_INT16, 3),
    KEY(BKGMAP, SETTING_HEX32, 0x000000FF),
    KEY(BKGPALETTE, SETTING_HEX32, 0x00000000),
    KEY(BKGINFO, SETTING_HEX32, 0x00FFFFFF),
    KEY(PALWIDTH, SETTING_INT16, 148),
    KEY(SIGNATURE, SETTING_HEX32, 0x0002AAAC),
    KEY(MAXIMIZE, SETTING_INT16, 0),
    KEY(MAXIMIZE_ALWAYS, SETTING_INT16, 0),
    KEY(TWORLD_FILE, SETTING_STRING, 0),
    KEY(TWORLD_SAVE, SETTING_STRING, 0),
    KEY(UNDO_LEVELS, SETTING_INT16, 1),
    KEY(RECENT_FILE1, SETTING_STRING, 0),
    KEY(RECENT_FILE2, SETTING_STRING, 0),
    KEY(RECENT_FILE3, SETTING_STRING, 0),
    KEY(RECENT_FILE4, SETTING_STRING, 0),
};
const int SETTING_KEY_COUNT = sizeof SETTING_KEYS / sizeof SETTING_KEYS[0];

#undef KEY

namespace {

constexpr char kDelimiters[] = " \t:=\n";
constexpr char kStringEnd[] = "\t\n";
constexpr int kPieceSize = 256;  // one read takes at most 255 characters
constexpr int kProgramPathKept = 300;
constexpr int OS_NT = 0, OS_95 = 1, OS_WIN32S = 2, OS_DETECT = 99;
constexpr int kGoodOs[] = {OS_NT, OS_95, OS_WIN32S, OS_DETECT};
const char* const kGameDirs[] = {"C:\\WEP", "D:\\WEP", "E:\\WEP"};
constexpr char kPlaytestDirNotice[] =
    "PLAYTEST_DIR no longer required; option will be removed from .INI file.\n\n"
    "You may remove the directory if it is a temporary directory.";

void* FieldOf(Settings& settings, const SettingKey& key) {
  return reinterpret_cast<char*>(&settings) + key.offset;
}

const void* FieldOf(const Settings& settings, const SettingKey& key) {
  return reinterpret_cast<const char*>(&settings) + key.offset;
}

// Copies at most SETTINGS_STRING_SIZE - 1 characters of text into a string field.
void SetString(char* field, const char* text) {
  snprintf(field, SETTINGS_STRING_SIZE, "%s", text);
}

// Stores a 32-bit value into a numeric field; an int16 keeps the low 16 bits.
void SetNumber(Settings& settings, const SettingKey& key, uint32_t value) {
  void* field = FieldOf(settings, key);
  if (key.kind == SETTING_INT16)
    *static_cast<int16_t*>(field) = static_cast<int16_t>(static_cast<uint16_t>(value));
  else
    *static_cast<uint32_t*>(field) = value;
}

// strtok's splitting without its hidden state: skips delimiters from pos,
// ends the token it finds with a terminator in place of the delimiter after
// it, and leaves *rest just past that delimiter. nullptr when no token is left.
char* NextToken(char* pos, const char* delimiters, char** rest) {
  pos += strspn(pos, delimiters);
  char* end = pos + strcspn(pos, delimiters);
  *rest = end;
  if (*pos == '\0') return nullptr;
  if (*end != '\0') {
    *end = '\0';
    *rest = end + 1;
  }
  return pos;
}

const SettingKey* FindKey(const char* name) {
  for (const SettingKey& key : SETTING_KEYS)
    if (SameTextIgnoringCase(key.name, name)) return &key;
  return nullptr;
}

// An integer with automatic base (sign, then "0x" hexadecimal, leading "0"
// octal, else decimal), stopping at the first character that does not fit.
// Numbers run from the least signed 32-bit value up to the greatest unsigned
// one and stop at those ends: a negative int16 is written as its 32-bit two's
// complement, which must read back as the same value.
uint32_t ParseNumber(const char* text) {
  long long value = strtoll(text, nullptr, 0);
  if (value < INT32_MIN) value = INT32_MIN;
  if (value > static_cast<long long>(UINT32_MAX)) value = UINT32_MAX;
  return static_cast<uint32_t>(value);
}

// One piece of a line (at most 255 characters, with its newline if it fit).
void ReadPiece(char* piece) {
  char* rest;
  const char* name = NextToken(piece, kDelimiters, &rest);
  if (name == nullptr || strchr(";!/#", name[0]) != nullptr) return;
  const SettingKey* key = FindKey(name);
  if (key == nullptr) return;
  if (key->kind == SETTING_STRING) {
    const char* text = NextToken(rest, kStringEnd, &rest);
    SetString(static_cast<char*>(FieldOf(gSettings, *key)), text ? text : "");
  } else {
    const char* text = NextToken(rest, kDelimiters, &rest);
    SetNumber(gSettings, *key, ParseNumber(text ? text : "1"));
  }
}

int16_t Clamp(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

void RepairRanges() {
  Settings& s = gSettings;
  s.BITMAP_MULTIPLIER = Clamp(s.BITMAP_MULTIPLIER, 4, 255);
  s.PALETTE_SCALE = Clamp(s.PALETTE_SCALE, 4, 255);
  if (s.PALWIDTH < 8) s.PALWIDTH = 8;
  if (s.MOVE_MS <= 0) s.MOVE_MS = 250;
  if (s.SPEED_FRAC <= 0) s.SPEED_FRAC = 3;
  if (s.PIECE < 0 || s.PIECE >= static_cast<int>(TILE_COUNT)) s.PIECE = 0;
  s.UNDO_LEVELS = Clamp(s.UNDO_LEVELS, 1, MAX_UNDO_LEVELS);
  bool goodOs = false;
  for (int os : kGoodOs) goodOs = goodOs || s.OS == os;
  if (!goodOs) s.OS = OS_DETECT;
}

void DetectOs() {
  Settings& s = gSettings;
  if (s.OS != OS_DETECT) return;
  if (gSettingsSystem.getEnv("SystemRoot") != nullptr)
    s.OS = OS_NT;
  else if (gSettingsSystem.getEnv("winbootdir") != nullptr)
    s.OS = OS_95;
  else
    s.OS = OS_WIN32S;
  gHelpButton = s.OS != OS_WIN32S;
  s.osDetected = true;
}

void FillFromEnvironment(char* field, const char* name) {
  const char* value = gSettingsSystem.getEnv(name);
  SetString(field, value ? value : "");
}

void FillAutomatic() {
  Settings& s = gSettings;
  DetectOs();
  if (s.ENTPKINI_DIR[0] == '\0' && s.OS != OS_WIN32S) {
    FillFromEnvironment(s.ENTPKINI_DIR, s.OS == OS_NT ? "SystemRoot" : "winbootdir");
    s.entpkiniDirFilled = true;
  }
  if (s.ENTPKINI_BACKUP[0] == '\0') {
    SetString(s.ENTPKINI_BACKUP, "A:\\ENTPACK.INI");
    s.entpkiniBackupFilled = true;
  }
  if (s.CHIPSEXE_FILE[0] == '\0' &&
      FindGameProgram(s.CHIPSEXE_FILE, sizeof s.CHIPSEXE_FILE, "CHIPS.EXE", kGameDirs,
                      sizeof kGameDirs / sizeof kGameDirs[0]))
    s.chipsExeFound = true;
  if (s.PLAYTEST_DIR[0] != '\0') {
    s.PLAYTEST_DIR[0] = '\0';
    ShowMessage(nullptr, kPlaytestDirNotice, 0, UI_MB_ICONEXCLAMATION | UI_MB_OK);
  }
  const char* temp = gSettingsSystem.getEnv("TEMP");
  if (temp == nullptr) temp = gSettingsSystem.getEnv("TMP");
  SetString(s.tempDir, temp ? temp : "");
}

void TakeBackFilledValues() {
  Settings& s = gSettings;
  if (s.osDetected) s.OS = OS_DETECT;
  if (s.entpkiniDirFilled) s.ENTPKINI_DIR[0] = '\0';
  if (s.chipsExeFound) s.CHIPSEXE_FILE[0] = '\0';
  if (s.entpkiniBackupFilled) s.ENTPKINI_BACKUP[0] = '\0';
  if (s.READONLY == -1) s.READONLY = 0;
  s.PLAYTEST_DIR[0] = '\0';
}

}  // namespace

void SetSettingsPath(const char* programPath) {
  if (*programPath == '"') ++programPath;
  char path[kProgramPathKept + 1];
  snprintf(path, sizeof path, "%s", programPath);
  size_t keep = 0;
  for (size_t i = 0; path[i] != '\0'; ++i) {
    path[i] = static_cast<char>(toupper(static_cast<unsigned char>(path[i])));
    if (path[i] == '\\' || path[i] == ':') keep = i + 1;
  }
  path[keep] = '\0';
  snprintf(gSettingsPath, sizeof gSettingsPath, "%sKERBMAZE.INI", path);
}

bool SameTextIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (toupper(static_cast<unsigned char>(*a)) != toupper(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

uint32_t SettingValue(const Settings& settings, const SettingKey& key) {
  const void* field = FieldOf(settings, key);
  switch (key.kind) {
    case SETTING_INT16:
      return static_cast<uint32_t>(static_cast<int32_t>(*static_cast<const int16_t*>(field)));
    case SETTING_INT32:
    case SETTING_HEX32:
      return *static_cast<const uint32_t*>(field);
    case SETTING_STRING:
      break;
  }
  return 0;
}

const char* SettingText(const Settings& settings, const SettingKey& key) {
  return key.kind == SETTING_STRING ? static_cast<const char*>(FieldOf(settings, key)) : nullptr;
}

void SetDefaultSettings() {
  gSettings = Settings{};
  gHelpButton = false;
  for (const SettingKey& key : SETTING_KEYS)
    if (key.kind != SETTING_STRING) SetNumber(gSettings, key, static_cast<uint32_t>(key.defaultValue));
}

void LoadSettings() {
  SetDefaultSettings();
  if (FILE* file = fopen(gSettingsPath, "r")) {
    char piece[kPieceSize];
    while (fgets(piece, sizeof piece, file) != nullptr) ReadPiece(piece);
    fclose(file);
  }
  RepairRanges();
  FillAutomatic();
}

void SaveSettings() {
  // Through a temporary file, so that a write that fails or is cut short at
  // exit keeps the previous settings rather than a truncated file.
  SafeFile safe;
  if (!BeginSafeFile(gSettingsPath, true, &safe)) return;
  TakeBackFilledValues();
  bool ok = true;
  for (const SettingKey& key : SETTING_KEYS) {
    if (key.kind == SETTING_STRING) {
      const char* text = SettingText(gSettings, key);
      if (text[0] != '\0' && fprintf(safe.file, "%s=%s\n", key.name, text) < 0) ok = false;
      continue;
    }
    const unsigned long value = SettingValue(gSettings, key);
    if (value == static_cast<uint32_t>(key.defaultValue)) continue;
    if (fprintf(safe.file, key.kind == SETTING_HEX32 ? "%s=0x%08lX\n" : "%s=%lu\n", key.name,
                value) < 0)
      ok = false;
  }
  FinishSafeFile(&safe, gSettingsPath, ok);
}

bool FindGameProgram(char* result, size_t resultSize, const char* fileName,
                     const char* const dirs[], int dirCount) {
  if (gSettings.OS == OS_WIN32S) return false;
  for (int i = 0; i < dirCount; ++i) {
    const std::string path = std::string(dirs[i]) + "\\" + fileName;
    if (path.size() >= resultSize || !gSettingsSystem.fileExists(path.c_str())) continue;
    memcpy(result, path.c_str(), path.size() + 1);
    return true;
  }
  return false;
}
