// Tile generator: committed files equal its output, the bitmaps keep their layout and masks, the file formats hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "level/tiles.h"
#include "tools/tilegen/generated_files.h"
#include "tools/tilegen/icon_art.h"
#include "tools/tilegen/image_files.h"
#include "tools/tilegen/tile_art.h"

#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

unsigned Le16(const Bytes& b, size_t at) { return b.at(at) | b.at(at + 1) << 8; }
uint32_t Le32(const Bytes& b, size_t at) { return Le16(b, at) | uint32_t(Le16(b, at + 2)) << 16; }

// Reads a bitmap the way the system does: the header, the palette and the
// raw pixel values (palette indices, or bits) of a bottom-up image.
struct Dib {
  int width = 0, height = 0, bits = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  size_t pixels = 0;              // offset of the bottom row
  const Bytes* data = nullptr;

  // Coordinates count from the top left. Any depth other than 4 is read as one bit per pixel.
  unsigned At(int x, int y) const {
    // Rows are padded to whole 4-byte units: 416 pixels take 208 bytes at 4 bits and 52 bytes at 1
    // bit.
    int rowBytes = (width * bits + 31) / 32 * 4;
    size_t row = pixels + size_t(height - 1 - y) * rowBytes;
    // The left pixel of each pair is in the high half of the byte, so an even x shifts by 4.
    if (bits == 4) return (data->at(row + x / 2) >> (x % 2 ? 0 : 4)) & 15;
    // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 5.
    return (data->at(row + x / 8) >> (7 - x % 8)) & 1;
  }
};

// `header` is the offset of the 40-byte information header; the palette follows it.
Dib ReadDib(const Bytes& file, size_t header, size_t pixels) {
  Dib d;
  // Only the address is kept, so the file's bytes must outlive the Dib.
  d.data = &file;
  d.width = int(Le32(file, header + 4));
  // In an icon or cursor this is twice the picture's height, because the mask rows are counted
  // too.
  d.height = int(Le32(file, header + 8));
  d.bits = int(Le16(file, header + 14));
  for (int i = 0; i < (1 << d.bits); ++i) {
    size_t at = header + 40 + 4 * size_t(i);
    // A palette entry is stored as blue, green, red and one unused byte; it is turned round here
    // into 0xRRGGBB.
    d.palette.push_back(uint32_t(file.at(at + 2)) << 16 | uint32_t(file.at(at + 1)) << 8 | file.at(at));
  }
  d.pixels = pixels;
  return d;
}

// The information header follows the 14-byte file header, whose field at offset 10 says where the
// pixels start.
Dib ReadBmp(const Bytes& file) { return ReadDib(file, 14, Le32(file, 10)); }

const GeneratedFile& Find(const std::vector<GeneratedFile>& files, const std::string& path) {
  for (const GeneratedFile& f : files)
    if (f.path == path) return f;
  // This failure does not stop the test, so the caller still needs something to refer to: an empty
  // entry, static so that the reference stays valid after the return.
  ADD_FAILURE() << "not generated: " << path;
  static const GeneratedFile kNone;
  return kNone;
}

class Generated : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { files = new std::vector<GeneratedFile>(GenerateFiles()); }
  static void TearDownTestSuite() { delete files; }
  static std::vector<GeneratedFile>* files;
};
std::vector<GeneratedFile>* Generated::files = nullptr;

TEST_F(Generated, CommittedFilesAreExactlyWhatTheGeneratorWrites) {
  for (const GeneratedFile& f : *files) {
    SCOPED_TRACE(f.path);
    std::ifstream in(std::string(KERB_SOURCE_DIR) + "/" + f.path, std::ios::binary);
    // An ASSERT leaves the whole test, so files after a missing one, or one of the wrong size, are
    // not compared in that run.
    ASSERT_TRUE(in) << "missing; run: tilegen <repository folder>";
    Bytes committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(f.bytes.size(), committed.size()) << "stale; run: tilegen <repository folder>";
    // Ends as the offset of the first difference, or as the full size when there is none. Indexing
    // both files with it relies on the sizes having been found equal above.
    size_t differ = 0;
    while (differ < committed.size() && committed[differ] == f.bytes[differ]) ++differ;
    EXPECT_EQ(committed.size(), differ) << "first differing byte; run: tilegen <repository folder>";
  }
}

TEST_F(Generated, BitmapsHaveTheirSizeDepthAndPalette) {
  static const struct {
    const char* path;
    int bits;
    std::vector<uint32_t> palette;
  } kCases[] = {
      {"shell/res/TILES.bmp", 4,
       {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0xFF0000,
        0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF}},
      {"shell/res/BWTILES.bmp", 1, {0x000000, 0xFFFFFF}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const Bytes& file = Find(*files, c.path).bytes;
    ASSERT_GT(file.size(), 14u + 40u);
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    EXPECT_EQ(file.size(), Le32(file, 2));
    Dib d = ReadBmp(file);
    EXPECT_EQ(416, d.width);
    EXPECT_EQ(512, d.height);
    EXPECT_EQ(c.bits, d.bits);
    EXPECT_EQ(0u, Le32(file, 14 + 16));  // uncompressed
    EXPECT_EQ(c.palette, d.palette);
    // Nothing may follow the pixels: they take 208 * 512 = 106496 bytes at 4 bits and 52 * 512 =
    // 26624 at 1 bit.
    EXPECT_EQ(file.size(), d.pixels + size_t((416 * c.bits + 31) / 32 * 4) * 512);
  }
}

// Cell c lies at x = (c / 16) * 32, y = (c mod 16) * 32: cells 0 to 111 are
// the whole tiles, so every one must read back as drawn.
TEST_F(Generated, ColourCellsHoldEveryTileInColumnOrder) {
  const Bytes& file = Find(*files, "shell/res/TILES.bmp").bytes;
  Dib d = ReadBmp(file);
  ASSERT_EQ(4, d.bits);
  for (unsigned code = 0; code < TILE_COUNT; ++code) {
    SCOPED_TRACE(code);
    Canvas tile = DrawTile(code);
    // Counted rather than expected pixel by pixel, so a wrong tile gives one failure and not up to
    // 1024.
    int mismatches = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) mismatches += d.At(int(code / 16) * 32 + x, int(code % 16) * 32 + y) != tile.At(x, y);
    EXPECT_EQ(0, mismatches);
  }
}

// Drawing a figure t over a tile b is three raster operations: copy cell b,
// OR the mask cell t + 96, AND the figure cell t + 48. The result must be
// the figure wherever its mask is white and the untouched tile elsewhere,
// with no fringe: the figure's pixels are those of the opaque cell t.
TEST_F(Generated, FigureOverAnyTileShowsExactlyFigureAndTile) {
  static const unsigned kBackgrounds[] = {0x00, 0x01, 0x03, 0x04, 0x0C, 0x0D, 0x1F, 0x29, 0x2D, 0x31};
  for (const char* path : {"shell/res/TILES.bmp", "shell/res/BWTILES.bmp"}) {
    const Bytes& file = Find(*files, path).bytes;
    Dib d = ReadBmp(file);
    // White must have every bit of a pixel set, 15 or 1, or the OR and AND below would not work as
    // masks.
    const unsigned white = d.bits == 4 ? 15 : 1;
    auto pixel = [&](unsigned cell, int x, int y) { return d.At(int(cell / 16) * 32 + x, int(cell % 16) * 32 + y); };
    for (unsigned figure = FIRST_FIGURE; figure < TILE_COUNT; ++figure) {
      int maskPixels = 0, badMask = 0, fringe = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          unsigned m = pixel(MaskCell(figure), x, y);
          maskPixels += m == white;
          // Any other value would mix some of its bits into the tile below, so the mask may hold
          // only the two extremes.
          badMask += m != white && m != 0;
        }
      for (unsigned background : kBackgrounds) {
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) {
            unsigned b = pixel(background, x, y), m = pixel(MaskCell(figure), x, y);
            // Under a white mask pixel the OR gives all ones and the AND leaves the figure. Under
            // a black one b passes the OR, and survives the AND only if the figure cell is white
            // there.
            unsigned drawn = (b | m) & pixel(FigureCell(figure), x, y);
            unsigned expected = m == white ? pixel(figure, x, y) : b;
            fringe += drawn != expected;
          }
      }
      SCOPED_TRACE(std::string(path) + " " + TileName(figure));
      EXPECT_EQ(0, badMask) << "mask pixels other than black and white";
      // The limit is 128 of the cell's 1024 pixels.
      EXPECT_GT(maskPixels, 32 * 32 / 8) << "figure too small to see";
      EXPECT_LT(maskPixels, 32 * 32) << "figure hides the whole tile";
      EXPECT_EQ(0, fringe) << "pixels differing from figure-over-tile";
    }
  }
}

// Every picture of a directional group must differ from the other three.
TEST(TileArt, EveryDirectionOfAGroupLooksDifferent) {
  // Each entry is the first of four consecutive codes, so 0x1A stands for 0x1A to 0x1D.
  static const unsigned kGroups[] = {0x06, 0x0E, 0x3C, 0x40, 0x44, 0x48, 0x4C, 0x50, 0x54, 0x58, 0x5C, 0x60, 0x6C, 0x1A};
  for (unsigned first : kGroups) {
    SCOPED_TRACE(TileName(first));
    for (unsigned a = 0; a < 4; ++a)
      for (unsigned b = a + 1; b < 4; ++b) EXPECT_FALSE(DrawTile(first + a) == DrawTile(first + b)) << a << " " << b;
  }
}

// One directory entry with its image. The two shared fields hold planes and bits per pixel in an
// icon, but the hot spot's column and row in a cursor.
struct IconEntry {
  int width, height, colours, planesOrHotX, bitsOrHotY;
  Dib image;
};

std::vector<IconEntry> ReadIconFile(const Bytes& file, unsigned type) {
  std::vector<IconEntry> entries;
  EXPECT_EQ(0u, Le16(file, 0));
  EXPECT_EQ(type, Le16(file, 2));
  for (unsigned i = 0; i < Le16(file, 4); ++i) {
    // The directory starts after a 6-byte header and has 16 bytes per entry.
    size_t e = 6 + 16 * size_t(i);
    IconEntry entry{file.at(e), file.at(e + 1), file.at(e + 2), int(Le16(file, e + 4)), int(Le16(file, e + 6)), {}};
    size_t offset = Le32(file, e + 12);
    const int rows4 = (entry.width * 4 + 31) / 32 * 4, rows1 = (entry.width + 31) / 32 * 4;
    // Header, 16-colour palette, colour rows and mask rows: a 32 x 32 image takes 40 + 64 + (16 +
    // 4) * 32 = 744 bytes, a 16 x 16 one 40 + 64 + (8 + 4) * 16 = 296.
    EXPECT_EQ(uint32_t(40 + 64 + (rows4 + rows1) * entry.height), Le32(file, e + 8)) << "bytes in entry";
    entry.image = ReadDib(file, offset, offset + 40 + 64);
    entries.push_back(entry);
  }
  return entries;
}

// The AND mask follows the colour image: 1 (transparent) exactly where the
// picture is unpainted, and the colour image is black there, so the screen
// shows through unchanged.
void ExpectMaskedPicture(const Bytes& file, const IconEntry& e, const Canvas& picture) {
  const Dib& d = e.image;
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_EQ(e.width, d.width);
  ASSERT_EQ(2 * e.height, d.height);  // colour rows and mask rows
  ASSERT_EQ(4, d.bits);
  size_t maskRows = d.pixels + size_t((e.width * 4 + 31) / 32 * 4) * e.height;
  int transparent = 0, wrong = 0;
  for (int y = 0; y < e.height; ++y)
    for (int x = 0; x < e.width; ++x) {
      size_t row = maskRows + size_t(e.height - 1 - y) * ((e.width + 31) / 32 * 4);
      bool clear = (file.at(row + x / 8) >> (7 - x % 8)) & 1;
      // At flips rows over the doubled height, so the colour image, stored first, appears as the
      // lower half. For a 32-pixel icon, y = 0 is asked for as row 32 and lands on stored row 31,
      // the top colour row.
      unsigned colour = d.At(x, y + e.height);
      transparent += clear;
      if (clear != (picture.At(x, y) == CLEAR) || (clear ? colour != 0 : colour != picture.At(x, y))) ++wrong;
    }
  EXPECT_EQ(0, wrong);
  // With the next check, this rules out a mask that is all opaque or all transparent.
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, e.width * e.height);
}

TEST_F(Generated, IconsHoldBothSizesWithMasks) {
  static const struct {
    const char* path;
    unsigned id;  // 0: the editor's icon
  } kCases[] = {
      {"shell/res/kerbmaze.ico", 0},
      {"capture/res/vidlark.ico", VIDLARK_IDLE},
      {"capture/res/record1.ico", VIDLARK_RECORDING_ALERT},
      {"capture/res/record2.ico", VIDLARK_RECORDING},
      {"capture/res/writefail.ico", VIDLARK_WRITE_FAILED},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const Bytes& file = Find(*files, c.path).bytes;
    std::vector<IconEntry> entries = ReadIconFile(file, 1);
    ASSERT_EQ(2u, entries.size());
    for (size_t i = 0; i < 2; ++i) {
      // The order in the file matters: the 32-pixel image comes first, then the 16-pixel one.
      int size = i == 0 ? 32 : 16;
      SCOPED_TRACE(size);
      EXPECT_EQ(size, entries[i].width);
      EXPECT_EQ(size, entries[i].height);
      EXPECT_EQ(16, entries[i].colours);
      EXPECT_EQ(1, entries[i].planesOrHotX);
      EXPECT_EQ(4, entries[i].bitsOrHotY);
      Canvas picture = c.id ? DrawVidlarkIcon(VidlarkIcon(c.id), size) : DrawEditorIcon(size);
      ExpectMaskedPicture(file, entries[i], picture);
    }
  }
}

// The click mark is centred on its hot spot: mirrored about the hot spot's
// row and column it covers the same pixels.
TEST_F(Generated, ClickCursorIsCentredOnItsHotSpot) {
  const Bytes& file = Find(*files, "capture/res/click.cur").bytes;
  std::vector<IconEntry> entries = ReadIconFile(file, 2);
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ(32, entries[0].width);
  EXPECT_EQ(15, entries[0].planesOrHotX);
  EXPECT_EQ(15, entries[0].bitsOrHotY);
  Canvas picture = DrawClickCursor();
  ExpectMaskedPicture(file, entries[0], picture);
  int asymmetric = 0, red = 0;
  // Column and row 15 are the centre of 0 to 30, so 30 - x mirrors x. Row and column 31 have no
  // partner and are left out.
  for (int y = 0; y <= 30; ++y)
    for (int x = 0; x <= 30; ++x) {
      asymmetric += (picture.At(x, y) == CLEAR) != (picture.At(30 - x, y) == CLEAR);
      asymmetric += (picture.At(x, y) == CLEAR) != (picture.At(x, 30 - y) == CLEAR);
      red += picture.At(x, y) == RED;
    }
  EXPECT_EQ(0, asymmetric);
  EXPECT_GT(red, 0);
  EXPECT_EQ(CLEAR, picture.At(15, 15)) << "the hot spot sits in the ring's hole";
}

// Reads a PNG back with stb's decoder: every pixel in its palette colour,
// CLEAR in white.
TEST(ImageFiles, PngReadsBackPixelForPixel) {
  static const struct {
    int width, height;
  } kSizes[] = {{1, 1}, {3, 2}, {601, 300}};  // odd widths
  for (const auto& s : kSizes) {
    SCOPED_TRACE(s.width);
    Canvas c(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) c.Set(x, y, x == y ? CLEAR : uint8_t((x * 7 + y * 3) % 16));
    const Bytes png = EncodePng(c);
    int width = 0, height = 0, channels = 0;
    uint8_t* rgb = stbi_load_from_memory(png.data(), int(png.size()), &width, &height, &channels, 3);
    ASSERT_NE(nullptr, rgb);
    EXPECT_EQ(s.width, width);
    EXPECT_EQ(s.height, height);
    int wrong = 0;
    for (int y = 0; y < s.height && width == s.width && height == s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const uint8_t index = c.At(x, y);
        const uint32_t expected = kVgaColours[index == CLEAR ? uint8_t(WHITE) : index];
        const uint8_t* p = rgb + (size_t(y) * width + x) * 3;
        wrong += (uint32_t(p[0]) << 16 | p[1] << 8 | p[2]) != expected;
      }
    }
    stbi_image_free(rgb);
    EXPECT_EQ(0, wrong);
  }
}

}  // namespace
