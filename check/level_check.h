// Check Level Set: the design errors of a level set, each found by one rule
// of a table and pointing at the cell it concerns. kerbmaze-tool check and
// the editor's Check Level Set dialog both list what CheckLevelSet finds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level_map.h"
#include "level/level_set.h"

// An error keeps a level from being played as meant; a warning is probably a
// mistake; information is worth knowing but legitimate.
enum CheckSeverity : uint8_t { CHECK_ERROR, CHECK_WARNING, CHECK_INFO };

// The rules, in the order of the table and of each level's findings.
enum CheckRule : uint8_t {
  RULE_SIGNATURE,  // the set as a whole, before every level
  RULE_DAMAGED_RECORD,
  RULE_NO_PASSWORD_FIELD,
  RULE_PASSWORD_LETTERS,
  RULE_LAYER_LENGTH,
  RULE_FIELD_AREA_LENGTH,
  RULE_UNKNOWN_FIELD,
  RULE_UNKNOWN_TILE,
  RULE_INVALID_CELL,
  RULE_NO_CHIP,
  RULE_SECOND_CHIP,
  RULE_NO_EXIT,
  RULE_EXIT_UNREACHABLE,
  RULE_TOO_FEW_CHIPS,
  RULE_CHIPS_UNREACHABLE,
  RULE_TRAP_LINK_BUTTON,
  RULE_TRAP_LINK_TRAP,
  RULE_CLONE_LINK_BUTTON,
  RULE_CLONE_LINK_MACHINE,
  RULE_TRAP_BUTTON_UNLINKED,
  RULE_CLONE_BUTTON_UNLINKED,
  RULE_TRAP_UNREACHED,
  RULE_CLONE_MACHINE_UNREACHED,
  RULE_TOO_MANY_TRAPS,
  RULE_TOO_MANY_CLONES,
  RULE_MONSTER_UNLISTED,
  RULE_ENTRY_WITHOUT_MONSTER,
  RULE_ENTRY_REPEATED,
  RULE_TOO_MANY_MONSTERS,
  RULE_NO_TITLE,
  RULE_HINT_WITHOUT_TEXT,
  RULE_PASSWORD_REPEATED,
  RULE_PASSWORD_FORM,
  RULE_NO_TIME_LIMIT,
  RULE_COUNT
};

// One finding. Its message is made from the rule and the figures when asked
// for (FindingMessage), so that a set with very many findings stays small.
struct CheckFinding {
  uint16_t level;  // 1-based position in the set; 0 for the set as a whole
  int16_t cell;    // the cell concerned, or NO_CELL for the level as a whole
  CheckRule rule;
  CheckSeverity severity;
  int16_t values[4];  // what the message names: tile codes, counts, entry numbers, positions
};

// The severity of a rule, as the table gives it.
CheckSeverity RuleSeverity(CheckRule rule);

// "error", "warning" or "info".
const char* SeverityName(CheckSeverity severity);

// Every finding of the set: one on the set as a whole for a signature that
// is neither of the two, then level by level, and within a level in the
// order of the rule table, cells in row order. Levels are read from their
// records, so a damaged record is a finding too, never a failure.
std::vector<CheckFinding> CheckLevelSet(const LevelSet& set, uint32_t signature);

// Room for the longest message and its zero.
constexpr size_t FINDING_MESSAGE_SIZE = 128;

// The message of a finding, e.g. "'WALL' over 'COMPUTER CHIP' breaks the
// placement rules". Writes at most size - 1 characters and a zero.
void FindingMessage(const CheckFinding& finding, char* text, size_t size);

// How many findings have the severity.
int CountFindings(const std::vector<CheckFinding>& findings, CheckSeverity severity);
