// Help under Wine as a user gets it, with real keys and clicks (xdotool): F1
// on the main window opens the contents of kerbmaze.hlp also when the editor
// was started from another folder, a refusal's box opens its topic with its
// Help button and with F1, the Goto, Level Order and Check Level Set dialogs' Help buttons
// open theirs, each request brings the viewer's window to the front, and the
// viewer closes with the editor. The shown topic is read
// from the viewer's own text control and its title held to the table of
// numbered topics. Every viewer a test opens is ended by its process id.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "level/tests/level_fixture.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"
#include "tools/helpmap/topic_table.h"

namespace {

constexpr int kScale = 32;  // the map scale of the shipped settings
constexpr int kFloor = 0x00, kWall = 0x01;

// The title the table gives the topic of number.
std::string TableTitle(unsigned number) {
  FILE* file = fopen(KERBMAZE_TOPIC_TABLE, "rb");
  std::string text;
  if (file) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    fclose(file);
  }
  std::vector<HelpTopicRow> rows;
  std::string error;
  EXPECT_TRUE(ParseTopicTable(text, &rows, &error)) << error;
  for (const HelpTopicRow& row : rows)
    if (row.number == number) return row.title;
  ADD_FAILURE() << "the table has no topic " << number;
  return "";
}

class HelpE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // A viewer left by an earlier test would answer for this one.
    for (HWND viewer; (viewer = Viewer()) != nullptr;) ASSERT_TRUE(EndViewer(viewer));
    WriteSet(folder_.File("set.dat"), {BlankLevel("One"), BlankLevel("Two"), BlankLevel("Three")});
  }
  void TearDown() override {
    if (HWND viewer = Viewer()) {
      EXPECT_TRUE(EndViewer(viewer));
    }
  }

  // Starts the editor on the three-level set with the tile piece chosen.
  void StartEditor(int piece, const std::string& currentFolder = "") {
    editor_.Settings({"FILENAME=" + folder_.File("set.dat"), "PIECE=" + std::to_string(piece),
                      "AUTOSAVE_CNT=0"});
    ASSERT_TRUE(editor_.Start("", currentFolder));
    ASSERT_TRUE(editor_.WaitTitle("1: One"));
  }
  POINT Cell(int x, int y) const {
    HWND map = FindWindowExA(editor_.Main(), nullptr, "KerbmazeMap", nullptr);
    return OnScreen(map, x * kScale + kScale / 2, y * kScale + kScale / 2);
  }
  // F1 with the real keyboard: the viewer once it shows a topic, or nullptr.
  static HWND F1Viewer() {
    if (!Xdotool("key F1")) return nullptr;
    HWND viewer = nullptr;
    WaitUntil([&] {
      viewer = Viewer();
      return viewer && !ShownTitle(viewer).empty();
    });
    return viewer && !ShownTitle(viewer).empty() ? viewer : nullptr;
  }
  // Waits for the viewer to show a topic whose title is title (as the
  // table gives it), and ends the viewer.
  static void ExpectViewerShows(const std::string& title) {
    HWND viewer = nullptr;
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] {
      viewer = Viewer();
      shown = viewer ? ShownTitle(viewer) : "";
      return !shown.empty();
    })) << "no help viewer showed a topic";
    EXPECT_TRUE(TitleMatches(shown, title)) << "shown: " << shown << "; expected: " << title;
    if (viewer) {
      EXPECT_TRUE(EndViewer(viewer));
    }
  }
  // Presses a dialog's Help button with the real pointer; the topic of
  // number is then shown.
  static void ExpectHelpButtonShows(HWND dialog, unsigned number) {
    ASSERT_NE(nullptr, GetDlgItem(dialog, IDHELP));
    ASSERT_TRUE(ClickAt(ControlMiddle(dialog, IDHELP)));
    ExpectViewerShows(TableTitle(number));
  }

  ScratchFolder folder_;
  EditorRun editor_{folder_};
};

}  // namespace

// F1 on the main window of an editor started from a folder that is not its
// own opens the contents (a bare file name would be looked up in that other
// folder); closing the editor closes the viewer.
TEST_F(HelpE2E, F1FromAnyFolderOpensTheContentsAndTheViewerClosesWithTheEditor) {
  ScratchFolder elsewhere;
  StartEditor(kFloor, elsewhere.Dos());
  ASSERT_EQ("", ClickInto(editor_.Main(), Cell(20, 20)));  // the focus; floor on floor changes nothing
  HWND viewer = F1Viewer();
  ASSERT_NE(nullptr, viewer) << "no help viewer came";
  EXPECT_EQ("Kerbmaze Help", ShownTitle(viewer));

  editor_.Close();
  ASSERT_TRUE(editor_.WaitExit());
  EXPECT_TRUE(WaitGone(viewer)) << "the viewer outlived the editor";
}

// Burying a wall is refused; the box's Help button and F1 in the box each
// open the refusal's topic.
TEST_F(HelpE2E, ARefusalsBoxOpensItsTopicWithItsHelpButtonAndWithF1) {
  StartEditor(kWall);
  ASSERT_TRUE(Xdotool(At(Cell(3, 3)) + " click 3"));  // the right button buries
  HWND box = WaitForBox(editor_.ProcessId(), "Kerbmaze");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ("Tile 'WALL' can't be buried", BoxText(box));
  {
    SCOPED_TRACE("the box's Help button");
    ExpectHelpButtonShows(box, 301);
  }

  ASSERT_EQ("", ClickInto(box, ControlMiddle(box, 0xFFFF)));  // the box's text: the focus, no button
  ASSERT_TRUE(Xdotool("key F1"));
  {
    SCOPED_TRACE("F1 in the box");
    ExpectViewerShows(TableTitle(301));
  }
  if (IsWindow(box)) PressButton(box, IDOK);
  EXPECT_TRUE(WaitGone(box));
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
}

// The Help buttons of Goto Level (Ctrl+G), Level Order (Alt+L, O) and the
// modeless Check Level Set (Ctrl+K).
TEST_F(HelpE2E, TheGotoLevelOrderAndCheckLevelSetDialogsOpenTheirTopics) {
  StartEditor(kFloor);

  static const struct {
    const char* keys;
    const char* caption;
    unsigned topic;
  } kDialogs[] = {
      {"ctrl+g", "Goto Level", 134},
      {"alt+l o", "Level Order", 136},
      {"ctrl+k", "Check Level Set", 340},
  };
  for (const auto& d : kDialogs) {
    SCOPED_TRACE(d.caption);
    // The focus, also back from the dialog before: keys typed just after it
    // closed went to no window.
    ASSERT_EQ("", ClickInto(editor_.Main(), Cell(20, 20)));
    ASSERT_TRUE(Xdotool(std::string("key ") + d.keys));
    HWND dialog = WaitForDialog(editor_.ProcessId(), d.caption);
    ASSERT_NE(nullptr, dialog);
    ExpectHelpButtonShows(dialog, d.topic);
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitGone(dialog));
  }
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
}

// Each help request brings the viewer's window to the front, also when the
// viewer is open already behind the maximized editor: F1, a click on the
// editor beside the viewer, then F1 again, and the same with Help > Contents.
TEST_F(HelpE2E, EachHelpRequestBringsTheViewerToTheFront) {
  editor_.Settings({"FILENAME=" + folder_.File("set.dat"), "PIECE=0", "AUTOSAVE_CNT=0", "MAXIMIZE=1"});
  ASSERT_TRUE(editor_.Start());
  ASSERT_TRUE(editor_.WaitTitle("1: One"));
  ASSERT_EQ("", ClickInto(editor_.Main(), Cell(1, 1)));  // the focus; floor on floor changes nothing
  HWND viewer = F1Viewer();
  ASSERT_NE(nullptr, viewer) << "no help viewer came";
  EXPECT_TRUE(WaitUntil([&] { return InFront(viewer); })) << "the first request";

  static const char* const kRequests[] = {"key F1", "key alt+h Return"};
  for (const char* request : kRequests) {
    SCOPED_TRACE(request);
    // A map cell that shows beside the viewer's window as it lies now, as far
    // from it as the map has one.
    POINT beside = {};
    for (int y = 31; y >= 0 && !beside.x; --y)
      for (int x = 31; x >= 0 && !beside.x; --x)
        if (WindowFromPoint(Cell(x, y)) == editor_.Pane("KerbmazeMap")) beside = Cell(x, y);
    ASSERT_NE(0, beside.x) << "the viewer covers the whole map";
    ASSERT_EQ("", ClickInto(editor_.Main(), beside));
    ASSERT_TRUE(WaitUntil([&] { return TopAtMiddle(viewer) == editor_.Main(); }))
        << "the editor did not cover the viewer";
    ASSERT_TRUE(Xdotool(request));
    EXPECT_TRUE(WaitUntil([&] { return InFront(viewer); }));
    EXPECT_EQ(viewer, Viewer());
  }
  editor_.Close();
  EXPECT_TRUE(editor_.WaitExit());
}
