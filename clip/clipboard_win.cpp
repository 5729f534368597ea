// The system clipboard under the editor's two registered formats, with a
// picture beside them for other programs: blocks put there as movable,
// zero-filled global memory, and blocks read back no further than their real
// size.
#include <windows.h>

#include <cstring>
#include <new>

#include "ui/ui.h"
#include "win/window_state_win.h"

namespace {

UINT FormatId(UiClipFormat format) { return format == UI_CLIP_LEVELS ? gLevelsFormat : gSectionFormat; }

// A movable, zero-filled global block holding a copy of size bytes, as the
// clipboard takes them; nullptr when no memory can be had.
HGLOBAL GlobalCopy(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  void* memory = GlobalLock(block);
  if (!memory) {
    GlobalFree(block);
    return nullptr;
  }
  memcpy(memory, bytes, size);
  GlobalUnlock(block);
  return block;
}

// Clipboard viewers, the previous owner and other programs open the clipboard
// for a moment of their own: it is asked again, about every 50 ms, for about
// half a second in all.
constexpr int kOpenAttempts = 11;
constexpr DWORD kOpenRetryMs = 50;

bool OpenClipboardPatiently() {
  for (int attempt = 1; !OpenClipboard(gMainWindow); ++attempt) {
    if (attempt == kOpenAttempts) return false;
    Sleep(kOpenRetryMs);
  }
  return true;
}

}  // namespace

UiClipResult UiPutClipboard(UiClipFormat format, const void* bytes, size_t size,
                            const std::vector<uint8_t>* picture) {
  HGLOBAL block = GlobalCopy(bytes, size);
  if (!block) return UI_CLIPBOARD_FAILED;
  // The picture serves other programs; without memory for it the editor's
  // own block still goes.
  HGLOBAL dib = picture ? GlobalCopy(picture->data(), picture->size()) : nullptr;
  if (!OpenClipboardPatiently()) {
    GlobalFree(block);
    if (dib) GlobalFree(dib);
    return UI_CLIPBOARD_HELD;
  }
  EmptyClipboard();
  // Once handed over, a block belongs to the system.
  const bool given = SetClipboardData(FormatId(format), block) != nullptr;
  const bool pictureGiven = given && dib && SetClipboardData(CF_DIB, dib) != nullptr;
  CloseClipboard();
  if (!given) GlobalFree(block);
  if (dib && !pictureGiven) GlobalFree(dib);
  return given ? UI_CLIPBOARD_DONE : UI_CLIPBOARD_FAILED;
}

UiClipResult UiGetClipboard(UiClipFormat format, std::vector<uint8_t>* bytes) {
  bytes->clear();
  if (!OpenClipboardPatiently()) return UI_CLIPBOARD_HELD;
  bool read = false;
  if (HANDLE block = GetClipboardData(FormatId(format))) {
    // Whatever the block's own fields claim, only GlobalSize bytes are there.
    const SIZE_T size = GlobalSize(block);
    if (const uint8_t* memory = static_cast<const uint8_t*>(GlobalLock(block))) {
      // Another program's block may leave no room for a copy: it is then as
      // good as absent.
      try {
        bytes->assign(memory, memory + size);
        read = true;
      } catch (const std::bad_alloc&) {
        bytes->clear();
      }
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return read ? UI_CLIPBOARD_DONE : UI_CLIPBOARD_FAILED;
}
