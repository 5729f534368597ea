// Save Level Picture: the offered name, the bitmap file around the picture
// the user interface draws, and its message.
#include "reports/picture_command.h"

#include <cstdio>
#include <cstring>

#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/safe_file.h"
#include "ui/messages.h"
#include "ui/ui.h"

namespace {

constexpr int kPictureTopic = 350;
constexpr size_t FILE_HEADER_SIZE = 14;
constexpr size_t INFO_HEADER_SIZE = 40;  // BITMAPINFOHEADER, no colour table at 24 bits
constexpr int PICTURE_PATH_SIZE = 260;

// Least significant byte first, overwriting in place: bytes must already reach at + size. The
// value 66 in 4 bytes becomes 66, 0, 0, 0.
void PutLittleEndian(std::vector<uint8_t>* bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) (*bytes)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::string LevelPictureName(unsigned position, const char* title) {
  std::string name = std::to_string(position);
  if (*title) name += std::string(" ") + title;
  // The cast matters where char is signed: a byte such as 0xE9 would compare as negative, below
  // 0x20, and be replaced.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || strchr("\\/:*?\"<>|", c)) c = '_';
  return name + ".bmp";
}

std::vector<uint8_t> BitmapFile(const std::vector<uint8_t>& dib) {
  if (dib.size() < INFO_HEADER_SIZE) return {};
  // Starts zeroed, so the reserved fields at 6 to 9 need no writing.
  std::vector<uint8_t> file(FILE_HEADER_SIZE);
  file[0] = 'B';
  file[1] = 'M';
  PutLittleEndian(&file, 2, static_cast<uint32_t>(FILE_HEADER_SIZE + dib.size()), 4);
  // Offset of the pixels, 14 + 40 = 54; it holds only while dib has a 40-byte header and no colour
  // table.
  PutLittleEndian(&file, 10, static_cast<uint32_t>(FILE_HEADER_SIZE + INFO_HEADER_SIZE), 4);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

void SaveLevelPictureCommand() {
  if (gLevelSet.count == 0) return;
  char path[PICTURE_PATH_SIZE];
  // path carries the offered name into the dialog and the chosen one out; snprintf cuts a longer
  // offer to 259 characters.
  snprintf(path, sizeof path, "%s", LevelPictureName(gCurrentLevel + 1, gWorkingLevel.title).c_str());
  if (!UiChooseLevelPictureFile(path, sizeof path)) return;
  std::vector<uint8_t> dib;
  // A failed drawing yields an empty file, which the test below reports without calling
  // WriteWholeFile.
  const std::vector<uint8_t> file =
      UiDrawMapPicture({0, 0, MAP_SIZE - 1, MAP_SIZE - 1}, &dib) ? BitmapFile(dib) : std::vector<uint8_t>();
  if (file.empty() || !WriteWholeFile(path, file.data(), file.size()))
    ReportMessage(kPictureTopic, "Error writing level picture '%s'", path);
}
