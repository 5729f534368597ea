// The rules of Check Level Set, each on a small text-drawn level, a clean
// level that raises nothing, the rules that read the record itself, and the
// password rule across levels.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "check/level_check.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"

namespace {

constexpr TileCode BUG_N = 0x40, HINT = 0x2F, SPLASH = 0x33;

// A map character: the top tile over the bottom one.
struct Glyph {
  TileCode top, bottom;
};

// A level drawn from rows of characters, FLOOR beyond them, titled "DRAWN"
// with time limit 100 and password ABCD.
LevelMap Drawn(const std::vector<std::string>& rows) {
  // Some characters show one thing in the open and under a block: 'c' and 'b' for a chip, 't' and
  // 'T' for a trap button, 'E' and 'x' for an exit. 'g' is a bug on floor, 'm' the same bug on a
  // clone machine, which needs no list entry.
  static const std::map<char, Glyph> kLegend = {
      {'.', {FLOOR, FLOOR}},        {'#', {WALL, FLOOR}},          {'@', {CHIP_S, FLOOR}},
      {'E', {EXIT_TILE, FLOOR}},    {'c', {COMPUTER_CHIP, FLOOR}}, {'b', {MOVABLE, COMPUTER_CHIP}},
      {'X', {WALL, COMPUTER_CHIP}}, {'t', {TRAP_BUTTON, FLOOR}},   {'T', {MOVABLE, TRAP_BUTTON}},
      {'_', {TRAP, FLOOR}},         {'C', {CLONE_BUTTON, FLOOR}},  {'M', {CLONE_MCHN, FLOOR}},
      {'m', {BUG_N, CLONE_MCHN}},   {'g', {BUG_N, FLOOR}},         {'H', {HINT, FLOOR}},
      {'u', {0x70, FLOOR}},         {'U', {MOVABLE, 0xFE}},        {'s', {SPLASH, FLOOR}},
      {'x', {MOVABLE, EXIT_TILE}},
  };
  // The base level raises none of the findings about title, password or time; the rows must supply
  // the Chip and the exit.
  LevelMap map = BlankLevel("DRAWN");
  map.timeLimit = 100;
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      // at throws for a character missing from the legend, so a typing slip in a row fails the
      // test instead of drawing floor.
      const Glyph g = kLegend.at(rows[y][x]);
      const int cell = MapCell(static_cast<int>(x), static_cast<int>(y));
      map.top[cell] = g.top;
      map.bottom[cell] = g.bottom;
    }
  return map;
}

// A set of maps, or of one record; released when the holder goes.
struct SetOf {
  LevelSet set = {};
  explicit SetOf(const std::vector<LevelMap>& maps) {
    // The count goes up with every map, so the destructor covers each entry. EXPECT is used since
    // ASSERT returns from the function, which GoogleTest does not allow in a constructor.
    for (const LevelMap& map : maps) EXPECT_TRUE(EncodeLevel(&set.entries[set.count++], map));
  }
  explicit SetOf(const Bytes& record) {
    // Takes the bytes as they are, with no encoding between, so a case can hold a cut or overfull
    // record.
    set.count = 1;
    set.entries[0] = MakeEntry(record);
  }
  ~SetOf() { ReleaseLevels(set.entries, set.count); }
};

// Each finding as "(x,y) severity: message", "-" for no cell, with its level
// in front when the set has more than one.
std::vector<std::string> Lines(const LevelSet& set, bool withLevel = false) {
  std::vector<std::string> lines;
  // Keeps the order in which CheckLevelSet returns the findings, so the expected lists also pin
  // the order of rules and cells.
  for (const CheckFinding& f : CheckLevelSet(set)) {
    char message[FINDING_MESSAGE_SIZE];
    FindingMessage(f, message, sizeof message);
    std::string line = withLevel ? std::to_string(f.level) + " " : "";
    line += f.cell == NO_CELL ? "-" : "(" + std::to_string(CellX(f.cell)) + "," + std::to_string(CellY(f.cell)) + ")";
    line += std::string(" ") + SeverityName(f.severity) + ": " + message;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST(LevelCheck, EachRuleOnADrawnLevel) {
  // Starts from default settings, whatever an earlier test left in this global.
  gSettings = Settings{};
  static const struct {
    const char* what;
    std::vector<std::string> rows;
    // Changes the drawn level before it is encoded; null when the drawing is enough.
    std::function<void(LevelMap*)> edit;
    // The complete list in order, so each case also shows that no other rule speaks up.
    std::vector<std::string> found;
  } kCases[] = {
      {"a clean level: Chip, exit, links both ways, listed monster, a monster on a machine, "
       "a hint with text, a chip and a button under blocks",
       {"@E.t_.C.m.g.H.b.T", ".........c"},
       [](LevelMap* m) {
         // Met exactly by the chip under the block at (14,0) and the open one at (9,1).
         m->chipsRequired = 2;
         strcpy(m->hint, "Go");
         AddTrap(m, 3, 0, 4, 0);
         AddTrap(m, 16, 0, 4, 0);  // a buried button, the same trap
         AddClone(m, 6, 0, 8, 0);
         // The bug at (10,0). The one on the machine at (8,0) stays unlisted and must raise
         // nothing.
         AddMonster(m, 10, 0);
       },
       {}},
      {"codes outside the tile table, on either layer",
       {"@Eu", "..U"}, nullptr,
       {"(2,0) error: tile code 0x70 on the top layer is not in the tile table",
        "(2,1) error: tile code 0xFE on the bottom layer is not in the tile table"}},
      {"cells that break the placement rules",
       {"@EXs"}, nullptr,
       {"(2,0) error: 'WALL' over 'COMPUTER CHIP' breaks the placement rules",
        "(3,0) error: 'SPLASH' over 'FLOOR' breaks the placement rules"}},
      {"no Chip", {"E"}, nullptr, {"- error: no Chip on the map"}},
      {"three Chips", {"@E@", "@"}, nullptr, {"(2,0) warning: a second Chip: 3 on the map"}},
      {"no exit", {"@"}, nullptr, {"- warning: no exit on the map"}},
      {"an exit under a block is an exit", {"@x"}, nullptr, {}},
      {"more chips required than lie on the map, under blocks included",
       {"@Ecb"}, [](LevelMap* m) { m->chipsRequired = 3; },
       {"- error: 3 chips required, but only 2 on the map"}},
      {"trap links whose ends hold no button or trap, on and off the map",
       {"@Et_"},
       [](LevelMap* m) {
         // Link 1 is right, link 2 names bare floor at both ends and link 3 lies off the map at
         // both. The button ends are one rule and the trap ends the next, so links 2 and 3 are
         // reported for their buttons first and then again for their traps.
         AddTrap(m, 2, 0, 3, 0);
         AddTrap(m, 5, 5, 6, 6);
         AddTrap(m, 40, 0, 3, -1);
       },
       {"(5,5) error: trap link 2: no trap button here",
        "- error: trap link 3: its trap button end (40,0) lies off the map",
        "(6,6) error: trap link 2: no trap here",
        "- error: trap link 3: its trap end (3,-1) lies off the map"}},
      {"clone links whose ends hold no button or machine",
       {"@EC.m"},
       [](LevelMap* m) {
         // This link names both the button and the machine at their proper ends, so the rules on
         // unlinked tiles stay silent and just the swapped link is reported.
         AddClone(m, 2, 0, 4, 0);
         AddClone(m, 4, 0, 2, 0);  // both ends swapped
       },
       {"(4,0) error: clone link 2: no clone button here",
        "(2,0) error: clone link 2: no clone machine here"}},
      {"buttons linked to nothing, a trap and a machine no button reaches",
       {"@Et_CM", ".....m"}, nullptr,
       {"(2,0) warning: trap button linked to no trap",
        "(4,0) warning: clone button linked to no clone machine",
        "(3,0) warning: trap that no trap button opens",
        "(5,0) warning: clone machine that no clone button starts",
        "(5,1) warning: clone machine that no clone button starts"}},
      {"a monster left out of the list; one on a clone machine is left out on purpose",
       {"@Eg.mC"}, [](LevelMap* m) { AddClone(m, 5, 0, 4, 0); },
       {"(2,0) warning: 'BUG - N' is not in the monster list: it never moves"}},
      {"list entries on cells without a monster, and off the map",
       {"@E#"},
       [](LevelMap* m) {
         // The tile at (2,0) is a wall, so the entry's cell is on the map but holds no monster.
         // Entry 2 has no cell, which is why its position is expected in the message.
         AddMonster(m, 2, 0);
         m->monsters[m->monsterCount++] = {-1, 5};
       },
       {"(2,0) warning: monster entry 1: 'WALL' here is no monster",
        "- warning: monster entry 2: (-1,5) lies off the map"}},
      {"two and three entries naming one cell",
       {"@Eg"},
       [](LevelMap* m) {
         // Entry 1 is the first of the cell and is not reported itself, so three entries give two
         // lines.
         for (int i = 0; i < 3; ++i) m->monsters[m->monsterCount++] = {2, 0};
       },
       {"(2,0) warning: monster entries 1 and 2 name this cell",
        "(2,0) warning: monster entries 1 and 3 name this cell"}},
      {"no title", {"@E"}, [](LevelMap* m) { m->title[0] = 0; }, {"- warning: the level has no title"}},
      {"hint tiles without a hint text", {"@EH", "b.H"},
       [](LevelMap* m) { m->chipsRequired = 1; },
       {"(2,0) warning: hint tile, but the level has no hint text",
        "(2,1) warning: hint tile, but the level has no hint text"}},
      {"a password that is not four capital letters", {"@E"},
       [](LevelMap* m) { memcpy(m->password, "Ab1D", PASSWORD_SIZE); },
       {"- warning: password 'A  D' is not four capital letters"}},
      {"no time limit", {"@E"}, [](LevelMap* m) { m->timeLimit = 0; }, {"- info: no time limit"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LevelMap map = Drawn(c.rows);
    if (c.edit) c.edit(&map);
    SetOf one({map});
    EXPECT_EQ(c.found, Lines(one.set));
  }
}

TEST(LevelCheck, SeveritiesFollowTheTable) {
  EXPECT_EQ(CHECK_ERROR, RuleSeverity(RULE_INVALID_CELL));
  EXPECT_EQ(CHECK_ERROR, RuleSeverity(RULE_PASSWORD_REPEATED));
  EXPECT_EQ(CHECK_WARNING, RuleSeverity(RULE_MONSTER_UNLISTED));
  EXPECT_EQ(CHECK_INFO, RuleSeverity(RULE_NO_TIME_LIMIT));
  // One bare floor tile and the two edits break four rules: no Chip is the error, no exit and no
  // title the warnings, no time limit the information.
  LevelMap map = Drawn({"."});
  map.timeLimit = 0;
  map.title[0] = 0;
  SetOf one({map});
  const std::vector<CheckFinding> findings = CheckLevelSet(one.set);
  EXPECT_EQ(1, CountFindings(findings, CHECK_ERROR));
  EXPECT_EQ(2, CountFindings(findings, CHECK_WARNING));
  EXPECT_EQ(1, CountFindings(findings, CHECK_INFO));
}

// Only the first level of a password is reached by it: the later ones are
// named, each with the first.
TEST(LevelCheck, RepeatedPasswordsNameTheFirstLevel) {
  // Levels 1, 3 and 4 share a password. Level 4 must name level 1, not level 3, and level 1 itself
  // is not reported.
  std::vector<LevelMap> maps(4, Drawn({"@E"}));
  memcpy(maps[1].password, "WXYZ", PASSWORD_SIZE);
  SetOf set(maps);
  EXPECT_EQ((std::vector<std::string>{
                "3 - error: the password of level 1 too: only that level is reached by it",
                "4 - error: the password of level 1 too: only that level is reached by it"}),
            Lines(set.set, true));
}

// Rules that read the record: tables named beyond what a level keeps (in
// repeated fields) and a record cut short. The floor record has no Chip and
// no exit, and it requires 5 chips; those findings come too.
TEST(LevelCheck, RecordsNamingTooMuchOrCutShort) {
  const Bytes title = {0x03, 0x02, 'R', 0x00, 0x06, 0x05, 0xD8, 0xD8, 0xD8, 0xD8, 0x00};
  Bytes fields = title;
  // One length byte cannot cover more than a level keeps: 26 trap links of 10 bytes would take
  // 260, 32 clone links of 8 bytes 256 and 128 monsters of 2 bytes 256. So each field comes twice,
  // and the counts must add up to 40, 60 and 128.
  for (int field = 0; field < 2; ++field) {  // 2 x 20 trap links, 2 x 30 clones, 2 x 64 monsters
    Append(&fields, {0x04, 200});
    fields.insert(fields.end(), 200, 0);
    Append(&fields, {0x05, 240});
    fields.insert(fields.end(), 240, 0);
    Append(&fields, {0x0A, 128});
    fields.insert(fields.end(), 128, 0);
  }
  SetOf tooMany(FloorRecord(fields));
  std::vector<std::string> limits;
  // The zero-filled links and entries raise many other findings, so only the messages on the
  // record's limits are kept.
  for (const std::string& line : Lines(tooMany.set))
    if (line.find("the record") != std::string::npos) limits.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"- error: the record names 40 trap links: a level keeps 25",
                                      "- error: the record names 60 clone links: a level keeps 31",
                                      "- error: the record names 128 monster entries: a level keeps 127"}),
            limits);

  Bytes cut = FloorRecord(title);
  // Three of the field's five bytes go, which leaves two letters: the message shows 'AA' and two
  // blanks.
  cut.resize(cut.size() - 3);  // inside the password field
  SetOf damaged(cut);
  EXPECT_EQ((std::vector<std::string>{"- error: the level's record is damaged: what follows the fault is lost",
                                      "- error: no Chip on the map", "- warning: no exit on the map",
                                      "- error: 5 chips required, but only 0 on the map",
                                      "- warning: password 'AA  ' is not four capital letters"}),
            Lines(damaged.set));
}
