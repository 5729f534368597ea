// The playtest sequence, Backup and Restore of ENTPACK.INI, the text-file
// copy behind them and the restore question.
#include "playtest/playtest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edit/editor_state.h"
#include "edit/menu_state.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "playtest/playtest_system.h"
#include "settings/settings.h"
#include "ui/commands.h"
#include "ui/messages.h"

bool gEntpackBackedUp = false;
bool gPlaytested = false;

namespace {

constexpr int kCopyPieceSize = 1024;  // each read takes at most 1023 characters
constexpr int kFinishTopic = 323;
constexpr int kWaitingSettingsTopic = 324;

char gStartupDirectory[SETTINGS_STRING_SIZE] = "";

const char kFinishText[] =
    "Chip's Challenge started successfully.\n\nFinish playtesting, then exit Chip's Challenge.  "
    "Then press OK.\n\nWARNING: If you press OK before you exit Chip's Challenge, you may lose "
    "your high score and other Entertainment Pack settings.";

const char kWaitingSettingsText[] =
    "An interrupted playtest left your own Chip's Challenge settings (levels reached, passwords, "
    "high scores) in '%s'.\n\nPut them back as '%s' now?  If Chip's Challenge is still running, "
    "exit it first.\n\nNo leaves both files as they are; no playtest can start until the settings "
    "are back.";

bool IsAbsolute(const char* path) {
  return path[0] == '\\' || path[0] == '/' || (path[0] != '\0' && path[1] == ':');
}

// The command line that hands program to the command interpreter as one
// quoted word, so that spaces and the interpreter's special characters stay
// part of the name. The outer pair is the one the interpreter strips. Empty
// when no quoting keeps the name whole: a quote, a percent sign (expanded
// even inside quotes) or a control character.
std::string InterpreterCommand(const std::string& program) {
  for (unsigned char c : program)
    if (c == '"' || c == '%' || c < 0x20) return "";
  return "\"\"" + program + "\"\"";
}

// Writes the four lines of the game INI. False when a write or the close failed.
bool WriteGameIni(void* file, unsigned index) {
  char lines[4][64 + PASSWORD_SIZE];
  snprintf(lines[0], sizeof lines[0], "[Chip's Challenge]\n");
  snprintf(lines[1], sizeof lines[1], "Current Level=%u\n", index + 1);
  snprintf(lines[2], sizeof lines[2], "Highest Level=%u\n", static_cast<unsigned>(gLevelSet.count));
  snprintf(lines[3], sizeof lines[3], "Level%u=%s,%d\n", index + 1, gWorkingLevel.password, 1);
  bool ok = true;
  for (const char* line : lines)
    if (ok && gPlaytestSystem.writeText(file, line, strlen(line)) != strlen(line)) ok = false;
  return gPlaytestSystem.closeText(file) && ok;
}

// The floppy prompt of Backup and Restore. False when the user did not answer OK.
bool FloppyReady(const char* caption) {
  const char* backup = gSettings.ENTPKINI_BACKUP;
  if (!strstr(backup, "A:") && !strstr(backup, "B:")) return true;
  char text[64];
  snprintf(text, sizeof text, "Insert a floppy into drive %c", backup[0]);
  return ShowCaptionedMessage(UiMainWindow(), text, caption, 0,
                              UI_MB_OKCANCEL | UI_MB_ICONEXCLAMATION) == UI_IDOK;
}

// The checks before anything is created. False ends the playtest.
bool ReadyToPlay(std::string* program, std::string* data, std::string* gameIni,
                 std::string* sideFile) {
  if (PlaytestWarningHolds() && !gPlaytested && !gEntpackBackedUp) {
    switch (ShowCaptionedMessage(UiMainWindow(), "Backup ENTPACK.INI?", "Backup ENTPACK.INI?", 0,
                                 UI_MB_YESNOCANCEL)) {
      case UI_IDYES:
        if (!BackupEntpack()) return false;
        break;
      case UI_IDNO: break;
      default: return false;
    }
  }
  if (gSettings.CHIPSEXE_FILE[0] == '\0') {
    ReportMessage(310, "CHIPSEXE_FILE not specified in KERBMAZE.INI.\n");
    return false;
  }
  if (gSettings.ENTPKINI_DIR[0] == '\0') {
    ReportMessage(311, "ENTPKINI_DIR not specified in KERBMAZE.INI.\n");
    return false;
  }
  if (!gPlaytestSystem.changeDirectory(gStartupDirectory)) {
    ReportMessage(312, "Unable to restore working directory '%s'", gStartupDirectory);
    return false;
  }
  if (!gPlaytestSystem.changeDirectory(gSettings.tempDir)) {
    ReportMessage(313, "Unable to change to %%TEMP%% directory '%s'", gSettings.tempDir);
    return false;
  }
  // Made whole here, a relative program path still names its file once the
  // game starts from the temporary directory.
  *program = PathFromStartup(gSettings.CHIPSEXE_FILE);
  *data = InDirectory(gSettings.tempDir, "CHIPS.DAT");
  *gameIni = InDirectory(gSettings.ENTPKINI_DIR, "ENTPACK.INI");
  *sideFile = InDirectory(gSettings.ENTPKINI_DIR, "ENTPACK.KRB");
  if (!gPlaytestSystem.changeDirectory(gStartupDirectory)) {
    ReportMessage(312, "Unable to restore working directory '%s'", gStartupDirectory);
    return false;
  }
  if (!gPlaytestSystem.canRead(program->c_str())) {
    ReportMessage(314, "Can't find '%s'", program->c_str());
    return false;
  }
  if (!gPlaytestSystem.canRead(gameIni->c_str())) {
    ReportMessage(316, "Can't find '%s'", gameIni->c_str());
    return false;
  }
  return true;
}

// Starts the game from the temporary directory in the way OS asks and, when
// that way does not wait for the game, holds the editor until the user says
// the game is over. A start that fails is reported with its error number.
void RunGame(const std::string& program) {
  if (!gPlaytestSystem.changeDirectory(gSettings.tempDir)) {
    ReportMessage(313, "Unable to change to %%TEMP%% directory '%s'", gSettings.tempDir);
    return;
  }
  const int os = gSettings.OS;
  long result = -1;
  int lastError = 0;
  if (os == 1) {
    const std::string command = InterpreterCommand(program);
    if (!command.empty())
      result = gPlaytestSystem.startGame(os, command.c_str(), gSettings.tempDir, &lastError);
  } else {
    result = gPlaytestSystem.startGame(os, program.c_str(), gSettings.tempDir, &lastError);
  }
  gPlaytestSystem.focusEditor();
  const bool failed = os == 2 ? result <= 32 : result != 0;
  if (failed) {
    ReportMessage(320, "Error invoking shell command '%s'.\n%lx,%x", program.c_str(),
                  static_cast<unsigned long>(static_cast<uint32_t>(result)),
                  static_cast<unsigned>(lastError));
    return;
  }
  if (os == 1 || os == 2)
    ShowCaptionedMessage(UiMainWindow(), kFinishText, "Finish Playtesting", kFinishTopic, UI_MB_OK);
}

}  // namespace

PlayedSet::~PlayedSet() { ReleaseLevels(entries.data(), count); }

bool MakePlayedSet(unsigned index, PlayedSet* copy) {
  copy->entries.assign(MAX_LEVELS, LevelEntry{0, nullptr});
  if (!CopyLevels(copy->entries.data(), gLevelSet.entries, gLevelSet.count)) return false;
  copy->count = gLevelSet.count;
  return EncodeLevel(&copy->entries[index], gWorkingLevel);
}

std::string InDirectory(const char* directory, const char* name) {
  return std::string(directory) + "\\" + name;
}

std::string PathFromStartup(const char* path) {
  return IsAbsolute(path) ? std::string(path) : InDirectory(gStartupDirectory, path);
}

void SetPlaytestStartupDirectory(const char* directory) {
  snprintf(gStartupDirectory, sizeof gStartupDirectory, "%s", directory);
}

bool PlaytestWarningHolds() {
  return gSettings.PLAYTEST_WARN == 1 || (gSettings.PLAYTEST_WARN != 0 && gSettings.OS != 0);
}

int OfferWaitingSettings() {
  if (gSettings.ENTPKINI_DIR[0] == '\0') return 1;
  const std::string gameIni = InDirectory(gSettings.ENTPKINI_DIR, "ENTPACK.INI");
  const std::string sideFile = InDirectory(gSettings.ENTPKINI_DIR, "ENTPACK.KRB");
  // Anything else by that name holds no settings; the playtest's rename reports it.
  if (!gPlaytestSystem.isFile(sideFile.c_str())) return 1;
  char question[sizeof kWaitingSettingsText + 2 * SETTINGS_STRING_SIZE + 32];
  snprintf(question, sizeof question, kWaitingSettingsText, sideFile.c_str(), gameIni.c_str());
  if (ShowCaptionedMessage(UiMainWindow(), question, "Interrupted Playtest", kWaitingSettingsTopic,
                           UI_MB_YESNO | UI_MB_ICONQUESTION) != UI_IDYES)
    return 0;
  // The game INI there is the interrupted playtest's own; the side file takes its place in one step.
  if (!gPlaytestSystem.replaceFile(sideFile.c_str(), gameIni.c_str())) {
    ReportMessage(321, "Couldn't restore '%s' from '%s'", gameIni.c_str(), sideFile.c_str());
    return 0;
  }
  return 1;
}

void Playtest(unsigned index) {
  if (index >= gLevelSet.count) return;
  // The settings waiting from an interrupted playtest go back first: the
  // backup would otherwise copy the playtest's game INI.
  if (!OfferWaitingSettings()) return;
  std::string program, data, gameIni, sideFile;
  if (!ReadyToPlay(&program, &data, &gameIni, &sideFile)) return;

  PlayedSet copy;
  if (!MakePlayedSet(index, &copy) ||
      !gPlaytestSystem.writeSet(data.c_str(), copy.count, copy.entries.data())) {
    ReportMessage(318, "Can't create test data file '%s'", data.c_str());
    gPlaytestSystem.removeFile(data.c_str());
    return;
  }
  bool sideFileMade = false, gameIniMade = false;
  if (!gPlaytestSystem.renameFile(gameIni.c_str(), sideFile.c_str())) {
    ReportMessage(321, "Can't rename '%s' to '%s'", gameIni.c_str(), sideFile.c_str());
  } else {
    sideFileMade = true;
    void* file = gPlaytestSystem.openWrite(gameIni.c_str());
    if (!file) {
      ReportMessage(319, "Can't create '%s'", gameIni.c_str());
    } else {
      gameIniMade = true;
      gPlaytested = true;
      EnableMenuCommand(CMD_PLAYTEST_BACKUP, 0);
      if (!WriteGameIni(file, index)) ReportMessage(319, "Error writing to '%s'", gameIni.c_str());
      RunGame(program);
      if (!gPlaytestSystem.changeDirectory(gStartupDirectory))
        ReportMessage(312, "Unable to restore working directory '%s'", gStartupDirectory);
    }
  }

  // Clean-up of exactly what was made. The side file goes back only when the
  // written game INI is out of its way.
  if (gameIniMade && !gPlaytestSystem.removeFile(gameIni.c_str())) {
    ReportMessage(0, "Couldn't remove temporary '%s'", gameIni.c_str());
  } else if (sideFileMade && !gPlaytestSystem.renameFile(sideFile.c_str(), gameIni.c_str())) {
    ReportMessage(321, "Couldn't restore '%s' from '%s'", gameIni.c_str(), sideFile.c_str());
  }
  if (!gPlaytestSystem.removeFile(data.c_str()))
    ReportMessage(322, "Couldn't remove temporary '%s'", data.c_str());
}

int CopyTextFile(const char* source, const char* destination) {
  void* in = gPlaytestSystem.openRead(source);
  if (!in) {
    ReportMessage(0, "Can't open '%s'", source);
    return 0;
  }
  std::vector<char> tempPath(strlen(destination) + 64, '\0');
  void* out = gPlaytestSystem.createBeside(destination, tempPath.data(), tempPath.size());
  if (!out) {
    gPlaytestSystem.closeText(in);
    ReportMessage(0, "Can't open '%s'", destination);
    return 0;
  }
  char piece[kCopyPieceSize];
  bool failed = false;
  while (!failed && gPlaytestSystem.readText(in, piece, sizeof piece, &failed)) {
    const size_t length = strlen(piece);
    if (gPlaytestSystem.writeText(out, piece, length) != length) failed = true;
  }
  gPlaytestSystem.closeText(in);
  // A close that fails may have lost what was written, as on a full disk.
  if (!gPlaytestSystem.closeText(out)) failed = true;
  if (failed || !gPlaytestSystem.replaceFile(tempPath.data(), destination)) {
    gPlaytestSystem.removeFile(tempPath.data());
    ReportMessage(0, "Copy operation failed.");
    return 0;
  }
  return 1;
}

int BackupEntpack() {
  if (gSettings.ENTPKINI_DIR[0] == '\0') {
    ReportMessage(311, "ENTPKINI_DIR not specified in KERBMAZE.INI.\n");
    return 0;
  }
  const std::string gameIni = InDirectory(gSettings.ENTPKINI_DIR, "ENTPACK.INI");
  if (!FloppyReady("Backup ENTPACK.INI")) return 0;
  if (!CopyTextFile(gameIni.c_str(), gSettings.ENTPKINI_BACKUP)) return 0;
  gEntpackBackedUp = true;
  return 1;
}

int RestoreEntpack() {
  if (gSettings.ENTPKINI_DIR[0] == '\0') {
    ReportMessage(311, "ENTPKINI_DIR not specified in KERBMAZE.INI.\n");
    return 0;
  }
  const std::string gameIni = InDirectory(gSettings.ENTPKINI_DIR, "ENTPACK.INI");
  if (!FloppyReady("Restore ENTPACK.INI")) return 0;
  if (!CopyTextFile(gSettings.ENTPKINI_BACKUP, gameIni.c_str())) return 0;
  gPlaytested = false;
  EnableMenuCommand(CMD_PLAYTEST_BACKUP, 1);
  return 1;
}

int ConfirmRestoreEntpack() {
  if (!gPlaytested || !PlaytestWarningHolds()) return 1;
  switch (ShowCaptionedMessage(UiMainWindow(), "Restore ENTPACK.INI?", "Restore ENTPACK.INI?", 0,
                               UI_MB_YESNOCANCEL)) {
    case UI_IDYES: return RestoreEntpack();
    case UI_IDNO: return 1;
    default: return 0;
  }
}
