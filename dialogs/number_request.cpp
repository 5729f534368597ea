// Reading the number dialog's field: eight characters, a decimal number, its
// low 16 bits and the request's range; the decimal reading the level
// properties share.
#include "dialogs/number_request.h"

#include <cctype>
#include <cstdio>

NumberRequest MakeNumberRequest(int32_t initialValue, int32_t minimum, int32_t maximum,
                                int32_t helpTopic) {
  NumberRequest request{};
  request.initialValue = initialValue;
  request.minimum = minimum;
  request.maximum = maximum;
  request.noValue = -1;
  request.helpTopic = helpTopic;
  request.result = request.noValue;
  return request;
}

void FormatInitialValue(const NumberRequest& request, char* text, size_t size) {
  if (size == 0) return;
  if (request.initialValue == -1)
    text[0] = '\0';
  else
    snprintf(text, size, "%d", static_cast<int>(request.initialValue));
}

unsigned ReadDecimal16(const char* text, size_t limit) {
  size_t i = 0;
  const auto more = [&] { return i < limit && text[i] != '\0'; };
  while (more() && isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (more() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Unsigned arithmetic wraps, so the low 16 bits come out right for any
  // number of digits.
  uint32_t value = 0;
  while (more() && isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
  if (negative) value = 0u - value;
  return static_cast<uint16_t>(value);
}

unsigned ReadNumberField(const char* field) { return ReadDecimal16(field, NUMBER_FIELD_CHARS); }

NumberOutcome AcceptNumberField(NumberRequest* request, const char* field) {
  if (field[0] == '\0') return NUMBER_CANCELLED;
  const int32_t value = static_cast<int32_t>(ReadNumberField(field));
  if (value < request->minimum || value > request->maximum) return NUMBER_REFUSED;
  request->result = value;
  request->confirmed = 1;
  return NUMBER_ACCEPTED;
}
