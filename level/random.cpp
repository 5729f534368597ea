// The password generator: the classic C run-time linear congruential sequence
// (multiplier 214013, increment 2531011, bits 16 to 30), so values run 0 to
// 32767 and a seed gives the same letters natively and under Windows.
#include "level/random.h"

#include <cstdint>

namespace {
uint32_t gRandomState = 1;
}

void SeedRandom(unsigned seed) { gRandomState = seed; }

int RandomValue() {
  gRandomState = gRandomState * 214013u + 2531011u;
  return static_cast<int>((gRandomState >> 16) & 0x7FFF);
}
