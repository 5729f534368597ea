// The demo level set, drawn as text maps and built with the level list, the
// codec and the object tables like any level the editor makes.
#include "tools/demo/demo_set.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/tile_placement.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/objects.h"
#include "settings/level_options.h"
#include "settings/settings.h"

namespace {

// A map character: the top tile and what lies beneath it.
struct Glyph {
  // Key of the lookup in FindGlyph. Within one table the first match wins, so a repeated character
  // would hide the later entry.
  char c;
  // DrawLevel copies both codes to the same cell of the two layers. A monster's entry therefore
  // also chooses the ground it stands on, as with '6' in TELEPORT ZOO, a fireball over 0x04.
  TileCode top, bottom;
};

// Characters every demo map shares.
const Glyph kCommon[] = {
    {'.', FLOOR, FLOOR},     {'#', WALL, FLOOR},      {'c', COMPUTER_CHIP, FLOOR},
    {'~', 0x03, FLOOR},      {'f', 0x04, FLOOR},      {'i', INV_WALL, FLOOR},
    {'B', MOVABLE, FLOOR},   {'d', DIRT, FLOOR},      {'=', 0x0C, FLOOR},
    {'E', EXIT_TILE, FLOOR}, {'S', 0x22, FLOOR},      {'H', 0x2F, FLOOR},
    {'T', TELEPORT, FLOOR},  {'@', CHIP_S, FLOOR},    {'g', 0x2D, FLOOR},
    {'o', 0x2A, FLOOR},      {'x', 0x21, FLOOR},      {'k', 0x64, FLOOR},
    {'r', 0x65, FLOOR},      {'n', 0x66, FLOOR},      {'y', 0x67, FLOOR},
    {'K', 0x16, FLOOR},      {'R', 0x17, FLOOR},      {'N', 0x18, FLOOR},
    {'Y', 0x19, FLOOR},      {'w', 0x68, FLOOR},      {'u', 0x69, FLOOR},
    {'s', 0x6A, FLOOR},      {'z', 0x6B, FLOOR},      {'>', 0x13, FLOOR},
    {'<', 0x14, FLOOR},      {'v', 0x0D, FLOOR},      {'^', 0x12, FLOOR},
    {'?', 0x32, FLOOR},      {'1', 0x1A, FLOOR},      {'2', 0x1B, FLOOR},
    {'3', 0x1C, FLOOR},      {'4', 0x1D, FLOOR},      {'h', HIDDEN_WALL, FLOOR},
    {'m', 0x2E, FLOOR},      {'F', FAKE_WALL, FLOOR}, {'W', REAL_WALL, FLOOR},
    {'q', 0x25, FLOOR},      {'p', 0x26, FLOOR},      {'G', 0x23, FLOOR},
    {'t', TRAP_BUTTON, FLOOR}, {'_', TRAP, FLOOR},    {'C', CLONE_BUTTON, FLOOR},
    {'j', 0x28, FLOOR},
};

// One demo map in source form. BuildDemoSet turns each into an encoded record, and the chips
// required are counted from the drawing rather than stored here.
struct DemoLevel {
  const char* title;
  // Copied with a fixed size of PASSWORD_SIZE bytes, not up to its terminator, so a shorter string
  // would be read past its end. The entries below all have four letters.
  const char* password;
  const char* hint;  // empty for none
  uint16_t timeLimit;
  // Searched first, so the same character can mean different things in different maps: '%' is a
  // fireball on a clone machine in CLONE FACTORY and a walker in TELEPORT ZOO.
  std::vector<Glyph> glyphs;  // this map's own characters, before the common ones
  std::vector<const char*> rows;  // cells outside the rows are walls
};

// Monster codes: the kind plus the direction 0 north, 1 west, 2 south, 3 east.
enum : TileCode {
  // The kinds lie four codes apart, which leaves room for the direction to be added without
  // reaching the next kind: TANK + EAST is 0x4C + 3 = 0x4F, and GLIDER starts at 0x50.
  BUG = 0x40, FIREBALL = 0x44, BALL = 0x48, TANK = 0x4C, GLIDER = 0x50,
  TEETH = 0x54, WALKER = 0x58, BLOB = 0x5C, PARAMECIUM = 0x60,
  NORTH = 0, WEST = 1, SOUTH = 2, EAST = 3,
};

// The order here is the order of the levels in the set. Where buttons and their targets stand in a
// drawing also decides their connections, so moving one past another of its kind can rewire the
// map.
const DemoLevel kLevels[] = {
    {"KEY CELLAR", "CELR",
     "Every key opens the door of its own colour. Gather all the chips to pass the socket.", 200, {},
     {
         "#####################",
         "#@..#.....#.....#..c#",
         "#...K..c..R..c..Y...#",
         "#.k.#.....#.....#...#",
         "#...#..r..#..y..#.n.#",
         "#################.###",
         "#....c...H...c......#",
         "#########N###########",
         "#c..c....d....c...c.#",
         "#########S###########",
         "#########E###########",
     }},
    {"FIRE AND WATER", "BURN", "", 250, {},
     {
         "########################",
         "#@...#~~~~~~~~~~~~#....#",
         "#....#~..c~~~~c..~#.c..#",
         "#.B..~~~~~~~~~~~~~~....#",
         "#....#~..c~~u~c..~#.c..#",
         "#.w..#~~~~~~~~~~~~#....#",
         "#....#############ffff##",
         "#.oo.#c..ggggg..c#ffff.#",
         "#....B...g...g...ffcff.#",
         "#....#c..ggggg..c#ffff.#",
         "######################E#",
     }},
    {"ICE RINK", "SKAT", "Skates keep you steady on the ice; suction shoes hold you on force floors.", 300,
     {},
     {
         "##########################",
         "#@..s.#3============4#...#",
         "#.....#=#c########c#=#.c.#",
         "#.....==#..........#=#...#",
         "#.....#=#.>>>>>>v..#=#...#",
         "#.H...#=#.^....cv..#==...#",
         "#.z...#==.^..?..v..#=#.E.#",
         "#.....#=#.^<<<<<<..#=#...#",
         "#.....#=#..........#=#...#",
         "#.....#=#c########c#=#...#",
         "#.....#2============1#...#",
         "##########################",
     }},
    {"TRAPS AND TOGGLES", "TRAP", "", 250, {{'L', TANK + EAST, FLOOR}},
     {
         "########################",
         "#@..#..........#.......#",
         "#...#..iiiiii..#.FWFWF.#",
         "#.c.q..i.c..i..#.W.c.W.#",
         "#G..#..i.......#.FWFWF.#",
         "##p##..iiihii..#...x...#",
         "#.....t........m.......#",
         "#.######_######.#####.##",
         "#......j...L...........#",
         "#.c..####.#####..c..E..#",
         "########################",
     }},
    {"CLONE FACTORY", "CLON", "", 300,
     {{'%', FIREBALL + EAST, CLONE_MCHN}, {'&', CLONE_E, CLONE_MCHN}, {'L', GLIDER + EAST, FLOOR}},
     {
         "######################",
         "#@....#.....L........#",
         "#.....#.############.#",
         "#..C..%..............#",
         "#.....#.############.#",
         "#.c...#.#.c....c...#.#",
         "###.###.#..........#.#",
         "#.......####..######.#",
         "#.C..&..........c....#",
         "#......#######.....E.#",
         "######################",
     }},
    {"TELEPORT ZOO", "ZOOS", "Look, but do not feed the animals. The far corner is only a teleport away.",
     400,
     {{'5', BUG + NORTH, FLOOR}, {'6', FIREBALL + WEST, 0x04}, {'7', BALL + EAST, FLOOR},
      {'8', TANK + NORTH, FLOOR}, {'9', GLIDER + SOUTH, 0x03}, {'$', TEETH + SOUTH, FLOOR},
      {'%', WALKER + WEST, FLOOR}, {'&', BLOB + SOUTH, FLOOR}, {'*', PARAMECIUM + EAST, FLOOR}},
     {
         "#####################",
         "#@.....c.....c.....T#",
         "#.#####.#####.#####.#",
         "#.#5..#.#fff#.#...#.#",
         "#.#.#.#.#f6f#.#7..#.#",
         "#.#...#.#fff#.#...#.#",
         "#.#####.#####.#####.#",
         "#c.....T.....c..H...#",
         "#.#####.#####.#####.#",
         "#.#...#.#~~~#.#...#.#",
         "#.#.8.#.#~9~#.#.$.#.#",
         "#.#...#.#~~~#.#...#.#",
         "#.#####.#####.#######",
         "#c.....c.....#..c...#",
         "#.#####.#######.###.#",
         "#.#...#.#...###*..#.#",
         "#.#.%.#.#.&.###.#.#.#",
         "#.#...#.#...###...#.#",
         "#.#####.#######.###.#",
         "#......c.....#T....E#",
         "#####################",
     }},
};

// The result points into the level's own list or the common table and stays valid as long as they
// do. Null means that neither has the character.
const Glyph* FindGlyph(const DemoLevel& level, char c) {
  for (const Glyph& g : level.glyphs)
    if (g.c == c) return &g;
  for (const Glyph& g : kCommon)
    if (g.c == c) return &g;
  return nullptr;
}

// Connects the i-th button of a kind to the i-th target, in reading order.
template <typename Connect>
void LinkInReadingOrder(const LevelMap& map, TileCode button, bool (*isTarget)(const LevelMap&, int),
                        Connect connect) {
  // In CLONE FACTORY the buttons are found at (3,3) and (2,8) and the machines at (6,3) and (5,8),
  // so the first button gets the first machine and the second the second.
  std::vector<int> buttons, targets;
  for (int cell = 0; cell < LAYER_CELLS; ++cell) {
    if (map.top[cell] == button) buttons.push_back(cell);
    if (isTarget(map, cell)) targets.push_back(cell);
  }
  // Pairing stops at the end of the shorter list. Surplus buttons or targets stay unconnected, and
  // no error is reported.
  for (size_t i = 0; i < buttons.size() && i < targets.size(); ++i)
    connect(CellX(buttons[i]), CellY(buttons[i]), CellX(targets[i]), CellY(targets[i]));
}

bool IsTrap(const LevelMap& map, int cell) { return map.top[cell] == TRAP; }
// Looks at the lower layer, unlike IsTrap, because the glyphs for machines put the pattern to be
// cloned on top and the machine beneath it.
bool IsCloneMachine(const LevelMap& map, int cell) { return map.bottom[cell] == CLONE_MCHN; }

// Returns false for a character no glyph names.
bool DrawLevel(const DemoLevel& level, LevelMap* map) {
  // Both layers are overwritten in full, but the monster, trap and clone tables are only added to,
  // so the map passed in should have them empty. Filling by bytes also relies on a TileCode being
  // one byte.
  memset(map->top, WALL, sizeof map->top);
  memset(map->bottom, FLOOR, sizeof map->bottom);
  for (size_t y = 0; y < level.rows.size() && y < MAP_SIZE; ++y) {
    // A row ends at its terminator or at the map's edge, whichever comes first; the rest of a
    // short row keeps the walls set above.
    for (int x = 0; level.rows[y][x] && x < MAP_SIZE; ++x) {
      const Glyph* glyph = FindGlyph(level, level.rows[y][x]);
      // The map is left partly drawn and without connections, so the caller must discard it.
      if (!glyph) return false;
      const int cell = MapCell(x, static_cast<int>(y));
      map->top[cell] = glyph->top;
      map->bottom[cell] = glyph->bottom;
      // A monster on a clone machine is the machine's pattern, not a listed monster.
      if ((TileAttributes(glyph->top) & TILE_MONSTER) && glyph->bottom != CLONE_MCHN)
        AddMonster(map, x, static_cast<int>(y));
    }
  }
  // Connections wait until the whole map is drawn, since a button can precede its target: in TRAPS
  // AND TOGGLES the button is at (6,6) and the trap at (8,7).
  LinkInReadingOrder(*map, TRAP_BUTTON, IsTrap,
                     [map](int bx, int by, int tx, int ty) { AddTrap(map, bx, by, tx, ty); });
  LinkInReadingOrder(*map, CLONE_BUTTON, IsCloneMachine,
                     [map](int bx, int by, int mx, int my) { AddClone(map, bx, by, mx, my); });
  return true;
}

// A level whose record is as long as a record can be: no runs in either
// layer, texts of 254 characters and every table full.
LevelMap WorstCaseLevel(int seed) {
  LevelMap map;
  // The text fills below write no terminator, so the zeroes set here are what can end them. The
  // tables also start empty.
  memset(&map, 0, sizeof map);
  for (int i = 0; i < LAYER_CELLS; ++i) {
    // Neighbouring cells always differ, which denies the encoder any run to shorten. An odd seed
    // swaps the two tiles, so consecutive levels are not identical.
    map.top[i] = static_cast<TileCode>((i + seed) % 2 ? WALL : FLOOR);
    map.bottom[i] = static_cast<TileCode>((i + seed) % 2 ? COMPUTER_CHIP : FLOOR);
  }
  memset(map.title, 'T', MAX_TEXT_LENGTH);
  memset(map.hint, 'H', MAX_TEXT_LENGTH);
  memcpy(map.password, "WXYZ", PASSWORD_SIZE);
  // These entries only fill the tables; no buttons, traps or machines are drawn at their
  // positions.
  for (int i = 0; i < MAX_TRAPS; ++i) AddTrap(&map, i, 0, i, 1);
  for (int i = 0; i < MAX_CLONES; ++i) AddClone(&map, i, 2, i, 3);
  // Spreads the monsters over distinct cells from row 4 down, 32 to a row: number 40 goes to
  // (8,5).
  for (int i = 0; i < MAX_MONSTERS; ++i) AddMonster(&map, i % 32, 4 + i / 32);
  return map;
}

}  // namespace

bool BuildWorstCaseSet(LevelSet* set) {
  for (unsigned i = 0; i < MAX_LEVELS; ++i) {
    // The slot is cleared and counted before encoding, so that on failure ReleaseLevels covers it
    // too and finds a null pointer rather than a stale one if nothing was stored.
    set->entries[i] = {0, nullptr};
    set->count = static_cast<uint16_t>(i + 1);
    // The exact length is checked as well as success, so a level that compresses or leaves a table
    // short fails the build instead of weakening the benchmark.
    if (!EncodeLevel(&set->entries[i], WorstCaseLevel(i)) || set->entries[i].length != MAX_RECORD_SIZE) {
      ReleaseLevels(set->entries, set->count);
      set->count = 0;
      return false;
    }
  }
  return true;
}

bool BuildDemoSet(LevelSet* set) {
  for (const DemoLevel& level : kLevels) {
    // The count before insertion is the index of the new last entry, which keeps the levels in
    // table order.
    const unsigned index = set->count;
    LevelMap map;
    // Each level starts as a newly inserted default record, decoded into the map, so fields not
    // set below keep the values it came with.
    if (!InsertLevel(set->entries, &set->count, index, LevelListSettings()) || !DecodeLevel(set->entries[index], &map)) {
      ReleaseLevels(set->entries, set->count);
      set->count = 0;
      return false;
    }
    // Longer titles and hints are cut to fit their buffers and still terminated.
    snprintf(map.title, sizeof map.title, "%s", level.title);
    memcpy(map.password, level.password, PASSWORD_SIZE);
    snprintf(map.hint, sizeof map.hint, "%s", level.hint);
    map.timeLimit = level.timeLimit;
    const bool drawn = DrawLevel(level, &map);
    // Must follow DrawLevel, which puts the chips on the map. KEY CELLAR has nine 'c' characters,
    // so it requires 9.
    map.chipsRequired = static_cast<uint16_t>(CountTile(map, COMPUTER_CHIP));
    if (!drawn || !EncodeLevel(&set->entries[index], map)) {
      // One failed level discards the whole set, including those already encoded, so the caller
      // never gets a partial one.
      ReleaseLevels(set->entries, set->count);
      set->count = 0;
      return false;
    }
  }
  // The records now belong to the set, and the caller frees them with ReleaseLevels.
  return true;
}
