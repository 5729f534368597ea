// The level properties dialog's rules: the texts it opens with, the chips it
// counts, and what OK makes of the texts left in its fields; and the
// Properties command that runs it on the working level.
#pragma once
#include <string>

#include "level/level_map.h"
#include "ui/ui.h"

// The field buffers: the password's holds four characters and a zero, the
// texts' and the numbers' 254 characters and a zero.
constexpr int PROPERTY_PASSWORD_BUFFER = PASSWORD_SIZE;
constexpr int PROPERTY_TEXT_BUFFER = MAX_TEXT_LENGTH + 1;
// The largest time limit and chips count accepted.
constexpr unsigned PROPERTY_NUMBER_LIMIT = 999;

// The texts of the dialog's five fields.
struct PropertyTexts {
  char title[PROPERTY_TEXT_BUFFER];
  char password[PROPERTY_PASSWORD_BUFFER];
  char hint[PROPERTY_TEXT_BUFFER];
  char chipsRequired[PROPERTY_TEXT_BUFFER];
  char timeLimit[PROPERTY_TEXT_BUFFER];
};

// The fields as the dialog opens on level: its texts, and the numbers with "%d".
PropertyTexts PropertyTextsOf(const LevelMap& level);

// The fields as OK reads them from the controls' whole texts: each cut to
// what its buffer holds, so five password letters give four.
PropertyTexts ReadPropertyTexts(const std::string& title, const std::string& password,
                                const std::string& hint, const std::string& chipsRequired,
                                const std::string& timeLimit);

// The cells holding COMPUTER CHIP, top and bottom layer counted apart and
// added, so a cell with a chip on both layers counts twice.
int ChipsAvailable(const LevelMap& level);

enum PropertiesOutcome {
  PROPERTIES_INVALID,    // a field breaks its limit: the dialog stays open, nothing said
  PROPERTIES_UNCHANGED,  // valid and equal to the level: closes, nothing marked
  PROPERTIES_READ_ONLY,  // a change while READONLY: "File is read-only", nothing stored
  PROPERTIES_STORED,     // stored into level, level-modified mark set
};

// What OK does with the fields. Checks, in this order: a password of exactly
// four letters, a title that is not empty, a time limit and a chips count up
// to 999 (read as decimal in 16 bits, so a negative number is too large).
// The password is stored in capitals, as the field shows it.
PropertiesOutcome AcceptProperties(LevelMap* level, const PropertyTexts& texts);

// The Properties command: takes an undo snapshot and runs the dialog on the
// working level over the main window; the title bar follows a new title.
// Does nothing while the set is empty.
void LevelPropertiesCommand();
