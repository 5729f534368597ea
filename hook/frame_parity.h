// Whether a timer tick of the game records a frame in 5 fps mode.
#pragma once
#include <cstdint>

// The GetVersion value of a system of the Windows 95 family has both top bits set.
bool IsWindows95Family(uint32_t version);

// What the hook could read of the block that the game thread's information
// block points to: nothing at all, or its two 16-bit words at 0x22 and 0x64E.
struct ParityBlock {
  bool readable;
  uint16_t word22;
  uint16_t word64E;
};

// bEvenFrame after one more tick, from its value before. On the 95 family a
// readable block decides: a nonzero word at 0x22 alternates, a zero one takes
// the low bit of the word at 0x64E. Elsewhere, and where the block cannot be
// read, the ticks alternate plainly, so that every second tick is recorded.
bool NextEvenFrame(bool previous, bool windows95Family, const ParityBlock& block);
