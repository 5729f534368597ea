// Writers of the file formats the pictures are kept in: BMP, ICO, CUR and PNG, all in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/tilegen/canvas.h"

using Bytes = std::vector<uint8_t>;

// A bottom-up device-independent bitmap file. With 4 bits per pixel the
// palette is the 16 colours of kVgaColours; with 1 bit the palette is black,
// white and a pixel is 1 exactly where the picture is WHITE. Any other depth
// gives an empty result.
Bytes EncodeBmp(const Canvas& picture, int bitsPerPixel);

// An icon file holding each picture (square, at most 255 pixels) as a 16-colour
// image; CLEAR pixels are transparent through the AND mask. Empty when a
// picture is not square or too large.
Bytes EncodeIcon(const std::vector<Canvas>& pictures);

// A cursor file holding one 16-colour picture with its hot spot; empty when
// the picture is not square or too large.
Bytes EncodeCursor(const Canvas& picture, int hotX, int hotY);

// A PNG file of a picture of palette indices 0 to 15, in the colours of
// kVgaColours (CLEAR as WHITE), written by the level pictures' encoder
// (EncodePng of reports/level_picture.h, stb's writer); empty for an empty
// picture.
Bytes EncodePng(const Canvas& picture);
