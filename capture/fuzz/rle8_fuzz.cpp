// Fuzz target: any bytes as a pair of frames of up to 2048 pixels. The key
// frame of the first and the delta of the second against it must stay within
// their bound, never have the raw frame's size, decode back exactly, and the
// delta must be no longer than the second's key frame; any bytes as an
// encoding must decode without fault.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "capture/rle8_codec.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Encodes frame (against previous, if any), requires the bounds, decodes onto
// base and requires the frame's pixels back; the row padding stays as it was.
// Returns the encoding's size.
size_t RoundTrip(const std::vector<uint8_t>& frame, const uint8_t* previous, int width, int height,
                 std::vector<uint8_t>* base) {
  const size_t stride = Rle8RowBytes(width);
  std::vector<uint8_t> out(Rle8MaxSize(width, height));
  const size_t size = EncodeRle8({frame.data(), width, height}, previous, out.data(), out.size());
  Require(size > 0 && size != stride * height);
  const std::vector<uint8_t> padding = *base;
  Require(DecodeRle8(out.data(), size, width, height, base->data()));
  for (int y = 0; y < height; ++y)
    for (size_t x = 0; x < stride; ++x) {
      const size_t i = y * stride + x;
      Require((*base)[i] == (x < static_cast<size_t>(width) ? frame[i] : padding[i]));
    }
  return size;
}

// Frames of at most kMaxPixels keep one input cheap, and reach runs and
// deltas longer than 255 both ways: a width up to kMaxWidth leaves room for 3
// rows, a width up to 6 for kMaxHeight.
constexpr int kMaxWidth = 600;
constexpr int kMaxHeight = 300;
constexpr int kMaxPixels = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const int width = 1 + (data[0] | data[1] << 8) % kMaxWidth;
  const int height = 1 + (data[2] | data[3] << 8) % std::min(kMaxHeight, kMaxPixels / width);
  // A small alphabet makes runs; the mask picks how many colours occur.
  const uint8_t mask = data[4];
  data += 5;
  size -= 5;
  const size_t stride = Rle8RowBytes(width);
  std::vector<uint8_t> first(stride * height), second(stride * height);
  for (size_t i = 0; i < first.size(); ++i) {
    first[i] = size ? (data[i % size] & mask) : 0;
    second[i] = size && data[(i * 7 + 3) % size] > 200 ? (data[(i + 1) % size] & mask) : first[i];
  }
  std::vector<uint8_t> base(stride * height, 0x5A);
  RoundTrip(first, nullptr, width, height, &base);
  const size_t delta = RoundTrip(second, first.data(), width, height, &base);
  // A delta frame is never longer than the key frame of the same picture.
  std::vector<uint8_t> scratch(stride * height);
  Require(delta <= RoundTrip(second, nullptr, width, height, &scratch));

  DecodeRle8(data, size, width, height, scratch.data());
  return 0;
}
