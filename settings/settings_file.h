// KERBMAZE.INI: the key table, loading with its automatic fills at start-up,
// and saving at exit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "settings/settings.h"

// The settings path: a program path cut to 300 characters keeps its
// directory part, and "KERBMAZE.INI" follows it.
constexpr int SETTINGS_PATH_SIZE = 300 + 12 + 1;
extern char gSettingsPath[SETTINGS_PATH_SIZE];

// Sets gSettingsPath from the program's own full path (one leading double
// quote skipped, at most 300 characters, upper-cased, everything after the
// last "\" or ":" replaced by "KERBMAZE.INI"). Never fails.
void SetSettingsPath(const char* programPath);

enum SettingKind { SETTING_INT16, SETTING_INT32, SETTING_HEX32, SETTING_STRING };

// One key of the file: its name as written, its kind, where its field lies in
// Settings, and its default (the 32-bit value of a numeric key; strings
// default to empty).
struct SettingKey {
  const char* name;
  SettingKind kind;
  size_t offset;
  int32_t defaultValue;
};

// Every key, in the order in which they are written.
extern const SettingKey SETTING_KEYS[];
extern const int SETTING_KEY_COUNT;

// Whether two texts are the same when letters are compared without regard
// to case, as keys and Windows paths are.
bool SameTextIgnoringCase(const char* a, const char* b);

// The value of a numeric key in settings as 32 bits, an int16 sign-extended.
// Returns 0 for a string key.
uint32_t SettingValue(const Settings& settings, const SettingKey& key);

// The text of a string key in settings; nullptr for a numeric key.
const char* SettingText(const Settings& settings, const SettingKey& key);

// Sets gSettings to every key's default, strings empty, as a missing file
// leaves them. Never fails.
void SetDefaultSettings();

// Fills gSettings: every default, then the keys of the file at gSettingsPath,
// then the values found automatically (OS family, ENTPACK.INI directory and
// backup, CHIPS.EXE, temporary directory). A missing file gives the defaults.
// The one message it may show is the notice about an obsolete PLAYTEST_DIR.
void LoadSettings();

// Rewrites the file at gSettingsPath from gSettings: only values that differ
// from their defaults and non-empty strings, in table order, without the
// values that LoadSettings filled in (which it takes back in gSettings).
// The new file replaces the old one only once written whole and flushed to
// the disk; a file that cannot be written (or is write-protected) is silently
// left as it was.
void SaveSettings();

// Looks for fileName in each of the dirCount directories, in order. Returns
// true and "dir\fileName" in result for the first that exists; false when
// none does, or at once when OS is 2. A path that would not fit resultSize is
// passed over.
bool FindGameProgram(char* result, size_t resultSize, const char* fileName,
                     const char* const dirs[], int dirCount);
