// Levels as pictures, driven with the real pointer and keyboard (xdotool): a
// region dragged out and copied with Ctrl+C, and Copy This Level, put a
// device-independent bitmap beside the editor's own block, which must hold
// the very pixels the map pane shows; File > Save Level Picture (Alt+F, T)
// writes the whole map with its unsaved edit as a bitmap file, compared with
// the screen and with kerbmaze-tool's picture of the saved level.
#include <gtest/gtest.h>
#include <windows.h>

#include <dlgs.h>

#include <string>
#include <vector>

#include "level/tests/level_fixture.h"
#include "reports/level_picture.h"
#include "settings/settings.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"
#include "tools/kerbmaze-tool/tool_commands.h"
#include "ui/commands.h"

#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

constexpr TileCode BUG_N = 0x40;
constexpr TileCode BOMB = 0x2A;
constexpr TileCode KEY_BLUE = 0x64;
constexpr TileCode WATER = 0x03;

// Pixels as 0xRRGGBB, the top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

// The pixels of a packed device-independent bitmap of 24 bits a pixel; empty
// for any other kind.
Pixels FromDib(const uint8_t* dib, size_t size) {
  Pixels pixels;
  if (size < sizeof(BITMAPINFOHEADER)) return pixels;
  BITMAPINFOHEADER header;
  memcpy(&header, dib, sizeof header);
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const size_t stride = (static_cast<size_t>(header.biWidth) * 3 + 3) & ~static_cast<size_t>(3);
  if (header.biBitCount != 24 || header.biCompression != BI_RGB ||
      size < header.biSize + stride * height)
    return pixels;
  pixels.width = header.biWidth;
  pixels.height = height;
  for (int y = 0; y < height; ++y) {
    const int row = header.biHeight < 0 ? y : height - 1 - y;
    const uint8_t* p = dib + header.biSize + stride * row;
    for (int x = 0; x < pixels.width; ++x, p += 3) pixels.rgb.push_back(p[2] << 16 | p[1] << 8 | p[0]);
  }
  return pixels;
}

// What the screen shows in width x height pixels from the client point
// (left, top) of window, read back from the screen itself.
Pixels FromScreen(HWND window, int left, int top, int width, int height) {
  const POINT origin = OnScreen(window, left, top);
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ previous = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  SelectObject(copy, previous);
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
  std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + stride * height);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  *header = {};
  header->biSize = sizeof *header;
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = 24;
  header->biCompression = BI_RGB;
  GetDIBits(copy, bitmap, 0, height, dib.data() + sizeof *header, reinterpret_cast<BITMAPINFO*>(header),
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return FromDib(dib.data(), dib.size());
}

// The picture the clipboard holds as CF_DIB; empty when none.
Pixels ClipboardPicture() {
  Pixels pixels;
  const std::string failure = OpenClipboardWithin();
  if (!failure.empty()) {
    ADD_FAILURE() << failure;
    return pixels;
  }
  if (HANDLE block = GetClipboardData(CF_DIB)) {
    if (const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(block))) {
      pixels = FromDib(bytes, GlobalSize(block));
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return pixels;
}

// The pixels of a PNG file.
Pixels FromPng(const std::string& path) {
  const Bytes file = ReadFile(path);
  Pixels pixels;
  int channels = 0;
  uint8_t* rgb = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &pixels.width,
                                       &pixels.height, &channels, 3);
  if (!rgb) return Pixels();
  for (int i = 0; i < pixels.width * pixels.height; ++i)
    pixels.rgb.push_back(rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2]);
  stbi_image_free(rgb);
  return pixels;
}

// How many pixels of two pictures of the same size differ, and where the first does.
std::string Differences(const Pixels& actual, const Pixels& expected) {
  if (actual.width != expected.width || actual.height != expected.height)
    return std::to_string(actual.width) + " x " + std::to_string(actual.height) + " against " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  int count = 0;
  std::string first;
  for (size_t i = 0; i < actual.rgb.size(); ++i) {
    if (actual.rgb[i] == expected.rgb[i]) continue;
    if (count++ == 0) {
      char where[96];
      snprintf(where, sizeof where, " first at (%d,%d): %06X against %06X", static_cast<int>(i % actual.width),
               static_cast<int>(i / actual.width), actual.rgb[i], expected.rgb[i]);
      first = where;
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

bool ClipboardHolds(UINT format) { return IsClipboardFormatAvailable(format) != 0; }

// A level with pictures of every kind of cell: figures over terrain,
// buried objects, blue and invisible walls.
LevelMap PictureLevel(const char* title) {
  LevelMap level = BlankLevel(title);
  const struct {
    int x, y;
    TileCode top, bottom;
  } kCells[] = {
      {2, 1, WALL, FLOOR},    {3, 1, BUG_N, TRAP},        {4, 1, MOVABLE, KEY_BLUE}, {5, 1, DIRT, BOMB},
      {2, 2, FAKE_WALL, FLOOR}, {3, 2, REAL_WALL, FLOOR}, {4, 2, INV_WALL, FLOOR},   {5, 2, WATER, FLOOR},
      {2, 3, CHIP_S, EXIT_TILE}, {6, 3, HIDDEN_WALL, FLOOR}, {31, 31, WALL, FLOOR},
  };
  for (const auto& c : kCells) {
    level.top[c.y * MAP_SIZE + c.x] = c.top;
    level.bottom[c.y * MAP_SIZE + c.x] = c.bottom;
  }
  level.monsters[level.monsterCount++] = {3, 1};
  return level;
}

class PictureE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.SIGNATURE = 0x0002AAAC;
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    ASSERT_EQ("", EmptyTheClipboard());
  }

  // Starts the editor on a set of the picture level at the map scale, piece
  // the tile the mouse places, with the given settings more, its window
  // large enough to show the whole map.
  void Start(int scale, TileCode piece, const std::vector<std::string>& more) {
    path_ = folder_.File("pictures.dat");
    WriteSet(path_, {PictureLevel("A/B: <pictures>")});
    std::vector<std::string> settings = {"FILENAME=" + path_, "AUTOSAVE_CNT=0", "PIECE=" + std::to_string(piece),
                                         "BITMAP_MULTIPLIER=" + std::to_string(scale)};
    settings.insert(settings.end(), more.begin(), more.end());
    editor_.Settings(settings);
    ASSERT_TRUE(editor_.Start());
    ASSERT_TRUE(editor_.WaitTitle("1: A/B: <pictures>"));
    SetWindowPos(editor_.Main(), nullptr, 0, 0, 1250, 1000, SWP_NOZORDER);
    editor_.Settle();
    scale_ = scale;
  }

  HWND Map() const { return editor_.Pane("KerbmazeMap"); }
  POINT Cell(int x, int y) const { return OnScreen(Map(), x * scale_ + scale_ / 2, y * scale_ + scale_ / 2); }
  // The map pane's pixels of cells (x1, y1) to (x2, y2) on the screen.
  Pixels Shown(int x1, int y1, int x2, int y2) const {
    return FromScreen(Map(), x1 * scale_, y1 * scale_, (x2 - x1 + 1) * scale_, (y2 - y1 + 1) * scale_);
  }
  // How the picture differs from the cells on the screen, once the pane has
  // been repainted to match it or the wait has run out.
  std::string DiffersFromScreen(const Pixels& picture, int x1, int y1, int x2, int y2) const {
    WaitUntil([&] { return Differences(picture, Shown(x1, y1, x2, y2)).empty(); });
    return Differences(picture, Shown(x1, y1, x2, y2));
  }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
  std::string path_;
  int scale_ = 32;
};

TEST_F(PictureE2E, CopyPutsBesideTheSectionThePixelsTheMapShows) {
  // Not the default scale and not the default show options: the picture
  // follows the map as it stands.
  ASSERT_NO_FATAL_FAILURE(Start(20, FLOOR, {"SHOW_BLUE=0", "SHOW_INVWALL=0"}));
  ASSERT_EQ("", ClickInto(editor_.Main(), Cell(0, 0)));
  ASSERT_TRUE(Xdotool("key ctrl+a"));
  editor_.Settle();
  ASSERT_TRUE(Xdotool(At(Cell(1, 1)) + " mousedown 1 " + At(Cell(4, 2)) + " " + At(Cell(6, 3)) + " mouseup 1"));
  editor_.Settle();
  ASSERT_TRUE(Xdotool("key ctrl+c"));
  const UINT section = RegisterClipboardFormatA("KERBMAZE MAPSECT");
  ASSERT_TRUE(WaitUntil([&] { return ClipboardHolds(section) && ClipboardHolds(CF_DIB); }));
  // The copy ended the selection: once repainted, the cells show uninverted.
  const Pixels picture = ClipboardPicture();
  EXPECT_EQ(6 * 20, picture.width);
  EXPECT_EQ(3 * 20, picture.height);
  EXPECT_EQ("", DiffersFromScreen(picture, 1, 1, 6, 3));

  // Copy This Level: the whole map, which fits the pane at this scale.
  ASSERT_EQ("", EmptyTheClipboard());
  ASSERT_TRUE(Xdotool("key alt+e l"));
  const UINT levels = RegisterClipboardFormatA("KERBMAZE LEVELS");
  ASSERT_TRUE(WaitUntil([&] { return ClipboardHolds(levels) && ClipboardHolds(CF_DIB); }));
  EXPECT_EQ("", DiffersFromScreen(ClipboardPicture(), 0, 0, 31, 31));

  // Copy Levels puts no picture.
  ASSERT_EQ("", EmptyTheClipboard());
  editor_.Command(CMD_EDIT_COPY_LEVELS);
  HWND dialog = WaitForDialog(editor_.ProcessId(), "Select for Clipboard");
  ASSERT_NE(nullptr, dialog);
  PressButton(dialog, 101);  // Select All
  PressButton(dialog, IDOK);
  ASSERT_TRUE(WaitGone(dialog));
  ASSERT_TRUE(WaitUntil([&] { return ClipboardHolds(levels); }));
  EXPECT_FALSE(ClipboardHolds(CF_DIB));
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
}

// Alt+F, T: the save dialog offers the level's number and title; once a
// name is chosen, the bitmap file it writes. Empty pixels when it failed.
Pixels SaveLevelPicture(const EditorRun& editor, const std::string& path, std::string* offered) {
  if (!Xdotool("key alt+f t")) return Pixels();
  HWND dialog = WaitForDialog(editor.ProcessId(), "Save Level Picture");
  if (!dialog) return Pixels();
  *offered = ControlText(dialog, GetDlgItem(dialog, cmb13) ? cmb13 : edt1);
  if (!ChooseFile(dialog, path) || !WaitGone(dialog) || !WaitUntil([&] { return FileExists(path); }))
    return Pixels();
  editor.Settle();
  const Bytes file = ReadFile(path);
  const bool header = file.size() > 14 && file[0] == 'B' && file[1] == 'M' &&
                      file.size() == static_cast<size_t>(file[2] | file[3] << 8 | file[4] << 16 | file[5] << 24);
  return header ? FromDib(file.data() + 14, file.size() - 14) : Pixels();
}

// kerbmaze-tool picture of the set's first level at scale.
Pixels ToolPicture(const std::string& set, const std::string& png, int scale) {
  const std::string scaleText = std::to_string(scale);
  const char* argv[] = {"kerbmaze-tool", "picture", set.c_str(), "1", png.c_str(), "--scale", scaleText.c_str()};
  std::string out, err;
  return RunTool(7, argv, &out, &err) == 0 ? FromPng(png) : Pixels();
}

TEST_F(PictureE2E, SaveLevelPictureWritesTheMapWithItsUnsavedEditAsTheScreenAndTheToolShowIt) {
  // A scale that shrinks each picture cell by no whole factor.
  ASSERT_NO_FATAL_FAILURE(Start(13, WALL, {}));
  // An edit not saved: a click with the wall chosen puts one on (20, 20).
  ASSERT_EQ("", ClickInto(editor_.Main(), Cell(20, 20)));
  editor_.Settle();
  std::string offered;
  const Pixels saved = SaveLevelPicture(editor_, folder_.File("level.bmp"), &offered);
  EXPECT_EQ("1 A_B_ _pictures_.bmp", offered);
  EXPECT_EQ(32 * 13, saved.width);
  EXPECT_EQ("", DiffersFromScreen(saved, 0, 0, 31, 31));

  // kerbmaze-tool's picture of the same level with the same edit, at the
  // same scale, drawn in software from the same tile bitmap, shows the same
  // pixels: here, and enlarged at scale 40 (27 presses of "+"), where the
  // map no longer fits the screen.
  LevelMap edited = PictureLevel("A/B: <pictures>");
  edited.top[MapCell(20, 20)] = WALL;
  const std::string set = folder_.File("edited.dat");
  WriteSet(set, {edited});
  EXPECT_EQ("", Differences(ToolPicture(set, folder_.File("level.png"), 13), saved));
  ASSERT_TRUE(Xdotool("type " + std::string(27, '+')));
  editor_.Settle();
  const Pixels enlarged = SaveLevelPicture(editor_, folder_.File("level40.bmp"), &offered);
  EXPECT_EQ(32 * 40, enlarged.width);
  EXPECT_EQ("", Differences(ToolPicture(set, folder_.File("level40.png"), 40), enlarged));

  // The edit was never saved: closing asks, and No drops it.
  editor_.Close();
  HWND box = WaitForBox(editor_.ProcessId(), "Kerbmaze");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ("Save changes to " + path_ + "?", BoxText(box));
  PressButton(box, IDNO);
  EXPECT_TRUE(editor_.WaitExit());
}

}  // namespace
