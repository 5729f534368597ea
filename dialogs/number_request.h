// The number dialog's request block, filled in by the caller and completed by
// the dialog, and the rules by which the dialog reads its field.
#pragma once
#include <cstddef>
#include <cstdint>

struct NumberRequest {
  int32_t initialValue;        // shown with "%d" when the dialog opens; -1 shows an empty field
  int32_t minimum;             // smallest value accepted
  int32_t maximum;             // largest value accepted
  int32_t noValue;             // the result when the user cancels or the dialog fails
  int32_t helpTopic;           // the topic of the Help button; 0 for none
  const char* const* choices;  // strings for a combo box field, ended by nullptr; or nullptr
  const char* rangeMessage;    // shown when a value is out of range; or nullptr
  int32_t result;              // the accepted value, or noValue
  int32_t confirmed;           // 1 once the user confirmed a value
};

// The dialog reads no more than this many characters of its field.
constexpr int NUMBER_FIELD_CHARS = 8;

// A request for a value from minimum to maximum, starting from initialValue,
// with -1 as its no-value result and no choices or range message.
NumberRequest MakeNumberRequest(int32_t initialValue, int32_t minimum, int32_t maximum,
                                int32_t helpTopic);

// The text the field starts with: the initial value with "%d", or nothing for
// -1. Writes at most size - 1 characters and a zero.
void FormatInitialValue(const NumberRequest& request, char* text, size_t size);

// The first limit characters of text read as a decimal integer (leading white
// space and a sign allowed, reading stops at the first non-digit, no digits
// give 0), kept to its low 16 bits however many digits there are.
unsigned ReadDecimal16(const char* text, size_t limit);

// The value of the field's text: ReadDecimal16 of its first NUMBER_FIELD_CHARS.
unsigned ReadNumberField(const char* field);

enum NumberOutcome {
  NUMBER_CANCELLED,  // the field is empty: the dialog ends as Cancel does
  NUMBER_REFUSED,    // out of range: the field is emptied and the dialog stays open
  NUMBER_ACCEPTED,   // request->result holds the value and confirmed is 1
};

// What OK does with the field's text. Only an accepted value changes the request.
NumberOutcome AcceptNumberField(NumberRequest* request, const char* field);
