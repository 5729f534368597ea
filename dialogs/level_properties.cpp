// The level properties dialog's rules and the Properties command.
#include "dialogs/level_properties.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dialogs/number_request.h"
#include "edit/editor_state.h"
#include "edit/report_error.h"
#include "edit/working_level.h"
#include "settings/settings.h"
#include "ui/messages.h"

namespace {

constexpr int kReadOnlyTopic = 305;

// Copies as much of text as buffer holds with its zero.
void CopyCut(char* buffer, size_t size, const char* text) {
  // Size must be at least 1, as size - 1 would wrap around at 0. A buffer of 8 takes at most 7
  // characters and the zero.
  const size_t length = std::min(strlen(text), size - 1);
  memcpy(buffer, text, length);
  buffer[length] = '\0';
}

// Plain ASCII letters only, whatever the locale, so accented letters do not pass in a password.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

PropertyTexts PropertyTextsOf(const LevelMap& level) {
  PropertyTexts texts;
  CopyCut(texts.title, sizeof texts.title, level.title);
  CopyCut(texts.password, sizeof texts.password, level.password);
  CopyCut(texts.hint, sizeof texts.hint, level.hint);
  snprintf(texts.chipsRequired, sizeof texts.chipsRequired, "%d", level.chipsRequired);
  snprintf(texts.timeLimit, sizeof texts.timeLimit, "%d", level.timeLimit);
  return texts;
}

PropertyTexts ReadPropertyTexts(const std::string& title, const std::string& password,
                                const std::string& hint, const std::string& chipsRequired,
                                const std::string& timeLimit) {
  PropertyTexts texts;
  CopyCut(texts.title, sizeof texts.title, title.c_str());
  CopyCut(texts.password, sizeof texts.password, password.c_str());
  CopyCut(texts.hint, sizeof texts.hint, hint.c_str());
  CopyCut(texts.chipsRequired, sizeof texts.chipsRequired, chipsRequired.c_str());
  CopyCut(texts.timeLimit, sizeof texts.timeLimit, timeLimit.c_str());
  return texts;
}

// Counts both layers, so a cell with a chip on top of another adds 2.
int ChipsAvailable(const LevelMap& level) {
  int chips = 0;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    chips += (level.top[cell] == COMPUTER_CHIP) + (level.bottom[cell] == COMPUTER_CHIP);
  return chips;
}

// Checks everything before it writes anything, so each outcome but PROPERTIES_STORED leaves the
// level untouched. Password, title, time limit and chips must pass in that order; the hint may be
// empty.
PropertiesOutcome AcceptProperties(LevelMap* level, const PropertyTexts& texts) {
  // The length is settled first, so the loop below reads exactly four characters.
  if (strlen(texts.password) != 4) return PROPERTIES_INVALID;
  char password[PASSWORD_SIZE];
  for (int i = 0; i < 4; ++i) {
    if (!IsLetter(texts.password[i])) return PROPERTIES_INVALID;
    password[i] = Capital(texts.password[i]);
  }
  password[4] = '\0';
  if (texts.title[0] == '\0') return PROPERTIES_INVALID;
  const unsigned timeLimit = ReadDecimal16(texts.timeLimit, MAX_TEXT_LENGTH);
  if (timeLimit > PROPERTY_NUMBER_LIMIT) return PROPERTIES_INVALID;
  const unsigned chipsRequired = ReadDecimal16(texts.chipsRequired, MAX_TEXT_LENGTH);
  if (chipsRequired > PROPERTY_NUMBER_LIMIT) return PROPERTIES_INVALID;

  // The capitalised password is compared, so typing "abcd" over a stored "ABCD" is no change. This
  // comes before the read-only test, so that OK without a change raises no error in a read-only
  // set.
  if (strcmp(texts.title, level->title) == 0 && strcmp(password, level->password) == 0 &&
      strcmp(texts.hint, level->hint) == 0 && timeLimit == level->timeLimit &&
      chipsRequired == level->chipsRequired)
    return PROPERTIES_UNCHANGED;
  if (gSettings.READONLY != 0) {
    ReportError(kReadOnlyTopic, "File is read-only");
    return PROPERTIES_READ_ONLY;
  }
  // Stored before the mark is set: setting it may run the autosave, which
  // then files the level with this change.
  CopyCut(level->title, sizeof level->title, texts.title);
  memcpy(level->password, password, PASSWORD_SIZE);
  CopyCut(level->hint, sizeof level->hint, texts.hint);
  level->timeLimit = static_cast<uint16_t>(timeLimit);
  level->chipsRequired = static_cast<uint16_t>(chipsRequired);
  MarkLevelModified(true);
  return PROPERTIES_STORED;
}

// Does nothing while the set is empty. The dialog works directly on the working level, so the undo
// snapshot has to be taken before it opens; taken later, it would already hold the new properties.
// Title and info pane are refreshed however the dialog ended.
void LevelPropertiesCommand() {
  if (gLevelSet.count == 0) return;
  TakeUndoSnapshot(true);
  UiEditLevelProperties(nullptr, &gWorkingLevel);
  ShowLevelTitle();
  UiInvalidatePane(UI_PANE_INFO, true);
}
