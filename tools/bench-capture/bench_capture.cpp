// bench-capture: the cost of one captured frame (grab, compression and write)
// for a 640 x 480 game window recorded at 10 frames per second, against the
// 100 ms between two frames. A window of that size whose board shows a tiled
// map, a figure that moves a cell a tick and a tick counter is first taken
// through each stage of a frame on its own (the screen copied with the
// system's mapping to 8 bits, copied at 32 bits, mapped by the capture's
// table, encoded, written), then recorded for FRAMES frames (default 100)
// through the recorder itself; prints each stage's time, the wall and CPU time
// per frame and the file's size. Not a test; run.sh runs it beside ffmpeg.
//   bench-capture [FRAMES]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "capture/capture_win.h"
#include "capture/colour_map.h"
#include "capture/compression_win.h"
#include "capture/rle8_codec.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;  // the whole window, as a capture takes it
constexpr int kCell = 32;
constexpr DWORD kFramePeriodMs = 100;

int gTick = 0;

// The sixteen colours of the capture's colour table, as the game would draw them.
COLORREF Colour(int index) {
  static const COLORREF kColours[16] = {
      RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
      RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
      RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  return kColours[index & 15];
}

void Fill(HDC dc, int x, int y, int w, int h, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT box = {x, y, x + w, y + h};
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

// A map of tiles with a pattern in each, a figure that walks one cell a tick
// and a counter of four squares, like the game's board.
void PaintBoard(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  for (int y = 0; y < client.bottom; y += kCell)
    for (int x = 0; x < client.right; x += kCell) {
      const int tile = (x / kCell * 7 + y / kCell * 3) % 5;
      Fill(dc, x, y, kCell, kCell, Colour(tile == 0 ? 8 : 7));
      if (tile == 1) Fill(dc, x + 8, y + 8, 16, 16, Colour(4));
      if (tile == 2) Fill(dc, x + 4, y + 12, 24, 8, Colour(2));
    }
  const int columns = client.right / kCell;
  const int at = gTick % (columns * 3);
  const int fx = at % columns * kCell, fy = (2 + at / columns) * kCell;
  Fill(dc, fx + 6, fy + 4, 20, 24, Colour(11));
  Fill(dc, fx + 10, fy + 8, 4, 4, Colour(0));
  Fill(dc, fx + 18, fy + 8, 4, 4, Colour(0));
  Fill(dc, 0, 0, 42, 12, Colour(0));
  for (int cell = 0; cell < 4; ++cell) Fill(dc, 2 + cell * 10, 2, 8, 8, Colour(gTick >> (4 * cell)));
  EndPaint(window, &paint);
}

LRESULT CALLBACK BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) return PaintBoard(window), 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double ThreadCpuMs() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto ms = [](FILETIME t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

void NextTick(HWND board) {
  ++gTick;
  InvalidateRect(board, nullptr, FALSE);
  UpdateWindow(board);
}

// An 8-bit bitmap of the window's size in a memory context, rows bottom-up
// and the capture's 16 colours, or a 32-bit one, rows top-down, as the
// recorder has them.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  void* bits = nullptr;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  } format = {};
  BITMAPINFOHEADER& header = format.header;
  RGBQUAD* colours = format.colours;

  Surface(HDC screen, int bitCount) {
    header.biSize = sizeof header;
    header.biWidth = kWidth;
    header.biHeight = bitCount == 8 ? kHeight : -kHeight;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    if (bitCount == 8) {
      header.biClrUsed = 16;
      header.biSizeImage = Rle8RowBytes(kWidth) * kHeight;
      for (int i = 0; i < 16; ++i) {
        const COLORREF c = Colour(i);
        colours[i] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
      }
    }
    dc = CreateCompatibleDC(screen);
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&format), DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
  }
  ~Surface() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// Mean wall time of each stage of a frame, in milliseconds.
struct Stages {
  double systemGrab = 0, grab = 0, map = 0, encode = 0, compressAndWrite = 0;
};

// Takes frames through the stages one by one: the same window and board as
// the recording, written to stages.avi through a compressed stream with the
// capture's options.
Stages MeasureStages(HWND board, const RECT& window, int frames) {
  HDC screen = GetDC(nullptr);
  Surface eight(screen, 8), own(screen, 8), full(screen, 32);
  ColourMap* map = new ColourMap;
  MapColour colours[16];
  for (int i = 0; i < 16; ++i) {
    const RGBQUAD& colour = own.colours[i];
    colours[i] = {colour.rgbRed, colour.rgbGreen, colour.rgbBlue};
  }
  BuildColourMap(colours, 16, map);
  AVIFileInit();
  PAVIFILE file = nullptr;
  PAVISTREAM stream = nullptr, compressed = nullptr;
  DeleteFileA("stages.avi");
  AVIFileOpenA(&file, "stages.avi", OF_WRITE | OF_CREATE, nullptr);
  AVISTREAMINFOA info = {};
  info.fccType = streamtypeVIDEO;
  info.fccHandler = mmioFOURCC('m', 'r', 'l', 'e');
  info.dwScale = 1;
  info.dwRate = 10;
  SetRect(&info.rcFrame, 0, 0, kWidth, kHeight);
  if (file) AVIFileCreateStreamA(file, &stream, &info);
  if (stream) AVIMakeCompressedStream(&compressed, stream, &gCompressionOptions, nullptr);
  if (compressed) AVIStreamSetFormat(compressed, 0, &own.format, sizeof own.format);
  const size_t frameBytes = Rle8RowBytes(kWidth) * kHeight;
  std::vector<uint8_t> previous(frameBytes), encoded(Rle8MaxSize(kWidth, kHeight));
  Stages stages;
  for (int i = 0; i < frames; ++i) {
    NextTick(board);
    double t = Now();
    const auto lap = [&t](double* stage) {
      const double now = Now();
      *stage += now - t;
      t = now;
    };
    BitBlt(eight.dc, 0, 0, kWidth, kHeight, screen, window.left, window.top, SRCCOPY);
    GdiFlush();
    lap(&stages.systemGrab);
    BitBlt(full.dc, 0, 0, kWidth, kHeight, screen, window.left, window.top, SRCCOPY);
    GdiFlush();
    lap(&stages.grab);
    const ptrdiff_t stride = static_cast<ptrdiff_t>(Rle8RowBytes(kWidth));
    MapPixels(*map, static_cast<const uint32_t*>(full.bits), kWidth, kHeight,
              static_cast<uint8_t*>(own.bits) + (kHeight - 1) * stride, -stride);
    lap(&stages.map);
    const uint8_t* pixels = static_cast<const uint8_t*>(own.bits);
    EncodeRle8({pixels, kWidth, kHeight}, i % 20 ? previous.data() : nullptr, encoded.data(), encoded.size());
    memcpy(previous.data(), pixels, frameBytes);
    lap(&stages.encode);
    if (compressed) AVIStreamWrite(compressed, i, 1, own.bits, static_cast<LONG>(frameBytes), 0, nullptr, nullptr);
    lap(&stages.compressAndWrite);
    if (memcmp(eight.bits, own.bits, frameBytes) != 0) fprintf(stderr, "bench-capture: frame %d maps otherwise\n", i);
  }
  if (compressed) AVIStreamRelease(compressed);
  if (stream) AVIStreamRelease(stream);
  if (file) AVIFileRelease(file);
  AVIFileExit();
  delete map;
  ReleaseDC(nullptr, screen);
  for (double* stage : {&stages.systemGrab, &stages.grab, &stages.map, &stages.encode, &stages.compressAndWrite})
    *stage /= frames;
  return stages;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA board = {};
  board.lpfnWndProc = BoardProc;
  board.hInstance = instance;
  board.lpszClassName = "BoardClass";
  WNDCLASSA main = board;
  main.lpfnWndProc = DefWindowProcA;
  main.lpszClassName = "BenchGame";
  main.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  RegisterClassA(&board);
  RegisterClassA(&main);
  HWND game = CreateWindowA("BenchGame", "Bench Game", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                            0, 0, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  RECT client;
  GetClientRect(game, &client);
  HWND child = CreateWindowA("BoardClass", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, game,
                             nullptr, instance, nullptr);
  gLarknestModule = GetModuleHandleA("Larknest");
  if (!game || !child || !gLarknestModule || !SetupCompressionOptions()) {
    fprintf(stderr, "bench-capture: the window or the recorder could not be set up\n");
    return 1;
  }
  RECT window;
  GetWindowRect(game, &window);
  Pump();
  UpdateWindow(child);
  const Stages stages = MeasureStages(child, window, frames);
  if (!StartCapture(game)) {
    fprintf(stderr, "bench-capture: the capture did not start\n");
    return 1;
  }
  std::vector<double> wall;
  const double cpuStart = ThreadCpuMs();
  const double start = Now();
  for (int i = 0; i < frames; ++i) {
    NextTick(child);
    const double before = Now();
    CaptureFrame();
    wall.push_back(Now() - before);
    Pump();
    const double next = start + (i + 1) * kFramePeriodMs;
    const double left = next - Now();
    if (left > 0) Sleep(static_cast<DWORD>(left));
  }
  StopCapture();
  FreeCompressionOptions();
  // The CPU time includes the board's painting, which the game does itself;
  // it is measured alone below and taken off.
  const double cpuCapture = ThreadCpuMs() - cpuStart;
  const double paintStart = ThreadCpuMs();
  for (int i = 0; i < frames; ++i) NextTick(child);
  const double cpuPaint = ThreadCpuMs() - paintStart;
  std::sort(wall.begin(), wall.end());
  double total = 0;
  for (double w : wall) total += w;
  WIN32_FILE_ATTRIBUTE_DATA file = {};
  GetFileAttributesExA("capture.avi", GetFileExInfoStandard, &file);
  printf("window %ld x %ld at (%ld, %ld), %d frames at 10 per second (period %lu ms)\n",
         window.right - window.left, window.bottom - window.top, window.left, window.top, frames,
         kFramePeriodMs);
  printf("Vidlark grab + compress + write per frame: mean %.2f ms, median %.2f ms, max %.2f ms wall; "
         "%.2f ms CPU\n",
         total / frames, wall[wall.size() / 2], wall.back(), std::max(0.0, cpuCapture - cpuPaint) / frames);
  printf("stages per frame, wall: screen onto 8 bits with the system's mapping %.2f ms; screen at 32 bits "
         "%.2f ms; the capture's own mapping %.2f ms; encoding %.2f ms; writing %.2f ms "
         "(compression and write %.2f ms, encoding taken off)\n",
         stages.systemGrab, stages.grab, stages.map, stages.encode,
         std::max(0.0, stages.compressAndWrite - stages.encode), stages.compressAndWrite);
  printf("capture.avi: %lu bytes, %.0f bytes per frame\n", file.nFileSizeLow,
         static_cast<double>(file.nFileSizeLow) / frames);
  fflush(stdout);
  DestroyWindow(game);
  return 0;
}
