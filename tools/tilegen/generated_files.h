// Every file the generator writes, with its path inside the repository.
#pragma once
#include <string>
#include <vector>

#include "tools/tilegen/image_files.h"

struct GeneratedFile {
  std::string path;  // relative to the repository's top folder
  Bytes bytes;
};

// Draws every picture and encodes every file; the same bytes on every run.
std::vector<GeneratedFile> GenerateFiles();
