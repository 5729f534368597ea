// The demo set: it builds, check finds nothing wrong in it, it shows the
// vocabulary the demo promises, and the release's copy is the set as built.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "edit/tile_placement.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/objects.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tools/demo/demo_set.h"
#include "tools/kerbmaze-tool/tool_commands.h"

namespace {

// Each test works on a freshly built set: SetUp builds it and TearDown releases its entries. The
// tests then either write it to a scratch file, to run the check command on it or compare its
// bytes with the released copy, or decode each level and gather what the set shows as a whole.
class DemoSet : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = Settings{};
    gSettings.SIGNATURE = 0x0002AAAC;
    // TearDown runs even when the assertion below fails, and it hands this count to ReleaseLevels.
    set_.count = 0;
    ASSERT_TRUE(BuildDemoSet(&set_));
  }
  void TearDown() override { ReleaseLevels(set_.entries, set_.count); }

  LevelSet set_;
};

}  // namespace

TEST_F(DemoSet, CheckFindsNothing) {
  ScratchDir dir;
  const std::string path = dir.File("demo.dat");
  ASSERT_TRUE(WriteLevelSet(path.c_str(), set_.count, set_.entries));
  const char* argv[] = {"kerbmaze-tool", "check", path.c_str()};
  std::string out, err;
  // A zero exit status is not enough: text on either stream fails the test too.
  EXPECT_EQ(0, RunTool(3, argv, &out, &err));
  EXPECT_EQ("", out);
  EXPECT_EQ("", err);
}

TEST_F(DemoSet, ShowsTheVocabulary) {
  EXPECT_GE(set_.count, 6);
  // These gather over the whole set and are judged after the loop, so one level may supply what
  // another lacks.
  std::set<unsigned> monsterKinds, tiles, passwords;
  bool trapLinked = false, cloneUnderMonsterLinked = false, hint = false;
  for (unsigned i = 0; i < set_.count; ++i) {
    LevelMap map;
    ASSERT_TRUE(DecodeLevel(set_.entries[i], &map));
    SCOPED_TRACE(map.title);
    EXPECT_EQ(4u, strlen(map.password));
    // Packs the four characters into one key, the first in the top byte: "ABCD" gives 0x41424344.
    passwords.insert(map.password[0] << 24 | map.password[1] << 16 | map.password[2] << 8 | map.password[3]);
    EXPECT_EQ(CountTile(map, COMPUTER_CHIP), map.chipsRequired);
    EXPECT_EQ(1, CountTile(map, CHIP_S));
    EXPECT_GE(CountTile(map, EXIT_TILE), 1);
    hint |= map.hint[0] != 0;
    for (int cell = 0; cell < LAYER_CELLS; ++cell) {
      // Both layers count, so a tile found only beneath another still satisfies the list below.
      tiles.insert(map.top[cell]);
      tiles.insert(map.bottom[cell]);
    }
    // Goes by the level's monster list: a monster tile that is not listed adds no kind.
    for (int m = 0; m < map.monsterCount; ++m)
      monsterKinds.insert(TileKind(map.top[MapCell(map.monsters[m].x, map.monsters[m].y)]));
    trapLinked |= map.trapCount > 0;
    for (int c = 0; c < map.cloneCount; ++c) {
      const int machine = MapCell(map.clones[c].machineX, map.clones[c].machineY);
      cloneUnderMonsterLinked |= (TileAttributes(map.top[machine]) & TILE_MONSTER) != 0;
    }
  }
  EXPECT_EQ(set_.count, passwords.size());  // every level its own password
  EXPECT_TRUE(hint);
  EXPECT_TRUE(trapLinked);
  EXPECT_TRUE(cloneUnderMonsterLinked);
  // Steps through the first code of nine kinds, 0x40, 0x44 and so on to 0x60; 0x64 is left out.
  for (unsigned kind = 0x40; kind < 0x64; kind += 4) {
    SCOPED_TRACE(TileName(kind));
    EXPECT_EQ(1u, monsterKinds.count(kind));
  }
  static const TileCode kShown[] = {
      WALL,   INV_WALL, 0x03 /* water */, 0x04 /* fire */, 0x0C /* ice */, 0x1A, 0x0D, 0x12,
      0x13,   0x14,     0x32,             0x64,            0x65,           0x66, 0x67, 0x16,
      0x17,   0x18,     0x19,             TRAP,            TRAP_BUTTON,    CLONE_MCHN, CLONE_BUTTON,
      TELEPORT, 0x2F /* hint */,
  };
  for (TileCode tile : kShown) {
    SCOPED_TRACE(TileName(tile));
    EXPECT_EQ(1u, tiles.count(tile));
  }
}

// The release zip takes the demo set from the repository, so that the cross
// build need not run make-demo under Wine; it must be the set as built.
TEST_F(DemoSet, TheReleasedCopyIsTheSetAsBuilt) {
  ScratchDir dir;
  const std::string path = dir.File("demo.dat");
  ASSERT_TRUE(WriteLevelSet(path.c_str(), set_.count, set_.entries));
  const Bytes built = ReadFile(path), released = ReadFile(KERBMAZE_RELEASED_DEMO);
  EXPECT_EQ(built.size(), released.size());
  // Compared as one boolean, so a mismatch prints the message and not the contents of both files.
  EXPECT_TRUE(built == released) << KERBMAZE_RELEASED_DEMO
                                 << " differs; rewrite it: build/native/make-demo release/DEMO.DAT";
}
