// The resources KERBMAZE.EXE carries beside its menu and accelerators: the
// icon, the two tile bitmaps in their layout and the version information.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kerbmaze_version.h"

namespace {

TEST(Resources, TheIconAndBothTileBitmapsAreThere) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  EXPECT_NE(nullptr, LoadIconA(self, MAKEINTRESOURCEA(201)));
  static const struct {
    const char* name;
    int bitsPerPixel;
  } kBitmaps[] = {{"TILES", 4}, {"BWTILES", 1}};
  for (const auto& b : kBitmaps) {
    SCOPED_TRACE(b.name);
    // Loaded as stored, so that the file's own depth shows.
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(self, b.name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, bitmap);
    DIBSECTION section = {};
    ASSERT_NE(0, GetObjectA(bitmap, sizeof section, &section));
    EXPECT_EQ(416, section.dsBm.bmWidth);  // 13 columns of 32-pixel cells
    EXPECT_EQ(512, section.dsBm.bmHeight);  // 16 rows
    EXPECT_EQ(b.bitsPerPixel, section.dsBmih.biBitCount);
    DeleteObject(bitmap);
  }
}

TEST(Resources, TheVersionInformationNamesTheProgram) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));  // RT_VERSION
  ASSERT_NE(nullptr, found);
  const DWORD size = SizeofResource(self, found);
  const void* data = LockResource(LoadResource(self, found));
  ASSERT_NE(nullptr, data);
  // The version functions want a writable copy.
  std::vector<char> copy(static_cast<const char*>(data), static_cast<const char*>(data) + size);
  static const struct {
    const char* key;
    const char* value;
  } kStrings[] = {
      {"OriginalFilename", "KERBMAZE.EXE"},
      {"InternalName", "KERBMAZE"},
      {"ProductName", "Kerbmaze"},
      {"FileVersion", KERBMAZE_VERSION_TEXT},
      {"ProductVersion", KERBMAZE_VERSION_TEXT},
  };
  for (const auto& s : kStrings) {
    SCOPED_TRACE(s.key);
    char* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + s.key;
    ASSERT_TRUE(VerQueryValueA(copy.data(), path.c_str(), reinterpret_cast<void**>(&value), &length));
    EXPECT_STREQ(s.value, value);
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(copy.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
  EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);
  // The project's version in the fixed part too, as major.minor.patch.0.
  const DWORD high = KERBMAZE_VERSION_MAJOR << 16 | KERBMAZE_VERSION_MINOR;
  const DWORD low = KERBMAZE_VERSION_PATCH << 16;
  EXPECT_EQ(high, fixed->dwFileVersionMS);
  EXPECT_EQ(low, fixed->dwFileVersionLS);
  EXPECT_EQ(high, fixed->dwProductVersionMS);
  EXPECT_EQ(low, fixed->dwProductVersionLS);
}

}  // namespace
