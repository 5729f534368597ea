// The compression options and the installation of the exact compressor.
#include "capture/compression_win.h"

#include <cstring>

#include "capture/rle8_compressor_win.h"

// Keeps the one set of options that AcquireRecording hands to AVIMakeCompressedStream, so setup
// must run before a capture starts and the freeing call after the last one ends.
AVICOMPRESSOPTIONS gCompressionOptions;

namespace {
// The parameter block handed to the compressor as its state.
const DWORD kParameters[6] = {0, 0, 0xFFFFFFFF, 187, 1500, 4};
}  // namespace

bool SetupCompressionOptions() {
  memset(&gCompressionOptions, 0, sizeof gCompressionOptions);
  gCompressionOptions.fccType = streamtypeVIDEO;
  gCompressionOptions.fccHandler = mmioFOURCC('m', 'r', 'l', 'e');
  gCompressionOptions.dwKeyFrameEvery = 20;
  gCompressionOptions.dwQuality = 10000;
  gCompressionOptions.dwBytesPerSecond = 0;
  // Only the key frame interval is switched on here; without AVICOMPRESSF_DATARATE the zero byte
  // rate sets no limit.
  gCompressionOptions.dwFlags = AVICOMPRESSF_KEYFRAMES | AVICOMPRESSF_VALID;
  gCompressionOptions.dwInterleaveEvery = 1;
  InstallRle8Compressor();
  void* parameters = GlobalAlloc(GPTR, sizeof kParameters);
  // The compressor is already installed by now, and lpParms and cbParms are still zero from the
  // memset.
  if (!parameters) return false;
  memcpy(parameters, kParameters, sizeof kParameters);
  gCompressionOptions.lpParms = parameters;
  gCompressionOptions.cbParms = sizeof kParameters;
  return true;
}

void FreeCompressionOptions() {
  // AVISaveOptionsFree takes an array of pointers, here an array of one.
  AVICOMPRESSOPTIONS* options = &gCompressionOptions;
  AVISaveOptionsFree(1, &options);
  RemoveRle8Compressor();
}
