// The editor's colour tile bitmap, TILES.bmp, built into kerbmaze-tool as the
// bytes of its file, so that the tool's pictures use the editor's own tiles.
#pragma once
#include <cstddef>

extern const unsigned char kTileBitmap[];
extern const size_t kTileBitmapSize;
