// The editor's options and remembered state: one program-wide record with a
// field per key of KERBMAZE.INI, loaded once at start-up and saved at exit.
#pragma once
#include <cstdint>

constexpr int SETTINGS_STRING_SIZE = 256;

// The most undo steps UNDO_LEVELS may keep; the least is 1.
constexpr int MAX_UNDO_LEVELS = 100;

struct Settings {
  int16_t BITMAP_MULTIPLIER;
  int16_t SHOW_ERRDLG;
  int16_t SHOW_CONCEALED;
  int16_t SHOW_BLUE;
  int16_t SHOW_INVWALL;
  int16_t CHECK;
  int16_t CONFIRM_REVERT;
  int16_t FORCE_BW;
  int16_t AUTORENAME;
  int16_t RANDOM_PASSWORD;
  int16_t RANDOM_SEED;
  int16_t PALETTE_SCALE;
  int16_t CB_NEWPASS;
  int16_t ENABLE_PLAYTEST;
  int16_t ENABLE_SUMMARY;
  char AUTOSAVE_FILE[SETTINGS_STRING_SIZE];
  int16_t AUTOSAVE_CNT;
  int16_t AUTOSAVE_WARN;
  char FILENAME[SETTINGS_STRING_SIZE];
  char SUMMARY[SETTINGS_STRING_SIZE];
  char PLAYTEST_DIR[SETTINGS_STRING_SIZE];
  int16_t PLAYTEST_WARN;
  char ENTPKINI_BACKUP[SETTINGS_STRING_SIZE];
  char ENTPKINI_DIR[SETTINGS_STRING_SIZE];
  char CHIPSEXE_FILE[SETTINGS_STRING_SIZE];
  int16_t READONLY;
  int16_t OS;
  int16_t LEVEL;
  int16_t PIECE;
  int16_t MOVE_MS;
  int16_t SPEED_FRAC;
  uint32_t BKGMAP;
  uint32_t BKGPALETTE;
  uint32_t BKGINFO;
  int16_t PALWIDTH;
  uint32_t SIGNATURE;
  int16_t MAXIMIZE;
  int16_t MAXIMIZE_ALWAYS;
  char TWORLD_FILE[SETTINGS_STRING_SIZE];
  char TWORLD_SAVE[SETTINGS_STRING_SIZE];
  int16_t UNDO_LEVELS;
  char RECENT_FILE1[SETTINGS_STRING_SIZE];
  char RECENT_FILE2[SETTINGS_STRING_SIZE];
  char RECENT_FILE3[SETTINGS_STRING_SIZE];
  char RECENT_FILE4[SETTINGS_STRING_SIZE];

  // Run-time fields, never read from or written to the file.
  char tempDir[SETTINGS_STRING_SIZE];  // TEMP, else TMP, else empty
  bool osDetected;                     // OS was 99 and was detected at this start
  bool entpkiniDirFilled;              // ENTPKINI_DIR filled in at this start
  bool chipsExeFound;                  // CHIPSEXE_FILE found by search at this start
  bool entpkiniBackupFilled;           // ENTPKINI_BACKUP filled in at this start
};

extern Settings gSettings;
