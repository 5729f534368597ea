// Driving KERBMAZE.EXE from another process: scratch folders on the host,
// starting and ending the editor, finding and answering its windows.
#include "tests/wine/editor_driver_win.h"

#include <dlgs.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>

#include "ui/commands.h"

namespace {

// WaitUntil sleeps this long between two tries, so a condition that comes true is noticed about 20
// ms late at worst on an idle machine.
constexpr DWORD kPollMs = 20;
constexpr DWORD kSendMs = 2000;  // a cross-process message the editor does not answer in time fails

// For a window of another process GetWindowTextA reads the stored caption and sends no message, so
// it returns even while the editor hangs. Longer captions are cut to 511 characters.
std::string WindowTitle(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Carries the conditions into one EnumWindows pass and the match out of it. FindDialog writes
// found on a match and otherwise leaves it alone, so whoever reuses a search must clear it first.
struct DialogSearch {
  DWORD processId;
  const std::string* caption;  // any caption when nullptr
  bool box;                    // only message boxes
  HWND found;
};

// Returning FALSE stops EnumWindows at the first match; TRUE asks for the next top-level window.
BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
  DialogSearch* search = reinterpret_cast<DialogSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[32] = "";
  GetClassNameA(window, className, sizeof className);
  // The caption is compared after process, visibility and class have matched, so titles of
  // unrelated windows are not fetched.
  if (owner == search->processId && IsWindowVisible(window) &&
      strcmp(className, "#32770") == 0 &&
      (!search->caption || WindowTitle(window) == *search->caption) &&
      (!search->box || GetDlgItem(window, 0xFFFF))) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct OwnedSearch {
  HWND owner;
  HWND found;
};

// Matches by owner window instead of by process or caption. The class is not looked at: control
// 0xFFFF alone marks the window as a message box.
BOOL CALLBACK FindOwnedBox(HWND window, LPARAM parameter) {
  OwnedSearch* search = reinterpret_cast<OwnedSearch*>(parameter);
  if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) ||
      !GetDlgItem(window, 0xFFFF))
    return TRUE;
  search->found = window;
  return FALSE;
}

struct WindowSearch {
  DWORD processId;
  const char* className;
  bool hiddenToo;
  HWND found;
};

// Compares the class name each window reports: late in a long test run
// Wine's FindWindowEx stopped finding other processes' windows by class.
BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  // The comparison is case-sensitive and covers the whole name, so className must be spelled
  // exactly as the window's program registered it.
  if (owner != search->processId || strcmp(className, search->className) != 0 ||
      (!search->hiddenToo && !IsWindowVisible(window)))
    return TRUE;
  search->found = window;
  return FALSE;
}

// Claims a name "/tmp/<stem>-<process id>-<serial>" by creating it, as a
// directory or an empty file. Windows process ids repeat in the wineservers
// of test runs that share one host, so a name that exists belongs to another
// run and is passed over. Returns the name, or an empty one after many tries.
std::string ClaimTmpName(const char* stem, bool directory) {
  // Shared by files and directories and raised on failed tries too, so one process does not try a
  // name twice. In process 32 a first status file gets "/tmp/kerb-e2e-status-32-1" and a folder
  // claimed next "/tmp/kerb-e2e-32-2".
  static int serial = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char name[MAX_PATH];
    snprintf(name, sizeof name, "/tmp/%s-%lu-%d", stem, GetCurrentProcessId(), ++serial);
    // Wine's drive Z: is the host's root folder, and Windows calls accept forward slashes, so the
    // Unix name needs just the prefix here.
    const std::string dos = std::string("Z:") + name;
    bool claimed = false;
    if (directory) {
      claimed = CreateDirectoryA(dos.c_str(), nullptr) != 0;
    } else {
      // CREATE_NEW checks for the name and creates the file in one step, so of two runs that try
      // the same name one gets it and the other moves on.
      HANDLE file = CreateFileA(dos.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      claimed = file != INVALID_HANDLE_VALUE;
      if (claimed) CloseHandle(file);
    }
    if (claimed) return name;
    // A taken name is reported as ERROR_ALREADY_EXISTS for a directory and ERROR_FILE_EXISTS for
    // CREATE_NEW. Another error, such as a missing /tmp, would not go away with a higher serial,
    // so the loop gives up.
    if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return "";
}

}  // namespace

std::string ProgramDirectory() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string directory = path;
  // The result has no separator at its end: "Z:\build\test.exe" gives "Z:\build". Callers add
  // their own backslash.
  return directory.substr(0, directory.find_last_of("\\/"));
}

HWND FindProcessWindow(DWORD processId, const char* className, bool hiddenToo) {
  WindowSearch search = {processId, className, hiddenToo, nullptr};
  EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Tries done at least once, even when ms is 0. The limit is looked at between tries, so a slow
// done can stretch the wait beyond ms.
bool WaitUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The last call to done catches a condition that came true during the final sleep.
    if (GetTickCount() - start > ms) return done();
    // A window of this thread that has the keyboard reads the keys typed for
    // other programs' hot keys, and answers those that send to it.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(kPollMs);
  }
  return true;
}

int RunHostCommand(const std::string& command, DWORD ms) {
  // A host program's process cannot be waited for from here: the command
  // leaves its status in a file beside the claimed name, written whole under
  // a second name. Wine starts a Unix program without handles and leaves in
  // hProcess and hThread what its own stack held there, often live handles
  // of this process: closed, they took this process's window station or
  // desktop with them, and with it the clipboard and the foreground window.
  const std::string claim = ClaimTmpName("kerb-e2e-status", false);
  if (claim.empty()) return -1;
  const std::string status = claim + ".done";
  // The semicolon records the status whether the command succeeds or fails. For the claim
  // "/tmp/kerb-e2e-status-32-1" the shell writes, say, "0" to that name with ".part" added and
  // then renames it to ".done", the name polled below; a rename cannot be seen half done.
  std::string line = "/bin/sh -c \"" + command + "; echo $? > " + claim + ".part && mv " + claim +
                     ".part " + status + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    DeleteFileA(("Z:" + claim).c_str());
    return -1;
  }
  const std::string dosStatus = std::string("Z:") + status;
  // Stays -1 when the time runs out before the status file appears, which a caller cannot tell
  // from a command that could not be started.
  int result = -1;
  WaitUntil([&] {
    FILE* file = fopen(dosStatus.c_str(), "r");
    if (!file) return false;
    if (fscanf(file, "%d", &result) != 1) result = -1;
    fclose(file);
    return true;
  }, ms);
  // The claim is deleted last: while it stands, another run cannot take the same name and find
  // this run's status beside it.
  DeleteFileA(dosStatus.c_str());
  DeleteFileA(("Z:" + claim).c_str());
  return result;
}

// Binary mode keeps the bytes as they are on disk, line ends included. A missing file and an empty
// one both give "", which lets SaveAndClose notice a file that the save creates.
std::string FileText(const std::string& path) {
  std::string text;
  if (FILE* file = fopen(path.c_str(), "rb")) {
    char piece[4096];
    for (size_t n; (n = fread(piece, 1, sizeof piece, file)) > 0;) text.append(piece, n);
    fclose(file);
  }
  return text;
}

// Folders count too, since they also have attributes.
bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

POINT OnScreen(HWND window, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  return point;
}

// Success means exit status 0 within the default wait of RunHostCommand. The arguments go through
// the shell, so its special characters keep their meaning there.
bool Xdotool(const std::string& arguments) { return RunHostCommand("xdotool " + arguments) == 0; }

// The rectangle is already in screen coordinates, which is what At and ClickAt expect. Left 100
// and right 181 give 140, as the division drops the half.
POINT ControlMiddle(HWND dialog, int id) {
  RECT box;
  GetWindowRect(GetDlgItem(dialog, id), &box);
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

std::string At(POINT point) {
  return "mousemove " + std::to_string(point.x) + " " + std::to_string(point.y);
}

// Move and click are words of one xdotool run, for example "mousemove 140 60 click 1", so no
// second process has to start between them.
bool ClickAt(POINT point) { return Xdotool(At(point) + " click 1"); }

namespace {

// The file name of process processId's program; empty when it is not found.
std::string ProgramOf(DWORD processId) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return "";
  PROCESSENTRY32 entry = {};
  // Process32First fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  std::string program;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (entry.th32ProcessID == processId) {
      program = entry.szExeFile;
      break;
    }
  CloseHandle(snapshot);
  return program;
}

std::string Hex(const void* handle) {
  char text[24];
  snprintf(text, sizeof text, "%p", handle);
  return text;
}

}  // namespace

std::string DescribeWindow(HWND window) {
  if (!window) return "none";
  // A handle can outlive its window; saying so keeps a failure message from showing empty class
  // and title as if they were the window's own.
  if (!IsWindow(window)) return Hex(window) + " (no longer a window)";
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  DWORD processId = 0;
  const DWORD threadId = GetWindowThreadProcessId(window, &processId);
  return Hex(window) + " class '" + className + "' '" + WindowTitle(window) + "' thread " +
         std::to_string(threadId) + " process " + std::to_string(processId) + " (" +
         ProgramOf(processId) + ")";
}

// The state after a failed wait is gathered piece by piece, so the parts of the message may stem
// from slightly different moments.
std::string ClickInto(HWND window, POINT point) {
  if (!ClickAt(point))
    return "xdotool did not click at " + std::to_string(point.x) + "," + std::to_string(point.y);
  if (WaitUntil([&] { return GetForegroundWindow() == window; })) return "";
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  // GetGUIThreadInfo needs cbSize set. It reports the active and focus windows of the clicked
  // window's own thread, which can differ from the foreground window of the whole desktop.
  GUITHREADINFO gui = {};
  gui.cbSize = sizeof gui;
  const std::string active = GetGUIThreadInfo(thread, &gui)
                                 ? DescribeWindow(gui.hwndActive) + ", focus " +
                                       DescribeWindow(gui.hwndFocus)
                                 : "unknown (error " + std::to_string(GetLastError()) + ")";
  DWORD_PTR ignored;
  // WM_NULL asks for nothing, so a reply shows just that the thread still handles messages. The
  // call gives up after kSendMs, or sooner when the system already counts the thread as hung.
  const bool answers =
      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSendMs, &ignored) != 0;
  RECT box = {};
  GetWindowRect(window, &box);
  return "clicked " + std::to_string(point.x) + "," + std::to_string(point.y) + " into " +
         DescribeWindow(window) + "; foreground " + DescribeWindow(GetForegroundWindow()) +
         "; at the point " + DescribeWindow(WindowFromPoint(point)) + "; its thread's active " +
         active + "; its thread " + (answers ? "answers" : "does not answer") + "; rectangle " +
         std::to_string(box.left) + "," + std::to_string(box.top) + "-" +
         std::to_string(box.right) + "," + std::to_string(box.bottom);
}

std::string OpenClipboardWithin(HWND owner, DWORD ms) {
  DWORD error = 0;
  if (WaitUntil([&] {
        if (OpenClipboard(owner)) return true;
        // Read at once, because the message pump and the sleep between two tries may change the
        // thread's last error.
        error = GetLastError();
        return false;
      }, ms))
    return "";
  return "OpenClipboard failed for " + std::to_string(ms) + " ms, error " +
         std::to_string(error) + "; held open by " + DescribeWindow(GetOpenClipboardWindow()) +
         "; owner " + DescribeWindow(GetClipboardOwner()) + "; sequence number " +
         std::to_string(GetClipboardSequenceNumber());
}

// The clipboard is opened for no window, so emptying it also leaves it without an owner.
std::string EmptyTheClipboard() {
  const std::string failure = OpenClipboardWithin();
  if (!failure.empty()) return failure;
  EmptyClipboard();
  CloseClipboard();
  return "";
}

// Goes from the outside in: the desktop and the clipboard both belong to the window station, so
// the first part that fails is the one reported. The names read are not used; what counts is that
// the handles answer.
std::string SessionFault() {
  char name[128] = "";
  DWORD needed = 0;
  HWINSTA station = GetProcessWindowStation();
  if (!station || !GetUserObjectInformationA(station, UOI_NAME, name, sizeof name, &needed))
    return "the window station " + Hex(station) + " does not answer: error " +
           std::to_string(GetLastError());
  HDESK desktop = GetThreadDesktop(GetCurrentThreadId());
  if (!desktop || !GetUserObjectInformationA(desktop, UOI_NAME, name, sizeof name, &needed))
    return "the desktop " + Hex(desktop) + " does not answer: error " +
           std::to_string(GetLastError());
  const std::string clipboard = OpenClipboardWithin();
  if (!clipboard.empty()) return clipboard;
  // Closes what the check itself opened; left open, it would keep other programs from the
  // clipboard.
  CloseClipboard();
  return "";
}

HWND TopAtMiddle(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r)) return nullptr;
  // WindowFromPoint may return a child, such as a pane of the main window. GetAncestor climbs to
  // its top-level window, so the result can be compared with a top-level handle.
  HWND shown = WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  return shown ? GetAncestor(shown, GA_ROOT) : nullptr;
}

// Both tests are needed: a topmost window of another program can cover the foreground window, and
// a window can lie uncovered without being in the foreground.
bool InFront(HWND window) { return GetForegroundWindow() == window && TopAtMiddle(window) == window; }

ScratchFolder::ScratchFolder() {
  unix_ = ClaimTmpName("kerb-e2e", true);
  // Turns "/tmp/kerb-e2e-32-1" into "Z:\tmp\kerb-e2e-32-1"; both names stand for the same folder.
  dos_ = "Z:" + unix_;
  for (char& c : dos_)
    if (c == '/') c = '\\';
}

ScratchFolder::~ScratchFolder() { RunHostCommand("rm -rf " + unix_); }

// The && makes the status 0 only when both the folder and the mount succeeded, and the destructor
// unmounts only then. The default of 16 becomes "size=16k", four pages on a host with 4 KiB pages.
SmallDisk::SmallDisk(const std::string& unixFolder, int kilobytes) : folder_(unixFolder) {
  mounted_ = RunHostCommand("mkdir -p " + folder_ + " && mount -t tmpfs -o size=" +
                            std::to_string(kilobytes) + "k tmpfs " + folder_) == 0;
}

SmallDisk::~SmallDisk() {
  // Lazily: a file Wine has not quite let go of yet keeps the folder busy.
  if (mounted_) RunHostCommand("umount -l " + folder_);
}

bool SmallDisk::Fill() const {
  // Tries to write 1 MiB, far more than the default 16 KiB, so head is expected to fail when space
  // runs out; its status is ignored and its complaint discarded. A disk larger than 1 MiB would
  // not be filled by this.
  RunHostCommand("head -c 1048576 /dev/zero > " + folder_ + "/filler 2>/dev/null");
  // The verdict comes from df: the last line of its output is the number of free blocks, and the
  // test passes when that is 0.
  return RunHostCommand("test $(df --output=avail " + folder_ + " | tail -1) -eq 0") == 0;
}

// The run keeps a reference to folder, so the ScratchFolder must outlive it. Declared first, it is
// also destroyed last, after the editor has been ended.
EditorRun::EditorRun(const ScratchFolder& folder) : folder_(folder) {
  program_ = folder.File("KERBMAZE.EXE");
  // Copy results are not checked here; without the program, Start returns false.
  for (const char* name : {"KERBMAZE.EXE", "kerbmaze.hlp", "kerbmaze.cnt"})
    CopyFileA((ProgramDirectory() + "\\" + name).c_str(), folder.File(name).c_str(), FALSE);
}

EditorRun::EditorRun(const ScratchFolder& folder, const std::string& program)
    : folder_(folder), program_(program) {}

EditorRun::~EditorRun() {
  if (process_) {
    if (Running()) {
      TerminateProcess(process_, 1);
      // TerminateProcess returns before the process is gone. The wait lets it finish, so its files
      // are let go before the folder is removed.
      WaitForSingleObject(process_, kDriverWaitMs);
    }
    CloseHandle(process_);
  }
}

void EditorRun::Settings(const std::vector<std::string>& lines) const {
  // Keeps the path up to and including the last backslash: "Z:\tmp\kerb-e2e-32-1\KERBMAZE.EXE"
  // gives "Z:\tmp\kerb-e2e-32-1\" plus the new name. Opening with "w" drops what an earlier call
  // wrote.
  const std::string path = program_.substr(0, program_.rfind('\\') + 1) + "KERBMAZE.INI";
  FILE* file = fopen(path.c_str(), "w");
  if (!file) return;
  for (const std::string& line : lines) fprintf(file, "%s\n", line.c_str());
  fclose(file);
}

bool EditorRun::Start(const std::string& commandLine, const std::string& currentFolder) {
  // The quotes keep a program path with spaces together as the first argument. commandLine is
  // appended as it is, so the caller quotes file names in it.
  std::string line = "\"" + program_ + "\"";
  if (!commandLine.empty()) line += " " + commandLine;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(program_.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                      currentFolder.empty() ? folder_.Dos().c_str() : currentFolder.c_str(),
                      &startup, &process))
    return false;
  // The thread handle is not needed. The process handle is kept for the later waits, and the
  // destructor closes it.
  CloseHandle(process.hThread);
  process_ = process.hProcess;
  processId_ = process.dwProcessId;
  // process_ is already set here, so an editor whose window does not appear in time is still ended
  // by the destructor.
  WaitUntil([&] {
    main_ = FindProcessWindow(processId_, "Kerbmaze");
    return main_ != nullptr;
  });
  return main_ != nullptr;
}

// Posting returns before the editor has acted, so a modal dialog opened by the command does not
// hold up the driver. The caller has to wait for an effect, for example with WaitTitle or
// WaitForDialog.
void EditorRun::Command(int id) const { PostMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void EditorRun::Close() const { PostMessageA(main_, WM_CLOSE, 0, 0); }

std::string EditorRun::Title() const { return IsWindow(main_) ? WindowTitle(main_) : ""; }

bool EditorRun::WaitWatchingBoxes(const std::function<bool()>& done, DWORD ms) const {
  // A box shown when the wait begins is the step's own, just answered.
  DialogSearch search = {processId_, nullptr, true, nullptr};
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  const HWND answered = search.found;
  HWND box = nullptr;
  // done is asked first, so a step that has succeeded wins over a box seen in the same round. If
  // box A was up at the start, it is passed over; once it closes, found is nullptr and the wait
  // goes on; a new box B ends the wait, and the final test for box turns that into false.
  const bool happened = WaitUntil([&] {
    if (done()) return true;
    search.found = nullptr;
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found != answered) box = search.found;
    return box != nullptr;
  }, ms) && !box;
  if (box)
    fprintf(stderr, "KERBMAZE.EXE shows a box that no step waits for: \"%s\" \"%s\"\n",
            WindowTitle(box).c_str(), BoxText(box).c_str());
  return happened;
}

bool EditorRun::WaitTitle(const std::string& title, DWORD ms) const {
  return WaitWatchingBoxes([&] { return Title() == title; }, ms);
}

bool EditorRun::WaitExit(DWORD ms) {
  // The zero timeout makes each try a mere look at the process, so the boxes are still checked
  // between tries. Without a started process the answer is false.
  return process_ &&
         WaitWatchingBoxes([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, ms);
}

bool EditorRun::SaveAndClose(const std::string& path) {
  // Contents are compared, not times, so a save that writes the same bytes again counts as no
  // save. The caller must have changed the document first.
  const std::string before = FileText(path);
  Command(CMD_FILE_SAVE);
  if (!WaitWatchingBoxes([&] { return FileText(path) != before; }, kDriverWaitMs)) return false;
  Close();
  return WaitExit();
}

bool EditorRun::Running() const {
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void EditorRun::Settle() const {
  // The pause gives the editor a chance to start on messages just posted; asked straight away, it
  // could still count as idle.
  Sleep(kPollMs);
  if (process_) WaitForInputIdle(process_, kDriverWaitMs);
}

void EditorRun::ClickMap(int x, int y, int scale) const {
  HWND map = FindWindowExA(main_, nullptr, "KerbmazeMap", nullptr);
  // Aims at the middle of the cell, in the pane's client pixels: cell (3, 2) at scale 16 gives 3 *
  // 16 + 8 = 56 and 2 * 16 + 8 = 40.
  const LPARAM point = MAKELPARAM(x * scale + scale / 2, y * scale + scale / 2);
  PostMessageA(map, WM_MOUSEMOVE, 0, point);
  // The key state describes the buttons after the event, so the press carries MK_LBUTTON and the
  // release carries 0.
  PostMessageA(map, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(map, WM_LBUTTONUP, 0, point);
  Settle();
}

namespace {

// Shared by WaitForDialog and WaitForBox, which differ in the box flag. The search needs no
// clearing between rounds, since the first match ends the wait.
HWND WaitForTopLevel(DWORD processId, const std::string& caption, bool box, DWORD ms) {
  DialogSearch search = {processId, &caption, box, nullptr};
  WaitUntil([&] {
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  }, ms);
  return search.found;
}

}  // namespace

HWND WaitForDialog(DWORD processId, const std::string& caption, DWORD ms) {
  return WaitForTopLevel(processId, caption, false, ms);
}

HWND WaitForBox(DWORD processId, const std::string& caption, DWORD ms) {
  return WaitForTopLevel(processId, caption, true, ms);
}

HWND WaitForOwnedBox(HWND owner, DWORD ms) {
  OwnedSearch search = {owner, nullptr};
  WaitUntil([&] {
    EnumWindows(FindOwnedBox, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  }, ms);
  return search.found;
}

// A single look without waiting, so a dialog still on its way up gives false.
bool DialogShown(DWORD processId, const std::string& caption) {
  DialogSearch search = {processId, &caption, false, nullptr};
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  return search.found != nullptr;
}

bool WaitGone(HWND window, DWORD ms) {
  return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, ms);
}

std::string BoxText(HWND box) { return WindowTitle(GetDlgItem(box, 0xFFFF)); }

std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  char text[512] = "";
  DWORD_PTR ignored;
  // The system copies the text of WM_GETTEXT between processes, so a local buffer will do. An
  // unanswered message gives "" just as a missing control does.
  if (!control || !SendMessageTimeoutA(control, WM_GETTEXT, sizeof text,
                                       reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, kSendMs,
                                       &ignored))
    return "";
  return text;
}

bool SetControlText(HWND dialog, int id, const std::string& text) {
  HWND control = GetDlgItem(dialog, id);
  DWORD_PTR ignored;
  // True means that the control answered in time; what it answered is not looked at.
  return control && SendMessageTimeoutA(control, WM_SETTEXT, 0,
                                        reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                        kSendMs, &ignored);
}

void PressButton(HWND dialog, int id) {
  // Sends the dialog the same words a click would: the id, BN_CLICKED and the button's handle. The
  // button itself receives nothing.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Wine hands the text of a line across processes in wide characters only, so
// it is asked for in those.
std::vector<std::string> ListLines(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::string> lines;
  DWORD_PTR count = 0;
  // A list that is missing or does not answer gives no lines, the same as an empty one.
  if (!SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &count))
    return lines;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    wchar_t wide[300] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, kDriverWaitMs, &length);
    // LB_GETTEXT takes no buffer size, so the length is asked for first. The buffer holds 299
    // characters and the terminator; a longer line is added as an empty one, which keeps the later
    // lines at their own index.
    if (length < sizeof wide / sizeof wide[0])
      SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG,
                          kDriverWaitMs, &length);
    char line[300] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, line, sizeof line, nullptr, nullptr);
    lines.push_back(line);
  }
  return lines;
}

bool SelectEntry(HWND dialog, int id, const std::string& text) {
  HWND control = GetDlgItem(dialog, id);
  char className[16] = "";
  GetClassNameA(control, className, sizeof className);
  // Combo boxes and list boxes use different message numbers for the same search. Both ignore
  // case, match the beginning of an entry and, given -1, start at the first one.
  const UINT message = lstrcmpiA(className, "ComboBox") == 0 ? CB_SELECTSTRING : LB_SELECTSTRING;
  DWORD_PTR index = static_cast<DWORD_PTR>(-1);
  if (!control ||
      !SendMessageTimeoutA(control, message, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, kSendMs,
                           &index) ||
      index == static_cast<DWORD_PTR>(-1))
    return false;
  // A choice by the user tells the dialog; a selection by message does not.
  const WORD notification = message == CB_SELECTSTRING ? CBN_SELCHANGE : LBN_SELCHANGE;
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(control));
  return true;
}

void SetCheck(HWND dialog, int id, bool checked) {
  DWORD_PTR ignored;
  // BM_SETCHECK changes the box without telling the dialog, and unlike SelectEntry nothing is
  // posted to make up for it.
  SendMessageTimeoutA(GetDlgItem(dialog, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0,
                      SMTO_ABORTIFHUNG, kSendMs, &ignored);
}

bool ChooseFile(HWND fileDialog, const std::string& path, bool readOnlyBox) {
  // The name field is a combo box in the explorer layout, an edit control in the older one.
  const int field = GetDlgItem(fileDialog, cmb13) ? cmb13 : edt1;
  if (!SetControlText(fileDialog, field, path)) return false;
  if (readOnlyBox) SetCheck(fileDialog, chx1, true);
  // The name and the tick are sent and waited for before OK is posted, so the dialog has them when
  // it handles the button. The true below says that OK was posted, not that the dialog accepted
  // the path.
  PressButton(fileDialog, IDOK);
  return true;
}

namespace {

BOOL CALLBACK FindViewer(HWND window, LPARAM found) {
  char className[32] = "";
  GetClassNameA(window, className, sizeof className);
  // Wine's viewer captions its window "... Wine Help ..."; a stand-in of
  // another test has the class but no such caption.
  if (strcmp(className, "MS_WINHELP") != 0 || !IsWindowVisible(window) ||
      WindowTitle(window).find("Wine Help") == std::string::npos)
    return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

BOOL CALLBACK FindTopicControl(HWND window, LPARAM found) {
  char className[32] = "";
  GetClassNameA(window, className, sizeof className);
  if (strcmp(className, "RichEdit20A") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

}  // namespace

HWND Viewer() {
  HWND found = nullptr;
  EnumWindows(FindViewer, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string ShownText(HWND viewer) {
  HWND control = nullptr;
  // EnumChildWindows also visits children of children, so the text control is found at whatever
  // depth it sits.
  EnumChildWindows(viewer, FindTopicControl, reinterpret_cast<LPARAM>(&control));
  if (!control) return "";
  char text[4096] = "";
  DWORD_PTR ignored;
  SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, kSendMs, &ignored);
  return text;
}

std::string ShownTitle(HWND viewer) {
  const std::string shown = ShownText(viewer);
  // Without a line break find_first_of returns npos, and the whole text is the title;
  // "Tools\r\nThe" gives "Tools".
  return shown.substr(0, shown.find_first_of("\r\n"));
}

bool EndViewer(HWND viewer) {
  DWORD processId = 0;
  GetWindowThreadProcessId(viewer, &processId);
  // Opened before the close is posted: the handle keeps referring to this process after its window
  // is gone, and its id cannot pass to another process meanwhile.
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  // With the window already gone processId is still 0, which OpenProcess refuses; that counts as
  // ended.
  if (!process) return !IsWindow(viewer);
  PostMessageA(viewer, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, kDriverWaitMs) != WAIT_OBJECT_0) TerminateProcess(process, 1);
  // Returns at once when the viewer closed by itself. After TerminateProcess it waits for the
  // actual end, so the whole call can take about twice kDriverWaitMs.
  const bool ended = WaitForSingleObject(process, kDriverWaitMs) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}
