// Drives a real KERBMAZE.EXE from another process, as a user would: its own
// copy in a scratch directory with its own KERBMAZE.INI, commands posted to
// its main window, and its dialogs and message boxes found, filled in and
// answered. Every wait is bounded.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// How long a step waits for the editor before it gives up.
constexpr DWORD kDriverWaitMs = 10000;

// The folder of this test program, where the build puts every program.
std::string ProgramDirectory();

// The visible top-level window of class className that belongs to process
// processId, or also a hidden one with hiddenToo; nullptr when there is none.
HWND FindProcessWindow(DWORD processId, const char* className, bool hiddenToo = false);

// Calls done until it returns true or ms have passed, pumping this thread's
// messages meanwhile. Returns done's last answer.
bool WaitUntil(const std::function<bool()>& done, DWORD ms = kDriverWaitMs);

// Runs a shell command of the Unix host through /bin/sh and waits for it; the
// command holds no double quotes.
// Returns its exit status, or -1 when it could not be started or did not end
// within ms.
int RunHostCommand(const std::string& command, DWORD ms = kDriverWaitMs);

// The whole contents of the file at path; empty when it cannot be read.
std::string FileText(const std::string& path);

// Whether anything stands at path.
bool FileExists(const std::string& path);

// The screen point of a window's client point.
POINT OnScreen(HWND window, int x, int y);

// The middle of a dialog's control on the screen.
POINT ControlMiddle(HWND dialog, int id);

// Real pointer and key events through the X server, as a user makes them:
// xdotool run with arguments. Returns false when it failed or did not end.
bool Xdotool(const std::string& arguments);
// xdotool's words that move the pointer to a screen point.
std::string At(POINT point);
// A click of the left button at a screen point.
bool ClickAt(POINT point);
// A click at a screen point of the top-level window, then a wait until that
// window is in the foreground. Keys typed before then go to the window that
// was: a program activates the window clicked only once it has taken the
// click from its queue, which on a loaded machine can be long after xdotool
// has ended. Returns "" once the window is in front; otherwise why not: the
// click's failure, or the foreground window, the window at the point, the
// window's thread's own active window, whether that thread still answers, and
// the window's rectangle.
std::string ClickInto(HWND window, POINT point);

// A window as a failure message shows it: handle, class, title, thread and
// process with its program; "none" for nullptr.
std::string DescribeWindow(HWND window);

// Opens the clipboard for owner (or for no window), trying again while it
// fails, for up to ms: another program may hold it open for a moment.
// Returns "" once it is open (close it with CloseClipboard); otherwise what
// the last try saw: the error, the window holding the clipboard open and the
// owner, and the clipboard's sequence number.
std::string OpenClipboardWithin(HWND owner = nullptr, DWORD ms = 3000);

// Empties the clipboard, as another program does. Returns "" when done,
// otherwise why the clipboard could not be opened.
std::string EmptyTheClipboard();

// Whether this process's window station, its thread's desktop and the
// clipboard still answer. Returns "" when they do, otherwise which does not
// and its error.
std::string SessionFault();

// The top-level window that shows on the screen at the middle of window;
// nullptr when there is none.
HWND TopAtMiddle(HWND window);

// Whether window is the foreground window and shows on top at its middle.
bool InFront(HWND window);

// A scratch directory under the host's /tmp, reached through drive Z: so that
// host commands can name it too; removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Dos() const { return dos_; }    // "Z:\tmp\kerb-e2e-..."
  const std::string& Unix() const { return unix_; }  // "/tmp/kerb-e2e-..."
  std::string File(const std::string& name) const { return dos_ + "\\" + name; }

 private:
  std::string dos_, unix_;
};

// A file system of a few pages (a tmpfs, which needs root) mounted over a
// folder of the host, given as a Unix path; unmounted at the end. Once the
// files a test puts there are in place, Fill takes every free byte, so that
// every later write fails as on a full disk.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& unixFolder, int kilobytes = 16);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // False when the file system could not be mounted.
  bool Mounted() const { return mounted_; }
  // Fills the file system. False when space is left.
  bool Fill() const;

 private:
  std::string folder_;
  bool mounted_;
};

// One run of the editor in a folder of its own.
class EditorRun {
 public:
  // Copies KERBMAZE.EXE and its help file, kerbmaze.hlp and kerbmaze.cnt,
  // from this test program's directory into folder.
  explicit EditorRun(const ScratchFolder& folder);
  // Runs the KERBMAZE.EXE at program where it lies, with folder as its
  // current folder unless Start names another.
  EditorRun(const ScratchFolder& folder, const std::string& program);
  // Ends the editor if it still runs.
  ~EditorRun();
  EditorRun(const EditorRun&) = delete;
  EditorRun& operator=(const EditorRun&) = delete;

  // Writes KERBMAZE.INI beside the program: one "KEY=value" per line.
  void Settings(const std::vector<std::string>& lines) const;
  // Starts the editor with commandLine, in the current folder currentFolder
  // (its own when empty), and waits for its main window and its first
  // title. Returns false when it did not come up.
  bool Start(const std::string& commandLine = "", const std::string& currentFolder = "");

  HWND Main() const { return main_; }
  // The main window's pane of class className ("KerbmazeMap", ...), or nullptr.
  HWND Pane(const char* className) const {
    return FindWindowExA(main_, nullptr, className, nullptr);
  }
  DWORD ProcessId() const { return processId_; }
  // Posts a menu or accelerator command to the main window, as the menu does.
  void Command(int id) const;
  // Posts the close message, as the window's close box does.
  void Close() const;
  // The main window's title; empty when the window is gone.
  std::string Title() const;
  // The waits below end early, false, when the editor shows a message box
  // meanwhile, and print its caption and text: a box nobody waits for.
  // Waits for the title to become title. Returns false when it did not.
  bool WaitTitle(const std::string& title, DWORD ms = kDriverWaitMs) const;
  // Waits for the process to end. Returns false when it still runs.
  bool WaitExit(DWORD ms = kDriverWaitMs);
  // The Save command, a wait until the file at path is no longer what it
  // was, then the close and a wait for the end. Returns false when the file
  // did not change or the editor did not end.
  bool SaveAndClose(const std::string& path);
  // Whether the process is still running.
  bool Running() const;
  // Waits, bounded, until the editor has worked off what was posted to it.
  void Settle() const;
  // A press and release of the left mouse button on map cell (x, y) at the
  // map scale scale, without scrolling.
  void ClickMap(int x, int y, int scale) const;

 private:
  // WaitUntil done, ending early when a message box of the editor shows.
  bool WaitWatchingBoxes(const std::function<bool()>& done, DWORD ms) const;

  const ScratchFolder& folder_;
  std::string program_;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND main_ = nullptr;
};

// The first visible dialog window (class #32770) of the process whose caption
// is caption, waiting up to ms for it. nullptr when none came.
HWND WaitForDialog(DWORD processId, const std::string& caption, DWORD ms = kDriverWaitMs);

// The same for a message box: a dialog with that caption holding the box's
// text control, so that a file dialog of the same caption is passed over.
HWND WaitForBox(DWORD processId, const std::string& caption, DWORD ms = kDriverWaitMs);

// A message box that owner has opened, whatever its caption (the system's
// file dialogs give theirs no caption of their own). nullptr when none came.
HWND WaitForOwnedBox(HWND owner, DWORD ms = kDriverWaitMs);

// Whether a visible dialog with that caption belongs to the process now.
bool DialogShown(DWORD processId, const std::string& caption);

// Waits until the window is gone or hidden. Returns false when it stayed.
bool WaitGone(HWND window, DWORD ms = kDriverWaitMs);

// The text of a message box: its static control 0xFFFF.
std::string BoxText(HWND box);

// The text of a dialog's control; empty when there is no such control.
std::string ControlText(HWND dialog, int id);

// Sets the text of a dialog's control, as typing it would. Returns false when
// there is no such control or it did not answer.
bool SetControlText(HWND dialog, int id, const std::string& text);

// Presses a dialog's button: posts the command its click sends, so that a box
// the press opens does not block the driver.
void PressButton(HWND dialog, int id);

// The lines of a dialog's list box, of another process.
std::vector<std::string> ListLines(HWND dialog, int id);

// Selects the entry of a dialog's list or combo box that begins with text, as
// choosing it would. Returns false when there is no such entry.
bool SelectEntry(HWND dialog, int id, const std::string& text);

// Ticks or clears a check box of a dialog.
void SetCheck(HWND dialog, int id, bool checked);

// The system's open or save dialog: types path into its file name field and
// presses its OK button. Returns false when the field was not found.
bool ChooseFile(HWND fileDialog, const std::string& path, bool readOnlyBox = false);

// Wine's help viewer, whichever process shows it: its visible window, captioned
// "... Wine Help ...", or nullptr when none shows.
HWND Viewer();

// The text of the topic the viewer shows, read from its text control, title
// first; empty while it shows none.
std::string ShownText(HWND viewer);

// The first line of that text: the shown topic's title.
std::string ShownTitle(HWND viewer);

// Ends the viewer by its own process id: asked to close first, then ended.
// Returns false when it still runs.
bool EndViewer(HWND viewer);
