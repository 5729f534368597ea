// The number dialog's field rules: the prefilled text, the eight-character
// read, the low 16 bits, the range and the empty field.
#include "dialogs/number_request.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberRequest, InitialValueIsPrefilledUnlessItIsMinusOne) {
  static const struct {
    int32_t initial;
    const char* text;
  } kCases[] = {{4, "4"}, {-1, ""}, {0, "0"}, {32000, "32000"}, {-2, "-2"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.initial);
    char text[16] = "junk";
    FormatInitialValue(MakeNumberRequest(c.initial, 0, 10, 0), text, sizeof text);
    EXPECT_STREQ(c.text, text);
  }
}

TEST(NumberRequest, FieldIsReadAsEightCharactersOfDecimalKeptTo16Bits) {
  static const struct {
    const char* field;
    unsigned value;
  } kCases[] = {
      {"10", 10},
      {"  42", 42},             // leading spaces
      {"\t+7", 7},              // other white space and a plus sign
      {"-1", 65535},            // the low 16 bits of -1
      {"65536", 0},             // 65536 more than 0
      {"65546", 10},            // 65536 more than 10
      {"12abc", 12},            // reading stops at the first non-digit
      {"abc", 0},               // no digits
      {"-", 0},                 // a sign alone
      {" ", 0},                 // white space alone is no empty field
      {"123456789", 0x614E},    // only 12345678 = 0xBC614E is read
      {"       12", 1},         // the eighth character is the last one read
      {"-9999999", static_cast<uint16_t>(-9999999)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(c.value, ReadNumberField(c.field));
  }
}

TEST(NumberRequest, OkAcceptsInRangeRefusesOutsideAndCancelsWhenEmpty) {
  // The four requests the editor makes, with their edges.
  static const struct {
    int32_t minimum, maximum;
    const char* field;
    NumberOutcome outcome;
    int32_t result;
  } kCases[] = {
      {1, 10, "10", NUMBER_ACCEPTED, 10},     {1, 10, "11", NUMBER_REFUSED, -1},
      {1, 10, "0", NUMBER_REFUSED, -1},       {1, 10, "", NUMBER_CANCELLED, -1},
      {1, 256, "256", NUMBER_ACCEPTED, 256},  {1, 256, "257", NUMBER_REFUSED, -1},
      {4, 255, "3", NUMBER_REFUSED, -1},      {4, 255, "256", NUMBER_REFUSED, -1},
      {4, 255, "4", NUMBER_ACCEPTED, 4},      {4, 255, "255", NUMBER_ACCEPTED, 255},
      {0, 32000, "0", NUMBER_ACCEPTED, 0},    {0, 32000, "65541", NUMBER_ACCEPTED, 5},
      {0, 32000, "-1", NUMBER_REFUSED, -1},   {0, 32000, "x", NUMBER_ACCEPTED, 0},
      {1, 256, "000000256", NUMBER_ACCEPTED, 25},  // nine characters: "00000025" is read
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.minimum << ".." << c.maximum << " '" << c.field << "'");
    NumberRequest request = MakeNumberRequest(-1, c.minimum, c.maximum, 0);
    EXPECT_EQ(c.outcome, AcceptNumberField(&request, c.field));
    EXPECT_EQ(c.result, request.result);
    EXPECT_EQ(c.outcome == NUMBER_ACCEPTED ? 1 : 0, request.confirmed);
  }
}

}  // namespace
