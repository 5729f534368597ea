// Vidlark recording the stand-in game under Wine, started and stopped as a
// user does (F11 through the X server, the tray icon's messages, the menu's
// Exit, closing the game), with the file read back by ffprobe and decoded by
// ffmpeg: every frame shows the game's tick counter exactly as the game drew
// it at that tick, one frame per tick.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capture/rle8_codec.h"
#include "capture/tests/wine_tray_win.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/level_set.h"
#include "level/tests/level_fixture.h"
#include "tests/wine/editor_driver_win.h"
#include "tools/standin-game/tick_pattern.h"

namespace {

constexpr TileCode kChipSouth = 0x6E;
// Vidlark's commands and tray callback, as its menu and icon send them.
constexpr int kCmdExit = 101, kCmdStopCapture = 103, kCmdFiveFps = 104, kCmdMouseCapture = 108;
constexpr UINT kTrayCallback = WM_USER;
// Where the game's window is put, clear of Wine's notification area.
constexpr int kGameLeft = 240, kGameTop = 160;
// How long a capture records in these tests: about 15 ticks of the game.
constexpr DWORD kRecordMs = 1500;

// A program of this test's directory, run with folder as its current
// directory; ended by force if it still runs at the end of the test.
class Program {
 public:
  ~Program() { Kill(); }
  // Ends the program by force, as a crash ends it, unless it has ended already.
  void Kill() {
    if (!process_.hProcess) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, kDriverWaitMs);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }
  bool Start(const std::string& name, const std::string& arguments, const std::string& directory) {
    Kill();
    std::string line = "\"" + ProgramDirectory() + "\\" + name + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                          &process_) != 0;
  }
  DWORD Id() const { return process_.dwProcessId; }
  bool Ended(DWORD ms = kDriverWaitMs) const {
    return WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0;
  }

 private:
  PROCESS_INFORMATION process_ = {};
};

struct HiddenSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindHidden(HWND window, LPARAM parameter) {
  HiddenSearch* search = reinterpret_cast<HiddenSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[32];
  if (owner == search->processId && GetClassNameA(window, name, sizeof name) &&
      strcmp(name, "VidlarkClass") == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Vidlark's hidden window in its process, or nullptr.
HWND VidlarkWindow(DWORD processId) {
  HiddenSearch search = {processId, nullptr};
  EnumWindows(FindHidden, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// One level with Chip in it, as the stand-in game needs a CHIPS.DAT.
void WriteGameSet(const std::string& path) {
  LevelMap level = BlankLevel("CAPTURE");
  memcpy(level.password, "CAPT", 4);
  level.top[MapCell(4, 4)] = kChipSouth;
  LevelEntry entry = {0, nullptr};
  ASSERT_TRUE(EncodeLevel(&entry, level));
  ASSERT_TRUE(WriteSignedLevelSet(path.c_str(), 0x0002AAAC, 1, &entry));
  ReleaseLevels(&entry, 1);
}

// Gives window the foreground and the keyboard as a user does, with a click
// on its caption (a click there is no button message for the game's thread).
bool Foreground(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  RunHostCommand("xdotool mousemove " + std::to_string(rect.left + 60) + " " + std::to_string(rect.top + 8) +
                 " click 1");
  return WaitUntil([&] { return GetForegroundWindow() == window; });
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return;
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

Bytes Text(const char* text) { return Bytes(text, text + strlen(text)); }

// The whole file, or empty when it cannot be read.
Bytes FileBytes(const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  Bytes bytes;
  if (!file) return bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  fclose(file);
  return bytes;
}

bool Contains(const Bytes& bytes, const char* text) {
  const size_t n = strlen(text);
  for (size_t i = 0; i + n <= bytes.size(); ++i)
    if (memcmp(&bytes[i], text, n) == 0) return true;
  return false;
}

// A capture is complete once the library has closed it: its index is written last.
bool WaitComplete(const std::string& path) {
  return WaitUntil([&] { return Contains(FileBytes(path), "idx1"); });
}

// The offset of the first chunk with that four-character code; 0 when there is none.
size_t ChunkAt(const Bytes& avi, const char* code) {
  for (size_t i = 12; i + 8 <= avi.size(); ++i)
    if (memcmp(&avi[i], code, 4) == 0) return i;
  return 0;
}

uint32_t U32At(const Bytes& bytes, size_t at) {
  return at + 4 <= bytes.size() ? bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24 : 0;
}

// The stream header's handler: the four bytes after the 'vids' type of the
// 'strh' chunk; ffprobe shows the format's compression instead.
std::string StreamHandler(const Bytes& avi) {
  const size_t at = ChunkAt(avi, "strh");
  if (!at || at + 16 > avi.size() || memcmp(&avi[at + 8], "vids", 4) != 0) return "";
  return std::string(reinterpret_cast<const char*>(&avi[at + 12]), 4);
}

// The frames the file's main header claims.
uint32_t HeaderFrames(const Bytes& avi) {
  const size_t at = ChunkAt(avi, "avih");
  return at ? U32At(avi, at + 8 + 16) : 0;
}

// Whether each packet of the video stream is a key frame, as ffprobe reads
// the flags from the file.
std::vector<bool> KeyFrames(const ScratchFolder& folder, const std::string& avi) {
  const std::string out = folder.Unix() + "/packets.txt";
  RunHostCommand("ffprobe -v error -select_streams v:0 -show_entries packet=flags -of csv=p=0 " + avi + " > " +
                 out, 30000);
  const Bytes text = FileBytes(folder.File("packets.txt"));
  std::vector<bool> keys;
  // A line a packet, its flags first ("K_" or "__"); side data adds empty lines.
  for (size_t at = 0; at < text.size(); ++at)
    if ((at == 0 || text[at - 1] == '\n') && (text[at] == 'K' || text[at] == '_')) keys.push_back(text[at] == 'K');
  return keys;
}

// ffprobe's "key=value" lines for the video stream of the file.
std::string Probe(const ScratchFolder& folder, const std::string& avi) {
  const std::string out = folder.Unix() + "/probe.txt";
  RunHostCommand("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                 "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 " +
                 avi + " > " + out, 30000);
  const Bytes text = FileBytes(folder.File("probe.txt"));
  return std::string(text.begin(), text.end());
}

// The frames as ffmpeg's decoder gives them: palette indices, top row first.
struct Decoded {
  int width = 0, height = 0;
  std::vector<Bytes> frames;
  Bytes palette;  // the first frame's: blue, green, red and alpha for each entry
  std::string errors;  // what ffmpeg reported
  uint8_t At(size_t frame, int x, int y) const { return frames[frame][y * width + x]; }
};

Decoded Decode(const ScratchFolder& folder, const std::string& avi, int width, int height) {
  Decoded decoded;
  decoded.width = width;
  decoded.height = height;
  RunHostCommand("ffmpeg -v error -y -i " + avi + " -f rawvideo -pix_fmt pal8 " + folder.Unix() +
                 "/frames.raw 2> " + folder.Unix() + "/ffmpeg-errors.txt", 60000);
  const Bytes raw = FileBytes(folder.File("frames.raw"));
  const Bytes errors = FileBytes(folder.File("ffmpeg-errors.txt"));
  decoded.errors.assign(errors.begin(), errors.end());
  // Each pal8 frame is followed by its 256-entry palette.
  const size_t frameBytes = static_cast<size_t>(width) * height, stride = frameBytes + 1024;
  for (size_t at = 0; at + stride <= raw.size(); at += stride)
    decoded.frames.emplace_back(raw.begin() + at, raw.begin() + at + frameBytes);
  if (raw.size() >= stride) decoded.palette.assign(raw.begin() + frameBytes, raw.begin() + stride);
  return decoded;
}

// The game and Vidlark in a scratch folder, where "capture.avi" lands. At
// the end Vidlark is asked to exit, so that a capture still running is closed
// and the game unhooked, before anything is ended by force.
class Session {
 public:
  ~Session() {
    if (hidden_ && IsWindow(hidden_)) {
      PostMessageA(hidden_, WM_COMMAND, kCmdExit, 0);
      vidlark_.Ended();
    }
  }

  // Starts the game and then Vidlark, in the scratch folder or in the folder
  // vidlarkFolder (a DOS path), where "capture.avi" then lands. With noise
  // the game's board fills its window with a new picture at every tick.
  bool Start(const std::string& vidlarkFolder = "", bool noise = false) {
    WriteGameSet(folder_.File("CHIPS.DAT"));
    WriteBytes(folder_.File("ENTPACK.INI"), Text("[Chip's Challenge]\r\nCurrent Level=1\r\n"));
    // A safety limit: the game ends by itself after two minutes.
    const std::string switches = "/inidir \"" + folder_.Dos() + "\" /ticks 1200" + (noise ? " /noise 1" : "");
    if (!game_.Start("CHIPS.EXE", switches, folder_.Dos())) return false;
    if (!WaitUntil([&] { return (main_ = FindProcessWindow(game_.Id(), "ChipsMain")) != nullptr; })) return false;
    // Away from the corner where Wine shows its notification area.
    SetWindowPos(main_, nullptr, kGameLeft, kGameTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    WaitUntil([&] {
      GetWindowRect(main_, &window_);
      return window_.left == kGameLeft && window_.top == kGameTop;
    });
    RECT board;
    GetWindowRect(GetWindow(main_, GW_CHILD), &board);
    boardLeft_ = board.left - window_.left;
    boardTop_ = board.top - window_.top;
    vidlarkFolder_ = vidlarkFolder.empty() ? folder_.Dos() : vidlarkFolder;
    avi_ = vidlarkFolder_ + "\\capture.avi";
    return StartVidlark();
  }

  // Starts Vidlark (again) and waits for its hidden window; false when it
  // did not come up, or said instead that it is already running.
  bool StartVidlark() {
    hidden_ = nullptr;
    if (!vidlark_.Start("VIDLARK.EXE", "", vidlarkFolder_)) return false;
    WaitUntil([&] {
      return (hidden_ = VidlarkWindow(vidlark_.Id())) != nullptr || DialogShown(vidlark_.Id(), "Vidlark");
    });
    EXPECT_FALSE(DialogShown(vidlark_.Id(), "Vidlark")) << "a box instead of the tray icon";
    return hidden_ != nullptr;
  }
  // Ends Vidlark by force, as a crash does.
  void KillVidlark() { vidlark_.Kill(); }

  int Width() const { return window_.right - window_.left; }
  int Height() const { return window_.bottom - window_.top; }
  const std::string& Avi() const { return avi_; }
  // The same file as host commands name it.
  std::string UnixAvi() const {
    std::string path = "/" + avi_.substr(3);
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }
  HWND Game() const { return main_; }
  HWND Hidden() const { return hidden_; }
  const Program& GameProgram() const { return game_; }
  const Program& Vidlark() const { return vidlark_; }

  // Starts a capture of the game the way the tray icon does: the pointer
  // moves over the icon while the game is in the foreground, then a click.
  void StartByTray() const {
    ASSERT_TRUE(Foreground(main_));
    SendMessageA(hidden_, kTrayCallback, 0, WM_MOUSEMOVE);
    PostMessageA(hidden_, kTrayCallback, 0, WM_LBUTTONUP);
  }

  // F11 through the X server with the game in the foreground.
  void PressF11() const {
    ASSERT_TRUE(Foreground(main_));
    ASSERT_EQ(0, RunHostCommand("xdotool key F11"));
  }

  // Records a take of kRecordMs with F11 and checks it; earlier is what
  // capture.avi held before, which the take replaces.
  void RecordTake(const Bytes& earlier) const {
    PressF11();
    ASSERT_TRUE(WaitUntil([&] { return FileBytes(Avi()) != earlier; }));
    Sleep(kRecordMs);
    PressF11();
    ASSERT_TRUE(WaitComplete(Avi()));
    CheckRecording(kRecordMs / 100 / 2);
  }

  // Chooses 5 frames per second from the menu, answering Yes to the question
  // that Wine's version of the NT family asks first.
  void ChooseFiveFps() const {
    PostMessageA(hidden_, WM_COMMAND, kCmdFiveFps, 0);
    HWND box = WaitForBox(vidlark_.Id(), "Vidlark");
    ASSERT_NE(nullptr, box);
    PressButton(box, IDYES);
    ASSERT_TRUE(WaitGone(box));
  }

  // Checks the finished file: the handler, the 104-byte format with its 16
  // colours, the rate, a key frame exactly every 20 frames, every frame the
  // header claims decoding without a complaint, and frames that show the
  // ticks one apart at 10 frames per second and two apart at 5, with the
  // counter exact to the pixel. Returns the frames.
  Decoded CheckRecording(size_t minFrames, int rate = 10) const {
    const Bytes avi = FileBytes(Avi());
    EXPECT_EQ("mrle", StreamHandler(avi));
    const size_t format = ChunkAt(avi, "strf");
    EXPECT_EQ(104u, U32At(avi, format + 4)) << "the format block: a header and 16 colours";
    EXPECT_EQ(8u, U32At(avi, format + 8 + 14) & 0xFFFF) << "bits per pixel";
    EXPECT_EQ(static_cast<uint32_t>(BI_RLE8), U32At(avi, format + 8 + 16));
    EXPECT_EQ(16u, U32At(avi, format + 8 + 32)) << "colours used";
    const std::string probe = Probe(folder_, UnixAvi());
    EXPECT_NE(std::string::npos, probe.find("codec_name=msrle\n")) << probe;
    EXPECT_NE(std::string::npos, probe.find("r_frame_rate=" + std::to_string(rate) + "/1\n")) << probe;
    EXPECT_NE(std::string::npos, probe.find("width=" + std::to_string(Width()) + "\n")) << probe;
    EXPECT_NE(std::string::npos, probe.find("height=" + std::to_string(Height()) + "\n")) << probe;
    Decoded decoded = Decode(folder_, UnixAvi(), Width(), Height());
    EXPECT_EQ("", decoded.errors);
    EXPECT_NE(std::string::npos, probe.find("nb_read_frames=" + std::to_string(decoded.frames.size()) + "\n"))
        << probe;
    EXPECT_EQ(HeaderFrames(avi), decoded.frames.size()) << "frames claimed and frames decoded";
    EXPECT_GE(decoded.frames.size(), minFrames);
    const std::vector<bool> keys = KeyFrames(folder_, UnixAvi());
    EXPECT_EQ(decoded.frames.size(), keys.size());
    for (size_t f = 0; f < keys.size(); ++f) EXPECT_EQ(f % 20 == 0, keys[f]) << "key frame flag of frame " << f;
    // The colour table: the default palette's entries 0 to 7, then 12 to 19.
    PALETTEENTRY entries[20];
    GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, entries);
    for (int i = 0; i < 16 && decoded.palette.size() >= 64; ++i) {
      const PALETTEENTRY& entry = entries[i < 8 ? i : i + 4];
      const uint8_t* colour = &decoded.palette[4 * i];
      EXPECT_TRUE(colour[0] == entry.peBlue && colour[1] == entry.peGreen && colour[2] == entry.peRed)
          << "colour " << i;
    }
    EXPECT_EQ(1024u, decoded.palette.size());
    uint32_t first = 0;
    for (size_t f = 0; f < decoded.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      int colours[TICK_CELLS];
      for (int cell = 0; cell < TICK_CELLS; ++cell)
        colours[cell] = decoded.At(f, boardLeft_ + TickCellLeft(cell), boardTop_ + TICK_CELL_TOP);
      uint32_t ticks = 0;
      EXPECT_TRUE(TicksFromColours(colours, &ticks));
      if (f == 0) first = ticks;
      EXPECT_EQ((first + f * (10 / rate)) % TICK_PERIOD, ticks) << "a frame every " << 10 / rate << " ticks";
      int wrong = 0;
      for (int y = 0; y < TICK_STRIP_HEIGHT; ++y)
        for (int x = 0; x < TICK_STRIP_WIDTH; ++x) {
          int expected = 0;
          for (int cell = 0; cell < TICK_CELLS; ++cell)
            if (x >= TickCellLeft(cell) && x < TickCellLeft(cell) + TICK_CELL_SIZE && y >= TICK_CELL_TOP &&
                y < TICK_CELL_TOP + TICK_CELL_SIZE)
              expected = TickCellColour(ticks, cell);
          wrong += decoded.At(f, boardLeft_ + x, boardTop_ + y) != expected;
        }
      EXPECT_EQ(0, wrong) << "pixels of the tick counter that differ from what the game drew";
    }
    return decoded;
  }

 private:
  ScratchFolder folder_;
  Program game_, vidlark_;
  HWND main_ = nullptr, hidden_ = nullptr;
  std::string vidlarkFolder_, avi_;
  RECT window_ = {};
  int boardLeft_ = 0, boardTop_ = 0;
};

}  // namespace

TEST(Capture, StartsAndStopsFromEverySource) {
  enum Stop { kF11, kStopCommand, kExit, kCloseGame };
  static const struct {
    const char* what;
    bool fiveFps;
    bool byTray;  // else F11
    Stop stop;
    DWORD recordMs;
  } kCases[] = {
      // Past frame 40, the third key frame.
      {"F11, then F11", false, false, kF11, 4300},
      {"5 fps, Yes to the question, F11, F11", true, false, kF11, kRecordMs},
      {"the tray icon, then Exit Vidlark", false, true, kExit, kRecordMs},
      {"the tray icon, then Stop Capture from the menu", false, true, kStopCommand, kRecordMs},
      {"F11, then the game closes", false, false, kCloseGame, kRecordMs},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Session session;
    ASSERT_TRUE(session.Start());
    if (c.fiveFps) session.ChooseFiveFps();
    if (c.byTray) {
      session.StartByTray();
    } else {
      session.PressF11();
    }
    ASSERT_TRUE(WaitUntil([&] { return FileBytes(session.Avi()).size() > 0; })) << "no capture.avi";
    Sleep(c.recordMs);
    switch (c.stop) {
      case kF11:
        session.PressF11();
        break;
      case kStopCommand:
        PostMessageA(session.Hidden(), WM_COMMAND, kCmdStopCapture, 0);
        break;
      case kExit:
        PostMessageA(session.Hidden(), WM_COMMAND, kCmdExit, 0);
        EXPECT_TRUE(session.Vidlark().Ended());
        break;
      case kCloseGame:
        PostMessageA(session.Game(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(session.GameProgram().Ended());
        break;
    }
    ASSERT_TRUE(WaitComplete(session.Avi()));
    const int rate = c.fiveFps ? 5 : 10;
    session.CheckRecording(c.recordMs * rate / 1000 / 2, rate);
    if (c.stop == kCloseGame) {
      EXPECT_TRUE(IsWindow(session.Hidden())) << "Vidlark runs on, idle";
    }
  }
}

// The game keeps Larknest mapped, and with it the shared running flag, after
// Vidlark has gone; a Vidlark that died while recording, or exited while
// recording, leaves the next one free to start and record.
TEST(Capture, VidlarkStartsAgainWhileTheGameRunsAfterItWentAwayRecording) {
  static const struct {
    const char* what;
    bool killed;  // else Exit Vidlark from the menu
  } kCases[] = {{"killed while recording", true}, {"Exit Vidlark while recording", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Session session;
    ASSERT_TRUE(session.Start());
    session.PressF11();
    ASSERT_TRUE(WaitUntil([&] { return FileBytes(session.Avi()).size() > 0; })) << "no capture.avi";
    Sleep(500);
    if (c.killed) {
      session.KillVidlark();
    } else {
      PostMessageA(session.Hidden(), WM_COMMAND, kCmdExit, 0);
      ASSERT_TRUE(session.Vidlark().Ended());
    }
    const Bytes earlier = FileBytes(session.Avi());
    ASSERT_TRUE(session.StartVidlark());
    session.RecordTake(earlier);
  }
}

namespace {

// A window of this process for Vidlark to refuse, with a first child of class
// childClass, or none when that is null.
class OtherWindow {
 public:
  explicit OtherWindow(const char* childClass) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CaptureTestWindow";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("CaptureTestWindow", "Not the game", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 100,
                            300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (childClass) {
      windowClass.lpszClassName = childClass;
      RegisterClassA(&windowClass);
      CreateWindowA(childClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, window_, nullptr,
                    windowClass.hInstance, nullptr);
    }
  }
  ~OtherWindow() { DestroyWindow(window_); }
  HWND Handle() const { return window_; }

 private:
  HWND window_;
};

}  // namespace

TEST(Capture, AWindowThatIsNotTheGamesIsRefusedAndAnEarlierFileKept) {
  static const struct {
    const char* what;
    const char* childClass;  // null: no child window
    bool byTray;             // else F11
  } kCases[] = {
      {"a first child of another class, by F11", "BoardClassic", false},
      {"no child window, by the tray icon", nullptr, true},
  };
  Session session;
  ASSERT_TRUE(session.Start());
  const Bytes earlier = {'R', 'I', 'F', 'F', 'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteBytes(session.Avi(), earlier);
    OtherWindow other(c.childClass);
    ASSERT_TRUE(Foreground(other.Handle()));
    if (c.byTray) {
      SendMessageA(session.Hidden(), kTrayCallback, 0, WM_MOUSEMOVE);
      PostMessageA(session.Hidden(), kTrayCallback, 0, WM_LBUTTONUP);
    } else {
      ASSERT_EQ(0, RunHostCommand("xdotool key F11"));
    }
    HWND box = WaitForBox(session.Vidlark().Id(), "Vidlark");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Error starting capture:\nNot a Chip's Challenge window.", BoxText(box));
    PressButton(box, IDOK);
    EXPECT_TRUE(WaitGone(box));
    EXPECT_EQ(earlier, FileBytes(session.Avi()));
  }
  // After a refused start the next one records normally.
  session.RecordTake(earlier);
}

// The game's cursor is a handle of the game's process, which Wine does not let
// another process draw (GetIconInfo fails with ERROR_INVALID_CURSOR_HANDLE),
// so here only the mark, Vidlark's own cursor, reaches the frames.
TEST(Capture, WithMouseCaptureAClickIsMarkedCentredInTheNextFrameOnly) {
  constexpr uint8_t kRed = 9;     // the click mark's colour in the capture's table
  constexpr int kMarkReach = 14;  // its rays reach this far left of and above its centre
  Session session;
  ASSERT_TRUE(session.Start());
  PostMessageA(session.Hidden(), WM_COMMAND, kCmdMouseCapture, 0);
  ASSERT_EQ(0, RunHostCommand("xdotool mousemove 1270 1010"));  // off the game's window
  session.PressF11();
  ASSERT_TRUE(WaitUntil([&] { return FileBytes(session.Avi()).size() > 0; }));
  Sleep(600);
  RECT window, board;
  GetWindowRect(session.Game(), &window);
  GetWindowRect(GetWindow(session.Game(), GW_CHILD), &board);
  const POINT click = {board.left + 150, board.top + 140};
  ASSERT_EQ(0, RunHostCommand("xdotool mousemove " + std::to_string(click.x) + " " + std::to_string(click.y)));
  Sleep(600);
  ASSERT_EQ(0, RunHostCommand("xdotool click 1"));
  Sleep(800);
  session.PressF11();
  ASSERT_TRUE(WaitComplete(session.Avi()));
  const Decoded decoded = session.CheckRecording(10);
  ASSERT_FALSE(decoded.frames.empty());

  // What differs from the first frame (the pointer not over the window yet),
  // away from the tick counter: the mark in one frame, near the click.
  const POINT at = {click.x - window.left, click.y - window.top};
  const Bytes& still = decoded.frames.front();
  struct Change {
    int red = 0, redLeft = INT_MAX, redTop = INT_MAX, outside = 0;
  };
  std::vector<Change> changes;
  for (const Bytes& frame : decoded.frames) {
    Change change;
    for (int y = board.top - window.top + TICK_STRIP_HEIGHT; y < decoded.height; ++y)
      for (int x = 0; x < decoded.width; ++x) {
        const size_t i = static_cast<size_t>(y) * decoded.width + x;
        if (frame[i] == still[i]) continue;
        if (x < at.x - 15 || x > at.x + 16 || y < at.y - 15 || y > at.y + 16) ++change.outside;
        if (frame[i] != kRed) continue;
        ++change.red;
        change.redLeft = std::min(change.redLeft, x);
        change.redTop = std::min(change.redTop, y);
      }
    changes.push_back(change);
  }
  int marked = -1;
  for (size_t f = 0; f < changes.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(0, changes[f].outside) << "changes away from the click";
    if (changes[f].red == 0) continue;
    EXPECT_EQ(-1, marked) << "the mark in a second frame";
    marked = static_cast<int>(f);
  }
  ASSERT_GE(marked, 1) << "no frame shows the click mark";
  ASSERT_LT(static_cast<size_t>(marked) + 1, changes.size()) << "no frame after the mark";
  EXPECT_GT(changes[marked].red, 150);
  EXPECT_EQ(at.x - kMarkReach, changes[marked].redLeft) << "the mark centred on the click";
  EXPECT_EQ(at.y - kMarkReach, changes[marked].redTop) << "the mark centred on the click";
}

// Which of Vidlark's tray icons the notification area shows now: 107, 100,
// or 102 or 103 while recording (the two differ only by pixels that Wine's
// tray leaves from the one before); 0 for none. Wine's tray draws each new
// picture over the old one: the icon shown is the one whose every opaque
// pixel, as VIDLARK.EXE holds it, is on screen in the tray's first place.
int ShownTrayIcon() {
  HWND tray = ShownTray();
  if (!tray) return 0;
  const int size = GetSystemMetrics(SM_CXSMICON);
  const POINT at = FirstTrayIcon(tray);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const uint32_t* pixels = static_cast<const uint32_t*>(bits);
  const size_t count = static_cast<size_t>(size) * size;
  auto grab = [&](auto draw) {
    draw();
    GdiFlush();
    return std::vector<uint32_t>(pixels, pixels + count);
  };
  const std::vector<uint32_t> shown = grab([&] { BitBlt(memory, 0, 0, size, size, screen, at.x, at.y, SRCCOPY); });
  HMODULE program =
      LoadLibraryExA((ProgramDirectory() + "\\VIDLARK.EXE").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  int found = 0;
  for (int id : {107, 100, 102, 103}) {
    HICON icon = static_cast<HICON>(LoadImageA(program, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
    if (!icon) continue;
    // On black and on white: the opaque pixels are those that come out the same.
    auto onto = [&](int brush) {
      return grab([&] {
        RECT all = {0, 0, size, size};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(brush)));
        DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
      });
    };
    const std::vector<uint32_t> black = onto(BLACK_BRUSH), white = onto(WHITE_BRUSH);
    DestroyIcon(icon);
    bool matches = true;
    for (size_t i = 0; i < count; ++i)
      if (black[i] == white[i] && (black[i] & 0xFFFFFF) != (shown[i] & 0xFFFFFF)) matches = false;
    if (matches) {
      found = id;
      break;
    }
  }
  if (program) FreeLibrary(program);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return found;
}

// Vidlark writing onto a small file system that its own take fills: the
// recording stops by itself while the file can still be completed, the tray
// shows the failure icon, and every frame that the file's header claims
// decodes. Once there is room again the next capture records normally. One
// take leaves room for one frame at its largest, of a game whose frames
// differ only in the tick counter; the other for several, of a game whose
// every frame is new noise over the whole window, nearly as large as a frame
// can be, so that the disk fills within a few frames of any look at it that
// vouches for more than fits. Needs the host's mount, that is root.
TEST(Capture, ADiskThatFillsStopsTheCaptureWithEveryFrameKept) {
  static const struct {
    const char* what;
    bool noise;
    size_t largestFrames;  // room left for so many frames at their largest
  } kCases[] = {
      {"a steady picture, room for one frame", false, 1},
      {"a picture all new at every tick, room for three frames", true, 3},
  };
  ScratchFolder outer;
  const std::string disk = outer.Unix() + "/disk";
  if (RunHostCommand("mkdir -p " + disk + " && mount -t tmpfs -o size=8m tmpfs " + disk) != 0)
    GTEST_SKIP() << "a small file system can be mounted only as root";
  struct Unmount {
    std::string path;
    ~Unmount() { RunHostCommand("umount " + path); }
  } unmount{disk};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Session session;  // ends before the file system is unmounted
    ASSERT_TRUE(session.Start(outer.File("disk"), c.noise));
    // Room left for so many of the largest frames the window can give, some
    // margin, and about two key frames of the steady game: the take fills the
    // rest within seconds.
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, clusters;
    ASSERT_TRUE(GetDiskFreeSpaceA((outer.File("disk") + "\\").c_str(), &sectorsPerCluster, &bytesPerSector,
                                  &freeClusters, &clusters));
    const size_t free = static_cast<size_t>(sectorsPerCluster) * bytesPerSector * freeClusters;
    const size_t room = c.largestFrames * Rle8MaxSize(session.Width(), session.Height()) + 64 * 1024 + 40 * 1024;
    ASSERT_GT(free, room);
    ASSERT_EQ(0, RunHostCommand("dd if=/dev/zero of=" + disk + "/filler bs=1024 count=" +
                                std::to_string((free - room) / 1024) + " 2>/dev/null"));
    session.PressF11();
    ASSERT_TRUE(WaitUntil([&] { return ShownTrayIcon() == 107; }, 20000)) << "shows " << ShownTrayIcon();
    ASSERT_TRUE(WaitComplete(session.Avi())) << "the capture did not stop";
    const Decoded full = session.CheckRecording(2);
    EXPECT_LT(full.frames.size(), 100u);
    DWORD_PTR answer = 0;
    EXPECT_NE(0, SendMessageTimeoutA(session.Game(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer))
        << "the game is held";
    ASSERT_EQ(0, RunHostCommand("rm " + disk + "/filler"));
    session.RecordTake(FileBytes(session.Avi()));
    EXPECT_EQ(100, ShownTrayIcon());
    ASSERT_EQ(0, RunHostCommand("rm -f " + disk + "/capture.avi"));
  }
}
