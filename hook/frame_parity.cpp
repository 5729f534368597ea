// The 5 fps parity rule, apart from the reads that feed it.
#include "hook/frame_parity.h"

bool IsWindows95Family(uint32_t version) { return (version & 0xC0000000u) == 0xC0000000u; }

bool NextEvenFrame(bool previous, bool windows95Family, const ParityBlock& block) {
  // Outside the 95 family the block is the stack limit: both words read 0
  // there, and following them would record no frame at all.
  if (!windows95Family || !block.readable || block.word22 != 0) return !previous;
  return (block.word64E & 1) != 0;
}
