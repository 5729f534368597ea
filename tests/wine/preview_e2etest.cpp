// The movement preview of KERBMAZE.EXE, end to end: Alt+A, clicks and Esc as
// real X key and pointer events (xdotool), menu commands posted as the menu
// sends them, and the screen read back (ImageMagick's import) to see the
// monsters move, the palette's prompt, and the picture put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "level/level_list.h"
#include "level/level_set.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tools/demo/demo_set.h"
#include "ui/commands.h"

namespace {

constexpr int kScale = 16;                // the whole demo level fits the map pane
constexpr const char* kZoo = "6: TELEPORT ZOO";  // the demo level with one monster of each kind
constexpr DWORD kNoDialogMs = 400;

using Bytes = std::vector<unsigned char>;

Bytes FileBytes(const std::string& path) {
  Bytes bytes;
  if (FILE* file = fopen(path.c_str(), "rb")) {
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    fclose(file);
  }
  return bytes;
}

// A rectangle of the screen as 8-bit RGB, row by row.
struct Shot {
  int width = 0, height = 0;
  Bytes rgb;

  // The map cells (of kScale pixels) whose pixels differ between two shots.
  int CellsDiffering(const Shot& other) const {
    int cells = 0;
    for (int cy = 0; cy < height / kScale; ++cy)
      for (int cx = 0; cx < width / kScale; ++cx) {
        bool differs = false;
        for (int y = cy * kScale; y < (cy + 1) * kScale && !differs; ++y)
          for (int x = cx * kScale; x < (cx + 1) * kScale && !differs; ++x)
            for (int k = 0; k < 3; ++k) {
              const size_t at = (static_cast<size_t>(y) * width + x) * 3 + k;
              differs = differs || rgb[at] != other.rgb[at];
            }
        cells += differs;
      }
    return cells;
  }

  int PixelsOfColour(unsigned char r, unsigned char g, unsigned char b) const {
    int count = 0;
    for (size_t at = 0; at + 2 < rgb.size(); at += 3)
      count += rgb[at] == r && rgb[at + 1] == g && rgb[at + 2] == b;
    return count;
  }

  // Pixels of yellow, of black, or of a shade between (the text's smoothed edges).
  int PixelsYellowToBlack() const {
    int count = 0;
    for (size_t at = 0; at + 2 < rgb.size(); at += 3)
      count += rgb[at] == rgb[at + 1] && rgb[at + 2] == 0;
    return count;
  }
};

class PreviewE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.SIGNATURE = 0x0002AAAC;
    LevelSet* set = new LevelSet{};
    ASSERT_TRUE(BuildDemoSet(set));
    path_ = folder_.File("demo.dat");
    ASSERT_TRUE(WriteLevelSet(path_.c_str(), set->count, set->entries));
    ReleaseLevels(set->entries, set->count);
    delete set;
    original_ = FileBytes(path_);
    editor_.Settings({"FILENAME=demo.dat", "LEVEL=5", "BITMAP_MULTIPLIER=16", "RANDOM_SEED=7", "MOVE_MS=250",
                      "SPEED_FRAC=3", "AUTOSAVE_CNT=0", "PIECE=1", "MAXIMIZE=0", "BKGPALETTE=0"});
    ASSERT_TRUE(editor_.Start());
    ASSERT_TRUE(editor_.WaitTitle(kZoo)) << editor_.Title();
    map_ = FindWindowExA(editor_.Main(), nullptr, "KerbmazeMap", nullptr);
    palette_ = FindWindowExA(editor_.Main(), nullptr, "KerbmazePalette", nullptr);
    info_ = FindWindowExA(editor_.Main(), nullptr, "KerbmazeInfo", nullptr);
    ASSERT_TRUE(map_ && palette_ && info_);
    // A click on the info pane, which ignores it, gives the editor the keyboard.
    ClickAt(info_, 80, 150);
    editor_.Settle();
  }

  static RECT ScreenRect(HWND pane) {
    RECT r;
    GetWindowRect(pane, &r);
    return r;
  }

  static void ClickAt(HWND pane, int x, int y) {
    const RECT r = ScreenRect(pane);
    RunHostCommand("xdotool mousemove " + std::to_string(r.left + x) + " " +
                   std::to_string(r.top + y) + " click 1");
  }

  void Key(const std::string& keys) const {
    RunHostCommand("xdotool key " + keys);
    editor_.Settle();
  }

  // Whether the editor's thread runs a menu's loop, the menu bar's keyboard mode included.
  bool InMenuMode() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(editor_.Main(), nullptr), &info) &&
           (info.flags & GUI_INMENUMODE);
  }

  // The top-left width x height pixels of a pane as they are on the screen.
  Shot Take(HWND pane, int width, int height) const {
    const RECT r = ScreenRect(pane);
    const std::string file = folder_.Unix() + "/shot.rgb";
    Shot shot;
    if (RunHostCommand("import -window root -crop " + std::to_string(width) + "x" +
                       std::to_string(height) + "+" + std::to_string(r.left) + "+" +
                       std::to_string(r.top) + " -depth 8 rgb:" + file) != 0)
      return shot;
    shot.rgb = FileBytes(folder_.File("shot.rgb"));
    if (shot.rgb.size() == static_cast<size_t>(width) * height * 3) {
      shot.width = width;
      shot.height = height;
    }
    return shot;
  }
  // The part of the map the zoo lies in (21 x 21 cells) that the pane shows.
  Shot Map() const {
    RECT client;
    GetClientRect(map_, &client);
    const int side = 21 * kScale;
    return Take(map_, std::min<int>(side, client.right), std::min<int>(side, client.bottom));
  }
  Shot Palette() const { return Take(palette_, 140, 80); }

  bool NoDialog() const {
    Sleep(kNoDialogMs);
    return FindProcessWindow(editor_.ProcessId(), "#32770") == nullptr;
  }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
  std::string path_;
  Bytes original_;
  HWND map_ = nullptr, palette_ = nullptr, info_ = nullptr;
};

TEST_F(PreviewE2E, AltAAnimatesTheMonstersIgnoresClicksAndCommandsAndEscPutsTheLevelBack) {
  const Shot before = Map(), paletteBefore = Palette();
  ASSERT_GT(before.width, 0);
  ASSERT_GT(paletteBefore.width, 0);

  Key("alt+a");
  Sleep(1500);
  const Shot first = Map();
  Sleep(1500);
  const Shot second = Map();
  // Nine monsters, most of them free to wander: cells change from shot to shot.
  EXPECT_GE(before.CellsDiffering(first), 2);
  EXPECT_GE(first.CellsDiffering(second), 2);
  // "Press ESC" and "to abort" in yellow where the tiles were: nothing but
  // the text on the pane's black background.
  const Shot prompt = Palette();
  EXPECT_GT(prompt.PixelsOfColour(255, 255, 0), 20);
  EXPECT_EQ(prompt.width * prompt.height, prompt.PixelsYellowToBlack());

  // Clicks on the map would place a wall (PIECE=1) in placing mode.
  for (const POINT cell : {POINT{1, 1}, POINT{4, 7}, POINT{10, 13}}) {
    ClickAt(map_, cell.x * kScale + kScale / 2, cell.y * kScale + kScale / 2);
  }
  // Every menu command but Exit does nothing, whether from the menu or a key.
  for (int command : {CMD_LEVEL_NEXT, CMD_LEVEL_NEW, CMD_LEVEL_PROPERTIES, CMD_FILE_SAVE_AS,
                      CMD_FILE_NEW, CMD_EDIT_UNDO, CMD_PLAYTEST_PREVIEW}) {
    SCOPED_TRACE(command);
    editor_.Command(command);
    EXPECT_TRUE(NoDialog());
    EXPECT_EQ(kZoo, editor_.Title());
  }
  Key("ctrl+n");
  Key("ctrl+s");
  EXPECT_TRUE(NoDialog());
  EXPECT_EQ(kZoo, editor_.Title());
  EXPECT_EQ(original_, FileBytes(path_));

  Key("Escape");
  Sleep(300);
  EXPECT_EQ(0, before.CellsDiffering(Map()));
  EXPECT_EQ(paletteBefore.rgb, Palette().rgb);

  // Saving now writes the level as it was: the file is the same.
  Key("ctrl+s");
  EXPECT_TRUE(WaitUntil([&] { return FileBytes(path_) == original_; }));
  EXPECT_EQ(kZoo, editor_.Title());

  // Exit is obeyed during the preview; the unchanged level asks nothing.
  Key("alt+a");
  Sleep(500);
  Key("alt+x");
  EXPECT_TRUE(editor_.WaitExit());
  EXPECT_EQ(original_, FileBytes(path_));
}

// The release of Alt after Alt+A leaves the menu bar alone, so that the first
// Esc ends the preview; Alt pressed and released alone still takes the
// keyboard to the menu bar, and Esc from there back to the editor.
TEST_F(PreviewE2E, TheAltOfAnAcceleratorLeavesTheMenuBarAndALoneAltReachesIt) {
  const Shot paletteBefore = Palette();
  ASSERT_GT(paletteBefore.width, 0);
  Key("alt+a");
  EXPECT_FALSE(InMenuMode());
  EXPECT_GT(Palette().PixelsOfColour(255, 255, 0), 20);  // the preview's prompt
  Key("Escape");
  EXPECT_TRUE(WaitUntil([&] { return Palette().rgb == paletteBefore.rgb; }))
      << "the first Esc after Alt+A did not end the preview";
  EXPECT_FALSE(InMenuMode());

  Key("alt");
  EXPECT_TRUE(WaitUntil([&] { return InMenuMode(); })) << "a lone Alt did not reach the menu bar";
  Key("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !InMenuMode(); }));
  // The keyboard is the editor's again: Alt+A starts the preview.
  Key("alt+a");
  EXPECT_TRUE(WaitUntil([&] { return Palette().PixelsOfColour(255, 255, 0) > 20; }));
  Key("Escape");
  EXPECT_TRUE(WaitUntil([&] { return Palette().rgb == paletteBefore.rgb; }));
}

}  // namespace
