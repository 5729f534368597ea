// The stand-in game's windows: the menu, the arrow keys, the timer and the
// painting of the board and the info pane.
#include "tools/standin-game/game_window_win.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/standin-game/game_ids.h"
#include "tools/standin-game/tick_pattern.h"
#include "win/tile_renderer_win.h"

const char GAME_MAIN_CLASS[] = "ChipsMain";
const char GAME_BOARD_CLASS[] = "BoardClass";
const char GAME_INFO_CLASS[] = "ChipsInfo";
const char GAME_CAPTION[] = "Chip's Challenge";

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr int kMargin = 16;
constexpr int kBoardSide = BOARD_CELLS * TILE_CELL_SIZE;
constexpr int kInfoWidth = 176;

// Program-wide state of the game's windows.
GameSession* gSession = nullptr;
unsigned gTickLimit = 0;
int gParity = GAME_PARITY_NONE;
bool gNoise = false;
unsigned gTicks = 0;
HWND gBoard = nullptr;
HWND gInfo = nullptr;
HBITMAP gTiles = nullptr;
COLORREF gColours[16];  // the sixteen colours of the stock default palette

void LoadColours() {
  PALETTEENTRY entries[16] = {};
  HPALETTE palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  GetPaletteEntries(palette, 0, 8, entries);
  GetPaletteEntries(palette, 12, 8, entries + 8);
  for (int i = 0; i < 16; ++i)
    gColours[i] = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
}

void FillBox(HDC dc, int left, int top, int width, int height, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT box = {left, top, left + width, top + height};
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

void DrawTickStrip(HDC dc) {
  FillBox(dc, 0, 0, TICK_STRIP_WIDTH, TICK_STRIP_HEIGHT, gColours[0]);
  for (int cell = 0; cell < TICK_CELLS; ++cell)
    FillBox(dc, TickCellLeft(cell), TICK_CELL_TOP, TICK_CELL_SIZE, TICK_CELL_SIZE,
            gColours[TickCellColour(gTicks, cell)]);
}

void DrawBoard(HDC dc) {
  int left, top;
  BoardOrigin(gSession->chipCell, &left, &top);
  TileRenderer renderer;
  BeginTileDrawing(&renderer, dc, dc, gTiles, TILE_CELL_SIZE, 0, 0);
  for (int row = 0; row < BOARD_CELLS; ++row)
    for (int column = 0; column < BOARD_CELLS; ++column) {
      const int cell = MapCell(left + column, top + row);
      DrawCell(&renderer, gSession->level.top[cell], gSession->level.bottom[cell], column, row,
               false);
    }
  EndTileDrawing(&renderer);
}

// Every pixel in one of the 16 colours, drawn anew at each tick: hardly a
// pixel keeps its colour from one tick to the next, and hardly two
// neighbours share one, so that a run-length coder finds next to nothing to
// shorten in a frame or between two.
void DrawNoise(HDC dc, int width, int height) {
  // Rows top-down, one byte a pixel, the 16 colours.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  } info = {{sizeof(BITMAPINFOHEADER), width, -height, 1, 8, BI_RGB, 0, 0, 0, 16, 0}, {}};
  for (int i = 0; i < 16; ++i)
    info.colours[i] = {GetBValue(gColours[i]), GetGValue(gColours[i]), GetRValue(gColours[i]), 0};
  const int stride = (width + 3) & ~3;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height);
  uint32_t state = gTicks * 2654435761u + 1;
  for (uint8_t& pixel : pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = static_cast<uint8_t>(state >> 28);
  }
  SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(),
                    reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

// The board is drawn off screen and copied whole, so a tick never shows half a board.
void OnBoardPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  HDC buffer = CreateCompatibleDC(dc);
  HBITMAP bitmap = buffer ? CreateCompatibleBitmap(dc, client.right, client.bottom) : nullptr;
  if (bitmap) {
    HGDIOBJ old = SelectObject(buffer, bitmap);
    if (gNoise) {
      DrawNoise(buffer, client.right, client.bottom);
    } else {
      DrawBoard(buffer);
    }
    DrawTickStrip(buffer);
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, old);
    DeleteObject(bitmap);
  }
  if (buffer) DeleteDC(buffer);
  EndPaint(window, &paint);
}

void OnInfoPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  const LevelMap& level = gSession->level;
  char lines[5][300];
  snprintf(lines[0], sizeof lines[0], "LEVEL %u", gSession->index + 1);
  snprintf(lines[1], sizeof lines[1], "%s", level.title);
  snprintf(lines[2], sizeof lines[2], "PASSWORD: %s", level.password);
  snprintf(lines[3], sizeof lines[3], "CHIPS LEFT: %d", ChipsLeft(level));
  snprintf(lines[4], sizeof lines[4], "TIME: %u", static_cast<unsigned>(level.timeLimit));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, gColours[11]);
  RECT box;
  GetClientRect(window, &box);
  for (int i = 0; i < 5; ++i) {
    RECT line = {8, 8 + i * 24, box.right - 8, 8 + i * 24 + 20};
    DrawTextA(dc, lines[i], -1, &line, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  EndPaint(window, &paint);
}

void Repaint() {
  InvalidateRect(gBoard, nullptr, FALSE);
  InvalidateRect(gInfo, nullptr, TRUE);
}

// The doubleword at offset 8 of this thread's information block: the block
// whose words a 5 fps capture reads.
uint8_t* ParityBlock() {
  uint8_t* block;
  __asm__("movl %%fs:8, %0" : "=r"(block));
  return block;
}

void SetParityBlock(uint8_t* block) { __asm__ volatile("movl %0, %%fs:8" : : "r"(block) : "memory"); }

// The real doubleword while another is in place, until the first tick; by
// then a capture hooked from the start has taken the pointer, once for the
// process.
uint8_t* gRealParityBlock = nullptr;

// Points the doubleword at memory where a capture cannot read the words.
void PointAtUnreadableBlock() {
  if (gParity < GAME_PARITY_UNMAPPED) return;
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const size_t page = system.dwPageSize;
  uint8_t* block;
  if (gParity == GAME_PARITY_UNMAPPED) {
    // The lowest 64 KB of the address space are never mapped.
    block = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(page));
  } else {
    // Two pages, of which only one is committed: word 0x22 lies on the
    // first and word 0x64E on the second.
    uint8_t* pages = static_cast<uint8_t*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE, PAGE_READWRITE));
    VirtualAlloc(gParity == GAME_PARITY_RESERVED_22 ? pages + page : pages, page, MEM_COMMIT, PAGE_READWRITE);
    block = pages + page - 0x100;
  }
  gRealParityBlock = ParityBlock();
  SetParityBlock(block);
}

void RestoreParityBlock() {
  if (!gRealParityBlock) return;
  SetParityBlock(gRealParityBlock);
  gRealParityBlock = nullptr;
}

// Writes the words that a 5 fps capture reads. They lie low in this thread's
// stack, far below anything in use; where the block is not that far below
// the frames in use (a stack committed page by page), nothing is written.
void WriteParityWords() {
  if (gParity != GAME_PARITY_ALTERNATE && gParity != GAME_PARITY_TICKS) return;
  uint8_t* block = ParityBlock();
  const uint8_t here = 0;
  constexpr uintptr_t kClearance = 64 * 1024;
  if (reinterpret_cast<uintptr_t>(block) + 0x650 + kClearance > reinterpret_cast<uintptr_t>(&here))
    return;
  const uint16_t alternate = gParity == GAME_PARITY_ALTERNATE ? 1 : 0;
  memcpy(block + 0x22, &alternate, sizeof alternate);
  if (gParity != GAME_PARITY_TICKS) return;
  const uint16_t ticks = static_cast<uint16_t>(gTicks);
  memcpy(block + 0x64E, &ticks, sizeof ticks);
}

void OnTimer(HWND window) {
  ++gTicks;
  RestoreParityBlock();
  WriteParityWords();
  RECT strip = {0, 0, TICK_STRIP_WIDTH, TICK_STRIP_HEIGHT};
  InvalidateRect(gBoard, gNoise ? nullptr : &strip, FALSE);
  if (gTickLimit != 0 && gTicks >= gTickLimit) DestroyWindow(window);
}

void OnKeyDown(HWND window, WPARAM key) {
  static const struct {
    WPARAM key;
    Direction direction;
  } kArrows[] = {{VK_UP, DIR_NORTH}, {VK_LEFT, DIR_WEST}, {VK_DOWN, DIR_SOUTH}, {VK_RIGHT, DIR_EAST}};
  for (const auto& arrow : kArrows) {
    if (arrow.key != key) continue;
    PlayStep(gSession, arrow.direction);
    Repaint();
    ShowNewMessages(window, gSession);
  }
}

void OnCommand(HWND window, int command) {
  switch (command) {
    case IDM_RESTART:
      EnterLevel(gSession, gSession->index);
      break;
    case IDM_NEXT:
      EnterLevel(gSession, gSession->index + 1);
      break;
    case IDM_PREVIOUS:
      EnterLevel(gSession, gSession->index - 1);
      break;
    case IDM_EXIT:
      DestroyWindow(window);
      return;
    case IDM_USAGE:
      MessageBoxA(window, GAME_USAGE, GAME_CAPTION, MB_OK | MB_ICONINFORMATION);
      return;
  }
  Repaint();
  ShowNewMessages(window, gSession);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: return OnTimer(window), 0;
    case WM_KEYDOWN: return OnKeyDown(window, wParam), 0;
    case WM_COMMAND: return OnCommand(window, LOWORD(wParam)), 0;
    case WM_DESTROY: return KillTimer(window, kTimerId), PostQuitMessage(0), 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) return OnBoardPaint(window), 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK InfoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) return OnInfoPaint(window), 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

bool Register(HINSTANCE instance, const char* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassA(&windowClass) != 0;
}

}  // namespace

HWND CreateGameWindow(HINSTANCE instance, GameSession* session, const GameSwitches& switches) {
  gSession = session;
  gTickLimit = switches.tickLimit;
  gParity = switches.parity;
  gNoise = switches.noise;
  WriteParityWords();
  PointAtUnreadableBlock();
  LoadColours();
  gTiles = LoadBitmapA(instance, "TILES");
  if (!gTiles) return nullptr;
  HBRUSH green = CreateSolidBrush(gColours[2]);
  if (!Register(instance, GAME_MAIN_CLASS, MainProc, green) ||
      !Register(instance, GAME_BOARD_CLASS, BoardProc, nullptr) ||
      !Register(instance, GAME_INFO_CLASS, InfoProc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))))
    return nullptr;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const int clientWidth = 3 * kMargin + kBoardSide + kInfoWidth, clientHeight = 2 * kMargin + kBoardSide;
  RECT frame = {0, 0, clientWidth, clientHeight};
  AdjustWindowRect(&frame, style, TRUE);
  HWND main = CreateWindowA(GAME_MAIN_CLASS, GAME_CAPTION, style, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr,
                            LoadMenuA(instance, "ChipsMenu"), instance, nullptr);
  if (!main) return nullptr;
  // The board is created first: a capture takes the main window's first child
  // for it. With noise it covers the whole client area, the info pane hidden.
  const int boardAt = gNoise ? 0 : kMargin;
  gBoard = CreateWindowA(GAME_BOARD_CLASS, "", WS_CHILD | WS_VISIBLE, boardAt, boardAt,
                         gNoise ? clientWidth : kBoardSide, gNoise ? clientHeight : kBoardSide, main,
                         nullptr, instance, nullptr);
  gInfo = CreateWindowA(GAME_INFO_CLASS, "", WS_CHILD | (gNoise ? 0 : WS_VISIBLE), 2 * kMargin + kBoardSide,
                        kMargin, kInfoWidth, kBoardSide, main, nullptr, instance, nullptr);
  if (!gBoard || !gInfo || !SetTimer(main, kTimerId, GAME_TICK_MS, nullptr)) {
    DestroyWindow(main);
    return nullptr;
  }
  return main;
}

unsigned GameTicks() { return gTicks; }

void ShowNewMessages(HWND owner, GameSession* session) {
  while (session->messagesShown < session->messages.size())
    MessageBoxA(owner, session->messages[session->messagesShown++].c_str(), GAME_CAPTION,
                MB_OK | MB_ICONEXCLAMATION);
}
