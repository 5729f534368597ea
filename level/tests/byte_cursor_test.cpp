// The byte cursors: little-endian words, and failure that sticks after an over-read or over-write.
#include <gtest/gtest.h>

#include "level/byte_cursor.h"

TEST(ByteCursor, ReaderFailsForGood) {
  const uint8_t bytes[] = {0x34, 0x12, 0xAB};
  ByteReader reader(bytes, sizeof bytes);
  EXPECT_EQ(0x1234, reader.U16());
  EXPECT_EQ(0, reader.U16());  // one byte left: a word does not fit
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(0, reader.U8());  // the byte that is left is not read after a failure
  EXPECT_EQ(2u, reader.Position());

  ByteReader outer(bytes, sizeof bytes);
  outer.U8();
  ByteReader slice = outer.Slice(5);  // asks for more than is left
  EXPECT_FALSE(outer.ok());
  EXPECT_TRUE(outer.AtEnd());
  EXPECT_TRUE(slice.ok());
  EXPECT_EQ(2u, slice.Remaining());
  EXPECT_EQ(0xAB12, slice.U16());
}

TEST(ByteCursor, WriterFailsForGood) {
  uint8_t bytes[3] = {};
  ByteWriter writer(bytes, sizeof bytes);
  writer.U16(0xBEEF);
  writer.U16(0x1234);  // does not fit: nothing written
  EXPECT_FALSE(writer.ok());
  writer.U8(0x55);
  EXPECT_EQ(2u, writer.Position());
  EXPECT_EQ(0xEF, bytes[0]);
  EXPECT_EQ(0xBE, bytes[1]);
  EXPECT_EQ(0x00, bytes[2]);

  ByteWriter patch(bytes, sizeof bytes);
  patch.U16(0);
  patch.U8(7);
  patch.PatchU16(0, 0x0102);
  EXPECT_TRUE(patch.ok());
  EXPECT_EQ(0x02, bytes[0]);
  patch.PatchU16(2, 0x0304);  // past what was written
  EXPECT_FALSE(patch.ok());
}

TEST(ByteCursor, DoubleWordsAreLittleEndianAndFailWhole) {
  uint8_t bytes[6] = {};
  ByteWriter writer(bytes, sizeof bytes);
  writer.U32(0x89ABCDEF);
  writer.U32(0x01020304);  // two bytes left: nothing of it is written
  EXPECT_FALSE(writer.ok());
  EXPECT_EQ(4u, writer.Position());
  const uint8_t expected[6] = {0xEF, 0xCD, 0xAB, 0x89, 0x00, 0x00};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], bytes[i]) << i;

  ByteReader reader(bytes, sizeof bytes);
  EXPECT_EQ(0x89ABCDEFu, reader.U32());
  EXPECT_EQ(0u, reader.U32());
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(4u, reader.Position());
}
