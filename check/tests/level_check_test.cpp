// The rules of Check Level Set, each on a small text-drawn level, a clean
// level that raises nothing, the two rules on whether a level can be won, the
// rules that read the record itself and the set's signature, the limits of
// the tables at their edges, and the password rule across levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "check/chip_reach.h"
#include "check/level_check.h"
#include "check/tests/manual_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/settings.h"

namespace {

// CHIP_N and CHIP_SWIM_N look alike by name but are told apart by the rules: the first counts as a
// second Chip, the second only breaks the placement rules. The cases with 'n' and 'w' hold that
// difference.
constexpr TileCode BUG_N = 0x40, HINT = 0x2F, SPLASH = 0x33, SOCKET = 0x22, WATER = 0x03,
                   FLIPPERS = 0x68, DOOR_BLUE = 0x16, KEY_BLUE = 0x64, DOOR_RED = 0x17, KEY_RED = 0x65,
                   CHIP_SWIM_N = 0x3C, CHIP_N = 0x6C;

// A map character: the top tile over the bottom one.
struct Glyph {
  // Both layers are spelled out because the rules also look at what lies buried: a COMPUTER_CHIP
  // under a MOVABLE counts towards the chips required, and an EXIT_TILE under one counts as an
  // exit.
  TileCode top, bottom;
};

// A level drawn from rows of characters, FLOOR beyond them, titled "DRAWN"
// with time limit 100 and password ABCD.
LevelMap Drawn(const std::vector<std::string>& rows) {
  // 'X', 's' and 'w' break the placement rules on purpose, and 'u' and 'U' carry codes outside the
  // tile table, one on each layer. Using one of these in an unrelated case adds its own finding to
  // that case.
  static const std::map<char, Glyph> kLegend = {
      {'.', {FLOOR, FLOOR}},        {'#', {WALL, FLOOR}},          {'@', {CHIP_S, FLOOR}},
      {'E', {EXIT_TILE, FLOOR}},    {'c', {COMPUTER_CHIP, FLOOR}}, {'b', {MOVABLE, COMPUTER_CHIP}},
      {'X', {WALL, COMPUTER_CHIP}}, {'t', {TRAP_BUTTON, FLOOR}},   {'T', {MOVABLE, TRAP_BUTTON}},
      {'_', {TRAP, FLOOR}},         {'C', {CLONE_BUTTON, FLOOR}},  {'M', {CLONE_MCHN, FLOOR}},
      {'m', {BUG_N, CLONE_MCHN}},   {'g', {BUG_N, FLOOR}},         {'H', {HINT, FLOOR}},
      {'u', {0x70, FLOOR}},         {'U', {MOVABLE, 0xFE}},        {'s', {SPLASH, FLOOR}},
      {'x', {MOVABLE, EXIT_TILE}},     {'S', {SOCKET, FLOOR}},        {'W', {WATER, FLOOR}},
      {'f', {FLIPPERS, FLOOR}},       {'o', {TELEPORT, FLOOR}},      {'D', {DOOR_BLUE, FLOOR}},
      {'k', {KEY_BLUE, FLOOR}},       {'R', {DOOR_RED, FLOOR}},      {'r', {MOVABLE, KEY_RED}},
      {'w', {CHIP_SWIM_N, FLOOR}},    {'n', {CHIP_N, FLOOR}},        {'=', {REAL_WALL, FLOOR}},
  };
  // The title is needed as much as the time limit below: a level without one raises a warning,
  // which would then turn up in every drawn case.
  LevelMap map = BlankLevel("DRAWN");
  // Any limit but zero will do. Zero raises "no time limit", so a case that wants that finding
  // sets it back itself.
  map.timeLimit = 100;
  // Rows may differ in length, and cells no row covers keep the blank level's floor. A drawing is
  // therefore open at its right and lower sides: walls that should shut something in have to be
  // drawn there, while the map's own edge closes the top and left.
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      // at() throws for a character missing from the legend, so a typing error in a drawing stops
      // the test instead of quietly becoming floor.
      const Glyph g = kLegend.at(rows[y][x]);
      const int cell = MapCell(static_cast<int>(x), static_cast<int>(y));
      map.top[cell] = g.top;
      map.bottom[cell] = g.bottom;
    }
  return map;
}

// A set of maps, or of one record; released when the holder goes.
struct SetOf {
  // The count has to start at zero, since the first constructor uses it as the index of the next
  // free entry.
  LevelSet set = {};
  explicit SetOf(const std::vector<LevelMap>& maps) {
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow. The count moves on even when encoding fails, so later maps keep their level
    // numbers.
    for (const LevelMap& map : maps) EXPECT_TRUE(EncodeLevel(&set.entries[set.count++], map));
  }
  // The bytes go in without passing through EncodeLevel. That is what lets a test hand over wrong
  // length words, cut fields and unknown field types, which encoding a LevelMap could not be
  // relied on to produce.
  explicit SetOf(const Bytes& record) {
    set.count = 1;
    set.entries[0] = MakeEntry(record);
  }
  // This also runs when an ASSERT leaves a test early, so the entries are released on that path
  // too.
  ~SetOf() { ReleaseLevels(set.entries, set.count); }
};

// Each finding as "(x,y) severity: message", "-" for no cell, with its level
// in front when the set has more than one; only the findings of rules when
// rules are given.
std::vector<std::string> Lines(const LevelSet& set, bool withLevel = false,
                               uint32_t signature = MS_SIGNATURE,
                               const std::vector<CheckRule>& rules = {}) {
  // The lines keep the order of the findings, so a comparison with an expected list tests the
  // order of rules and cells along with the wording.
  std::vector<std::string> lines;
  for (const CheckFinding& f : CheckLevelSet(set, signature)) {
    // The filter works on the finished findings: the whole rule table has run regardless, and an
    // empty list of rules keeps everything.
    if (!rules.empty() && std::find(rules.begin(), rules.end(), f.rule) == rules.end()) continue;
    char message[FINDING_MESSAGE_SIZE];
    FindingMessage(f, message, sizeof message);
    // The prefix is the 1-based level, or 0 for a finding on the set as a whole, as in "0 -
    // warning: ...".
    std::string line = withLevel ? std::to_string(f.level) + " " : "";
    // NO_CELL has to be tested first, since it has no coordinates to print. With rows of 32 cells,
    // cell 229 becomes "(5,7)", as 7 * 32 + 5 = 229.
    line += f.cell == NO_CELL ? "-" : "(" + std::to_string(CellX(f.cell)) + "," + std::to_string(CellY(f.cell)) + ")";
    // The leading std::string makes this a string concatenation; a literal plus the const char* of
    // SeverityName would be two pointers, which cannot be added.
    line += std::string(" ") + SeverityName(f.severity) + ": " + message;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// The expected list of a row is complete, so a rule that fires without being asked for fails the
// row too. This is why nearly every drawing holds '@' and 'E': without them the no-Chip and
// no-exit findings would come along.
TEST(LevelCheck, EachRuleOnADrawnLevel) {
  // Default settings, so that nothing an earlier test left in this global reaches the results.
  gSettings = Settings{};
  static const struct {
    const char* what;
    std::vector<std::string> rows;
    // Changes what a drawing cannot show, such as links, the monster list, texts and counts. It is
    // nullptr where the drawing says enough.
    std::function<void(LevelMap*)> edit;
    // Listed in rule order first and in row order within a rule. Where a rule reports once for
    // several cells, the figures carry the rest: three Chips give one line at the second of them,
    // (2,0), with the total 3.
    std::vector<std::string> found;
  } kCases[] = {
      {"a clean level: Chip, exit, links both ways, listed monster, a monster on a machine, "
       "a hint with text, a chip and a button under blocks",
       {"@E.t_.C.m.g.H.b.T", ".........c"},
       [](LevelMap* m) {
         // One chip lies under the block at (14,0) and one lies open at (9,1). Requiring exactly
         // two shows that the buried one is counted and that equality is enough.
         m->chipsRequired = 2;
         strcpy(m->hint, "Go");
         AddTrap(m, 3, 0, 4, 0);
         AddTrap(m, 16, 0, 4, 0);  // a buried button, the same trap
         AddClone(m, 6, 0, 8, 0);
         // Only the bug at (10,0) is listed. The one at (8,0) stands on a clone machine and must
         // stay quiet without an entry.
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
      {"two Chips", {"@En"}, nullptr, {"(2,0) warning: a second Chip: 2 on the map"}},
      {"three Chips", {"@E@", "@"}, nullptr, {"(2,0) warning: a second Chip: 3 on the map"}},
      {"a swimming Chip is no second Chip: it breaks the placement rules only",
       {"@Ew"}, nullptr, {"(2,0) error: 'CHIP SWIM - N' over 'FLOOR' breaks the placement rules"}},
      {"no exit", {"@"}, nullptr, {"- warning: no exit on the map"}},
      {"an exit under a block is an exit", {"@x"}, nullptr, {}},
      {"more chips required than lie on the map, under blocks included",
       {"@Ecb"}, [](LevelMap* m) { m->chipsRequired = 3; },
       {"- error: 3 chips required, but only 2 on the map"}},
      {"trap links whose ends hold no button or trap, on and off the map",
       {"@Et_"},
       [](LevelMap* m) {
         // Link 1 is good, which shows that links are numbered from 1 and keeps the button and the
         // trap from being reported as unlinked. The findings come out by rule and not by link:
         // the button ends of links 2 and 3 first, then their trap ends.
         AddTrap(m, 2, 0, 3, 0);
         AddTrap(m, 5, 5, 6, 6);
         // Both ends lie off the map, so the finding has no cell and the message names the
         // coordinates. Turned into a cell number first, (40,0) would be 40, which is the valid
         // cell (8,1).
         AddTrap(m, 40, 0, 3, -1);
       },
       {"(5,5) error: trap link 2: no trap button here",
        "- error: trap link 3: its trap button end (40,0) lies off the map",
        "(6,6) error: trap link 2: no trap here",
        "- error: trap link 3: its trap end (3,-1) lies off the map"}},
      {"clone links whose ends hold no button or machine",
       {"@EC.m"},
       [](LevelMap* m) {
         // This good link keeps the button and the machine connected, so that the swapped link
         // after it is the only thing reported.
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
         AddMonster(m, 2, 0);
         // The entry is written straight into the list, as its x lies off the map. As a cell
         // number (-1,5) would be 5 * 32 - 1 = 159, the valid cell (31,4), so the check has to
         // test the coordinates themselves.
         m->monsters[m->monsterCount++] = {-1, 5};
       },
       {"(2,0) warning: monster entry 1: 'WALL' here is no monster",
        "- warning: monster entry 2: (-1,5) lies off the map"}},
      {"two and three entries naming one cell",
       {"@Eg"},
       [](LevelMap* m) {
         // A repeated entry is paired with the first one naming the cell: three entries give 1 and
         // 2, then 1 and 3, but not 2 and 3. The cell holds a real monster, so no other rule
         // speaks up.
         for (int i = 0; i < 3; ++i) m->monsters[m->monsterCount++] = {2, 0};
       },
       {"(2,0) warning: monster entries 1 and 2 name this cell",
        "(2,0) warning: monster entries 1 and 3 name this cell"}},
      {"no title", {"@E"}, [](LevelMap* m) { m->title[0] = 0; }, {"- warning: the level has no title"}},
      {"hint tiles without a hint text", {"@EH", "b.H"},
       [](LevelMap* m) { m->chipsRequired = 1; },
       {"(2,0) warning: hint tile, but the level has no hint text",
        "(2,1) warning: hint tile, but the level has no hint text"}},
      {"passwords that are not four capital letters, shown as stored", {"@E"},
       [](LevelMap* m) { memcpy(m->password, "Ab1D", PASSWORD_SIZE); },
       {"- warning: password 'A\\x62\\x31D' is not four capital letters"}},
      {"lower-case letters are no capitals", {"@E"},
       [](LevelMap* m) { memcpy(m->password, "abcd", PASSWORD_SIZE); },
       {"- warning: password '\\x61\\x62\\x63\\x64' is not four capital letters"}},
      {"a digit among capitals", {"@E"}, [](LevelMap* m) { memcpy(m->password, "AB1D", PASSWORD_SIZE); },
       {"- warning: password 'AB\\x31D' is not four capital letters"}},
      {"the letters next to the capitals", {"@E"}, [](LevelMap* m) { memcpy(m->password, "@Z[A", PASSWORD_SIZE); },
       {"- warning: password '\\x40Z\\x5BA' is not four capital letters"}},
      {"no time limit", {"@E"}, [](LevelMap* m) { m->timeLimit = 0; }, {"- info: no time limit"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LevelMap map = Drawn(c.rows);
    // A std::function made from nullptr is empty, and calling it would throw, hence the test.
    if (c.edit) c.edit(&map);
    // The map is encoded here and checked from its record, so odd tile codes, off-map coordinates
    // and lower-case passwords have to survive the encoding for their rows to pass.
    SetOf one({map});
    EXPECT_EQ(c.found, Lines(one.set));
  }
}

TEST(LevelCheck, SeveritiesFollowTheTable) {
  EXPECT_EQ(CHECK_ERROR, RuleSeverity(RULE_INVALID_CELL));
  EXPECT_EQ(CHECK_ERROR, RuleSeverity(RULE_PASSWORD_REPEATED));
  EXPECT_EQ(CHECK_WARNING, RuleSeverity(RULE_MONSTER_UNLISTED));
  EXPECT_EQ(CHECK_INFO, RuleSeverity(RULE_NO_TIME_LIMIT));
  // A single floor tile has no Chip (an error) and no exit (a warning). The lines below add a
  // missing title (a warning) and a missing time limit (information), which makes the counts 1, 2
  // and 1.
  LevelMap map = Drawn({"."});
  map.timeLimit = 0;
  map.title[0] = 0;
  SetOf one({map});
  const std::vector<CheckFinding> findings = CheckLevelSet(one.set, MS_SIGNATURE);
  EXPECT_EQ(1, CountFindings(findings, CHECK_ERROR));
  EXPECT_EQ(2, CountFindings(findings, CHECK_WARNING));
  EXPECT_EQ(1, CountFindings(findings, CHECK_INFO));
}

// Only the first level of a password is reached by it: the later ones are
// named, each with the first.
TEST(LevelCheck, RepeatedPasswordsNameTheFirstLevel) {
  // With level 2 given another password, levels 1, 3 and 4 share ABCD. Level 4 must name level 1
  // and not level 3, the nearest one with the same password.
  std::vector<LevelMap> maps(4, Drawn({"@E"}));
  memcpy(maps[1].password, "WXYZ", PASSWORD_SIZE);
  SetOf set(maps);
  EXPECT_EQ((std::vector<std::string>{
                "3 - error: the password of level 1 too: only that level is reached by it",
                "4 - error: the password of level 1 too: only that level is reached by it"}),
            Lines(set.set, true));

  // The level just before; and two passwords that the map shows alike (no
  // capitals, both read as spaces) but the records store apart.
  std::vector<LevelMap> pairs(4, Drawn({"@E"}));
  // These are levels 3 and 4. If the comparison used the decoded passwords, level 4 would be
  // reported as repeating level 3; only the stored letters tell them apart. Both also break the
  // rule on the password's form, which is why the expected lines are limited to repeated
  // passwords.
  memcpy(pairs[2].password, "abcd", PASSWORD_SIZE);
  memcpy(pairs[3].password, "efgh", PASSWORD_SIZE);
  SetOf next(pairs);
  EXPECT_EQ((std::vector<std::string>{
                "2 - error: the password of level 1 too: only that level is reached by it"}),
            Lines(next.set, true, MS_SIGNATURE, {RULE_PASSWORD_REPEATED}));
}

// Whether a level can be won, on the flood fill's model: each row's findings
// of the two rules, and for the rows that can be won no finding at all.
TEST(LevelCheck, LevelsThatCannotBeWon) {
  gSettings = Settings{};
  // Other rules may well fire on these drawings, the lack of a Chip for one, so the first
  // comparison looks at these two alone.
  static const std::vector<CheckRule> kWinning = {RULE_EXIT_UNREACHABLE, RULE_CHIPS_UNREACHABLE};
  static const struct {
    const char* what;
    std::function<LevelMap()> level;
    // False only means that the unfiltered comparison is skipped; it does not promise that other
    // findings exist.
    bool clean;  // nothing at all is found
    std::vector<std::string> found;
  } kCases[] = {
      {"the manual's first level: four chips and the exit behind the socket",
       [] { return ManualFirstLevel(false); }, false,
       {"(7,4) error: the exit cannot be reached from Chip",
        "- warning: only 1 of the 5 chips required can be collected"}},
      {"the same level with the chips outside the ring", [] { return ManualFirstLevel(true); }, true,
       {}},
      {"a key behind its own door",
       [] { return Drawn({"####", "#@.D.kE", "####"}); }, false,
       {"(6,1) error: the exit cannot be reached from Chip"}},
      {"a key outside its door", [] { return Drawn({"####", "#@kD..E", "####"}); }, true, {}},
      {"a red key under a block, outside its door",
       [] { return Drawn({"####", "#@rR..E", "####"}); }, true, {}},
      {"a socket whose chip lies only behind it",
       [] {
         // The socket at (3,1) is the only way out of the walled start, and the chip at (5,1) lies
         // beyond it. Chip collects 0 of 1, the socket stays shut, and both rules report: the exit
         // at (6,1) and the count.
         LevelMap m = Drawn({"####", "#@.S.cE", "####"});
         m.chipsRequired = 1;
         return m;
       },
       false,
       {"(6,1) error: the exit cannot be reached from Chip",
        "- warning: only 0 of the 1 chips required can be collected"}},
      {"a socket opened by chips under blocks and behind a door",
       [] {
         // The order of events matters here. The socket at (2,2) borders the first block, so the
         // fill meets it with one chip of two. It must go on to the key, the door and the chip at
         // (5,1), then come back to the socket, which now opens to the exit at (2,3).
         LevelMap m = Drawn({"#######", "#@bkDc#", "##S####", ".#E#"});
         m.chipsRequired = 2;
         return m;
       },
       true, {}},
      {"a ring of water with flippers outside it",
       [] { return Drawn({"@f.WWW", "...WEW", "...WWW"}); }, true, {}},
      {"an exit reached only through a teleport",
       [] { return Drawn({"#######", "#@o#oE#", "#######"}); }, true, {}},
      {"a ring of clone machines",
       [] { return Drawn({"MMM", "M@M", "MMM", "...E"}); }, false,
       {"(3,3) error: the exit cannot be reached from Chip"}},
      {"bugs on clone machines close the ring too",
       [] { return Drawn({"mmm", "m@m", "mmm", "...E"}); }, false,
       {"(3,3) error: the exit cannot be reached from Chip"}},
      {"a ring of the blue wall that is real",
       [] { return Drawn({"===", "=@=", "===", "...E"}); }, false,
       {"(3,3) error: the exit cannot be reached from Chip"}},
      {"two exits, one walled in", [] { return Drawn({"@E..###", "....#E#", "....###"}); }, true, {}},
      {"two exits, both walled in: one finding each",
       [] { return Drawn({"###.###", "#@#.#E#", "###.###", "E##"}); }, false,
       {"(5,1) error: the exit cannot be reached from Chip",
        "(0,3) error: the exit cannot be reached from Chip"}},
      {"no Chip: the rule is quiet, the no-Chip error says it",
       [] { return Drawn({"###", "#E#", "###"}); }, false, {}},
      {"no socket: chips out of reach are not asked for",
       [] {
         // The chip at (5,1) has walls on its four sides and cannot be collected, yet the exit
         // stands open beside Chip. With no socket to pay for, the missing chip keeps nobody from
         // winning.
         LevelMap m = Drawn({"@E.###", "....#c#", "....###"});
         m.chipsRequired = 1;
         return m;
       },
       false, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetOf one({c.level()});
    EXPECT_EQ(c.found, Lines(one.set, false, MS_SIGNATURE, kWinning));
    if (c.clean) {
      // Compared without the filter, so a winnable level must be quiet under every rule, not just
      // these two.
      EXPECT_EQ(std::vector<std::string>{}, Lines(one.set));
    }
  }
  // The table's no-Chip drawing again, now unfiltered: with no place to start the fill from, the
  // walled-in exit goes unmentioned and the missing Chip is the one finding.
  LevelMap noChip = Drawn({"###", "#E#", "###"});
  SetOf none({noChip});
  EXPECT_EQ(std::vector<std::string>{"- error: no Chip on the map"}, Lines(none.set));
}

// The tiles closed for good, decided from the whole tile table and beyond it.
TEST(LevelCheck, TilesClosedToChip) {
  std::vector<std::string> closed;
  // The counter is wider than a byte so that 255 is tested and the loop still ends; an 8-bit
  // counter would wrap to 0 before reaching 256.
  for (unsigned code = 0; code < 256; ++code)
    if (ClosedForChip(static_cast<TileCode>(code))) closed.push_back(TileName(code));
  // The names follow the order of the codes. Doors and sockets are absent because keys and chips
  // open them, and so are codes outside the table, which therefore do not close a way.
  EXPECT_EQ((std::vector<std::string>{"WALL", "INV WALL", "'REAL' WALL", "HIDDEN WALL", "CLONE MCHN"}),
            closed);
}

// Rules that read the record: tables named beyond what a level keeps (in
// repeated fields) and a record cut short. The floor record has no Chip and
// no exit, and it requires 5 chips; those findings come too.
TEST(LevelCheck, RecordsNamingTooMuchOrCutShort) {
  // A field is a type byte, a length byte and that many bytes of data: type 3 is the title "R"
  // with its zero, type 6 the password. Password letters are stored XORed with 0x99, so 0xD8 is
  // 'A'.
  const Bytes title = {0x03, 0x02, 'R', 0x00, 0x06, 0x05, 0xD8, 0xD8, 0xD8, 0xD8, 0x00};
  Bytes fields = title;
  // A trap link takes 10 bytes, a clone link 8 and a monster entry 2, so 200, 240 and 128 bytes
  // hold 20, 30 and 64. One round stays within each limit except the clone links' only by a single
  // entry; the sums 40, 60 and 128 exceed 25, 31 and 127, which shows that repeated fields are
  // added up.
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
  // Links and entries filled with zeros all name cell (0,0), which breaks other rules as well;
  // only the messages on the limits are kept.
  for (const std::string& line : Lines(tooMany.set))
    if (line.find("the record") != std::string::npos) limits.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"- error: the record names 40 trap links: a level keeps 25",
                                      "- error: the record names 60 clone links: a level keeps 31",
                                      "- error: the record names 128 monster entries: a level keeps 127"}),
            limits);

  // Cut inside the password field, which then holds two letters, and short
  // of what the field area's word says.
  Bytes cut = FloorRecord(title);
  // The fields take 4 + 7 = 11 bytes. Without the last three, 8 remain, and the password field
  // still announces five bytes but holds two letters. The length word is left at 11, so three
  // rules see the same cut.
  cut.resize(cut.size() - 3);
  SetOf damaged(cut);
  EXPECT_EQ((std::vector<std::string>{
                "- error: the level's record is damaged: what follows the fault is lost",
                "- error: the password field holds 2 letters, not 4: Tile World will not load the level",
                "- warning: the field area's length word says 11 bytes, but 8 follow it",
                "- error: no Chip on the map", "- warning: no exit on the map",
                "- error: 5 chips required, but only 0 on the map"}),
            Lines(damaged.set));
}

// The limits at their edges: 25 trap links and 31 clone links are what a
// level keeps, 26 and 32 are too many; over 25 (or 31) the record needs two
// fields, since a field holds at most 255 bytes.
TEST(LevelCheck, TableLimitsAtTheirEdges) {
  static const struct {
    int traps, clones;
    std::vector<std::string> found;
  } kCases[] = {
      {25, 31, {}},
      {26, 31, {"- error: the record names 26 trap links: a level keeps 25"}},
      {25, 32, {"- error: the record names 32 clone links: a level keeps 31"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.traps) + " traps, " + std::to_string(c.clones) + " clones");
    Bytes fields = {0x03, 0x02, 'R', 0x00, 0x06, 0x05, 0xD8, 0xD8, 0xD8, 0xD8, 0x00};
    // Each pair is a field type and the bytes its links need: 26 trap links take 260 bytes, 32
    // clone links 256.
    for (const auto& table : {std::make_pair(0x04, c.traps * 10), std::make_pair(0x05, c.clones * 8)})
      for (int left = table.second; left > 0;) {
        // 250 is 25 trap links and 248 is 31 clone links, the largest whole numbers of links that
        // fit a length byte. So 260 is split into 250 and 10, and 256 into 248 and 8, without
        // cutting a link in two.
        const int bytes = std::min(left, table.first == 0x04 ? 250 : 248);
        Append(&fields, {static_cast<uint8_t>(table.first), static_cast<uint8_t>(bytes)});
        fields.insert(fields.end(), bytes, 0);
        left -= bytes;
      }
    SetOf set(FloorRecord(fields));
    // The zero-filled links point at floor and would raise link findings too, so only the two
    // limits are compared.
    EXPECT_EQ(c.found, Lines(set.set, false, MS_SIGNATURE, {RULE_TOO_MANY_TRAPS, RULE_TOO_MANY_CLONES}));
  }
}

// What Tile World refuses or warns about in a record, and what the editor
// does not keep. The floor record has no Chip and no exit and requires 5
// chips: only the rules on the record are shown.
TEST(LevelCheck, RecordsOtherPlayersRefuse) {
  static const std::vector<CheckRule> kRecordRules = {
      RULE_DAMAGED_RECORD, RULE_NO_PASSWORD_FIELD, RULE_PASSWORD_LETTERS, RULE_LAYER_LENGTH,
      RULE_FIELD_AREA_LENGTH, RULE_UNKNOWN_FIELD, RULE_PASSWORD_FORM};
  const Bytes title = {0x03, 0x02, 'R', 0x00};
  const Bytes password = {0x06, 0x05, 0xD8, 0xDB, 0xDA, 0xDD, 0x00};  // ABCD
  static const struct {
    const char* what;
    Bytes fields;
    // The offsets used below follow from the floor record's layout: the top layer's length word at
    // 8 with 15 bytes of data from 10, the bottom layer's word at 25 with 15 bytes from 27, the
    // field area's word at 42 and the fields from 44. Words are stored low byte first, so writing
    // 0x10 at 8 makes 16. A change to FloorRecord moves these offsets.
    std::function<void(Bytes*)> edit;  // of the whole record
    std::vector<std::string> found;
  } kCases[] = {
      {"a well-formed record", Join({title, password}), nullptr, {}},
      {"no password field", title, nullptr,
       {"- error: the record has no password field: Tile World will not load the level"}},
      {"five letters", Join({title, {0x06, 0x06, 0xD8, 0xDB, 0xDA, 0xDD, 0xDC, 0x00}}), nullptr,
       {"- error: the password field holds 5 letters, not 4: Tile World will not load the level"}},
      {"three letters", Join({title, {0x06, 0x05, 0xD8, 0xDB, 0xDA, 0x00, 0x00}}), nullptr,
       {"- error: the password field holds 3 letters, not 4: Tile World will not load the level"}},
      {"four letters and no zero are four letters", Join({title, {0x06, 0x04, 0xD8, 0xDB, 0xDA, 0xDD}}),
       nullptr, {}},
      {"the top layer's word one too many", Join({title, password}), [](Bytes* r) { (*r)[8] = 0x10; },
       {"- error: the top layer's length word says 16 bytes, its data takes 15: Tile World will not "
        "load the level"}},
      {"the bottom layer's word 0xFFFF", Join({title, password}),
       [](Bytes* r) { (*r)[25] = (*r)[26] = 0xFF; },
       {"- error: the bottom layer's length word says 65535 bytes, its data takes 15: Tile World will "
        "not load the level"}},
      {"the field area's word short of the fields", Join({title, password}),
       [](Bytes* r) { (*r)[42] = 4; },
       {"- warning: the field area's length word says 4 bytes, but 11 follow it"}},
      {"an unknown field before the password, which is kept",
       Join({title, {0x63, 0x02, 0x01, 0x02}, password}), nullptr,
       {"- warning: field type 99 is not kept: once this level is edited, saving drops it"}},
      {"two types, one of them twice, each named once in the order of types",
       Join({title, {0x09, 0x00}, password, {0x01, 0x01, 0x00}, {0x09, 0x01, 0x05}}), nullptr,
       {"- warning: field type 1 is not kept: once this level is edited, saving drops it",
        "- warning: field type 9 is not kept: once this level is edited, saving drops it"}},
      {"an unknown field running past the record damages it",
       Join({title, password, {0x63, 0x09, 0x01}}), nullptr,
       {"- error: the level's record is damaged: what follows the fault is lost"}},
      {"stored letters that are no capitals, shown as stored",
       Join({title, {0x06, 0x05, 0xF8, 0xDB, 0x99 ^ '1', 0xDD, 0x00}}), nullptr,
       {"- warning: password '\\x61B\\x31D' is not four capital letters"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh record for each row, since the edit overwrites bytes in place.
    Bytes record = FloorRecord(c.fields);
    if (c.edit) c.edit(&record);
    SetOf one(record);
    EXPECT_EQ(c.found, Lines(one.set, false, MS_SIGNATURE, kRecordRules));
  }
}

// The signature is the set's, found before every level's findings; both
// rule sets' signatures are fine.
TEST(LevelCheck, TheSetsSignature) {
  LevelMap noExit = Drawn({"@"});
  // Drawn gives every level the same password, so without this change level 2 would also be
  // reported for repeating level 1's.
  memcpy(noExit.password, "WXYZ", PASSWORD_SIZE);
  SetOf set({Drawn({"@E"}), noExit});
  for (uint32_t fine : {MS_SIGNATURE, LYNX_SIGNATURE}) {
    SCOPED_TRACE(fine);
    EXPECT_EQ(std::vector<std::string>{"2 - warning: no exit on the map"}, Lines(set.set, true, fine));
  }
  // The finding on the set precedes level 2's and carries level 0. The low half 00FE starts with
  // zeros and differs from the high half, so a message that lost the padding or swapped the halves
  // would not match.
  EXPECT_EQ((std::vector<std::string>{"0 - warning: the set's signature 0x12AB00FE is neither 0x0002AAAC "
                                      "nor 0x0102AAAC: Tile World will not open the set",
                                      "2 - warning: no exit on the map"}),
            Lines(set.set, true, 0x12AB00FE));
  const std::vector<CheckFinding> findings = CheckLevelSet(set.set, 0);
  // An ASSERT, because the lines below index the first finding, which is undefined on an empty
  // vector.
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(0, findings[0].level);
  EXPECT_EQ(NO_CELL, findings[0].cell);
  EXPECT_EQ(CHECK_WARNING, findings[0].severity);
}
