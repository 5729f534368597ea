// Save Level Picture over the recording fake: the name offered, the bitmap
// file around the picture drawn of the whole working level, cancels, an empty
// set, and failures that keep an earlier file whole.
#include "reports/picture_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edit/tests/engine_fixture.h"
#include "edit/working_level.h"

namespace {

class SavePicture : public EngineTest {
 protected:
  ScratchDir dir_;
};

// What the fake draws for the whole map at scale 32.
const std::string kWholeMap = "picture 0,0-31,31 at 32";

// The bitmap file that holds the fake's picture: the file header, then the
// picture as the packed bitmap it stands for, padded to its info header's 40 bytes.
Bytes FileOf(const std::string& picture) {
  Bytes dib(picture.begin(), picture.end());
  dib.resize(40, 0);
  const uint32_t size = 14 + 40;
  Bytes file = {'B', 'M', static_cast<uint8_t>(size), 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

}  // namespace

TEST(LevelPictureName, TheNumberAndTitleWithWhatAFileNameCannotHoldReplaced) {
  static const struct {
    unsigned position;
    const char* title;
    const char* name;
  } kCases[] = {
      {7, "KEY CELLAR", "7 KEY CELLAR.bmp"},
      {12, "", "12.bmp"},
      {3, "A/B\\C:D*E?F\"G<H>I|J", "3 A_B_C_D_E_F_G_H_I_J.bmp"},
      {256, "tab\there\x01", "256 tab_here_.bmp"},
      {1, "Caf\xE9 & co.", "1 Caf\xE9 & co..bmp"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.name, LevelPictureName(c.position, c.title));
  }
}

TEST(BitmapFile, PutsTheFileHeaderBeforeThePackedBitmap) {
  Bytes dib(40 + 12, 0x5A);  // an info header and a row of four pixels
  const Bytes file = BitmapFile(dib);
  ASSERT_EQ(14u + dib.size(), file.size());
  EXPECT_EQ((Bytes{'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}), Bytes(file.begin(), file.begin() + 14));
  EXPECT_EQ(dib, Bytes(file.begin() + 14, file.end()));
  EXPECT_TRUE(BitmapFile(Bytes(39, 0)).empty());
}

TEST_F(SavePicture, WritesTheWholeWorkingLevelUnderTheChosenName) {
  AppendLevel(BlankLevel("First"));
  AppendLevel(BlankLevel("Second: the <end>"));
  ShowLevel(1);
  gWorkingLevel.top[MapCell(2, 2)] = WALL;  // an unsaved edit
  MarkLevelModified(true);
  const std::string path = dir_.File("picture.bmp");
  gFakeUi.files.push_back({true, path, false});
  SaveLevelPictureCommand();
  EXPECT_EQ((std::vector<std::string>{"ChooseLevelPicture 2 Second_ the _end_.bmp"}),
            gFakeUi.Lines("ChooseLevelPicture"));
  EXPECT_EQ((std::vector<std::string>{"DrawMapPicture 0 0 31 31"}), gFakeUi.Lines("DrawMapPicture"));
  EXPECT_EQ(FileOf(kWholeMap), ReadFile(path));
  EXPECT_TRUE(Boxes().empty());
  // The picture is of the working level: nothing was committed for it.
  EXPECT_TRUE(gLevelModified);
  EXPECT_EQ(FLOOR, StoredLevel(1).top[MapCell(2, 2)]);
}

TEST_F(SavePicture, ACancelOrAnEmptySetWritesNothing) {
  SaveLevelPictureCommand();  // the set is empty: no dialog
  EXPECT_TRUE(gFakeUi.Lines().empty());
  AppendLevel(BlankLevel("First"));
  ShowLevel(0);
  gFakeUi.Reset();
  SaveLevelPictureCommand();  // the fake dialog answers cancel
  EXPECT_EQ(1u, gFakeUi.Lines("ChooseLevelPicture").size());
  EXPECT_TRUE(gFakeUi.Lines("DrawMapPicture").empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(SavePicture, FailuresAreReportedAndKeepAnEarlierFileWhole) {
  static const struct {
    const char* what;
    const char* name;     // in the scratch folder
    bool protect;         // the earlier file is write-protected
    bool pictureFails;    // no memory for the picture
  } kCases[] = {
      {"a folder that is not there", "missing/picture.bmp", false, false},
      {"a write-protected file", "picture.bmp", true, false},
      {"no picture drawn", "picture.bmp", false, true},
  };
  const Bytes old = {'o', 'l', 'd'};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ScratchDir dir;
    AppendLevel(BlankLevel("First"));
    ShowLevel(0);
    const std::string path = dir.File(c.name);
    const bool earlier = c.name == std::string("picture.bmp");
    if (earlier) WriteFile(path, old);
    if (c.protect)
      std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                   std::filesystem::perm_options::remove);
    gFakeUi.pictureFails = c.pictureFails;
    gFakeUi.files.push_back({true, path, false});
    SaveLevelPictureCommand();
    EXPECT_EQ((std::vector<std::string>{"Kerbmaze|Error writing level picture '" + path + "' 350"}), Boxes());
    if (earlier) {
      EXPECT_EQ(old, ReadFile(path));
    }
    EXPECT_EQ(earlier ? std::vector<std::string>{"picture.bmp"} : std::vector<std::string>{}, dir.Names());
  }
}
