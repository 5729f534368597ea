// The capture's table against the system's own copy of the screen onto an
// 8-bit bitmap with the capture's 16 colours: on a window showing every
// combination of the top five bits of red, green and blue, with the lower
// bits varied, both give every pixel the same colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "capture/colour_map.h"

namespace {

constexpr int kSide = 256, kRows = 128;  // 32768 pixels: one for each five-bit combination

uint32_t SweepPixel(int x, int y) {
  const uint32_t key = static_cast<uint32_t>(y) * kSide + x;
  const uint32_t low = (key * 2654435761u) >> 20;  // the lower three bits of each channel, varied
  const uint32_t red = (key >> 10 & 31) << 3 | (low & 7), green = (key >> 5 & 31) << 3 | (low >> 3 & 7),
                 blue = (key & 31) << 3 | (low >> 6 & 7);
  return red << 16 | green << 8 | blue;
}

// A 32-bit bitmap header, rows top-down.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

std::vector<uint32_t> gSweep;

LRESULT CALLBACK SweepProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  BITMAPINFO info = TopDown32(kSide, kRows);
  SetDIBitsToDevice(dc, 0, 0, kSide, kRows, 0, 0, 0, kRows, gSweep.data(), &info, DIB_RGB_COLORS);
  EndPaint(window, &paint);
  return 0;
}

// A bitmap in a memory context of its own.
struct Surface {
  HDC dc;
  HBITMAP bitmap;
  void* bits = nullptr;
  Surface(HDC screen, const BITMAPINFO* info) : dc(CreateCompatibleDC(screen)) {
    bitmap = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
  }
  ~Surface() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

}  // namespace

TEST(ColourMapOnScreen, EveryPixelTakesTheColourTheSystemGivesIt) {
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kSide; ++x) gSweep.push_back(SweepPixel(x, y));
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = SweepProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "ColourMapSweep";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(WS_EX_TOPMOST, "ColourMapSweep", "", WS_POPUP | WS_VISIBLE, 600, 300, kSide, kRows,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(nullptr, window);
  UpdateWindow(window);
  GdiFlush();

  // The capture's colour table: the default palette's entries 0 to 7 and 12 to 19.
  PALETTEENTRY entries[20];
  ASSERT_EQ(20u, GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, entries));
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  } eight = {};
  eight.header.biSize = sizeof eight.header;
  eight.header.biWidth = kSide;
  eight.header.biHeight = -kRows;
  eight.header.biPlanes = 1;
  eight.header.biBitCount = 8;
  eight.header.biCompression = BI_RGB;
  eight.header.biClrUsed = 16;
  MapColour colours[16];
  for (int i = 0; i < 16; ++i) {
    const PALETTEENTRY& entry = entries[i < 8 ? i : i + 4];
    eight.colours[i] = {entry.peBlue, entry.peGreen, entry.peRed, 0};
    colours[i] = {entry.peRed, entry.peGreen, entry.peBlue};
  }
  static ColourMap map;
  BuildColourMap(colours, 16, &map);

  HDC screen = GetDC(nullptr);
  const BITMAPINFO full = TopDown32(kSide, kRows);
  Surface system(screen, reinterpret_cast<const BITMAPINFO*>(&eight)), grab(screen, &full);
  BitBlt(system.dc, 0, 0, kSide, kRows, screen, 600, 300, SRCCOPY);
  BitBlt(grab.dc, 0, 0, kSide, kRows, screen, 600, 300, SRCCOPY);
  GdiFlush();
  ReleaseDC(nullptr, screen);
  DestroyWindow(window);

  const uint32_t* grabbed = static_cast<const uint32_t*>(grab.bits);
  int notShown = 0;
  for (int i = 0; i < kSide * kRows; ++i) notShown += (grabbed[i] & 0xFFFFFF) != gSweep[i];
  ASSERT_EQ(0, notShown) << "pixels of the sweep that the screen does not show";
  std::vector<uint8_t> mapped(kSide * kRows);
  MapPixels(map, grabbed, kSide, kRows, mapped.data(), kSide);
  const uint8_t* expected = static_cast<const uint8_t*>(system.bits);
  int differ = 0;
  for (int i = 0; i < kSide * kRows; ++i) differ += mapped[i] != expected[i];
  EXPECT_EQ(0, differ) << "pixels mapped to another colour than the system's";
}
