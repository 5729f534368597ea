// Vidlark run as a user runs it, over the recorder's test double: a second
// start, a start without Larknest, F11 and the tray icon pressed for real,
// the popup menu by its keys, and the 5 fps question by reported version.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "capture/tests/wine_tray_win.h"
#include "tests/wine/editor_driver_win.h"

namespace {

using Log = std::vector<std::string>;

std::string StartLine(HWND target) {
  char line[40];
  snprintf(line, sizeof line, "StartCapture 0x%08lX",
           static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(target)));
  return line;
}

// The hidden "VidlarkClass" window of a process, or nullptr.
HWND FindVidlarkWindow(DWORD processId) { return FindProcessWindow(processId, "VidlarkClass", true); }

// Vidlark, with the double in place of the recorder, copied into a folder
// as VIDLARK.EXE beside its own LARKNEST.DLL (whose shared variables are
// then its own); the double logs its calls to recorder.log there.
class VidlarkRun {
 public:
  explicit VidlarkRun(const ScratchFolder& folder) : folder_(folder) {}
  ~VidlarkRun() {
    if (Running()) {
      PostMessageA(window_, WM_COMMAND, 101, 0);
      if (WaitForSingleObject(process_, kDriverWaitMs) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
    }
    if (process_) CloseHandle(process_);
  }
  VidlarkRun(const VidlarkRun&) = delete;
  VidlarkRun& operator=(const VidlarkRun&) = delete;

  // Copies the program, and the library unless told not to.
  static void Install(const ScratchFolder& folder, bool withLibrary = true) {
    CopyFileA((ProgramDirectory() + "\\vidlark-double.exe").c_str(), folder.File("VIDLARK.EXE").c_str(),
              FALSE);
    if (withLibrary)
      CopyFileA((ProgramDirectory() + "\\LARKNEST.DLL").c_str(), folder.File("LARKNEST.DLL").c_str(), FALSE);
  }

  // Starts the program; with waitForWindow, until its hidden window exists.
  bool Start(bool waitForWindow = true) {
    SetEnvironmentVariableA("VIDLARK_RECORDER_LOG", folder_.File("recorder.log").c_str());
    std::string program = folder_.File("VIDLARK.EXE");
    std::string line = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    const BOOL started = CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                                        folder_.Dos().c_str(), &startup, &process);
    SetEnvironmentVariableA("VIDLARK_RECORDER_LOG", nullptr);
    if (!started) return false;
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    processId_ = process.dwProcessId;
    if (!waitForWindow) return true;
    return WaitUntil([&] { return (window_ = FindVidlarkWindow(processId_)) != nullptr; });
  }

  HWND Window() const { return window_; }
  DWORD ProcessId() const { return processId_; }
  bool Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  // The exit code once the process has ended within ms; STILL_ACTIVE otherwise.
  DWORD ExitCode(DWORD ms = kDriverWaitMs) const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_, ms) == WAIT_OBJECT_0) GetExitCodeProcess(process_, &code);
    return code;
  }
  // Waits until the window takes a sent message: whatever handler it was in
  // has returned (a message posted to it may still wait).
  void Settle() const {
    DWORD_PTR ignored;
    SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &ignored);
  }

  Log RecorderLog() const {
    Log lines;
    if (FILE* file = fopen(folder_.File("recorder.log").c_str(), "r")) {
      char line[128];
      while (fgets(line, sizeof line, file)) lines.push_back(std::string(line, strcspn(line, "\r\n")));
      fclose(file);
    }
    return lines;
  }
  // Waits for the log to become expected. Returns false when it did not.
  bool WaitLog(const Log& expected) const {
    return WaitUntil([&] { return RecorderLog() == expected; });
  }

 private:
  const ScratchFolder& folder_;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
};

TEST(VidlarkE2E, ASecondStartSaysItIsAlreadyRunningAndLeavesTheFirstAlone) {
  ScratchFolder folder;
  VidlarkRun::Install(folder);
  VidlarkRun first(folder);
  ASSERT_TRUE(first.Start());
  VidlarkRun second(folder);
  ASSERT_TRUE(second.Start(false));
  HWND box = WaitForBox(second.ProcessId(), "Vidlark");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ("Vidlark is already running.", BoxText(box));
  EXPECT_EQ(nullptr, FindVidlarkWindow(second.ProcessId()));
  PressButton(box, IDOK);
  EXPECT_EQ(0u, second.ExitCode());
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(IsWindow(first.Window()));

  // Once the first has ended, Vidlark starts again.
  PostMessageA(first.Window(), WM_COMMAND, 101, 0);
  EXPECT_EQ(0u, first.ExitCode());
  VidlarkRun third(folder);
  EXPECT_TRUE(third.Start());
}

TEST(VidlarkE2E, WithoutLarknestTheProgramDoesNotStart) {
  ScratchFolder folder;
  VidlarkRun::Install(folder, false);
  VidlarkRun run(folder);
  ASSERT_TRUE(run.Start(false));
  const DWORD code = run.ExitCode();
  EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), code);
  EXPECT_NE(0u, code);  // the loader's refusal, not the program's own end
  EXPECT_EQ(nullptr, FindVidlarkWindow(run.ProcessId()));
  EXPECT_EQ(Log{}, run.RecorderLog());
}

// A visible top-level window of the test's own, in the foreground.
class Target {
 public:
  Target() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VidlarkE2ETarget";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("VidlarkE2ETarget", "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300,
                            300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    Activate();
  }
  ~Target() { DestroyWindow(window_); }
  HWND Window() const { return window_; }
  // Clicks into it, so that it has the foreground as a user gives it.
  void Activate() const {
    RECT rect;
    GetWindowRect(window_, &rect);
    RunHostCommand("xdotool mousemove " + std::to_string(rect.left + 150) + " " +
                   std::to_string(rect.top + 100) + " click 1");
    WaitUntil([&] { return GetForegroundWindow() == window_; });
  }

 private:
  HWND window_ = nullptr;
};

TEST(VidlarkE2E, F11StartsOnTheForegroundWindowAndStopsAgain) {
  ScratchFolder folder;
  VidlarkRun::Install(folder);
  VidlarkRun run(folder);
  ASSERT_TRUE(run.Start());
  Target target;
  ASSERT_EQ(target.Window(), GetForegroundWindow());
  Log expected;
  for (const char* call : {"start", "StopCapture", "start", "StopCapture"}) {
    SCOPED_TRACE(expected.size());
    ASSERT_EQ(0, RunHostCommand("xdotool key F11"));
    expected.push_back(std::string(call) == "start" ? StartLine(target.Window()) : call);
    EXPECT_TRUE(run.WaitLog(expected));
  }
  EXPECT_EQ(expected, run.RecorderLog());
}

// The middle of Vidlark's icon in Wine's notification area; it holds the
// icon first when it is the only one there.
bool TrayIconPoint(POINT* at) {
  HWND tray = nullptr;
  if (!WaitUntil([&] { return (tray = ShownTray()) != nullptr; })) return false;
  const POINT corner = FirstTrayIcon(tray);
  const int half = GetSystemMetrics(SM_CXSMICON) / 2;
  *at = {corner.x + half, corner.y + half};
  return true;
}

std::string MouseTo(POINT at) {
  return "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y);
}

// The popup menu of a process, waiting for it to show; nullptr when none came.
HWND WaitForMenu(DWORD processId) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindProcessWindow(processId, "#32768")) != nullptr; });
  return found;
}

// Right-clicks the tray icon and clicks the menu's item rowsFromBottom rows
// above its last one ("E&xit Vidlark" is 0, "&About Vidlark..." 1). Text
// rows are 16 pixels high in Wine's menus, inside a 3-pixel frame.
bool ChooseFromMenu(DWORD processId, POINT icon, int rowsFromBottom) {
  if (RunHostCommand(MouseTo(icon) + " sleep 0.2 click 3") != 0) return false;
  HWND menu = WaitForMenu(processId);
  if (!menu) return false;
  RECT rect;
  GetWindowRect(menu, &rect);
  const POINT item = {rect.left + 50, rect.bottom - 3 - 8 - 16 * rowsFromBottom};
  return RunHostCommand(MouseTo(item) + " sleep 0.2 click 1") == 0;
}

TEST(VidlarkE2E, TheTrayIconStartsAndStopsOnTheLeftButtonAndItsMenuExits) {
  ScratchFolder folder;
  VidlarkRun::Install(folder);
  VidlarkRun run(folder);
  ASSERT_TRUE(run.Start());
  Target target;
  POINT icon;
  ASSERT_TRUE(TrayIconPoint(&icon));
  Log expected;
  // Each step: the user's actions, the calls that follow. The mouse passing
  // over the icon names the window then in the foreground.
  static const struct {
    const char* what;
    bool fromTarget;      // the target clicked into first
    const char* actions;  // xdotool's, on the icon; none: Exit from the menu
    Log calls;            // "start" stands for the start on the target
  } kSteps[] = {
      {"left click starts", true, "click 1", {"start"}},
      {"left click stops", false, "click 1", {"StopCapture"}},
      {"left click starts again", true, "click 1", {"start"}},
      {"Exit from the menu stops first", false, nullptr, {"StopCapture"}},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.what);
    if (step.fromTarget) target.Activate();
    if (step.actions) {
      ASSERT_EQ(0, RunHostCommand(MouseTo(icon) + " sleep 0.2 " + step.actions));
    } else {
      ASSERT_TRUE(ChooseFromMenu(run.ProcessId(), icon, 0));
    }
    for (const std::string& call : step.calls)
      expected.push_back(call == "start" ? StartLine(target.Window()) : call);
    EXPECT_TRUE(run.WaitLog(expected));
  }
  EXPECT_EQ(0u, run.ExitCode());
  EXPECT_EQ(expected, run.RecorderLog());
}

TEST(VidlarkE2E, TheAboutBoxOpensFromTheMenu) {
  ScratchFolder folder;
  VidlarkRun::Install(folder);
  VidlarkRun run(folder);
  ASSERT_TRUE(run.Start());
  POINT icon;
  ASSERT_TRUE(TrayIconPoint(&icon));
  ASSERT_TRUE(ChooseFromMenu(run.ProcessId(), icon, 1));
  HWND about = WaitForDialog(run.ProcessId(), "About Vidlark");
  ASSERT_NE(nullptr, about);
  EXPECT_EQ(run.Window(), GetWindow(about, GW_OWNER));
  PressButton(about, IDOK);
  EXPECT_TRUE(WaitGone(about));
  EXPECT_TRUE(run.Running());
}

// Wine's per-program version setting, for VIDLARK.EXE only, while it lives.
class ReportedVersion {
 public:
  explicit ReportedVersion(const char* version) {
    RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr);
    RegSetValueExA(key_, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                   static_cast<DWORD>(strlen(version) + 1));
  }
  ~ReportedVersion() {
    RegCloseKey(key_);
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  }

 private:
  static constexpr const char* kKey = "Software\\Wine\\AppDefaults\\VIDLARK.EXE";
  HKEY key_ = nullptr;
};

TEST(VidlarkE2E, FiveFpsAsksFirstOnlyOutsideThe95Family) {
  static const char kWarning[] =
      "5fps mode does not work properly on this version of Windows, and is very likely to crash "
      "your computer. Are you sure you want to enable 5fps mode?";
  static const struct {
    const char* version;
    int answer;  // 0: no question expected
    BOOL fiveFps;
  } kCases[] = {
      {"nt40", IDNO, 0},
      {"nt40", IDYES, 1},
      {"winxp", IDNO, 0},
      {"win95", 0, 1},
      {"win98", 0, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.answer));
    ReportedVersion version(c.version);
    ScratchFolder folder;
    VidlarkRun::Install(folder);
    VidlarkRun run(folder);
    ASSERT_TRUE(run.Start());
    // The run's own copy of the library shows its shared frame-rate option.
    HMODULE library = LoadLibraryA(folder.File("LARKNEST.DLL").c_str());
    ASSERT_NE(nullptr, library);
    const BOOL* b5fps = reinterpret_cast<const BOOL*>(GetProcAddress(library, "b5fps"));
    ASSERT_NE(nullptr, b5fps);
    PostMessageA(run.Window(), WM_COMMAND, 104, 0);
    if (c.answer) {
      HWND box = WaitForBox(run.ProcessId(), "Vidlark");
      ASSERT_NE(nullptr, box);
      EXPECT_EQ(kWarning, BoxText(box));
      EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(GetDlgItem(box, IDNO), GWL_STYLE) & 0x0F);
      EXPECT_EQ(0, *b5fps);
      PressButton(box, c.answer);
      EXPECT_TRUE(WaitGone(box));
      // The handler has returned once the window takes a message again.
      run.Settle();
    } else {
      // Sent messages overtake posted ones: wait for the command's effect.
      WaitUntil([&] { return *b5fps == c.fiveFps; });
    }
    EXPECT_FALSE(DialogShown(run.ProcessId(), "Vidlark"));
    EXPECT_EQ(c.fiveFps, *b5fps);
    FreeLibrary(library);
  }
}

}  // namespace
