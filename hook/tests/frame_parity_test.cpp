// The 5 fps parity rule over a run of ticks, on both families and with the
// block readable or not.
#include "hook/frame_parity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FrameParity, TheTwoTopBitsOfTheVersionTellThe95Family) {
  static const struct {
    uint32_t version;
    bool family95;
  } kCases[] = {
      {0xC0000004u, true},   // Windows 95
      {0xC0000A04u, true},   // Windows 98 as Wine reports it
      {0x05650004u, false},  // NT 4 as Wine reports it
      {0x1DB10106u, false},  // Windows 7
      {0x80000003u, false},  // only the top bit
      {0x40000004u, false},  // only the second bit
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(c.family95, IsWindows95Family(c.version));
  }
}

// Runs six ticks from bEvenFrame 0 and writes 'F' for a frame tick, '.' otherwise.
std::string Ticks(bool family95, const ParityBlock& block) {
  std::string ticks;
  bool even = false;
  for (int i = 0; i < 6; ++i) {
    even = NextEvenFrame(even, family95, block);
    ticks += even ? 'F' : '.';
  }
  return ticks;
}

TEST(FrameParity, EveryFamilyAndBlockGivesItsRunOfFrameTicks) {
  static const struct {
    const char* what;
    bool family95;
    ParityBlock block;
    const char* ticks;
  } kCases[] = {
      // The 95 family: a nonzero word at 0x22 alternates, the first tick a frame.
      {"95, word 0x22 set", true, {true, 0x0001, 0x0000}, "F.F.F."},
      {"95, word 0x22 set, odd 0x64E ignored", true, {true, 0x8000, 0x0001}, "F.F.F."},
      // A zero word at 0x22 hands the choice to the low bit of the word at 0x64E.
      {"95, 0x22 zero, 0x64E even", true, {true, 0x0000, 0x0002}, "......"},
      {"95, 0x22 zero, 0x64E odd", true, {true, 0x0000, 0x0003}, "FFFFFF"},
      // Unreadable memory alternates instead of faulting.
      {"95, unreadable", true, {false, 0x0000, 0x0000}, "F.F.F."},
      // Outside the 95 family the words mean nothing; both read 0 under Wine.
      {"NT, both words 0", false, {true, 0x0000, 0x0000}, "F.F.F."},
      {"NT, odd 0x64E", false, {true, 0x0000, 0x0001}, "F.F.F."},
      {"NT, unreadable", false, {false, 0x0000, 0x0000}, "F.F.F."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.ticks, Ticks(c.family95, c.block));
  }
}

}  // namespace
