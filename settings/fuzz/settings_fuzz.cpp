// Fuzz target: the settings reader on any file contents, and the promise that
// the file it writes back loads as the same settings.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_system.h"
#include "tests/fake_ui.h"
#include "ui/messages.h"

namespace {

// The first input byte chooses the environment: which variables are set and
// where CHIPS.EXE lies. The rest is the file.
uint8_t gWorld;
// Outlives initialization because the exit handler needs the directory's name.
std::string gDir;

// Stands in for getEnv. An unset variable gives nullptr, which settings detection tells apart from
// an empty value. With a first byte of 0x06, SystemRoot is missing and winbootdir is set, so OS 99
// becomes 1, and tempDir becomes C:\TEMP.
const char* FuzzGetEnv(const char* name) {
  static const struct {
    const char* name;
    const char* value;
    uint8_t bit;
  } kVariables[] = {
      {"SystemRoot", "C:\\WINNT", 0x01}, {"winbootdir", "C:\\WINDOWS", 0x02},
      {"TEMP", "C:\\TEMP", 0x04},        {"TMP", "C:\\TMP", 0x08},
  };
  for (const auto& v : kVariables)
    if (strcmp(v.name, name) == 0) return (gWorld & v.bit) ? v.value : nullptr;
  return nullptr;
}

// C: never holds the program, so a search has to go past its first folder. With both bits set the
// D: copy is found first.
bool FuzzFileExists(const char* path) {
  return ((gWorld & 0x10) && strcmp(path, "D:\\WEP\\CHIPS.EXE") == 0) ||
         ((gWorld & 0x20) && strcmp(path, "E:\\WEP\\CHIPS.EXE") == 0);
}

// The abort is what makes the fuzzer record the input as failing; a plain return would pass it.
void Require(bool ok, const char* what, const char* key) {
  if (ok) return;
  fprintf(stderr, "settings invariant broken: %s (%s)\n", what, key);
  abort();
}

// The file goes first, since rmdir removes only an empty directory.
void RemoveFiles() {
  unlink(gSettingsPath);
  rmdir(gDir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory, where the flush of every saved file costs nothing.
  char dir[] = "/dev/shm/kerbmaze-settings-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr) abort();
  gDir = dir;
  snprintf(gSettingsPath, sizeof gSettingsPath, "%s/KERBMAZE.INI", dir);
  gSettingsSystem = {FuzzGetEnv, FuzzFileExists};
  atexit(RemoveFiles);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  gWorld = data[0];
  FILE* file = fopen(gSettingsPath, "wb");
  if (file == nullptr) abort();
  fwrite(data + 1, 1, size - 1, file);
  fclose(file);

  gFakeUi.Reset();
  LoadSettings();
  // A copy is needed because SaveSettings takes automatically filled values back out of gSettings,
  // and the second load then overwrites the rest.
  const Settings first = gSettings;
  const bool firstHelpButton = gHelpButton;
  const Settings& s = first;
  Require(s.BITMAP_MULTIPLIER >= 4 && s.BITMAP_MULTIPLIER <= 255, "range", "BITMAP_MULTIPLIER");
  Require(s.PALETTE_SCALE >= 4 && s.PALETTE_SCALE <= 255, "range", "PALETTE_SCALE");
  Require(s.PALWIDTH >= 8, "range", "PALWIDTH");
  Require(s.MOVE_MS >= 1 && s.SPEED_FRAC >= 1, "range", "MOVE_MS, SPEED_FRAC");
  Require(s.PIECE >= 0 && s.PIECE <= 0x6F, "range", "PIECE");
  // 99 must not survive a load: it asks for detection, which ends in 0, 1 or 2.
  Require(s.OS >= 0 && s.OS <= 2, "detected", "OS");
  Require(s.PLAYTEST_DIR[0] == '\0', "dropped", "PLAYTEST_DIR");
  Require(gFakeUi.Calls("MessageBox").size() <= 1, "one notice at most", "PLAYTEST_DIR");

  SaveSettings();
  // gWorld stays the same for the second load, so values filled in automatically must come out as
  // before.
  gFakeUi.Reset();
  LoadSettings();
  Require(gFakeUi.calls.empty(), "no notice from a written file", "PLAYTEST_DIR");
  for (int i = 0; i < SETTING_KEY_COUNT; ++i) {
    const SettingKey& key = SETTING_KEYS[i];
    if (key.kind == SETTING_STRING) {
      Require(strcmp(SettingText(gSettings, key), SettingText(first, key)) == 0, "string reloaded", key.name);
      continue;
    }
    // Negative numbers are compared sign-extended: -5 is written as 4294967291 and must read back
    // as -5.
    uint32_t expected = SettingValue(first, key);
    // READONLY -1 belongs to the run and is written as 0.
    if (strcmp(key.name, "READONLY") == 0 && first.READONLY == -1) expected = 0;
    Require(SettingValue(gSettings, key) == expected, "number reloaded", key.name);
  }
  Require(strcmp(gSettings.tempDir, first.tempDir) == 0, "reloaded", "temporary directory");
  // A detected OS is saved as 99, the default, and so left out of the file; the reload must detect
  // it again and set the same mark.
  Require(gSettings.osDetected == first.osDetected && gHelpButton == firstHelpButton &&
              gSettings.entpkiniDirFilled == first.entpkiniDirFilled &&
              gSettings.chipsExeFound == first.chipsExeFound &&
              gSettings.entpkiniBackupFilled == first.entpkiniBackupFilled,
          "same marks", "run-time fields");
  return 0;
}
