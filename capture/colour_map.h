// The capture's own mapping of screen pixels to its 16 colours, in one table
// lookup a pixel: the same colour for every pixel as the system's copy onto
// an 8-bit bitmap gives, at a fraction of its cost.
#pragma once
#include <cstddef>
#include <cstdint>

// A colour of the table as red, green and blue.
struct MapColour {
  uint8_t red, green, blue;
};

// The colour index of every pixel value by its top five bits of red, green
// and blue.
struct ColourMap {
  uint8_t index[1 << 15];
};

// Fills map for the count colours of a table (1 to 256), as the system matches
// a pixel to it: each channel cut to its top five bits and taken at the
// middle of that step, then the colour with the least sum of squared
// differences, the first of equal ones.
void BuildColourMap(const MapColour* colours, size_t count, ColourMap* map);

// Maps height rows of width 32-bit pixels (blue in the lowest byte, the top
// byte ignored), rows one after another, into height rows of indices outStride
// bytes apart.
void MapPixels(const ColourMap& map, const uint32_t* pixels, int width, int height, uint8_t* out,
               ptrdiff_t outStride);
