// The capture's table lookup from screen pixels to its colours.
#include "capture/colour_map.h"

namespace {

// The table's index of a pixel: five bits each of red, green and blue.
inline unsigned MapKey(uint32_t pixel) {
  return (pixel >> 9 & 0x7C00) | (pixel >> 6 & 0x03E0) | (pixel >> 3 & 0x001F);
}

// The middle of the step of 8 that a channel's top five bits stand for.
inline int StepMiddle(unsigned fiveBits) { return static_cast<int>(fiveBits << 3) + 4; }

uint8_t Nearest(const MapColour* colours, size_t count, int red, int green, int blue) {
  size_t best = 0;
  unsigned bestDistance = ~0u;
  for (size_t i = 0; i < count; ++i) {
    const int dr = red - colours[i].red, dg = green - colours[i].green, db = blue - colours[i].blue;
    const unsigned distance = static_cast<unsigned>(dr * dr + dg * dg + db * db);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

void BuildColourMap(const MapColour* colours, size_t count, ColourMap* map) {
  for (unsigned key = 0; key < sizeof map->index; ++key)
    map->index[key] =
        Nearest(colours, count, StepMiddle(key >> 10 & 31), StepMiddle(key >> 5 & 31), StepMiddle(key & 31));
}

void MapPixels(const ColourMap& map, const uint32_t* pixels, int width, int height, uint8_t* out,
               ptrdiff_t outStride) {
  // A pixel like the one before it, as most are, is not looked up again.
  uint32_t last = ~*pixels;
  uint8_t index = 0;
  for (int y = 0; y < height; ++y, out += outStride)
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = *pixels++;
      if (pixel != last) {
        last = pixel;
        index = map.index[MapKey(pixel)];
      }
      out[x] = index;
    }
}
