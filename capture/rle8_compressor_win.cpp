// The installable compressor behind the 'mrle' handler: it answers the video
// compression manager's messages and encodes each frame with the exact codec.
// Key frames are whole frames; the others hold what changed since the frame
// compressed before, which the compressor keeps itself.
#include "capture/rle8_compressor_win.h"

#include <windows.h>
#include <vfw.h>

#include <cstring>
#include <vector>

#include "capture/rle8_codec.h"

namespace {

const DWORD kHandler = mmioFOURCC('m', 'r', 'l', 'e');

// One opened compressor. The state block is the compression options'
// parameter block, kept and handed back but not interpreted.
struct Compressor {
  BYTE state[24];
  DWORD quality;
  int width, height;
  std::vector<uint8_t> previous;
  LONG previousFrame;  // the frame number of previous; -1: none
};

// An 8-bit frame format whose colour table is as long as its colour count
// says. A count of 0 would mean all 256 colours, and nothing would tell how
// much of them the caller's block holds: such a format is refused.
bool IsInputFormat(const BITMAPINFOHEADER* in) {
  return in && in->biSize >= sizeof(BITMAPINFOHEADER) && in->biPlanes == 1 && in->biBitCount == 8 &&
         in->biCompression == BI_RGB && in->biWidth > 0 && in->biHeight > 0 && in->biClrUsed >= 1 &&
         in->biClrUsed <= 256;
}

bool IsOutputFormat(const BITMAPINFOHEADER* in, const BITMAPINFOHEADER* out) {
  return out->biBitCount == 8 && out->biCompression == BI_RLE8 && out->biWidth == in->biWidth &&
         out->biHeight == in->biHeight;
}

LRESULT QueryFormats(const BITMAPINFOHEADER* in, const BITMAPINFOHEADER* out) {
  if (!IsInputFormat(in)) return ICERR_BADFORMAT;
  if (out && !IsOutputFormat(in, out)) return ICERR_BADFORMAT;
  return ICERR_OK;
}

// The output format: the input's header and colours, run-length compressed.
// What is read of the input is its header and the colours that it states,
// which follow the header at its own size; the output, of the size answered
// for that input, gets a plain header and the same colours.
LRESULT GetFormat(const BITMAPINFOHEADER* in, BITMAPINFO* out) {
  if (!IsInputFormat(in)) return ICERR_BADFORMAT;
  const DWORD colourBytes = in->biClrUsed * sizeof(RGBQUAD);
  if (!out) return sizeof(BITMAPINFOHEADER) + colourBytes;
  memcpy(&out->bmiHeader, in, sizeof(BITMAPINFOHEADER));
  memcpy(out->bmiColors, reinterpret_cast<const BYTE*>(in) + in->biSize, colourBytes);
  out->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  out->bmiHeader.biCompression = BI_RLE8;
  out->bmiHeader.biSizeImage = Rle8MaxSize(in->biWidth, in->biHeight);
  return ICERR_OK;
}

LRESULT Begin(Compressor* c, const BITMAPINFOHEADER* in, const BITMAPINFOHEADER* out) {
  if (QueryFormats(in, out) != ICERR_OK) return ICERR_BADFORMAT;
  c->width = in->biWidth;
  c->height = in->biHeight;
  c->previous.assign(Rle8RowBytes(c->width) * c->height, 0);
  c->previousFrame = -1;
  return ICERR_OK;
}

// A frame that does not follow the one compressed before (the first, one
// asked for as a key frame, or a retry at the same position after a write
// that failed) is written whole, so that no frame in the file depends on one
// that is not there.
LRESULT Compress(Compressor* c, ICCOMPRESS* job) {
  if (c->previous.empty() || job->lpbiInput->biWidth != c->width ||
      job->lpbiInput->biHeight != c->height)
    return ICERR_BADFORMAT;
  const bool key = (job->dwFlags & ICCOMPRESS_KEYFRAME) || c->previousFrame < 0 ||
                   job->lFrameNum != c->previousFrame + 1;
  const uint8_t* frame = static_cast<const uint8_t*>(job->lpInput);
  const size_t size = EncodeRle8({frame, c->width, c->height}, key ? nullptr : c->previous.data(),
                                 static_cast<uint8_t*>(job->lpOutput), Rle8MaxSize(c->width, c->height));
  if (!size) return ICERR_INTERNAL;
  job->lpbiOutput->biSizeImage = size;
  if (job->lpdwFlags) *job->lpdwFlags = key ? AVIIF_KEYFRAME : 0;
  memcpy(c->previous.data(), frame, c->previous.size());
  c->previousFrame = job->lFrameNum;
  return ICERR_OK;
}

void CopyName(WCHAR* to, size_t room, const char* from) {
  size_t i = 0;
  for (; from[i] && i + 1 < room; ++i) to[i] = static_cast<unsigned char>(from[i]);
  to[i] = 0;
}

LRESULT GetInfo(ICINFO* info, DWORD size) {
  if (!info) return sizeof(ICINFO);
  if (size < sizeof(ICINFO)) return 0;
  memset(info, 0, sizeof(ICINFO));
  info->dwSize = sizeof(ICINFO);
  info->fccType = ICTYPE_VIDEO;
  info->fccHandler = kHandler;
  info->dwFlags = VIDCF_TEMPORAL | VIDCF_FASTTEMPORALC;
  info->dwVersionICM = ICVERSION;
  CopyName(info->szName, 16, "MRLE");
  CopyName(info->szDescription, 128, "Vidlark Run Length Encoder");
  return sizeof(ICINFO);
}

LRESULT StateCopy(BYTE* state, void* to, DWORD size) {
  if (!to) return sizeof(Compressor::state);
  if (size < sizeof(Compressor::state)) return 0;
  memcpy(to, state, sizeof(Compressor::state));
  return sizeof(Compressor::state);
}

LRESULT SetState(BYTE* state, const void* from, DWORD size) {
  memset(state, 0, sizeof(Compressor::state));
  if (!from) return 0;
  const DWORD used = size < sizeof(Compressor::state) ? size : sizeof(Compressor::state);
  memcpy(state, from, used);
  return used;
}

LRESULT Open(const ICOPEN* open) {
  if (open && open->fccType != ICTYPE_VIDEO) return 0;
  Compressor* c = new Compressor();
  c->quality = ICQUALITY_HIGH;
  c->previousFrame = -1;
  return reinterpret_cast<LRESULT>(c);
}

LRESULT CALLBACK Rle8DriverProc(DWORD_PTR id, HDRVR, UINT message, LPARAM p1, LPARAM p2) {
  Compressor* c = reinterpret_cast<Compressor*>(id);
  switch (message) {
    case DRV_LOAD:
    case DRV_FREE:
    case DRV_ENABLE:
    case DRV_DISABLE:
    case DRV_INSTALL:
    case DRV_REMOVE:
      return 1;
    case DRV_OPEN:
      return Open(reinterpret_cast<const ICOPEN*>(p2));
    case DRV_CLOSE:
      delete c;
      return 1;
  }
  if (message < DRV_USER) return 0;
  if (!c) return ICERR_BADHANDLE;
  switch (message) {
    case ICM_GETINFO:
      return GetInfo(reinterpret_cast<ICINFO*>(p1), static_cast<DWORD>(p2));
    case ICM_GETSTATE:
      return StateCopy(c->state, reinterpret_cast<void*>(p1), static_cast<DWORD>(p2));
    case ICM_SETSTATE:
      return SetState(c->state, reinterpret_cast<const void*>(p1), static_cast<DWORD>(p2));
    case ICM_GETDEFAULTQUALITY:
    case ICM_GETQUALITY:
      if (!p1) return ICERR_BADPARAM;
      *reinterpret_cast<DWORD*>(p1) = message == ICM_GETQUALITY ? c->quality : ICQUALITY_HIGH;
      return ICERR_OK;
    case ICM_SETQUALITY:
      c->quality = static_cast<DWORD>(p1);
      return ICERR_OK;
    case ICM_COMPRESS_QUERY:
      return QueryFormats(reinterpret_cast<const BITMAPINFOHEADER*>(p1),
                          reinterpret_cast<const BITMAPINFOHEADER*>(p2));
    case ICM_COMPRESS_GET_FORMAT:
      return GetFormat(reinterpret_cast<const BITMAPINFOHEADER*>(p1), reinterpret_cast<BITMAPINFO*>(p2));
    case ICM_COMPRESS_GET_SIZE: {
      const BITMAPINFOHEADER* in = reinterpret_cast<const BITMAPINFOHEADER*>(p1);
      return IsInputFormat(in) ? static_cast<LRESULT>(Rle8MaxSize(in->biWidth, in->biHeight)) : 0;
    }
    case ICM_COMPRESS_BEGIN:
      return Begin(c, reinterpret_cast<const BITMAPINFOHEADER*>(p1),
                   reinterpret_cast<const BITMAPINFOHEADER*>(p2));
    case ICM_COMPRESS:
      return Compress(c, reinterpret_cast<ICCOMPRESS*>(p1));
    case ICM_COMPRESS_END:
      // The frame copy goes now: the compression manager may never close us.
      std::vector<uint8_t>().swap(c->previous);
      c->previousFrame = -1;
      return ICERR_OK;
  }
  return ICERR_UNSUPPORTED;
}

}  // namespace

bool InstallRle8Compressor() {
  return ICInstall(ICTYPE_VIDEO, kHandler, reinterpret_cast<LPARAM>(Rle8DriverProc), nullptr,
                   ICINSTALL_FUNCTION) != FALSE;
}

void RemoveRle8Compressor() { ICRemove(ICTYPE_VIDEO, kHandler, 0); }
