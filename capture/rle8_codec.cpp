// BI_RLE8 encoder and strict decoder for the recorder's 8-bit frames.
#include "capture/rle8_codec.h"

#include <algorithm>
#include <cstring>

#include "level/byte_cursor.h"

namespace {

// Escapes: a zero count byte followed by one of these.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;
// Shorter literal stretches are written as encoded runs: absolute mode needs 3.
constexpr int kMinAbsolute = 3;
constexpr int kMaxCount = 255;

// The number of equal pixels from row[from], up to end and at most 255.
int RunAt(const uint8_t* row, int from, int end) {
  const int limit = std::min(end, from + kMaxCount);
  int i = from + 1;
  while (i < limit && row[i] == row[from]) ++i;
  return i - from;
}

// Whether unchanged pixels [from, to) cost no more to write again than the
// 4 bytes of a delta escape over them: fewer than 3 pixels, or at most two
// runs. Writing them never costs more than 2 bytes a pixel.
bool CheaperToWrite(const uint8_t* row, int from, int to) {
  if (to - from < 3) return true;
  const int first = RunAt(row, from, to);
  return from + first == to || from + first + RunAt(row, from + first, to) == to;
}

// Writes pixels [from, to) of one row: runs of 3 or more as encoded runs, the
// stretches between them in absolute mode (padded to a 16-bit boundary), or
// as runs of 1 and 2 when a stretch is too short for absolute mode. No pixel
// costs more than 2 bytes.
template <class Sink>
void EncodeSpan(const uint8_t* row, int from, int to, Sink* out) {
  int i = from;
  while (i < to) {
    const int run = RunAt(row, i, to);
    if (run >= kMinAbsolute) {
      out->U8(static_cast<uint8_t>(run));
      out->U8(row[i]);
      i += run;
      continue;
    }
    int j = i;
    while (j < to && j - i < kMaxCount) {
      const int r = RunAt(row, j, to);
      if (r >= kMinAbsolute) break;
      j = std::min(j + r, i + kMaxCount);
    }
    const int n = j - i;
    if (n >= kMinAbsolute) {
      out->U8(0);
      out->U8(static_cast<uint8_t>(n));
      out->Bytes(row + i, n);
      if (n & 1) out->U8(0);
    } else {
      for (int k = i; k < j;) {
        const int r = RunAt(row, k, j);
        out->U8(static_cast<uint8_t>(r));
        out->U8(row[k]);
        k += r;
      }
    }
    i = j;
  }
}

size_t DeltaCost(int dx, int dy) {
  const int steps = std::max((dx + kMaxCount - 1) / kMaxCount, (dy + kMaxCount - 1) / kMaxCount);
  return 4 * static_cast<size_t>(steps);
}

template <class Sink>
void EmitDelta(int dx, int dy, Sink* out) {
  while (dx > 0 || dy > 0) {
    const int sx = std::min(dx, kMaxCount), sy = std::min(dy, kMaxCount);
    out->U8(0);
    out->U8(kDelta);
    out->U8(static_cast<uint8_t>(sx));
    out->U8(static_cast<uint8_t>(sy));
    dx -= sx;
    dy -= sy;
  }
}

template <class Sink>
void EmitEndOfLine(Sink* out) {
  out->U8(0);
  out->U8(kEndOfLine);
}

// The first column from x on where row and before differ, or width. Most of
// a frame is as it was: eight pixels are compared at a time.
int FirstChange(const uint8_t* row, const uint8_t* before, int x, int width) {
  for (; x + 8 <= width; x += 8) {
    uint64_t now, then;
    memcpy(&now, row + x, sizeof now);
    memcpy(&then, before + x, sizeof then);
    if (now != then) break;
  }
  while (x < width && row[x] == before[x]) ++x;
  return x;
}

// Where an encoding's bytes go when only its length is wanted.
class ByteCounter {
 public:
  void U8(uint8_t) { ++count_; }
  void Bytes(const void*, size_t n) { count_ += n; }
  size_t Position() const { return count_; }
  bool ok() const { return true; }

 private:
  size_t count_ = 0;
};

// The decoder's position while encoding: column x of stored row y.
struct Cursor {
  int x = 0, y = 0;
};

// Moves the decoder from *at to the changed pixel (x, y) by the cheapest of:
// one delta escape; end-of-line and a delta; an end-of-line for every row and
// a delta along the row. Returns the column from which pixels are written:
// x itself, or an earlier one when the few unchanged pixels before x cost no
// more to write again than to step over.
template <class Sink>
int MoveTo(const uint8_t* row, int x, int y, Cursor* at, Sink* out) {
  const int rows = y - at->y;
  if (rows == 0) {
    if (CheaperToWrite(row, at->x, x)) return at->x;
    EmitDelta(x - at->x, 0, out);
    at->x = x;
    return x;
  }
  const size_t eachLine = 2 * static_cast<size_t>(rows) + (CheaperToWrite(row, 0, x) ? 0 : DeltaCost(x, 0));
  const size_t oneLine = rows > 1 ? 2 + DeltaCost(x, rows - 1) : eachLine;
  const size_t direct = x >= at->x ? DeltaCost(x - at->x, rows) : eachLine;
  if (direct < std::min(eachLine, oneLine)) {
    EmitDelta(x - at->x, rows, out);
    *at = {x, y};
    return x;
  }
  if (oneLine < eachLine) {
    EmitEndOfLine(out);
    EmitDelta(x, rows - 1, out);
    *at = {x, y};
    return x;
  }
  for (int i = 0; i < rows; ++i) EmitEndOfLine(out);
  *at = {0, y};
  return MoveTo(row, x, y, at, out);
}

}  // namespace

size_t Rle8RowBytes(int width) { return (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3); }

size_t Rle8MaxSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  // At most 2 bytes a pixel and an end-of-line a row, then the end of the
  // bitmap and the end-of-line that keeps the size off the raw frame's size.
  return static_cast<size_t>(height) * (2 * static_cast<size_t>(width) + 2) + 4;
}

namespace {

// The encoding of frame against previous (all of it when previous is null)
// into writer; returns its length, 0 when the writer overflowed.
template <class Sink>
size_t Encode(const Rle8Frame& frame, const uint8_t* previous, Sink& writer) {
  const int width = frame.width;
  const size_t stride = Rle8RowBytes(width);
  Cursor at;
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* row = frame.bits + y * stride;
    const uint8_t* before = previous ? previous + y * stride : nullptr;
    auto changed = [&](int x) { return !before || row[x] != before[x]; };
    auto nextChanged = [&](int x) { return before ? FirstChange(row, before, x, width) : x; };
    for (int x = nextChanged(0); x < width;) {
      int end = x + 1;
      for (;;) {
        while (end < width && changed(end)) ++end;
        const int next = nextChanged(end);
        if (next == width || !CheaperToWrite(row, end, next)) break;
        end = next;
      }
      const int from = MoveTo(row, x, y, &at, &writer);
      EncodeSpan(row, from, end, &writer);
      at.x = end;
      x = nextChanged(end);
    }
  }
  if (writer.Position() + 2 == stride * frame.height) EmitEndOfLine(&writer);
  writer.U8(0);
  writer.U8(kEndOfBitmap);
  return writer.ok() ? writer.Position() : 0;
}

// No key frame of that size is shorter: every row takes at least one pair
// of bytes for each 255 pixels, the rows an end of line between them, and
// the bitmap its end.
size_t KeyFrameFloor(int width, int height) {
  const size_t pairsPerRow = (static_cast<size_t>(width) + kMaxCount - 1) / kMaxCount;
  return 2 * (static_cast<size_t>(height) * pairsPerRow + static_cast<size_t>(height - 1) + 1);
}

size_t EncodeInto(const Rle8Frame& frame, const uint8_t* previous, uint8_t* out, size_t capacity) {
  ByteWriter writer(out, capacity);
  return Encode(frame, previous, writer);
}

}  // namespace

size_t EncodeRle8(const Rle8Frame& frame, const uint8_t* previous, uint8_t* out, size_t capacity) {
  if (frame.width <= 0 || frame.height <= 0) return 0;
  const size_t size = EncodeInto(frame, previous, out, capacity);
  if (!previous || (size && size <= KeyFrameFloor(frame.width, frame.height))) return size;
  // Where nearly everything changed, the whole frame can be the shorter
  // encoding; it is as good a delta frame, since it sets every pixel. Its
  // length is counted first, and it is written only when it is shorter.
  ByteCounter counter;
  const size_t wholeSize = Encode(frame, nullptr, counter);
  if (size && size <= wholeSize) return size;
  return EncodeInto(frame, nullptr, out, capacity);
}

bool DecodeRle8(const uint8_t* data, size_t size, int width, int height, uint8_t* bits) {
  if (width <= 0 || height <= 0) return false;
  const size_t stride = Rle8RowBytes(width);
  ByteReader in(data, size);
  int x = 0, y = 0;
  for (;;) {
    const uint8_t count = in.U8();
    const uint8_t value = in.U8();
    if (!in.ok()) return false;
    if (count) {
      if (y >= height || count > width - x) return false;
      memset(bits + y * stride + x, value, count);
      x += count;
      continue;
    }
    switch (value) {
      case kEndOfLine:
        if (y >= height) return false;
        x = 0;
        ++y;
        break;
      case kEndOfBitmap:
        return true;
      case kDelta:
        x += in.U8();
        y += in.U8();
        if (!in.ok() || x >= width || y >= height) return false;
        break;
      default:
        if (y >= height || value > width - x) return false;
        if (!in.Bytes(bits + y * stride + x, value)) return false;
        x += value;
        if ((value & 1) && !in.Skip(1)) return false;
        break;
    }
  }
}
