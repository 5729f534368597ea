// Exact run-length compression of 8-bit frames in the BI_RLE8 ('mrle') stream
// format: encoded runs, absolute runs, and the end-of-line, end-of-bitmap and
// delta escapes, so that any player decodes what the recorder writes.
#pragma once
#include <cstddef>
#include <cstdint>

// A frame as an 8-bit device-independent bitmap stores it: height rows of
// Rle8RowBytes(width) bytes each, the bottom row first, one palette index a
// pixel. The bytes that pad a row are never read or written.
struct Rle8Frame {
  const uint8_t* bits;
  int width;
  int height;
};

// Bytes of one stored row: width rounded up to a multiple of 4.
size_t Rle8RowBytes(int width);

// The largest encoding of any frame of width × height pixels (0 when either is
// not positive): the output room that EncodeRle8 may need.
size_t Rle8MaxSize(int width, int height);

// Encodes frame into out. Without previous (null) the result is a key frame
// that sets every pixel; with previous, a frame of the same size, it sets the
// pixels that differ from it and steps over unchanged stretches with delta and
// end-of-line escapes where that is shorter than writing them again; it is
// never longer than the key frame. The encoding never has exactly the size of
// the uncompressed frame, which players would take for raw pixels. Returns the
// byte count, or 0 when the size is not positive or capacity is too small.
size_t EncodeRle8(const Rle8Frame& frame, const uint8_t* previous, uint8_t* out, size_t capacity);

// Applies one encoding to bits (height rows of Rle8RowBytes(width) bytes):
// the pixels that it sets change, the others keep their values, so a key
// frame decodes onto anything and a delta frame onto the frame before it.
// Returns false for data that a strict player would refuse (a run past the
// row's end or the last row, a delta out of the frame, no end-of-bitmap);
// bits may then be partly changed.
bool DecodeRle8(const uint8_t* data, size_t size, int width, int height, uint8_t* bits);
