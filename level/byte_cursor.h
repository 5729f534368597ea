// Bounds-checked little-endian reading and writing of byte buffers: every
// binary format of the editor goes through these, so that malformed input can
// never read or write past a buffer.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads from [data, data + size). An over-read clears ok() for good and
// yields 0 (or nothing copied); check ok() once at the end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The small steps are defined here: the level codec reads and writes most
  // of its bytes one at a time.
  uint8_t U8() {
    if (!ok_ || pos_ >= size_) {
      ok_ = false;
      return 0;
    }
    return data_[pos_++];
  }
  uint16_t U16() {
    if (!ok_ || size_ - pos_ < 2) {
      ok_ = false;
      return 0;
    }
    const uint16_t value = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return value;
  }
  uint32_t U32();
  // Copies n bytes to out; on an over-read copies nothing and returns false.
  bool Bytes(void* out, size_t n);
  // Skips n bytes; on an over-read moves to the end and returns false.
  bool Skip(size_t n);
  // A reader over the next n bytes, moving past them. Near the end it covers
  // what is left, and this reader's ok() is cleared.
  ByteReader Slice(size_t n);

  size_t Position() const { return pos_; }
  size_t Remaining() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ == size_; }
  bool ok() const { return ok_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Writes into [data, data + capacity). An over-write clears ok() for good and
// writes nothing; check ok() once at the end.
class ByteWriter {
 public:
  ByteWriter(uint8_t* data, size_t capacity) : data_(data), capacity_(capacity) {}

  void U8(uint8_t value) {
    if (!ok_ || pos_ >= capacity_) {
      ok_ = false;
      return;
    }
    data_[pos_++] = value;
  }
  void U16(uint16_t value) {
    if (!ok_ || capacity_ - pos_ < 2) {
      ok_ = false;
      return;
    }
    data_[pos_] = static_cast<uint8_t>(value);
    data_[pos_ + 1] = static_cast<uint8_t>(value >> 8);
    pos_ += 2;
  }
  void U32(uint32_t value);
  void Bytes(const void* bytes, size_t n);
  // Overwrites the word at an earlier position (a length placeholder).
  void PatchU16(size_t position, uint16_t value) {
    if (!ok_ || position > pos_ || pos_ - position < 2) {
      ok_ = false;
      return;
    }
    data_[position] = static_cast<uint8_t>(value);
    data_[position + 1] = static_cast<uint8_t>(value >> 8);
  }

  size_t Position() const { return pos_; }
  bool ok() const { return ok_; }

 private:
  uint8_t* data_;
  size_t capacity_;
  size_t pos_ = 0;
  bool ok_ = true;
};
