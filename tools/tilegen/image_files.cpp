// BMP, ICO and CUR writers with their little-endian Windows headers, and PNG
// through the level pictures' encoder.
#include "tools/tilegen/image_files.h"

#include <algorithm>

#include "reports/level_picture.h"

namespace {

// Turns pictures of palette indices into complete files in memory. The BMP path and the icon path
// share the info header, the palette writer and the two row packers, and both write rows from the
// bottom up; icons and cursors differ just in the directory that IconDirectory puts before the
// images. PNG goes its own way, top row first, through length-prefixed and checksummed chunks.
// Each helper appends to the vector it is given, so the order of calls is the order of bytes in
// the file.
void Put16(Bytes& out, unsigned v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

// Low half first: 0x12345678 goes out as 78 56 34 12.
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rows of a device-independent bitmap are padded to whole 32-bit words.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Writes the 40-byte header. The height is positive, which in this format means bottom-up rows, so
// callers must write the last row first.
void PutInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, uint32_t imageSize,
                   uint32_t coloursUsed) {
  Put32(out, 40);
  Put32(out, uint32_t(width));
  Put32(out, uint32_t(height));
  Put16(out, 1);
  Put16(out, unsigned(bitsPerPixel));
  Put32(out, 0);  // no compression
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, coloursUsed);
  Put32(out, 0);
}

// Colours are held as 0xRRGGBB, while the file wants blue, green, red and a zero byte.
void PutPalette(Bytes& out, const uint32_t* colours, int count) {
  for (int i = 0; i < count; ++i) {
    out.push_back(uint8_t(colours[i]));
    out.push_back(uint8_t(colours[i] >> 8));
    out.push_back(uint8_t(colours[i] >> 16));
    out.push_back(0);
  }
}

// Packs a row of palette indices, the leftmost pixel in the high bits.
void PutRow4(Bytes& out, const Canvas& c, int y, bool clearIsBlack) {
  int rowBytes = RowBytes(c.width, 4);
  for (int i = 0; i < rowBytes; ++i) {
    uint8_t byte = 0;
    for (int half = 0; half < 2; ++half) {
      int x = i * 2 + half;
      // Positions past the right edge are padding and take index 0's place as black, so At is not
      // asked for a pixel outside the picture.
      uint8_t p = x < c.width ? c.At(x, y) : uint8_t(BLACK);
      if (p == CLEAR && clearIsBlack) p = BLACK;
      byte = uint8_t(byte | ((p & 15) << (half ? 0 : 4)));
    }
    out.push_back(byte);
  }
}

template <class Bit>
void PutRow1(Bytes& out, int width, Bit bit) {
  // A row of 16 pixels needs 2 bytes but takes 4: (16 + 31) / 32 * 4. The padding bits stay 0.
  int rowBytes = RowBytes(width, 1);
  for (int i = 0; i < rowBytes; ++i) {
    uint8_t byte = 0;
    for (int b = 0; b < 8; ++b) {
      int x = i * 8 + b;
      if (x < width && bit(x)) byte = uint8_t(byte | (0x80 >> b));
    }
    out.push_back(byte);
  }
}

// The directory stores width and height in one byte each, so a larger side would not fit.
bool IconSized(const Canvas& c) { return c.width == c.height && c.width > 0 && c.width <= 255; }

// The image of one icon or cursor entry: header of double height, palette, colour rows, mask rows.
Bytes IconImage(const Canvas& c) {
  Bytes out;
  // For 32 x 32 this is (16 + 4) * 32 = 640 bytes, colour and mask rows together.
  uint32_t size = uint32_t((RowBytes(c.width, 4) + RowBytes(c.width, 1)) * c.height);
  PutInfoHeader(out, c.width, c.height * 2, 4, size, 16);
  PutPalette(out, kVgaColours, 16);
  // Transparent pixels are black in the colour image, so that the AND-then-XOR
  // drawing leaves the screen as it was there.
  for (int y = c.height - 1; y >= 0; --y) PutRow4(out, c, y, true);
  // A mask bit of 1 keeps the screen pixel, and the black colour pixel then leaves it unchanged in
  // the XOR step.
  for (int y = c.height - 1; y >= 0; --y) PutRow1(out, c.width, [&](int x) { return c.At(x, y) == CLEAR; });
  return out;
}

// An icon or cursor directory: type 1 icons, type 2 cursors whose two
// 16-bit fields after the colour count hold the hot spot.
Bytes IconDirectory(const std::vector<Canvas>& pictures, unsigned type, int hotX, int hotY) {
  // Checked before anything is written: one unsuitable picture empties the whole result rather
  // than dropping out of it.
  for (const Canvas& c : pictures)
    if (!IconSized(c)) return {};
  Bytes out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, unsigned(pictures.size()));
  std::vector<Bytes> images;
  for (const Canvas& c : pictures) images.push_back(IconImage(c));
  // Offsets count from the start of the file. With two pictures the first image begins at 6 + 32 =
  // 38; if it is 32 x 32 it takes 40 + 64 + 640 = 744 bytes, so the second begins at 782.
  uint32_t offset = uint32_t(6 + 16 * pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    out.push_back(uint8_t(pictures[i].width));
    out.push_back(uint8_t(pictures[i].height));
    out.push_back(16);
    out.push_back(0);
    // For icons these two fields are the colour planes and the bits per pixel.
    Put16(out, type == 2 ? unsigned(hotX) : 1);
    Put16(out, type == 2 ? unsigned(hotY) : 4);
    Put32(out, uint32_t(images[i].size()));
    Put32(out, offset);
    offset += uint32_t(images[i].size());
  }
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace

Bytes EncodeBmp(const Canvas& picture, int bitsPerPixel) {
  if (bitsPerPixel != 4 && bitsPerPixel != 1) return {};
  static const uint32_t kMono[2] = {0x000000, 0xFFFFFF};
  int colours = bitsPerPixel == 4 ? 16 : 2;
  uint32_t imageSize = uint32_t(RowBytes(picture.width, bitsPerPixel) * picture.height);
  // Pixels start after both headers and the palette: at 118 with 16 colours, at 62 with two.
  uint32_t offset = uint32_t(14 + 40 + 4 * colours);
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  PutInfoHeader(out, picture.width, picture.height, bitsPerPixel, imageSize, uint32_t(colours));
  PutPalette(out, bitsPerPixel == 4 ? kVgaColours : kMono, colours);
  for (int y = picture.height - 1; y >= 0; --y) {
    if (bitsPerPixel == 4) PutRow4(out, picture, y, false);
    else PutRow1(out, picture.width, [&](int x) { return picture.At(x, y) == WHITE; });
  }
  return out;
}

Bytes EncodeIcon(const std::vector<Canvas>& pictures) { return IconDirectory(pictures, 1, 0, 0); }

Bytes EncodeCursor(const Canvas& picture, int hotX, int hotY) { return IconDirectory({picture}, 2, hotX, hotY); }

Bytes EncodePng(const Canvas& picture) {
  RgbPicture rgb;
  rgb.width = picture.width;
  rgb.height = picture.height;
  for (uint8_t index : picture.pixels) {
    const uint32_t colour = kVgaColours[index & 15];  // CLEAR, outside every figure, shows white
    rgb.pixels.insert(rgb.pixels.end(), {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
  }
  Bytes png;
  EncodePng(rgb, &png);
  return png;
}
