// LARKNEST.DLL: the shared section, the entry routine and the hook procedure.
#define LARKNEST_BUILD
#include "hook/larknest.h"

#include "hook/frame_parity.h"

// An explicit initial value puts each variable in the shared section, one
// copy for every process that maps the library; the order is the export order.
#define LARKNEST_SHARED __attribute__((section(".shared"), shared))
BOOL bVidlarkRunning LARKNEST_SHARED = 0;
HHOOK hhkLarknest LARKNEST_SHARED = nullptr;
HWND hwndHook LARKNEST_SHARED = nullptr;
UINT uHookMsg LARKNEST_SHARED = 0;
BOOL b5fps LARKNEST_SHARED = 0;
BOOL bEvenFrame LARKNEST_SHARED = 0;
HCURSOR hCursor LARKNEST_SHARED = nullptr;
POINT ptCursor LARKNEST_SHARED = {0, 0};
BOOL bClick LARKNEST_SHARED = 0;

namespace {

// Per process: the block found through the thread information block, taken
// on the first 5 fps tick in this process and kept.
const BYTE* parityBlock = nullptr;

// Whether size bytes at address lie in committed memory that may be read.
bool Readable(const BYTE* address, SIZE_T size) {
  MEMORY_BASIC_INFORMATION info;
  if (VirtualQuery(address, &info, sizeof info) != sizeof info) return false;
  if (info.State != MEM_COMMIT || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) return false;
  const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                         PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  if ((info.Protect & readable) == 0) return false;
  const BYTE* end = static_cast<const BYTE*>(info.BaseAddress) + info.RegionSize;
  return address + size <= end;
}

ParityBlock ReadParityBlock() {
  if (parityBlock == nullptr) {
    DWORD atOffset8;
    __asm__("movl %%fs:8, %0" : "=r"(atOffset8));  // the thread information block is at fs:0
    parityBlock = reinterpret_cast<const BYTE*>(atOffset8);
  }
  ParityBlock block = {false, 0, 0};
  if (parityBlock != nullptr && Readable(parityBlock + 0x22, 2) && Readable(parityBlock + 0x64E, 2)) {
    block.readable = true;
    block.word22 = *reinterpret_cast<const WORD*>(parityBlock + 0x22);
    block.word64E = *reinterpret_cast<const WORD*>(parityBlock + 0x64E);
  }
  return block;
}

void Notify(WPARAM what) { SendMessageA(hwndHook, uHookMsg, what, 0); }

void SampleCursor(POINT at) {
  hCursor = GetCursor();
  ptCursor = at;
}

void OnTimer(const MSG& msg) {
  // Painting still pending in the game reaches the screen before the grab.
  UpdateWindow(GetActiveWindow());
  // A click keeps its own sample until Vidlark has drawn it.
  if (!bClick) SampleCursor(msg.pt);
  if (!b5fps) {
    Notify(LARKNEST_FRAME);
    return;
  }
  bEvenFrame = NextEvenFrame(bEvenFrame != 0, IsWindows95Family(GetVersion()), ReadParityBlock());
  if (bEvenFrame) Notify(LARKNEST_FRAME);
}

}  // namespace

// The entry routine does no work of its own.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

// The remove flag is not looked at: a message the game only peeks at counts too.
LRESULT CALLBACK LarknestProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    switch (msg.message) {
      case WM_TIMER:
        OnTimer(msg);
        break;
      case WM_LBUTTONDOWN:
        bClick = 1;
        SampleCursor(msg.pt);
        break;
      case WM_QUIT:
        Notify(LARKNEST_STOP);
        break;
    }
  }
  return CallNextHookEx(hhkLarknest, code, wParam, lParam);
}
