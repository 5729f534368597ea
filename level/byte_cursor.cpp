// Bounds-checked little-endian byte reader and writer with sticky failure flags.
#include "level/byte_cursor.h"

#include <cstring>

uint32_t ByteReader::U32() {
  uint8_t bytes[4];
  if (!Bytes(bytes, sizeof bytes)) return 0;
  // Each byte is widened before its shift because it would otherwise promote to signed int, which
  // 0x80 << 24 overflows.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool ByteReader::Bytes(void* out, size_t n) {
  // pos_ never passes size_, so this subtraction cannot wrap, whereas pos_ + n could for a huge n.
  if (!ok_ || size_ - pos_ < n) {
    ok_ = false;
    return false;
  }
  if (n) memcpy(out, data_ + pos_, n);
  pos_ += n;
  return true;
}

bool ByteReader::Skip(size_t n) {
  if (!ok_ || size_ - pos_ < n) {
    ok_ = false;
    pos_ = size_;
    return false;
  }
  pos_ += n;
  return true;
}

ByteReader ByteReader::Slice(size_t n) {
  // With 3 bytes left, Slice(5) covers 3 and only this reader fails: the slice starts with its own
  // ok() true, even when empty.
  const size_t available = ok_ ? size_ - pos_ : 0;
  const size_t taken = n < available ? n : available;
  ByteReader slice(data_ + pos_, taken);
  pos_ += taken;
  if (taken < n) ok_ = false;
  return slice;
}

void ByteWriter::U32(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  Bytes(bytes, 4);
}

void ByteWriter::Bytes(const void* bytes, size_t n) {
  if (!ok_ || capacity_ - pos_ < n) {
    ok_ = false;
    return;
  }
  // An empty write may come with a null pointer, which memcpy does not allow even for zero bytes.
  if (n) memcpy(data_ + pos_, bytes, n);
  pos_ += n;
}

