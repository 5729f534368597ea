// tilegen: draws the tile bitmaps, icons, cursor and contact sheets and writes them into the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/tilegen/generated_files.h"

// Writes each generated file below the folder given as the only argument, replacing what is there.
// It returns 2 for a wrong argument count and 1 at the first failed write, leaving earlier files
// in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tilegen REPOSITORY-FOLDER\n");
    return 2;
  }
  const std::filesystem::path top = argv[1];
  for (const GeneratedFile& file : GenerateFiles()) {
    const std::filesystem::path path = top / file.path;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) {
      std::fprintf(stderr, "tilegen: cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%s (%zu bytes)\n", file.path.c_str(), file.bytes.size());
  }
  return 0;
}
