// Frame capture: StartCapture prepares the bitmaps, the AVI file and its
// compressed stream and hooks the game's thread; CaptureFrame grabs, maps,
// marks and appends one frame on each of the hook's frame notifications;
// StopCapture unhooks and releases everything, which completes "capture.avi".
#include <windows.h>
#include <vfw.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "capture/capture_win.h"
#include "capture/colour_map.h"
#include "capture/compression_win.h"
#include "capture/rle8_codec.h"

namespace {

const char kOutputFile[] = "capture.avi";
const char kBoardClass[] = "BoardClass";
// The format block: the bitmap header and room for 256 colours; the stream's
// format is the header and the 16 colours in use.
constexpr size_t kFormatBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
constexpr size_t kColours = 16;
constexpr LONG kStreamFormatBytes = sizeof(BITMAPINFOHEADER) + kColours * sizeof(RGBQUAD);
constexpr LONG kPixelsPerMetre = 3780;
// Room kept free on the file's disk beyond a frame and the index: the AVI
// writer's buffers and the file system's allocation.
constexpr ULONGLONG kDiskMargin = 64 * 1024;
// Each frame has an entry of 16 bytes in the index, which is written last.
constexpr ULONGLONG kIndexEntryBytes = 16;
constexpr ULONGLONG kChunkHeaderBytes = 8;
// The disk is looked at again after this many frames at the latest, so that
// what other programs write there is seen too.
constexpr ULONGLONG kFramesBetweenLooks = 10;

// The recording resources; all absent while idle. The screen is copied into
// a 32-bit bitmap and mapped from there into the 8-bit frame by a table: the
// system's own copy onto an 8-bit bitmap matches every pixel against the
// colours one by one, and costs more than all the rest of a frame.
struct Recording {
  char folder[MAX_PATH];  // the file's folder, ending in a backslash
  RECT rect;
  int width, height;
  HDC screen, memory, grab;
  BYTE* format;
  HBITMAP section, grabSection;
  void* bits;
  const uint32_t* grabBits;
  ColourMap* map;
  PAVIFILE file;
  PAVISTREAM stream, compressed;
  LONG frame;
  ULONGLONG framesAllowed;  // frames that the last look at the disk leaves room for
  bool libraryInUse;
};
Recording gRec;

BITMAPINFOHEADER* FormatHeader() { return reinterpret_cast<BITMAPINFOHEADER*>(gRec.format); }

// Releases what exists, in the fixed order, leaving each none.
void ReleaseRecording() {
  if (gRec.compressed) AVIStreamRelease(gRec.compressed);
  if (gRec.stream) AVIStreamRelease(gRec.stream);
  if (gRec.file) AVIFileRelease(gRec.file);  // the last reference completes the file
  free(gRec.format);
  if (gRec.memory) DeleteDC(gRec.memory);
  if (gRec.section) DeleteObject(gRec.section);
  if (gRec.grab) DeleteDC(gRec.grab);
  if (gRec.grabSection) DeleteObject(gRec.grabSection);
  delete gRec.map;
  if (gRec.screen) ReleaseDC(nullptr, gRec.screen);
  if (gRec.libraryInUse) AVIFileExit();
  gRec = Recording();
}

// The 16 colours of the stock default palette: its entries 0-7 and 12-19.
bool FillColourTable(RGBQUAD* colours) {
  HPALETTE palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  PALETTEENTRY entries[kColours];
  if (GetPaletteEntries(palette, 0, 8, entries) != 8 || GetPaletteEntries(palette, 12, 8, entries + 8) != 8)
    return false;
  for (size_t i = 0; i < kColours; ++i)
    colours[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  return true;
}

void FillBitmapHeader(int width, int height) {
  BITMAPINFOHEADER* header = FormatHeader();
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = 8;
  header->biCompression = BI_RGB;
  header->biXPelsPerMeter = header->biYPelsPerMeter = kPixelsPerMetre;
  header->biClrUsed = header->biClrImportant = kColours;
}

// The folder that "capture.avi" lands in, as GetDiskFreeSpace takes it.
bool FindOutputFolder() {
  char* name = nullptr;
  const DWORD length = GetFullPathNameA(kOutputFile, sizeof gRec.folder, gRec.folder, &name);
  if (length == 0 || length >= sizeof gRec.folder || !name) return false;
  *name = 0;
  return true;
}

// The bytes free on the file's disk; false when the system cannot tell. The
// folder names the disk where the system takes any folder of it, as Wine and
// NT do (a folder may be a mount of its own); otherwise the root of the
// current directory's drive does.
bool FreeBytes(ULONGLONG* bytes) {
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, clusters;
  if (!GetDiskFreeSpaceA(gRec.folder, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters) &&
      !GetDiskFreeSpaceA(nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
    return false;
  *bytes = static_cast<ULONGLONG>(sectorsPerCluster) * bytesPerSector * freeClusters;
  return true;
}

// Whether the disk holds the next frame at its largest and then the index of
// every frame with it, so that the file still closes complete after it. One
// look at the disk answers for as many frames as fit at their largest, up to
// kFramesBetweenLooks; asking every frame would cost more than mapping it.
bool RoomForNextFrame() {
  if (gRec.framesAllowed > 0) {
    --gRec.framesAllowed;
    return true;
  }
  ULONGLONG free;
  if (!FreeBytes(&free)) return true;
  const ULONGLONG frame = kChunkHeaderBytes + Rle8MaxSize(gRec.width, gRec.height) + 1;
  const ULONGLONG index = kChunkHeaderBytes + kIndexEntryBytes * (static_cast<ULONGLONG>(gRec.frame) + 1);
  if (free < frame + index + kDiskMargin) return false;
  const ULONGLONG more = (free - frame - index - kDiskMargin) / (frame + kIndexEntryBytes);
  gRec.framesAllowed = more < kFramesBetweenLooks - 1 ? more : kFramesBetweenLooks - 1;
  return true;
}

AVISTREAMINFOA StreamHeader() {
  AVISTREAMINFOA info;
  memset(&info, 0, sizeof info);
  info.fccType = streamtypeVIDEO;
  info.fccHandler = mmioFOURCC('m', 'r', 'l', 'e');
  info.dwScale = 1;
  info.dwRate = b5fps ? 5 : 10;
  SetRect(&info.rcFrame, 0, 0, gRec.width, gRec.height);
  return info;
}

// The 32-bit bitmap that the screen is copied into, rows top-down as the
// screen has them (the system copies them fastest so), and the table that
// maps its pixels to the frame's colours.
const char* AcquireGrab() {
  gRec.grab = CreateCompatibleDC(gRec.screen);
  if (!gRec.grab) return "CreateCompatibleDC failed.";
  BITMAPINFO info;
  memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = gRec.width;
  info.bmiHeader.biHeight = -gRec.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  gRec.grabSection = CreateDIBSection(gRec.grab, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!gRec.grabSection) return "CreateDIBSection failed.";
  gRec.grabBits = static_cast<const uint32_t*>(bits);
  const HGDIOBJ selected = SelectObject(gRec.grab, gRec.grabSection);
  if (!selected || selected == HGDI_ERROR) return "SelectObject failed.";
  gRec.map = new (std::nothrow) ColourMap;
  if (!gRec.map) return "Out of memory.";
  const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(gRec.format + sizeof(BITMAPINFOHEADER));
  MapColour colours[kColours];
  for (size_t i = 0; i < kColours; ++i) colours[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue};
  BuildColourMap(colours, kColours, gRec.map);
  return nullptr;
}

bool IsGameWindow(HWND window) {
  HWND board = window ? GetWindow(window, GW_CHILD) : nullptr;
  char name[64];
  return board && GetClassNameA(board, name, sizeof name) && strcmp(name, kBoardClass) == 0;
}

// Everything a capture of window needs, in order: its rectangle and thread,
// the screen and a 16-colour bitmap of the window's size, the grab surface,
// capture.avi with its compressed stream, then the recording icon and the hook
// on the game's thread. Returns the failure's text, or null when all of it is
// in place.
const char* AcquireRecording(HWND window, DWORD* thread) {
  if (!IsGameWindow(window)) return "Not a Chip's Challenge window.";
  AVIFileInit();
  gRec.libraryInUse = true;
  if (!GetWindowRect(window, &gRec.rect)) return "GetWindowRect failed.";
  gRec.width = gRec.rect.right - gRec.rect.left;
  gRec.height = gRec.rect.bottom - gRec.rect.top;
  *thread = GetWindowThreadProcessId(window, nullptr);
  if (!*thread) return "GetWindowThreadProcessId failed.";
  gRec.screen = GetDC(nullptr);
  if (!gRec.screen) return "GetDC failed.";
  gRec.memory = CreateCompatibleDC(gRec.screen);
  if (!gRec.memory) return "CreateCompatibleDC failed.";
  gRec.format = static_cast<BYTE*>(calloc(1, kFormatBytes));
  if (!gRec.format) return "Out of memory.";
  FillBitmapHeader(gRec.width, gRec.height);
  if (!FillColourTable(reinterpret_cast<RGBQUAD*>(gRec.format + sizeof(BITMAPINFOHEADER))))
    return "GetPaletteEntries failed.";
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(gRec.format);
  gRec.section = CreateDIBSection(gRec.memory, info, DIB_RGB_COLORS, &gRec.bits, nullptr, 0);
  if (!gRec.section) return "CreateDIBSection failed.";
  const HGDIOBJ selected = SelectObject(gRec.memory, gRec.section);
  if (!selected || selected == HGDI_ERROR) return "SelectObject failed.";
  if (!GetDIBits(gRec.memory, gRec.section, 0, 1, nullptr, info, DIB_RGB_COLORS)) return "GetDIBits failed.";
  FormatHeader()->biClrUsed = kColours;
  if (const char* failure = AcquireGrab()) return failure;
  AVISTREAMINFOA header = StreamHeader();
  DeleteFileA(kOutputFile);
  if (!FindOutputFolder()) return "Could not open output file.";
  if (AVIFileOpenA(&gRec.file, kOutputFile, OF_WRITE | OF_CREATE, nullptr) != 0) {
    gRec.file = nullptr;
    return "Could not open output file.";
  }
  if (AVIFileCreateStreamA(gRec.file, &gRec.stream, &header) != 0) {
    gRec.stream = nullptr;
    return "AVIFileCreateStream failed.";
  }
  if (AVIMakeCompressedStream(&gRec.compressed, gRec.stream, &gCompressionOptions, nullptr) != 0) {
    gRec.compressed = nullptr;
    return "AVIMakeCompressedStream failed.";
  }
  if (AVIStreamSetFormat(gRec.compressed, 0, gRec.format, kStreamFormatBytes) != 0)
    return "AVIStreamSetFormat failed.";
  bEvenFrame = 0;
  gRec.frame = 0;
  gCapturing = 1;
  ShowTrayIcon(gRecordIcon1);
  SetForegroundWindow(window);
  hhkLarknest = SetWindowsHookExA(WH_GETMESSAGE, LarknestProc, gLarknestModule, *thread);
  if (!hhkLarknest) return "SetWindowsHookEx failed.";
  return nullptr;
}

// Draws cursor with its hot spot at point (in the bitmap's coordinates).
void DrawCursorAt(HCURSOR cursor, POINT point) {
  ICONINFO info;
  if (!cursor || !GetIconInfo(cursor, &info)) return;
  DrawIconEx(gRec.memory, point.x - static_cast<int>(info.xHotspot), point.y - static_cast<int>(info.yHotspot),
             cursor, 0, 0, 0, nullptr, DI_NORMAL);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

}  // namespace

BOOL StartCapture(HWND window) {
  if (gCapturing) return FALSE;
  gCaptureState = CAPTURE_BUSY;
  DWORD thread = 0;
  const char* failure = AcquireRecording(window, &thread);
  if (!failure) {
    gCaptureState = CAPTURE_RUNNING;
    return TRUE;
  }
  ReleaseRecording();
  gCapturing = 0;
  ShowTrayIcon(gIdleIcon);
  SetForegroundWindow(gVidlarkWindow);
  char text[128];
  snprintf(text, sizeof text, "Error starting capture:\n%s", failure);
  MessageBoxA(gVidlarkWindow, text, "Vidlark", MB_ICONWARNING | MB_OK);
  SetForegroundWindow(window);
  gCaptureState = CAPTURE_IDLE;
  return FALSE;
}

void CaptureFrame() {
  if (!gCapturing) return;
  // A disk about to fill ends the recording while the file can still be
  // completed: some AVI writers report no failed write on a full disk, and
  // the frames would be lost silently.
  if (!RoomForNextFrame()) {
    StopCapture();
    ShowTrayIcon(gWriteFailIcon);
    return;
  }
  BitBlt(gRec.grab, 0, 0, gRec.width, gRec.height, gRec.screen, gRec.rect.left, gRec.rect.top, SRCCOPY);
  GdiFlush();
  // The grab's rows run top-down, the frame's bottom-up.
  const ptrdiff_t stride = static_cast<ptrdiff_t>(Rle8RowBytes(gRec.width));
  MapPixels(*gRec.map, gRec.grabBits, gRec.width, gRec.height,
            static_cast<uint8_t*>(gRec.bits) + (gRec.height - 1) * stride, -stride);
  if (gMouseCapture) {
    const POINT at = {ptCursor.x - gRec.rect.left, ptCursor.y - gRec.rect.top};
    if (bClick) {
      DrawCursorAt(gClickCursor, at);
      bClick = 0;
    }
    DrawCursorAt(hCursor, at);
  }
  GdiFlush();
  const HRESULT written = AVIStreamWrite(gRec.compressed, gRec.frame, 1, gRec.bits,
                                         FormatHeader()->biSizeImage, 0, nullptr, nullptr);
  // After a failed write the next frame takes the same position.
  if (written != 0) {
    ShowTrayIcon(gWriteFailIcon);
  } else {
    ShowTrayIcon(gTrayIcon.hIcon == gRecordIcon1 ? gRecordIcon2 : gRecordIcon1);
    ++gRec.frame;
  }
}

void StopCapture() {
  if (!gCapturing) return;
  gCaptureState = CAPTURE_BUSY;
  if (hhkLarknest) {
    UnhookWindowsHookEx(hhkLarknest);
    hhkLarknest = nullptr;
  }
  ReleaseRecording();
  gCapturing = 0;
  ShowTrayIcon(gIdleIcon);
  gCaptureState = CAPTURE_IDLE;
}
