// New, Open, Save, Save As, the recent files and the close question: when the
// level set is read or written, under which name, and what the user is asked.
#include "shell/file_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/number_request.h"
#include "edit/autosave.h"
#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/file_system.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "playtest/playtest.h"
#include "preview/preview.h"
#include "settings/level_options.h"
#include "settings/recent_files.h"
#include "settings/settings.h"
#include "ui/messages.h"
#include "ui/ui.h"

namespace {

constexpr int kNewCountTopic = 101;
constexpr int kRecentGoneTopic = 360;
constexpr int kQuestionSize = SETTINGS_STRING_SIZE + 32;

void SetText(char* field, const char* text) { snprintf(field, SETTINGS_STRING_SIZE, "%s", text); }

// The set just read from path becomes the one edited, shown from its first
// level, and path goes first on the list of recent files.
void TakeOpenedSet(const char* path, int readOnlyState) {
  SetText(gSettings.FILENAME, path);
  gSettings.SUMMARY[0] = '\0';
  gSettings.LEVEL = 0;
  gSetModified = false;
  SwitchReadOnly(readOnlyState);
  ShowLevel(0);
  AddRecentFile(gSettings.FILENAME);
  ShowRecentFiles();
}

}  // namespace

void NewLevelSet() {
  if (!ConfirmClose()) return;
  NumberRequest request = MakeNumberRequest(-1, 1, MAX_LEVELS, kNewCountTopic);
  const int count = UiAskNumber("NEWCNT", &request);
  if (count == request.noValue) return;

  gSettings.FILENAME[0] = '\0';
  gSettings.SUMMARY[0] = '\0';
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
  gSetModified = false;
  for (int i = 0; i < count; ++i) {
    if (!CopyEntry(&gLevelSet.entries[i], gNewLevelTemplate, i, true, LevelListSettings())) break;
    ++gLevelSet.count;
  }
  SwitchReadOnly(0);
  ShowLevel(0);
  UiLevelsChanged();
}

void OpenLevelSet() {
  if (!ConfirmClose()) return;
  // The dialog works on a copy, so that a cancel leaves the name as it was.
  char path[SETTINGS_STRING_SIZE];
  SetText(path, gSettings.FILENAME);
  bool readOnlyBox = false;
  if (!UiChooseLevelFile(UI_FILE_OPEN, path, sizeof path, &readOnlyBox)) return;
  SetText(gSettings.FILENAME, path);
  gSettings.SUMMARY[0] = '\0';

  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet.count = 0;
  UiLevelsChanged();
  bool notWritable = false;
  if (ReadLevelSet(gSettings.FILENAME, &gLevelSet, &notWritable)) {
    TakeOpenedSet(path, readOnlyBox ? 1 : notWritable ? -1 : 0);
    return;
  }
  ReportMessage(0, "Error reading '%s'", gSettings.FILENAME);
  gSettings.FILENAME[0] = '\0';
  gSettings.SUMMARY[0] = '\0';
  ShowLevel(0);
}

void OpenRecentFile(int index) {
  const char* listed = RecentFile(index);
  if (listed == nullptr) return;
  char path[SETTINGS_STRING_SIZE];
  SetText(path, listed);
  if (TestFileAccess(path) == FILE_ABSENT) {
    ReportMessage(kRecentGoneTopic, "Can't find '%s'.\nIt is taken off the list of recent files.",
                  path);
    RemoveRecentFile(index);
    ShowRecentFiles();
    return;
  }
  OpenNamedFile(path);
}

void OpenNamedFile(const char* name) {
  // A copy: the name may be a recent file's key, which opening rewrites.
  char path[SETTINGS_STRING_SIZE];
  SetText(path, name);
  if (!ConfirmClose()) return;
  // Read beside the set, which stays until the file proves to be a level set.
  static LevelSet read;
  bool notWritable = false;
  if (!ReadLevelSet(path, &read, &notWritable)) {
    ReportMessage(0, "Error reading '%s'", path);
    return;
  }
  ReleaseLevels(gLevelSet.entries, gLevelSet.count);
  gLevelSet = read;
  read.count = 0;
  TakeOpenedSet(path, notWritable ? -1 : 0);
}

void ShowRecentFiles() {
  std::vector<std::string> labels;
  for (int i = 0; i < RecentFileCount(); ++i) labels.push_back(RecentFileLabel(i));
  UiShowRecentFiles(labels);
}

int SaveLevelSet(const char* path) {
  char previousName[SETTINGS_STRING_SIZE];
  char previousSummary[SETTINGS_STRING_SIZE];
  SetText(previousName, gSettings.FILENAME);
  SetText(previousSummary, gSettings.SUMMARY);

  bool readOnlyBox = false;
  if (path[0] == '\0') {
    char chosen[SETTINGS_STRING_SIZE];
    SetText(chosen, gSettings.FILENAME);
    if (!UiChooseLevelFile(UI_FILE_SAVE, chosen, sizeof chosen, &readOnlyBox)) return 0;
    SetText(gSettings.FILENAME, chosen);
  } else {
    // Save passes FILENAME itself; a copy through a buffer keeps the two apart.
    char given[SETTINGS_STRING_SIZE];
    SetText(given, path);
    SetText(gSettings.FILENAME, given);
    gSettings.SUMMARY[0] = '\0';
  }

  // A working level that could not be stored would be missing from the file
  // while the save reported success, so it fails the save like a write error.
  if (!CommitLevel() ||
      !WriteLevelSet(gSettings.FILENAME, gLevelSet.count, gLevelSet.entries)) {
    ReportMessage(0, "Error writing '%s'", gSettings.FILENAME);
    // Nothing was saved: the set still belongs to the file it came from, and
    // the next start must reopen that one, not the name that failed.
    SetText(gSettings.FILENAME, previousName);
    SetText(gSettings.SUMMARY, previousSummary);
    return 0;
  }
  gSettings.LEVEL = static_cast<int16_t>(gCurrentLevel);
  gSettings.PIECE = CurrentTile;
  DiscardAutosave(gSettings.FILENAME);
  SwitchReadOnly(readOnlyBox ? 1 : 0);
  gSetModified = false;
  AddRecentFile(gSettings.FILENAME);
  ShowRecentFiles();
  return 1;
}

int ConfirmClose() {
  if (EditMode == MODE_PREVIEW) StopPreview();
  if (!ConfirmRestoreEntpack()) return 0;
  if (!gSetModified && !gLevelModified) return 1;

  char question[kQuestionSize];
  snprintf(question, sizeof question, "Save changes to %s?",
           gSettings.FILENAME[0] != '\0' ? gSettings.FILENAME : "<unnamed>");
  switch (ShowMainMessage(question, 0, UI_MB_YESNOCANCEL | UI_MB_ICONQUESTION)) {
    case UI_IDYES: return SaveLevelSet(WasReadOnly != 0 ? "" : gSettings.FILENAME);
    case UI_IDNO: return 1;
    default: return 0;
  }
}
