// Helpers of the level-data tests: entries built from byte lists, blank maps,
// records from their parts, a scratch directory for file tests, and a file
// that cannot be replaced.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include "level/level_map.h"
#include "level/level_set.h"

using Bytes = std::vector<uint8_t>;

// An entry owning a copy of bytes; release it with ReleaseEntry.
inline LevelEntry MakeEntry(const Bytes& bytes) {
  LevelEntry entry = {static_cast<uint16_t>(bytes.size()), nullptr};
  if (!bytes.empty()) {
    entry.data = static_cast<uint8_t*>(malloc(bytes.size()));
    memcpy(entry.data, bytes.data(), bytes.size());
  }
  return entry;
}

inline Bytes EntryBytes(const LevelEntry& entry) {
  return entry.data ? Bytes(entry.data, entry.data + entry.length) : Bytes();
}

// A level with the given title, password "ABCD" and every cell FLOOR.
inline LevelMap BlankLevel(const char* title = "") {
  LevelMap map;
  memset(&map, 0, sizeof map);
  snprintf(map.title, sizeof map.title, "%s", title);
  memcpy(map.password, "ABCD", PASSWORD_SIZE);
  return map;
}

// A level that raises nothing in Check Level Set: BlankLevel with Chip at
// (0, 0), the exit at (1, 0), a time limit of 100 and the given password.
inline LevelMap PlayableLevel(const char* title, const char* password = "ABCD") {
  LevelMap map = BlankLevel(title);
  snprintf(map.password, sizeof map.password, "%s", password);
  map.timeLimit = 100;
  map.top[0] = 0x6E;  // CHIP - S
  map.top[1] = 0x15;  // EXIT
  return map;
}

inline void Append(Bytes* bytes, std::initializer_list<uint8_t> more) {
  bytes->insert(bytes->end(), more);
}

// The parts one after the other.
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline void AppendWord(Bytes* bytes, unsigned word) {
  Append(bytes, {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
}

// A record of number 1, time 100, chips 5, two all-FLOOR layers and the given
// field bytes, with a correct field area length.
inline Bytes FloorRecord(const Bytes& fields) {
  static const uint8_t kFloorLayer[] = {0x0F, 0x00,  // 15 bytes: 4 runs of 255, one of 4
                                        0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF,
                                        0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x04, 0x00};
  Bytes record;
  for (unsigned word : {1, 100, 5, 1}) AppendWord(&record, word);
  record.insert(record.end(), std::begin(kFloorLayer), std::end(kFloorLayer));
  record.insert(record.end(), std::begin(kFloorLayer), std::end(kFloorLayer));
  AppendWord(&record, static_cast<unsigned>(fields.size()));
  record.insert(record.end(), fields.begin(), fields.end());
  return record;
}

// A fresh directory under the system's temporary directory, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < kAttempts; ++i) {
      path_ = base / ("kerbmaze-level-" + std::to_string(i) + "-" + std::to_string(rand()));
      // Test programs running at once draw the same names: one that another
      // claims, or removes again meanwhile, only moves this one to the next.
      std::error_code taken;
      if (std::filesystem::create_directory(path_, taken)) return;
    }
    ADD_FAILURE() << "no scratch directory could be made in " << base;
    path_.clear();  // the last name tried may be another program's
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    for (const auto& item : std::filesystem::directory_iterator(path_, ignored))
      std::filesystem::permissions(item.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

  // The names of the files the directory holds, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(path_))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static constexpr int kAttempts = 10000;
  std::filesystem::path path_;
};

inline Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  if (FILE* file = fopen(path.c_str(), "rb")) {
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
  }
  return bytes;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

// Keeps the file at path from being replaced while it lives, as another
// program can. On Windows, and under Wine, a file held open cannot be replaced
// (a replacement tries again for about a second, then fails); on Linux a mount
// point cannot, so the file is mounted over itself, which needs root. Holds()
// tells whether it does.
class ReplaceBlocker {
 public:
  explicit ReplaceBlocker(const std::string& path) : path_(path) {
#ifdef _WIN32
    held_ = fopen(path.c_str(), "rb");
    holds_ = held_ != nullptr;
#elif defined(__linux__)
    holds_ = mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
#endif
  }
  ~ReplaceBlocker() {
#ifdef _WIN32
    if (held_) fclose(held_);
#elif defined(__linux__)
    if (holds_) umount(path_.c_str());
#endif
  }
  ReplaceBlocker(const ReplaceBlocker&) = delete;
  ReplaceBlocker& operator=(const ReplaceBlocker&) = delete;
  bool Holds() const { return holds_; }

 private:
  std::string path_;
  bool holds_ = false;
#ifdef _WIN32
  FILE* held_ = nullptr;
#endif
};
