// The recorder's run-length codec: key and delta frames decode back exactly,
// stay within their size bound and compress what they should; the decoder
// refuses what a strict player refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "capture/rle8_codec.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Pixel = uint8_t (*)(int x, int y);

// A stored frame of width × height whose pixels come from pixel(x, y) and
// whose row padding holds pad.
Bytes MakeFrame(int width, int height, Pixel pixel, uint8_t pad = 0xAA) {
  // Rows are Rle8RowBytes(width) apart, not width, so the loops below overwrite just the first
  // width bytes of each row and the bytes after them keep pad.
  Bytes bits(Rle8RowBytes(width) * height, pad);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bits[y * Rle8RowBytes(width) + x] = pixel(x, y);
  return bits;
}

// A null previous asks for a key frame. The buffer is exactly the promised bound, and EncodeRle8
// gives 0 when its output does not fit, so an encoding over the bound comes back here as an empty
// vector.
Bytes Encode(const Bytes& frame, const Bytes* previous, int width, int height) {
  Bytes out(Rle8MaxSize(width, height));
  const size_t size = EncodeRle8({frame.data(), width, height}, previous ? previous->data() : nullptr,
                                 out.data(), out.size());
  out.resize(size);
  return out;
}

// The pattern of the stand-in game's board: a few colours in blocks and stripes.
uint8_t Blocks(int x, int y) { return static_cast<uint8_t>((x / 7 + y / 5) % 16); }

// Multiplication binds tighter than ^, and the unsigned products wrap modulo 2^32. The result
// depends on x and y alone, so each run tests the same frames. Swapping the arguments gives a
// different pattern, which the last case uses to choose its redrawn pixels.
uint32_t Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// A pseudo-random pixel of a small alphabet, so that runs of every length occur.
uint8_t Noise(int x, int y) {
  const uint32_t h = Hash(x, y);
  // Five of the eight low-bit values give 4 and the rest give 0, 1 or 2, so 4 dominates and forms
  // the longer runs. A hash of 8 gives 4; a hash of 13 has low bits 5 and gives 13 % 3 = 1.
  return static_cast<uint8_t>((h & 7) < 5 ? 4 : h % 3);
}

// Any of the 16 colours at random: hardly a run anywhere.
uint8_t Noise16(int x, int y) { return static_cast<uint8_t>(Hash(x, y) >> 8 & 15); }

struct Case {
  const char* what;
  int width, height;
  Pixel previous;  // null: a key frame
  Pixel frame;
  size_t maxBytes;  // 0: only the general bound
};

// The exact limits follow from the format. A row of 640 equal pixels is runs of 255, 255 and 130,
// 6 bytes, plus 2 for the end of line; the last 2 bytes of the sum are the end of bitmap. In the
// 641-pixel row, absolute runs of 255, 255 and 131 each add a 2-byte header and, being odd, a
// padding byte. Pixel values stay below 16, which the decoding check relies on.
const Case kCases[] = {
    {"a single colour: three runs and an end of line a row", 640, 480, nullptr,
     [](int, int) -> uint8_t { return 7; }, 480 * 8 + 2},
    {"alternating pixels, odd width: absolute runs of 255 with their padding", 641, 3, nullptr,
     [](int x, int) -> uint8_t { return x & 1 ? 15 : 0; }, 3 * (641 + 3 * 3 + 2) + 2},
    {"pairs of pixels: an absolute run ends at 255 in the middle of a pair", 300, 2, nullptr,
     [](int x, int) -> uint8_t { return x / 2 % 2 ? 5 : 6; }, 0},
    {"runs longer than 255", 700, 2, nullptr,
     [](int x, int y) -> uint8_t { return x < 600 ? 3 + y : 9; }, 2 * (4 * 2 + 2) + 2},
    {"width 1", 1, 5, nullptr, [](int, int y) -> uint8_t { return static_cast<uint8_t>(y); }, 0},
    {"width 2", 2, 3, nullptr, [](int x, int y) -> uint8_t { return static_cast<uint8_t>(x + y); }, 0},
    {"width 3 in absolute mode, padded", 3, 3, nullptr,
     [](int x, int y) -> uint8_t { return static_cast<uint8_t>(x * 3 + y); }, 0},
    {"width 5", 5, 2, nullptr, Noise, 0},
    {"width 7", 7, 9, nullptr, Noise, 0},
    {"runs of every length", 253, 31, nullptr, Noise, 0},
    {"4 × 1 of one colour would be as long as the raw frame", 4, 1, nullptr,
     [](int, int) -> uint8_t { return 1; }, 0},
    {"delta: one changed pixel", 640, 480, Blocks,
     [](int x, int y) -> uint8_t { return x == 400 && y == 300 ? 12 : Blocks(x, y); }, 16},
    {"delta: a frame equal to the previous one is an end of bitmap", 640, 480, Blocks, Blocks, 2},
    {"delta: changes more than 255 rows and columns apart", 700, 600, Blocks,
     [](int x, int y) -> uint8_t {
       // The changed rows are 0, 5, 300, 590 and 599. The steps from 5 to 300 and from 300 to 590
       // exceed the 255 rows one delta can cover, and column 650 needs three column steps. Row 300
       // also starts left of column 650, and a delta cannot move back.
       const bool changed = (x == 0 && y == 0) || (x == 650 && y == 5) || (x == 3 && y == 590) ||
                            (x == 699 && y == 599) || (x == 1 && y == 300);
       // 15 - v never equals v, because 15 is odd, and it stays within 0 to 15, so each chosen
       // pixel really changes. At (650, 5) Blocks gives (92 + 1) % 16 = 13, which becomes 2.
       return changed ? 15 - Blocks(x, y) : Blocks(x, y);
     },
     64},
    {"delta: a changed first column on every row", 20, 300, Blocks,
     [](int x, int y) -> uint8_t { return x == 0 ? 15 : Blocks(x, y); }, 0},
    {"delta: short gaps written again, long ones stepped over", 64, 2, Blocks,
     [](int x, int y) -> uint8_t { return x % 4 == 0 || x > 40 ? 9 : Blocks(x, y); }, 0},
    {"delta: stripes moved by a pixel are written whole rather than stepped over", 640, 40,
     [](int x, int) -> uint8_t { return x / 6 % 16; },
     [](int x, int) -> uint8_t { return (x + 1) / 6 % 16; }, 40 * (107 * 2 + 2) + 2},
    {"delta: noise on noise", 97, 41, Noise,
     [](int x, int y) -> uint8_t { return Noise(x + y % 3, y); }, 0},
    // Stepping over the unchanged half costs more than writing every pixel:
    // the key frame is the shorter encoding.
    {"delta: 16-colour noise with about half its pixels redrawn", 320, 40, Noise16,
     [](int x, int y) -> uint8_t { return Hash(y, x) & 1 ? Noise16(x, y + 50) : Noise16(x, y); }, 0},
};

}  // namespace

TEST(Rle8Codec, FramesDecodeBackExactly) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Bytes frame = MakeFrame(c.width, c.height, c.frame);
    // The padding differs from the 0xAA of the new frame, so an encoder that compared padding
    // would see changes where no pixel changed, and the frame equal to its predecessor would miss
    // its 2-byte limit.
    const Bytes previous = c.previous ? MakeFrame(c.width, c.height, c.previous, 0x55) : Bytes();
    const Bytes encoded = Encode(frame, c.previous ? &previous : nullptr, c.width, c.height);
    ASSERT_FALSE(encoded.empty());
    EXPECT_LE(encoded.size(), Rle8MaxSize(c.width, c.height));
    if (c.maxBytes) {
      EXPECT_LE(encoded.size(), c.maxBytes);
    }
    // An encoding as long as the raw frame could not be told from one by its size. For 4 × 1 of
    // one colour, the run {4, 1} and the end of bitmap {0, 1} make 4 bytes, just the raw length,
    // so the encoder has to produce another length.
    EXPECT_NE(encoded.size(), Rle8RowBytes(c.width) * c.height) << "taken for a raw frame";
    if (c.previous) {
      EXPECT_LE(encoded.size(), Encode(frame, nullptr, c.width, c.height).size()) << "longer than a key frame";
    }
    // A key frame onto anything, a delta onto the frame before it; the row
    // padding of the base stays as it was.
    Bytes decoded = c.previous ? previous : Bytes(frame.size(), 0x55);
    // For a key frame the base is 0x55 throughout, a value no case uses as a pixel, so a pixel the
    // decoder leaves unwritten shows up in the comparison below.
    ASSERT_TRUE(DecodeRle8(encoded.data(), encoded.size(), c.width, c.height, decoded.data()));
    EXPECT_EQ(MakeFrame(c.width, c.height, c.frame, 0x55), decoded);
  }
}

TEST(Rle8Codec, TooSmallOutputOrNoPixelsGivesZero) {
  const Bytes frame = MakeFrame(16, 4, Noise);
  Bytes out(Rle8MaxSize(16, 4));
  const size_t size = EncodeRle8({frame.data(), 16, 4}, nullptr, out.data(), out.size());
  // This must stop the test on 0, since size - 1 below would wrap round to a huge capacity.
  ASSERT_GT(size, 0u);
  // One byte short of the exact size has to give 0, not a truncated stream.
  EXPECT_EQ(0u, EncodeRle8({frame.data(), 16, 4}, nullptr, out.data(), size - 1));
  EXPECT_EQ(0u, EncodeRle8({frame.data(), 0, 4}, nullptr, out.data(), out.size()));
  EXPECT_EQ(0u, EncodeRle8({frame.data(), 16, -1}, nullptr, out.data(), out.size()));
  EXPECT_EQ(0u, Rle8MaxSize(0, 10));
}

TEST(Rle8Codec, DecoderRefusesWhatAStrictPlayerRefuses) {
  // In data, {n, v} is a run of n pixels, {0, 0} an end of line, {0, 1} the end of bitmap, {0, 2,
  // dx, dy} a delta, and {0, n} with n of 3 or more introduces n literal pixels, padded to an even
  // count. So {0, 2, 3, 1, 1, 9, 0, 1} on 4 × 2 moves to column 3 of the second row, writes one 9
  // and ends.
  static const struct {
    const char* what;
    int width, height;
    Bytes data;
    bool accepted;
  } kData[] = {
      {"a run, end of line on the last row, end of bitmap", 4, 1, {4, 1, 0, 0, 0, 1}, true},
      {"a delta to the last pixel", 4, 2, {0, 2, 3, 1, 1, 9, 0, 1}, true},
      {"a run past the row's end", 4, 1, {5, 1, 0, 1}, false},
      {"a run past the last row", 2, 1, {2, 1, 0, 0, 1, 1, 0, 1}, false},
      {"two ends of line past the last row", 2, 1, {0, 0, 0, 0, 0, 1}, false},
      {"absolute mode past the row's end", 4, 1, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}, false},
      {"absolute mode cut short", 4, 1, {0, 3, 1, 2}, false},
      {"absolute mode without its padding byte", 4, 1, {0, 3, 1, 2, 3}, false},
      {"a delta to the row's end", 4, 1, {0, 2, 4, 0, 0, 1}, false},
      {"a delta past the last row", 4, 1, {0, 2, 0, 1, 0, 1}, false},
      {"a delta cut short", 4, 1, {0, 2, 1}, false},
      {"no end of bitmap", 4, 1, {4, 1}, false},
      {"half a pair", 4, 1, {4}, false},
      {"nothing", 4, 1, {}, false},
  };
  for (const auto& c : kData) {
    SCOPED_TRACE(c.what);
    Bytes bits(Rle8RowBytes(c.width) * c.height, 0);
    // Just the verdict is compared; the decoded pixels are not looked at. In the last entry the
    // size is 0 and data() may be null.
    EXPECT_EQ(c.accepted, DecodeRle8(c.data.data(), c.data.size(), c.width, c.height, bits.data()));
  }
}
