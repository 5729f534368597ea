// PNG files read back for the tests, with stb's decoder from Debian's libstb-dev.
#pragma once
#include <cstdint>
#include <string>

#include "level/tests/level_fixture.h"
#include "reports/level_picture.h"

#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

// The pixels of the PNG file at path as RGB; an empty picture when it cannot
// be read whole. Static, as stb's decoder is in each file that includes this.
static RgbPicture ReadPng(const std::string& path) {
  const Bytes file = ReadFile(path);
  RgbPicture picture;
  int channels = 0;
  uint8_t* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &picture.width,
                                          &picture.height, &channels, 3);
  if (!pixels) return RgbPicture();
  picture.pixels.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
  stbi_image_free(pixels);
  return picture;
}
