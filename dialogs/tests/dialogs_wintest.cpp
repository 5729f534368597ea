// The number dialog and the tile picker as the user meets them, in-process
// under Wine: the real templates and dialog procedures, driven from a second
// thread that types into the fields and presses the buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/number_request.h"
#include "dialogs/tests/user_thread_win.h"
#include "edit/editor_state.h"
#include "settings/settings.h"
#include "shell/tests/harness_win.h"
#include "ui/messages.h"
#include "ui/ui.h"
#include "win/help_win.h"
#include "win/window_state_win.h"
#include "kerbmaze_version.h"

namespace {

// The shell's main window, with settings as shipped, owns the dialogs.
class DialogsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CurrentTile = WALL;
    PreviousTile = FLOOR;
  }
  // Types text into the number field and presses OK; true when the dialog
  // refused it: the field emptied and the dialog still open.
  static bool Refused(HWND dialog, const char* text) {
    SetControlText(dialog, IDC_NUMBER_FIELD, text);
    PressButton(dialog, IDOK);
    return WaitUntil([&] { return ControlText(dialog, IDC_NUMBER_FIELD).empty(); }) &&
           IsWindowVisible(dialog);
  }
};

TEST_F(DialogsTest, NumberDialogsShowTheValueRefuseOutOfRangeAndReadEightCharacters) {
  static const struct {
    const char* name;
    const char* caption;
    int32_t initial, minimum, maximum;
    const char* shown;
    std::vector<const char*> refused;
    const char* last;  // typed before OK; nullptr presses Cancel instead
    int result;
  } kCases[] = {
      {"GOTO", "Goto Level", 4, 1, 10, "4", {"11", "0"}, "10", 10},
      {"NEWCNT", "How many levels", -1, 1, 256, "", {"257", "0"}, "000000256", 25},
      {"SCALE", "Set Scale", 32, 4, 255, "32", {"3", "256"}, nullptr, -1},
      {"AUTOSAVE", "Autosave Change Interval", 100, 0, 32000, "100", {"-1"}, "", -1},
      {"AUTOSAVE", "Autosave Change Interval", 100, 0, 32000, "100", {}, "65541", 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    NumberRequest request = MakeNumberRequest(c.initial, c.minimum, c.maximum, 0);
    int result = 0;
    WhileUserActs([&] { result = UiAskNumber(c.name, &request); }, [&] {
      HWND dialog = WaitForDialog(Self(), c.caption);
      ASSERT_NE(nullptr, dialog);
      EXPECT_EQ(c.shown, ControlText(dialog, IDC_NUMBER_FIELD));
      for (const char* text : c.refused) EXPECT_TRUE(Refused(dialog, text)) << text;
      if (c.last) {
        SetControlText(dialog, IDC_NUMBER_FIELD, c.last);
        PressButton(dialog, IDOK);
      } else {
        PressButton(dialog, IDCANCEL);
      }
      EXPECT_TRUE(WaitGone(dialog));
    });
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.result, request.result);
    EXPECT_EQ(c.result != -1 ? 1 : 0, request.confirmed);
  }
}

TEST_F(DialogsTest, HelpWithoutATopicSaysSoAndAMissingTemplateIsReported) {
  NumberRequest request = MakeNumberRequest(1, 1, 3, 0);
  std::string help;
  WhileUserActs([&] { UiAskNumber("GOTO", &request); }, [&] {
    HWND dialog = WaitForDialog(Self(), "Goto Level");
    ASSERT_NE(nullptr, dialog);
    PressButton(dialog, IDHELP);
    HWND box = WaitForBox(Self(), "Help");
    ASSERT_NE(nullptr, box);
    help = BoxText(box);
    PressButton(box, IDOK);
    EXPECT_TRUE(WaitGone(box));
    EXPECT_TRUE(IsWindowVisible(dialog));
    PressButton(dialog, IDCANCEL);
  });
  EXPECT_EQ("Help is not available.", help);

  std::string error;
  int result = 0;
  WhileUserActs([&] { result = UiAskNumber("NOSUCH", &request); }, [&] {
    HWND box = WaitForBox(Self(), "Kerbmaze");
    ASSERT_NE(nullptr, box);
    error = BoxText(box);
    PressButton(box, IDOK);
  });
  EXPECT_EQ("Error opening dialog 'NOSUCH'", error);
  EXPECT_EQ(-1, result);
}

// The 32 x 32 picture cell of a tile in the colour tile bitmap, as 0x00BBGGRR.
std::vector<COLORREF> CellPixels(TileCode tile) {
  std::vector<COLORREF> pixels;
  HDC surface = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(surface, gTileBitmap);
  const int left = (tile / 16) * 32, top = (tile % 16) * 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(surface, left + x, top + y));
  SelectObject(surface, old);
  DeleteDC(surface);
  return pixels;
}

// What the picker's picture frame shows 2 pixels in from its corner.
std::vector<COLORREF> PicturePixels(HWND picker) {
  std::vector<COLORREF> pixels;
  HWND frame = GetDlgItem(picker, IDC_PIECE_PICTURE);
  HDC surface = GetDC(frame);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(surface, 2 + x, 2 + y));
  ReleaseDC(frame, surface);
  return pixels;
}

TEST_F(DialogsTest, ThePickerListsShowsAndChoosesTilesAndRefusesInternalOnes) {
  const std::vector<COLORREF> random = CellPixels(0x32);
  const std::vector<COLORREF> wall = CellPixels(WALL);
  ASSERT_NE(random, wall);
  WhileUserActs([] { ShowTilePicker(); }, [&] {
    HWND picker = WaitForDialog(Self(), "Select Piece");
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ("WALL", ControlText(picker, IDC_PIECE_LIST));
    EXPECT_TRUE(WaitUntil([&] { return PicturePixels(picker) == wall; }));
    HWND list = GetDlgItem(picker, IDC_PIECE_LIST);
    EXPECT_EQ(112, SendMessageA(list, CB_GETCOUNT, 0, 0));
    // Upper case, sorted by the list, duplicates kept.
    std::vector<std::string> names;
    for (int i = 0; i < 112; ++i) {
      char name[32] = "";
      SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
      names.push_back(name);
    }
    for (size_t i = 1; i < names.size(); ++i)
      EXPECT_LE(CompareStringA(LOCALE_USER_DEFAULT, 0, names[i - 1].c_str(), -1, names[i].c_str(), -1),
                CSTR_EQUAL) << names[i - 1] << " before " << names[i];
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "<COMBINATION>"));
    EXPECT_EQ(3, std::count(names.begin(), names.end(), "NOT USED"));

    // SPLASH is refused in a box that belongs to the picker, which stays.
    ASSERT_TRUE(SelectEntry(picker, IDC_PIECE_LIST, "SPLASH"));
    PressButton(picker, IDOK);
    HWND box = WaitForOwnedBox(picker);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Tile 'SPLASH' cannot be placed on the map", BoxText(box));
    PressButton(box, IDOK);
    EXPECT_TRUE(WaitGone(box));
    EXPECT_TRUE(IsWindowVisible(picker));

    ASSERT_TRUE(SelectEntry(picker, IDC_PIECE_LIST, "FORCE - RANDOM"));
    EXPECT_TRUE(WaitUntil([&] { return PicturePixels(picker) == random; }));
    PressButton(picker, IDOK);
    EXPECT_TRUE(WaitGone(picker));
  });
  EXPECT_EQ(0x32, CurrentTile);
  EXPECT_EQ(WALL, PreviousTile);
}

// A stand-in for the help viewer: Wine's WinHelp hands each request to the
// window of class "MS_WINHELP" as a block whose command word lies at offset 2
// and whose data at offset 4. Requests made while it exists are logged.
class FakeHelpViewer {
 public:
  FakeHelpViewer() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MS_WINHELP";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "MS_WINHELP", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
    requests().clear();
  }
  ~FakeHelpViewer() { DestroyWindow(window_); }
  // "command data" for each request, in order.
  static std::vector<std::string>& requests() {
    static std::vector<std::string> log;
    return log;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA) return DefWindowProcA(window, message, wParam, lParam);
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* block = static_cast<const unsigned char*>(copy->lpData);
    WORD command;
    LONG data;
    memcpy(&command, block + 2, sizeof command);
    memcpy(&data, block + 4, sizeof data);
    requests().push_back(std::to_string(command) + " " + std::to_string(data));
    return TRUE;
  }
  HWND window_;
};

TEST_F(DialogsTest, HelpOnABoxOwnedByADialogOpensTheBoxsTopic) {
  gHelpButton = true;
  FakeHelpViewer viewer;
  WhileUserActs([] { ShowTilePicker(); }, [&] {
    HWND picker = WaitForDialog(Self(), "Select Piece");
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(SelectEntry(picker, IDC_PIECE_LIST, "SPLASH"));
    PressButton(picker, IDOK);
    HWND box = WaitForOwnedBox(picker);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(nullptr, GetDlgItem(box, IDHELP));
    // F1 on the box, as the system sends it.
    HELPINFO help = {};
    help.cbSize = sizeof help;
    SendMessageA(box, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    EXPECT_TRUE(WaitUntil([] { return !FakeHelpViewer::requests().empty(); }));
    PressButton(box, IDOK);
    EXPECT_TRUE(WaitGone(box));
    PressButton(picker, IDCANCEL);
    EXPECT_TRUE(WaitGone(picker));
  });
  // Wine hands the request on twice (from the box and from its default
  // handling); every one asks for the box's topic.
  ASSERT_FALSE(FakeHelpViewer::requests().empty());
  for (const std::string& request : FakeHelpViewer::requests())
    EXPECT_EQ(std::to_string(HELP_CONTEXT) + " 304", request);
  // Help on the picker itself, with no box up, is the picker's own topic:
  // a popup on Windows, an ordinary topic under Wine, whose viewer shows no
  // popup (this test runs under Wine).
  FakeHelpViewer::requests().clear();
  WhileUserActs([] { ShowTilePicker(); }, [&] {
    HWND picker = WaitForDialog(Self(), "Select Piece");
    ASSERT_NE(nullptr, picker);
    PressButton(picker, IDHELP);
    EXPECT_TRUE(WaitUntil([] { return !FakeHelpViewer::requests().empty(); }));
    PressButton(picker, IDCANCEL);
    EXPECT_TRUE(WaitGone(picker));
  });
  ASSERT_TRUE(RunningUnderWine());
  EXPECT_EQ(std::vector<std::string>{std::to_string(HELP_CONTEXT) + " 142"},
            FakeHelpViewer::requests());
}

TEST_F(DialogsTest, TheAboutBoxShowsTheProgramAndItsVersionAndEndsWithOk) {
  std::vector<std::string> lines;
  WhileUserActs([] { ShowAboutBox(); }, [&] {
    HWND about = WaitForDialog(Self(), "About KERBMAZE");
    ASSERT_NE(nullptr, about);
    for (HWND line = GetWindow(about, GW_CHILD); line; line = GetWindow(line, GW_HWNDNEXT)) {
      char text[64] = "";
      GetWindowTextA(line, text, sizeof text);
      lines.push_back(text);
    }
    PressButton(about, IDOK);
    EXPECT_TRUE(WaitGone(about));
  });
  const std::vector<std::string> expected = {"Kerbmaze", "by the Kerbmaze team",
                                             "Version " KERBMAZE_VERSION_TEXT, "OK"};
  EXPECT_EQ(expected, lines);
}

}  // namespace
