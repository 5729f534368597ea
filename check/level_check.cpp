// The rule table of Check Level Set and the pass that runs it over every level.
#include "check/level_check.h"

#include <cstdio>
#include <cstring>

#include "check/chip_reach.h"
#include "edit/cell_rule.h"
#include "level/level_codec.h"
#include "level/objects.h"

namespace {

constexpr TileCode HINT_TILE = 0x2F, SOCKET = 0x22;

// A level's password as its record stores it, for comparing levels.
struct StoredPassword {
  int letters;  // -1: the record has no password field
  uint8_t text[4];
};

// What the rules read of one level: the map as decoded, what its record
// says about itself, for every cell how many table entries name it, and
// where Chip could ever go.
struct LevelScan {
  uint16_t number;  // 1-based
  LevelMap map;
  bool whole;  // the record decoded without a fault
  RecordFacts facts;
  uint8_t monsterEntries[LAYER_CELLS];
  uint8_t trapButtonLinks[LAYER_CELLS], trapLinks[LAYER_CELLS];
  uint8_t cloneButtonLinks[LAYER_CELLS], machineLinks[LAYER_CELLS];
  ChipReach reach;
  const StoredPassword* passwords;  // levels 1 to number - 1
};

using Findings = std::vector<CheckFinding>;

// A rule: its severity, the search that adds its findings, and its message.
struct Rule {
  CheckRule rule;
  CheckSeverity severity;
  // Adds no finding, one or several. It is handed the row's own rule, which it passes on to Add.
  void (*find)(const LevelScan& scan, CheckRule rule, Findings* findings);
  // Reads the figures back from values, so it must agree with find on what each of the four slots
  // holds.
  void (*describe)(const CheckFinding& finding, char* text, size_t size);
};

// Fills in the level's number and takes the severity from the rule table, so that a search cannot
// give its own. The four figures mean whatever the rule's message makes of them; those not given
// are 0.
void Add(Findings* findings, const LevelScan& scan, CheckRule rule, int cell,
         int a = 0, int b = 0, int c = 0, int d = 0) {
  findings->push_back(CheckFinding{scan.number, static_cast<int16_t>(cell), rule, RuleSeverity(rule),
                                   {static_cast<int16_t>(a), static_cast<int16_t>(b),
                                    static_cast<int16_t>(c), static_cast<int16_t>(d)}});
}

bool Known(TileCode code) { return code < TILE_COUNT; }
// Looks under the top tile too, so an exit, button or trap buried under a block counts as being on
// the map.
bool OnEitherLayer(const LevelMap& map, int cell, TileCode tile) {
  return map.top[cell] == tile || map.bottom[cell] == tile;
}

// A position off the map has no cell and is not counted. The count stops at 255, since wrapping
// round to 0 would make a named cell look unnamed.
void Count(uint8_t* perCell, int x, int y) {
  const int cell = MapCell(x, y);
  if (cell != NO_CELL && perCell[cell] < 255) ++perCell[cell];
}

// Counts, for each cell, the monster entries and link ends that name it, whatever tile lies there.
// The searches then look a cell up instead of walking the lists again for each of them.
void IndexTables(LevelScan* scan) {
  const LevelMap& map = scan->map;
  // The scan is reused from level to level, so the counts of the level before must go first.
  for (uint8_t* perCell : {scan->monsterEntries, scan->trapButtonLinks, scan->trapLinks,
                           scan->cloneButtonLinks, scan->machineLinks})
    memset(perCell, 0, LAYER_CELLS);
  for (int i = 0; i < map.monsterCount; ++i)
    Count(scan->monsterEntries, map.monsters[i].x, map.monsters[i].y);
  for (int i = 0; i < map.trapCount; ++i) {
    Count(scan->trapButtonLinks, map.traps[i].buttonX, map.traps[i].buttonY);
    Count(scan->trapLinks, map.traps[i].trapX, map.traps[i].trapY);
  }
  for (int i = 0; i < map.cloneCount; ++i) {
    Count(scan->cloneButtonLinks, map.clones[i].buttonX, map.clones[i].buttonY);
    Count(scan->machineLinks, map.clones[i].machineX, map.clones[i].machineY);
  }
}

// The searches. Each adds the findings of its rule, cells in row order.

void FindDamagedRecord(const LevelScan& scan, CheckRule rule, Findings* findings) {
  // The other rules still run on what could be decoded, so a damaged level can have more findings
  // after this one.
  if (!scan.whole) Add(findings, scan, rule, NO_CELL);
}

// The rules on what other players refuse read the record only once its map
// was read: a record cut shorter than that is the damaged record above.
bool MapRead(const LevelScan& scan) { return scan.facts.fieldAreaWord >= 0; }

void FindNoPasswordField(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (MapRead(scan) && scan.facts.passwordLetters < 0) Add(findings, scan, rule, NO_CELL);
}

void FindPasswordLetters(const LevelScan& scan, CheckRule rule, Findings* findings) {
  const int letters = scan.facts.passwordLetters;
  if (letters >= 0 && letters != 4) Add(findings, scan, rule, NO_CELL, letters);
}

// Each layer whose length word is not what its data took.
void FindLayerLengths(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int i = 0; i < 2; ++i)
    if (scan.facts.layerBytes[i] >= 0 && scan.facts.layerWords[i] != scan.facts.layerBytes[i])
      Add(findings, scan, rule, NO_CELL, i, scan.facts.layerWords[i], scan.facts.layerBytes[i]);
}

void FindFieldAreaLength(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (MapRead(scan) && scan.facts.fieldAreaWord != scan.facts.fieldAreaBytes)
    Add(findings, scan, rule, NO_CELL, scan.facts.fieldAreaWord, scan.facts.fieldAreaBytes);
}

// One finding per type, in the order of the types.
void FindUnknownFields(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int type = 0; type < 256; ++type)
    if (scan.facts.unknownFields[type / 8] & (1 << type % 8)) Add(findings, scan, rule, NO_CELL, type);
}

void FindUnknownTiles(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    // The second figure tells the layer, 0 for top and 1 for bottom. A cell with unknown codes on
    // both layers gives two findings.
    if (!Known(scan.map.top[cell])) Add(findings, scan, rule, cell, scan.map.top[cell], 0);
    if (!Known(scan.map.bottom[cell])) Add(findings, scan, rule, cell, scan.map.bottom[cell], 1);
  }
}

// Cells holding a code outside the table have their own rule above.
void FindInvalidCells(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    const TileCode top = scan.map.top[cell], bottom = scan.map.bottom[cell];
    if (Known(top) && Known(bottom) && !CellIsValid(top, bottom))
      Add(findings, scan, rule, cell, top, bottom);
  }
}

// Chip as a level places him; the swimming pictures are states of play,
// which the placement rules already name.
int ChipFigures(const LevelMap& map, int* second) {
  int count = 0;
  *second = NO_CELL;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if ((TileAttributes(map.top[cell]) & (TILE_CHIP | TILE_INTERNAL)) == TILE_CHIP)
      if (++count == 2) *second = cell;
  return count;
}

void FindNoChip(const LevelScan& scan, CheckRule rule, Findings* findings) {
  int second;
  if (ChipFigures(scan.map, &second) == 0) Add(findings, scan, rule, NO_CELL);
}

void FindSecondChip(const LevelScan& scan, CheckRule rule, Findings* findings) {
  int second;
  const int count = ChipFigures(scan.map, &second);
  if (count > 1) Add(findings, scan, rule, second, count);
}

void FindNoExit(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if (OnEitherLayer(scan.map, cell, EXIT_TILE)) return;
  Add(findings, scan, rule, NO_CELL);
}

// Every exit cell, while none is reached; nothing without Chip or an exit,
// which rules of their own name.
void FindUnreachableExits(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.reach.starts == 0) return;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if (scan.reach.reached[cell] && OnEitherLayer(scan.map, cell, EXIT_TILE)) return;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if (OnEitherLayer(scan.map, cell, EXIT_TILE)) Add(findings, scan, rule, cell);
}

void FindTooFewChips(const LevelScan& scan, CheckRule rule, Findings* findings) {
  // Chips under blocks count: one in the open and one buried make 2, which is too few when 3 are
  // required.
  const int onMap = CountTile(scan.map, COMPUTER_CHIP);
  if (scan.map.chipsRequired > onMap) Add(findings, scan, rule, NO_CELL, scan.map.chipsRequired, onMap);
}

// Only a socket asks for the chips. Quiet while the map holds fewer chips than
// required, which the rule above already calls an error.
void FindUnreachableChips(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.reach.starts == 0 || scan.reach.chips >= scan.map.chipsRequired ||
      CountTile(scan.map, COMPUTER_CHIP) < scan.map.chipsRequired)
    return;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if (OnEitherLayer(scan.map, cell, SOCKET)) {
      Add(findings, scan, rule, NO_CELL, scan.reach.chips, scan.map.chipsRequired);
      return;
    }
}

// A link's end at (x, y) that does not hold tile on either layer: the cell, or
// the position when it lies off the map.
void CheckLinkEnd(const LevelScan& scan, CheckRule rule, int link, int x, int y, TileCode tile,
                  Findings* findings) {
  // link counts from 0 and the message from 1. x and y are kept as figures because a position off
  // the map has no cell to recover them from: the third link with its button at (40,0) yields
  // NO_CELL and the figures 3, 40, 0.
  const int cell = MapCell(x, y);
  if (cell == NO_CELL || !OnEitherLayer(scan.map, cell, tile))
    Add(findings, scan, rule, cell, link + 1, x, y);
}

void FindTrapLinkButtons(const LevelScan& scan, CheckRule rule, Findings* findings) {
  // Findings come in the order of the links, and all button ends before the trap ends, which are a
  // rule of their own.
  for (int i = 0; i < scan.map.trapCount; ++i)
    CheckLinkEnd(scan, rule, i, scan.map.traps[i].buttonX, scan.map.traps[i].buttonY, TRAP_BUTTON,
                 findings);
}

void FindTrapLinkTraps(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int i = 0; i < scan.map.trapCount; ++i)
    CheckLinkEnd(scan, rule, i, scan.map.traps[i].trapX, scan.map.traps[i].trapY, TRAP, findings);
}

void FindCloneLinkButtons(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int i = 0; i < scan.map.cloneCount; ++i)
    CheckLinkEnd(scan, rule, i, scan.map.clones[i].buttonX, scan.map.clones[i].buttonY,
                 CLONE_BUTTON, findings);
}

void FindCloneLinkMachines(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int i = 0; i < scan.map.cloneCount; ++i)
    CheckLinkEnd(scan, rule, i, scan.map.clones[i].machineX, scan.map.clones[i].machineY,
                 CLONE_MCHN, findings);
}

// Cells holding tile on either layer that no link names at this end.
void FindUnlinked(const LevelScan& scan, CheckRule rule, TileCode tile, const uint8_t* links,
                  Findings* findings) {
  // links must hold the counts for the end where tile belongs: button counts for a button, trap or
  // machine counts for the other end. A cell with several links is as good as one with a single
  // link.
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if (OnEitherLayer(scan.map, cell, tile) && links[cell] == 0) Add(findings, scan, rule, cell);
}

void FindUnlinkedTrapButtons(const LevelScan& scan, CheckRule rule, Findings* findings) {
  FindUnlinked(scan, rule, TRAP_BUTTON, scan.trapButtonLinks, findings);
}
void FindUnlinkedCloneButtons(const LevelScan& scan, CheckRule rule, Findings* findings) {
  FindUnlinked(scan, rule, CLONE_BUTTON, scan.cloneButtonLinks, findings);
}
void FindUnreachedTraps(const LevelScan& scan, CheckRule rule, Findings* findings) {
  FindUnlinked(scan, rule, TRAP, scan.trapLinks, findings);
}
void FindUnreachedMachines(const LevelScan& scan, CheckRule rule, Findings* findings) {
  FindUnlinked(scan, rule, CLONE_MCHN, scan.machineLinks, findings);
}

void FindTooManyTraps(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.facts.traps > MAX_TRAPS) Add(findings, scan, rule, NO_CELL, scan.facts.traps, MAX_TRAPS);
}
void FindTooManyClones(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.facts.clones > MAX_CLONES) Add(findings, scan, rule, NO_CELL, scan.facts.clones, MAX_CLONES);
}

// A monster standing on a clone machine is left out of the list on purpose.
void FindUnlistedMonsters(const LevelScan& scan, CheckRule rule, Findings* findings) {
  // A monster counts on the top layer only. Each unlisted one gives its own finding, with its tile
  // code for the name in the message.
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if ((TileAttributes(scan.map.top[cell]) & TILE_MONSTER) && scan.map.bottom[cell] != CLONE_MCHN &&
        scan.monsterEntries[cell] == 0)
      Add(findings, scan, rule, cell, scan.map.top[cell]);
}

void FindEntriesWithoutMonster(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int i = 0; i < scan.map.monsterCount; ++i) {
    const MonsterEntry& m = scan.map.monsters[i];
    const int cell = MapCell(m.x, m.y);
    // NO_CELL must be tested first, here and in the last figure: it is no index into top. Without
    // a cell the tile code is given as 0 and the message uses the position instead.
    if (cell == NO_CELL || !(TileAttributes(scan.map.top[cell]) & TILE_MONSTER))
      Add(findings, scan, rule, cell, i + 1, m.x, m.y, cell == NO_CELL ? 0 : scan.map.top[cell]);
  }
}

// Each later entry of a cell named twice or more, with the first one.
void FindRepeatedEntries(const LevelScan& scan, CheckRule rule, Findings* findings) {
  for (int i = 0; i < scan.map.monsterCount; ++i) {
    const MonsterEntry& m = scan.map.monsters[i];
    const int cell = MapCell(m.x, m.y);
    // A cell counted once has no second entry, which saves the search of the list. Positions off
    // the map are not counted at all, so they go on to the search.
    if (cell != NO_CELL && scan.monsterEntries[cell] < 2) continue;
    const int first = FindMonster(scan.map, m.x, m.y);
    // The first entry finds itself, so first equals i and nothing is added. Entries 1, 2 and 3
    // naming one cell give two findings, 1 with 2 and 1 with 3.
    if (first < i) Add(findings, scan, rule, cell, first + 1, i + 1, m.x, m.y);
  }
}

void FindTooManyMonsters(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.facts.monsters > MAX_MONSTERS)
    Add(findings, scan, rule, NO_CELL, scan.facts.monsters, MAX_MONSTERS);
}

void FindNoTitle(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.map.title[0] == 0) Add(findings, scan, rule, NO_CELL);
}

void FindHintsWithoutText(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.map.hint[0] != 0) return;
  for (int cell = 0; cell < LAYER_CELLS; ++cell)
    if (OnEitherLayer(scan.map, cell, HINT_TILE)) Add(findings, scan, rule, cell);
}

StoredPassword Stored(const RecordFacts& facts) {
  StoredPassword p = {facts.passwordLetters, {}};
  memcpy(p.text, facts.storedPassword, sizeof p.text);
  return p;
}

// The game looks a password up from the first level on, so only the first
// level of a password is ever reached by it. Passwords are compared as
// stored, so that two that the map shows alike but differ are not named.
void FindRepeatedPassword(const LevelScan& scan, CheckRule rule, Findings* findings) {
  const StoredPassword own = Stored(scan.facts);
  if (own.letters < 0) return;
  for (int i = 0; i + 1 < scan.number; ++i)
    if (scan.passwords[i].letters == own.letters && memcmp(scan.passwords[i].text, own.text, 4) == 0) {
      Add(findings, scan, rule, NO_CELL, i + 1);
      return;
    }
}

// A password field of four letters that are not all capitals; other lengths
// have their own rule.
void FindPasswordForm(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.facts.passwordLetters != 4) return;
  const uint8_t* p = scan.facts.storedPassword;
  for (int i = 0; i < 4; ++i)
    if (p[i] < 'A' || p[i] > 'Z') {
      Add(findings, scan, rule, NO_CELL, p[0], p[1], p[2], p[3]);
      return;
    }
}

void FindNoTimeLimit(const LevelScan& scan, CheckRule rule, Findings* findings) {
  if (scan.map.timeLimit == 0) Add(findings, scan, rule, NO_CELL);
}

// The messages.

const char* Name(int code) { return TileName(static_cast<uint8_t>(code)); }

// A figure of the finding's values as the unsigned word it was stored from.
unsigned Word(int16_t value) { return static_cast<uint16_t>(value); }

// The four stored letters of a password, anything but a capital as \xNN.
void DescribePassword(const CheckFinding& f, char* text, size_t size) {
  char letters[4 * 4 + 1];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const unsigned c = f.values[i] & 0xFF;
    if (c >= 'A' && c <= 'Z')
      letters[at++] = static_cast<char>(c);
    else
      at += static_cast<size_t>(snprintf(letters + at, sizeof letters - at, "\\x%02X", c));
  }
  letters[at] = 0;
  snprintf(text, size, "password '%s' is not four capital letters", letters);
}

// A link end on the map is "here"; one off the map is named by its position.
void DescribeLinkEnd(const CheckFinding& f, const char* link, const char* tile, char* text,
                     size_t size) {
  if (f.cell != NO_CELL)
    snprintf(text, size, "%s link %d: no %s here", link, f.values[0], tile);
  else
    snprintf(text, size, "%s link %d: its %s end (%d,%d) lies off the map", link, f.values[0], tile,
             f.values[1], f.values[2]);
}

// A rule's message: a function of the finding f that writes text, of size bytes.
#define DESCRIBE(...) \
  []([[maybe_unused]] const CheckFinding& f, char* text, size_t size) { __VA_ARGS__; }

// The rule on the set's signature has no search of its own: CheckLevelSet
// adds its finding before the levels'.
constexpr Rule kRules[] = {
    {RULE_SIGNATURE, CHECK_WARNING, nullptr,
     DESCRIBE(snprintf(text, size,
                       "the set's signature 0x%04X%04X is neither 0x%08X nor 0x%08X: Tile World "
                       "will not open the set",
                       Word(f.values[1]), Word(f.values[0]), MS_SIGNATURE, LYNX_SIGNATURE))},
    {RULE_DAMAGED_RECORD, CHECK_ERROR, FindDamagedRecord,
     DESCRIBE(snprintf(text, size, "the level's record is damaged: what follows the fault is lost"))},
    {RULE_NO_PASSWORD_FIELD, CHECK_ERROR, FindNoPasswordField,
     DESCRIBE(snprintf(text, size, "the record has no password field: Tile World will not load the level"))},
    {RULE_PASSWORD_LETTERS, CHECK_ERROR, FindPasswordLetters,
     DESCRIBE(snprintf(text, size,
                       "the password field holds %d letters, not 4: Tile World will not load the level",
                       f.values[0]))},
    {RULE_LAYER_LENGTH, CHECK_ERROR, FindLayerLengths,
     DESCRIBE(snprintf(text, size,
                       "the %s layer's length word says %u bytes, its data takes %u: Tile World will "
                       "not load the level",
                       f.values[0] ? "bottom" : "top", Word(f.values[1]), Word(f.values[2])))},
    {RULE_FIELD_AREA_LENGTH, CHECK_WARNING, FindFieldAreaLength,
     DESCRIBE(snprintf(text, size, "the field area's length word says %u bytes, but %u follow it",
                       Word(f.values[0]), Word(f.values[1])))},
    {RULE_UNKNOWN_FIELD, CHECK_WARNING, FindUnknownFields,
     DESCRIBE(snprintf(text, size, "field type %d is not kept: once this level is edited, saving drops it",
                       f.values[0]))},
    {RULE_UNKNOWN_TILE, CHECK_ERROR, FindUnknownTiles,
     DESCRIBE(snprintf(text, size, "tile code 0x%02X on the %s layer is not in the tile table",
                       f.values[0] & 0xFF, f.values[1] ? "bottom" : "top"))},
    {RULE_INVALID_CELL, CHECK_ERROR, FindInvalidCells,
     DESCRIBE(snprintf(text, size, "'%s' over '%s' breaks the placement rules", Name(f.values[0]),
                       Name(f.values[1])))},
    {RULE_NO_CHIP, CHECK_ERROR, FindNoChip, DESCRIBE(snprintf(text, size, "no Chip on the map"))},
    {RULE_SECOND_CHIP, CHECK_WARNING, FindSecondChip,
     DESCRIBE(snprintf(text, size, "a second Chip: %d on the map", f.values[0]))},
    {RULE_NO_EXIT, CHECK_WARNING, FindNoExit, DESCRIBE(snprintf(text, size, "no exit on the map"))},
    {RULE_EXIT_UNREACHABLE, CHECK_ERROR, FindUnreachableExits,
     DESCRIBE(snprintf(text, size, "the exit cannot be reached from Chip"))},
    {RULE_TOO_FEW_CHIPS, CHECK_ERROR, FindTooFewChips,
     DESCRIBE(snprintf(text, size, "%d chips required, but only %d on the map", f.values[0],
                       f.values[1]))},
    {RULE_CHIPS_UNREACHABLE, CHECK_WARNING, FindUnreachableChips,
     DESCRIBE(snprintf(text, size, "only %d of the %d chips required can be collected", f.values[0],
                       f.values[1]))},
    {RULE_TRAP_LINK_BUTTON, CHECK_ERROR, FindTrapLinkButtons,
     DESCRIBE(DescribeLinkEnd(f, "trap", "trap button", text, size))},
    {RULE_TRAP_LINK_TRAP, CHECK_ERROR, FindTrapLinkTraps,
     DESCRIBE(DescribeLinkEnd(f, "trap", "trap", text, size))},
    {RULE_CLONE_LINK_BUTTON, CHECK_ERROR, FindCloneLinkButtons,
     DESCRIBE(DescribeLinkEnd(f, "clone", "clone button", text, size))},
    {RULE_CLONE_LINK_MACHINE, CHECK_ERROR, FindCloneLinkMachines,
     DESCRIBE(DescribeLinkEnd(f, "clone", "clone machine", text, size))},
    {RULE_TRAP_BUTTON_UNLINKED, CHECK_WARNING, FindUnlinkedTrapButtons,
     DESCRIBE(snprintf(text, size, "trap button linked to no trap"))},
    {RULE_CLONE_BUTTON_UNLINKED, CHECK_WARNING, FindUnlinkedCloneButtons,
     DESCRIBE(snprintf(text, size, "clone button linked to no clone machine"))},
    {RULE_TRAP_UNREACHED, CHECK_WARNING, FindUnreachedTraps,
     DESCRIBE(snprintf(text, size, "trap that no trap button opens"))},
    {RULE_CLONE_MACHINE_UNREACHED, CHECK_WARNING, FindUnreachedMachines,
     DESCRIBE(snprintf(text, size, "clone machine that no clone button starts"))},
    {RULE_TOO_MANY_TRAPS, CHECK_ERROR, FindTooManyTraps,
     DESCRIBE(snprintf(text, size, "the record names %d trap links: a level keeps %d", f.values[0],
                       f.values[1]))},
    {RULE_TOO_MANY_CLONES, CHECK_ERROR, FindTooManyClones,
     DESCRIBE(snprintf(text, size, "the record names %d clone links: a level keeps %d", f.values[0],
                       f.values[1]))},
    {RULE_MONSTER_UNLISTED, CHECK_WARNING, FindUnlistedMonsters,
     DESCRIBE(snprintf(text, size, "'%s' is not in the monster list: it never moves",
                       Name(f.values[0])))},
    {RULE_ENTRY_WITHOUT_MONSTER, CHECK_WARNING, FindEntriesWithoutMonster,
     DESCRIBE(if (f.cell != NO_CELL) snprintf(text, size, "monster entry %d: '%s' here is no monster",
                                              f.values[0], Name(f.values[3]));
              else snprintf(text, size, "monster entry %d: (%d,%d) lies off the map", f.values[0],
                            f.values[1], f.values[2]))},
    {RULE_ENTRY_REPEATED, CHECK_WARNING, FindRepeatedEntries,
     DESCRIBE(if (f.cell != NO_CELL) snprintf(text, size, "monster entries %d and %d name this cell",
                                              f.values[0], f.values[1]);
              else snprintf(text, size, "monster entries %d and %d both name (%d,%d)", f.values[0],
                            f.values[1], f.values[2], f.values[3]))},
    {RULE_TOO_MANY_MONSTERS, CHECK_ERROR, FindTooManyMonsters,
     DESCRIBE(snprintf(text, size, "the record names %d monster entries: a level keeps %d",
                       f.values[0], f.values[1]))},
    {RULE_NO_TITLE, CHECK_WARNING, FindNoTitle, DESCRIBE(snprintf(text, size, "the level has no title"))},
    {RULE_HINT_WITHOUT_TEXT, CHECK_WARNING, FindHintsWithoutText,
     DESCRIBE(snprintf(text, size, "hint tile, but the level has no hint text"))},
    {RULE_PASSWORD_REPEATED, CHECK_ERROR, FindRepeatedPassword,
     DESCRIBE(snprintf(text, size, "the password of level %d too: only that level is reached by it",
                       f.values[0]))},
    {RULE_PASSWORD_FORM, CHECK_WARNING, FindPasswordForm, DESCRIBE(DescribePassword(f, text, size))},
    {RULE_NO_TIME_LIMIT, CHECK_INFO, FindNoTimeLimit, DESCRIBE(snprintf(text, size, "no time limit"))},
};
static_assert(sizeof kRules / sizeof kRules[0] == RULE_COUNT, "a row for every rule");

// Runs while compiling. Two rows swapped would otherwise give findings the severity and the
// message of another rule without any error.
constexpr bool InRuleOrder() {
  for (int i = 0; i < RULE_COUNT; ++i)
    if (kRules[i].rule != i) return false;
  return true;
}
static_assert(InRuleOrder(), "row i of the table is rule i");

#undef DESCRIBE

}  // namespace

// rule must be below RULE_COUNT: it is used as an index without a test.
CheckSeverity RuleSeverity(CheckRule rule) { return kRules[rule].severity; }

const char* SeverityName(CheckSeverity severity) {
  switch (severity) {
    // Leads to the last return, which also answers for a value outside the enum, so the result is
    // never null.
    case CHECK_ERROR: return "error";
    case CHECK_WARNING: return "warning";
    case CHECK_INFO: break;
  }
  return "info";
}

std::vector<CheckFinding> CheckLevelSet(const LevelSet& set, uint32_t signature) {
  StoredPassword passwords[MAX_LEVELS];
  LevelScan scan;
  Findings findings;
  if (signature != MS_SIGNATURE && signature != LYNX_SIGNATURE)
    findings.push_back(CheckFinding{0, NO_CELL, RULE_SIGNATURE, RuleSeverity(RULE_SIGNATURE),
                                    {static_cast<int16_t>(signature), static_cast<int16_t>(signature >> 16),
                                     0, 0}});
  const unsigned count = set.count < MAX_LEVELS ? set.count : MAX_LEVELS;
  for (unsigned i = 0; i < count; ++i) {
    scan.number = static_cast<uint16_t>(i + 1);
    scan.whole = DecodeLevel(set.entries[i], &scan.map, &scan.facts);
    scan.passwords = passwords;
    IndexTables(&scan);
    FindChipReach(scan.map, &scan.reach);
    for (const Rule& rule : kRules)
      if (rule.find) rule.find(scan, rule.rule, &findings);
    passwords[i] = Stored(scan.facts);
  }
  return findings;
}

void FindingMessage(const CheckFinding& finding, char* text, size_t size) {
  if (size == 0) return;
  // Leaves an empty string when the rule has no row.
  text[0] = 0;
  if (finding.rule < RULE_COUNT) kRules[finding.rule].describe(finding, text, size);
}

int CountFindings(const std::vector<CheckFinding>& findings, CheckSeverity severity) {
  int count = 0;
  for (const CheckFinding& f : findings) count += f.severity == severity;
  return count;
}
