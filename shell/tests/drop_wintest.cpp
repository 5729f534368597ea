// Files dropped on the main window, handed to it as the system hands a drop
// from the file manager: a WM_DROPFILES message whose block lists the files.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit/editor_state.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "shell/tests/harness_win.h"

namespace {

// The block of a drop: the DROPFILES header, then each name and its zero,
// then one more zero, in the system's global memory.
HGLOBAL DropBlock(const std::vector<std::string>& paths) {
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& path : paths) size += path.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  char* bytes = static_cast<char*>(GlobalLock(block));
  DROPFILES* header = reinterpret_cast<DROPFILES*>(bytes);
  header->pFiles = sizeof(DROPFILES);
  header->fWide = FALSE;
  char* name = bytes + sizeof(DROPFILES);
  for (const std::string& path : paths) {
    memcpy(name, path.c_str(), path.size() + 1);
    name += path.size() + 1;
  }
  GlobalUnlock(block);
  return block;
}

class DropTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    AppendBlankLevels(2);
    ShowLevel(0);
    gSettings.AUTOSAVE_CNT = 0;
    snprintf(gSettings.FILENAME, sizeof gSettings.FILENAME, "%s", "C:\\SHOWN.DAT");
    WriteLevels(set_, "DROPPED");
    WriteLevels(other_, "OTHER");
  }

  void TearDown() override {
    DeleteFileA(set_.c_str());
    DeleteFileA(other_.c_str());
    ShellTest::TearDown();
  }

  // A level-set file of one level with that title.
  static void WriteLevels(const std::string& path, const char* title) {
    LevelEntry entry = {0, nullptr};
    ASSERT_TRUE(EncodeLevel(&entry, BlankLevel(title)));
    ASSERT_TRUE(WriteLevelSet(path.c_str(), 1, &entry));
    ReleaseEntry(&entry);
  }

  static std::string Temp(const char* name) {
    char directory[MAX_PATH];
    GetTempPathA(sizeof directory, directory);
    return std::string(directory) + name;
  }

  static void Drop(const std::vector<std::string>& paths) {
    HGLOBAL block = DropBlock(paths);
    ASSERT_NE(nullptr, block);
    SendMessageA(MainWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  }

  const std::string set_ = Temp("kerb-drop-set.dat");
  const std::string other_ = Temp("kerb-drop-other.dat");
};

TEST_F(DropTest, TheFirstFileDroppedOpensAsOpenWould) {
  Drop({set_, other_});
  EXPECT_EQ("1: DROPPED", Title());
  EXPECT_STREQ(set_.c_str(), gSettings.FILENAME);
  EXPECT_EQ(1, gLevelSet.count);
  EXPECT_EQ(0, gSettings.READONLY);
  EXPECT_STREQ(set_.c_str(), gSettings.RECENT_FILE1);
}

TEST_F(DropTest, AModifiedSetIsOfferedForSavingFirst) {
  gLevelModified = true;
  {
    BoxAnswer answer(IDCANCEL);
    Drop({other_});
    EXPECT_EQ("Kerbmaze|Save changes to C:\\SHOWN.DAT?", answer.Seen());
  }
  EXPECT_EQ("1: LEVEL 1", Title()) << "Cancel keeps the set";
  EXPECT_EQ(2, gLevelSet.count);
}

TEST_F(DropTest, AFileThatIsNoLevelSetGetsOpensMessageAndLosesNothing) {
  const std::string notes = Temp("kerb-drop-notes.txt");
  FILE* file = fopen(notes.c_str(), "w");
  ASSERT_NE(nullptr, file);
  fputs("not a level set\n", file);
  fclose(file);
  {
    BoxAnswer answer(IDOK);
    Drop({notes, set_});
    EXPECT_EQ("Kerbmaze|Error reading '" + notes + "'", answer.Seen());
  }
  DeleteFileA(notes.c_str());
  EXPECT_EQ("1: LEVEL 1", Title());
  EXPECT_EQ(2, gLevelSet.count);
  EXPECT_STREQ("C:\\SHOWN.DAT", gSettings.FILENAME);
  EXPECT_STREQ("", gSettings.RECENT_FILE1);
}

TEST_F(DropTest, NothingOpensDuringThePreviewOrUnderADialog) {
  EditMode = MODE_PREVIEW;  // as the preview's key sets it, without its timer
  Drop({set_});
  EditMode = MODE_PLACE;
  EXPECT_EQ("1: LEVEL 1", Title());
  EnableWindow(MainWindow(), FALSE);  // as a modal dialog over it does
  Drop({set_});
  EnableWindow(MainWindow(), TRUE);
  EXPECT_EQ("1: LEVEL 1", Title());
  EXPECT_STREQ("C:\\SHOWN.DAT", gSettings.FILENAME);
}

}  // namespace
