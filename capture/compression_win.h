// The compression options of every capture, set up once at start-up and
// freed at exit, and the exact run-length compressor they name.
#pragma once
#include <windows.h>
#include <vfw.h>

// 'vids' 'mrle', a key frame every 20 frames, quality 10000, the 24-byte
// parameter block; valid between SetupCompressionOptions and
// FreeCompressionOptions.
extern AVICOMPRESSOPTIONS gCompressionOptions;

// Fills in the options, allocating their parameter block, and installs
// Vidlark's own 'mrle' compressor for this process. Returns false when the
// parameter block cannot be allocated (the options then have none).
bool SetupCompressionOptions();

// Frees the buffers that the options own and removes the compressor.
void FreeCompressionOptions();
