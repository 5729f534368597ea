// The recent-file list over the four RECENT_FILE keys, and its menu labels.
#include "settings/recent_files.h"

#include <cstdio>

#include "settings/settings.h"
#include "settings/settings_file.h"

namespace {

// The four keys' fields, in list order.
char* const kFields[RECENT_FILE_COUNT] = {gSettings.RECENT_FILE1, gSettings.RECENT_FILE2,
                                          gSettings.RECENT_FILE3, gSettings.RECENT_FILE4};

// Moves the paths up over empty keys, so that the list has no holes.
void Close() {
  int kept = 0;
  for (char* field : kFields) {
    if (field[0] == '\0') continue;
    if (field != kFields[kept]) {
      snprintf(kFields[kept], SETTINGS_STRING_SIZE, "%s", field);
      field[0] = '\0';
    }
    ++kept;
  }
}

// The length of the part of path that names its drive or share.
size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return 3;
  if (path.compare(0, 2, "\\\\") == 0) {
    const size_t server = path.find('\\', 2);
    const size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    return share == std::string::npos ? 0 : share + 1;
  }
  return path.compare(0, 1, "\\") == 0 ? 1 : 0;
}

}  // namespace

int RecentFileCount() {
  int count = 0;
  for (const char* field : kFields) count += field[0] != '\0';
  return count;
}

const char* RecentFile(int index) {
  for (const char* field : kFields)
    if (field[0] != '\0' && index-- == 0) return field;
  return nullptr;
}

void AddRecentFile(const char* path) {
  if (path[0] == '\0') return;
  char kept[SETTINGS_STRING_SIZE];
  snprintf(kept, sizeof kept, "%s", path);
  for (char* field : kFields)
    if (SameTextIgnoringCase(field, kept)) field[0] = '\0';
  Close();
  for (int i = RECENT_FILE_COUNT - 1; i > 0; --i)
    snprintf(kFields[i], SETTINGS_STRING_SIZE, "%s", kFields[i - 1]);
  snprintf(kFields[0], SETTINGS_STRING_SIZE, "%s", kept);
}

void RemoveRecentFile(int index) {
  Close();
  if (index < 0 || index >= RECENT_FILE_COUNT) return;
  kFields[index][0] = '\0';
  Close();
}

std::string RecentFileLabel(int index) {
  const char* path = RecentFile(index);
  if (path == nullptr) return "";
  std::string label = "&" + std::to_string(index + 1) + " ";
  for (char c : ShortenPath(path, RECENT_LABEL_PATH)) {
    if (c == '&') label += '&';
    label += c;
  }
  return label;
}

std::string ShortenPath(const std::string& path, size_t longest) {
  if (path.size() <= longest) return path;
  const size_t root = RootLength(path);
  const size_t lastSlash = path.rfind('\\');
  const size_t name = lastSlash == std::string::npos ? 0 : lastSlash + 1;
  // Folders go one at a time from the root's side; the name never goes.
  for (size_t rest = root; rest < name;) {
    rest = path.find('\\', rest) + 1;
    const std::string shortened = path.substr(0, root) + "...\\" + path.substr(rest);
    if (shortened.size() <= longest || rest == name) return shortened;
  }
  return path;
}
