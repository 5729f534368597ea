// The release zip as a user gets it, in the fresh Wine prefix that run-zip
// unpacked it into, under a folder whose path holds a space (the environment
// variable KERBMAZE_RELEASE_DIR names it): KERBMAZE.EXE started from another
// folder on the demo set shows its first level, and F1 opens the contents of
// the help file beside it, the only one in the prefix; VIDLARK.EXE shows its
// icon in the notification area, which nothing else uses there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "capture/tests/wine_tray_win.h"
#include "kerbmaze_version.h"
#include "tests/wine/editor_driver_win.h"
#include "tests/wine/level_files.h"

namespace {

// A start in a fresh prefix pays for what Wine sets up on first use.
constexpr DWORD kFirstStartMs = 60000;

std::string ReleaseFolder() {
  const char* folder = getenv("KERBMAZE_RELEASE_DIR");
  return folder ? folder : "";
}

TEST(ReleaseE2E, TheEditorStartedElsewhereOpensTheDemoSetAndF1TheContentsBesideIt) {
  const std::string folder = ReleaseFolder();
  ASSERT_NE(std::string::npos, folder.find(' ')) << "KERBMAZE_RELEASE_DIR: [" << folder << "]";
  const std::vector<LevelMap> demo = ReadSet(folder + "\\DEMO.DAT");
  ASSERT_FALSE(demo.empty()) << "no demo set in " << folder;

  ScratchFolder elsewhere;
  EditorRun editor(elsewhere, folder + "\\KERBMAZE.EXE");
  ASSERT_TRUE(editor.Start("\"" + folder + "\\DEMO.DAT\""));
  const std::string title = "1: " + std::string(demo[0].title);
  ASSERT_TRUE(editor.WaitTitle(title, kFirstStartMs)) << "title [" << editor.Title() << "]";

  // A click on the info pane gives the editor the keyboard and changes nothing.
  ASSERT_EQ("", ClickInto(editor.Main(), OnScreen(editor.Pane("KerbmazeInfo"), 10, 10)));
  ASSERT_TRUE(Xdotool("key F1"));
  HWND viewer = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (viewer = Viewer()) && !ShownTitle(viewer).empty(); },
                        kFirstStartMs))
      << "no help viewer came";
  EXPECT_EQ("Kerbmaze Help", ShownTitle(viewer));
  const std::string shown = ShownText(viewer);
  EXPECT_NE(std::string::npos,
            shown.find("This manual is for Kerbmaze version " KERBMAZE_VERSION_TEXT "."))
      << shown.substr(0, 200);
  EXPECT_TRUE(EndViewer(viewer));
}

TEST(ReleaseE2E, VidlarkStartsAndShowsItsTrayIcon) {
  ASSERT_EQ(nullptr, ShownTray()) << "the tray showed before Vidlark started";
  ScratchFolder elsewhere;
  std::string line = "\"" + ReleaseFolder() + "\\VIDLARK.EXE\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION vidlark;
  ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                             elsewhere.Dos().c_str(), &startup, &vidlark))
      << line;
  CloseHandle(vidlark.hThread);
  EXPECT_TRUE(WaitUntil([] { return ShownTray() != nullptr; }, kFirstStartMs))
      << "no tray icon showed";
  EXPECT_NE(nullptr, FindProcessWindow(vidlark.dwProcessId, "VidlarkClass", true));
  DWORD exitCode = 0;
  EXPECT_TRUE(GetExitCodeProcess(vidlark.hProcess, &exitCode) && exitCode == STILL_ACTIVE)
      << "VIDLARK.EXE ended with " << exitCode;
  TerminateProcess(vidlark.hProcess, 1);
  WaitForSingleObject(vidlark.hProcess, kDriverWaitMs);
  CloseHandle(vidlark.hProcess);
}

}  // namespace
