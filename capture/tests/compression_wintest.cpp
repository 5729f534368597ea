// The compression options with Vidlark's own compressor installed, through the
// AVI library as a capture uses it: the stream keeps the 'mrle' handler and
// the run-length format, key frames come every 20 frames, and every sample
// read back decodes to exactly the frame that was written.
#include <gtest/gtest.h>
#include <windows.h>
#include <vfw.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "capture/compression_win.h"
#include "capture/rle8_codec.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kWidth = 203, kHeight = 97;  // an odd width: rows are padded
constexpr int kFrames = 45;

// Frame n: a still background of short runs in the 16 colours, a block that
// moves two pixels a frame, and a bar that shows on every third frame.
Bytes Frame(int n) {
  Bytes bits(Rle8RowBytes(kWidth) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t colour = static_cast<uint8_t>((x / 2 * 7 + y * 3 + x * y / 16) % 16);
      if (x >= 2 * n && x < 2 * n + 12 && y >= 30 && y < 42) colour = 15;
      if (n % 3 == 0 && y == 80) colour = 12;
      bits[y * Rle8RowBytes(kWidth) + x] = colour;
    }
  return bits;
}

// The 104-byte stream format of a capture, with made-up colours.
Bytes Format() {
  Bytes format(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD), 0);
  BITMAPINFOHEADER* header = reinterpret_cast<BITMAPINFOHEADER*>(format.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = kWidth;
  header->biHeight = kHeight;
  header->biPlanes = 1;
  header->biBitCount = 8;
  header->biSizeImage = Rle8RowBytes(kWidth) * kHeight;
  header->biClrUsed = header->biClrImportant = 16;
  for (int i = 0; i < 16; ++i) format[sizeof(BITMAPINFOHEADER) + 4 * i] = static_cast<uint8_t>(i * 16);
  return format;
}

class Compression : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SetupCompressionOptions());
    AVIFileInit();
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    path_ = std::string(folder) + "vidlark-compression-test.avi";
    DeleteFileA(path_.c_str());
  }
  void TearDown() override {
    DeleteFileA(path_.c_str());
    AVIFileExit();
    FreeCompressionOptions();
  }

  // Writes the frames through a compressed stream made with the options.
  void Record() {
    PAVIFILE file = nullptr;
    ASSERT_EQ(0, AVIFileOpenA(&file, path_.c_str(), OF_WRITE | OF_CREATE, nullptr));
    AVISTREAMINFOA info = {};
    info.fccType = streamtypeVIDEO;
    info.fccHandler = mmioFOURCC('m', 'r', 'l', 'e');
    info.dwScale = 1;
    info.dwRate = 10;
    SetRect(&info.rcFrame, 0, 0, kWidth, kHeight);
    PAVISTREAM stream = nullptr, compressed = nullptr;
    ASSERT_EQ(0, AVIFileCreateStreamA(file, &stream, &info));
    ASSERT_EQ(0, AVIMakeCompressedStream(&compressed, stream, &gCompressionOptions, nullptr));
    Bytes format = Format();
    ASSERT_EQ(0, AVIStreamSetFormat(compressed, 0, format.data(), static_cast<LONG>(format.size())));
    for (int n = 0; n < kFrames; ++n) {
      Bytes frame = Frame(n);
      EXPECT_EQ(0, AVIStreamWrite(compressed, n, 1, frame.data(), static_cast<LONG>(frame.size()), 0,
                                  nullptr, nullptr))
          << "frame " << n;
    }
    AVIStreamRelease(compressed);
    AVIStreamRelease(stream);
    AVIFileRelease(file);
  }

  std::string path_;
};

// A block of size bytes that ends where a page the process may not read
// begins, so that reading past its end faults.
class GuardedBlock {
 public:
  explicit GuardedBlock(size_t size) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    page_ = system.dwPageSize;
    base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
    data_ = base_ + page_ - size;
    memset(data_, 0, size);
  }
  ~GuardedBlock() { VirtualFree(base_, 0, MEM_RELEASE); }
  uint8_t* Data() const { return data_; }

 private:
  size_t page_ = 0;
  uint8_t* base_ = nullptr;
  uint8_t* data_ = nullptr;
};

}  // namespace

TEST_F(Compression, TheFormatAnswerReadsOnlyTheColoursTheInputStates) {
  HIC compressor = ICOpen(ICTYPE_VIDEO, mmioFOURCC('m', 'r', 'l', 'e'), ICMODE_COMPRESS);
  ASSERT_NE(nullptr, compressor);
  // Each input: its header's size, its colour count and the bytes its block
  // holds; whether the compressor takes it.
  static const struct {
    const char* what;
    DWORD headerSize, colours;
    size_t blockBytes;
    bool taken;
  } kCases[] = {
      {"16 colours after the plain header", 40, 16, 104, true},
      {"one colour", 40, 1, 44, true},
      {"16 colours after a larger header", 108, 16, 108 + 64, true},
      {"256 colours", 40, 256, 1064, true},
      {"no colour count: all 256, in a block of 16", 40, 0, 104, false},
      {"more colours than 8 bits have", 40, 257, 40 + 257 * 4, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GuardedBlock block(c.blockBytes);
    BITMAPINFOHEADER* in = reinterpret_cast<BITMAPINFOHEADER*>(block.Data());
    in->biSize = c.headerSize;
    in->biWidth = kWidth;
    in->biHeight = kHeight;
    in->biPlanes = 1;
    in->biBitCount = 8;
    in->biClrUsed = in->biClrImportant = c.colours;
    const size_t tableAt = c.headerSize;
    for (size_t i = tableAt; i < c.blockBytes; ++i) block.Data()[i] = static_cast<uint8_t>(i * 7);
    const LRESULT size = ICCompressGetFormatSize(compressor, in);
    if (!c.taken) {
      EXPECT_EQ(ICERR_BADFORMAT, size);
      EXPECT_EQ(ICERR_BADFORMAT, ICCompressQuery(compressor, in, nullptr));
      continue;
    }
    const size_t expected = sizeof(BITMAPINFOHEADER) + c.colours * sizeof(RGBQUAD);
    ASSERT_EQ(static_cast<LRESULT>(expected), size);
    GuardedBlock answer(expected);
    BITMAPINFO* out = reinterpret_cast<BITMAPINFO*>(answer.Data());
    ASSERT_EQ(ICERR_OK, ICCompressGetFormat(compressor, in, out));
    EXPECT_EQ(sizeof(BITMAPINFOHEADER), out->bmiHeader.biSize);
    EXPECT_EQ(static_cast<DWORD>(BI_RLE8), out->bmiHeader.biCompression);
    EXPECT_EQ(kWidth, out->bmiHeader.biWidth);
    EXPECT_EQ(c.colours, out->bmiHeader.biClrUsed);
    EXPECT_EQ(Rle8MaxSize(kWidth, kHeight), out->bmiHeader.biSizeImage);
    EXPECT_EQ(0, memcmp(block.Data() + tableAt, out->bmiColors, c.colours * sizeof(RGBQUAD))) << "the colours";
  }
  ICClose(compressor);
}

TEST_F(Compression, OptionsAreTheCapturesOptions) {
  EXPECT_EQ(streamtypeVIDEO, gCompressionOptions.fccType);
  EXPECT_EQ(mmioFOURCC('m', 'r', 'l', 'e'), gCompressionOptions.fccHandler);
  EXPECT_EQ(20u, gCompressionOptions.dwKeyFrameEvery);
  EXPECT_EQ(10000u, gCompressionOptions.dwQuality);
  EXPECT_EQ(12u, gCompressionOptions.dwFlags);
  EXPECT_EQ(1u, gCompressionOptions.dwInterleaveEvery);
  ASSERT_EQ(24u, gCompressionOptions.cbParms);
  const DWORD* words = static_cast<const DWORD*>(gCompressionOptions.lpParms);
  const DWORD expected[6] = {0, 0, 0xFFFFFFFF, 187, 1500, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], words[i]) << "word " << i;
}

TEST_F(Compression, FramesReadBackExactlyWithKeyFramesEveryTwenty) {
  Record();
  PAVIFILE file = nullptr;
  ASSERT_EQ(0, AVIFileOpenA(&file, path_.c_str(), OF_READ, nullptr));
  PAVISTREAM stream = nullptr;
  ASSERT_EQ(0, AVIFileGetStream(file, &stream, streamtypeVIDEO, 0));
  AVISTREAMINFOA info = {};
  ASSERT_EQ(0, AVIStreamInfoA(stream, &info, sizeof info));
  EXPECT_EQ(mmioFOURCC('m', 'r', 'l', 'e'), info.fccHandler);
  EXPECT_EQ(10u, info.dwRate);
  EXPECT_EQ(static_cast<DWORD>(kFrames), info.dwLength);
  Bytes format(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  LONG size = static_cast<LONG>(format.size());
  ASSERT_EQ(0, AVIStreamReadFormat(stream, 0, format.data(), &size));
  ASSERT_EQ(static_cast<LONG>(Format().size()), size);
  const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(format.data());
  EXPECT_EQ(static_cast<DWORD>(BI_RLE8), header->biCompression);
  EXPECT_EQ(kWidth, header->biWidth);
  EXPECT_EQ(kHeight, header->biHeight);
  EXPECT_EQ(0, memcmp(Format().data() + sizeof(BITMAPINFOHEADER), format.data() + sizeof(BITMAPINFOHEADER),
                      16 * sizeof(RGBQUAD)))
      << "the colour table";

  Bytes decoded(Rle8RowBytes(kWidth) * kHeight, 0x77);
  size_t keySize = 0;
  for (int n = 0; n < kFrames; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    EXPECT_EQ(n % 20 == 0, AVIStreamIsKeyFrame(stream, n) != FALSE);
    LONG bytes = 0;
    ASSERT_EQ(0, AVIStreamRead(stream, n, 1, nullptr, 0, &bytes, nullptr));
    Bytes sample(bytes);
    ASSERT_EQ(0, AVIStreamRead(stream, n, 1, sample.data(), bytes, &bytes, nullptr));
    // A key frame decodes onto anything; the others onto the frame before.
    if (n % 20 == 0) decoded.assign(decoded.size(), 0x77);
    ASSERT_TRUE(DecodeRle8(sample.data(), sample.size(), kWidth, kHeight, decoded.data()));
    Bytes expected = Frame(n);
    for (int y = 0; y < kHeight; ++y)
      for (size_t x = kWidth; x < Rle8RowBytes(kWidth); ++x) expected[y * Rle8RowBytes(kWidth) + x] = 0x77;
    EXPECT_EQ(expected, decoded);
    if (n % 20 == 0) {
      keySize = sample.size();
    } else {
      EXPECT_LT(sample.size(), keySize / 8) << "a delta frame holds only what changed";
    }
  }
  AVIStreamRelease(stream);
  AVIFileRelease(file);
}
