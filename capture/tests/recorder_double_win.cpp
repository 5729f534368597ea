// The recorder's test double: the state changes of a start, a frame and a
// stop, and a log of the calls.
#include "capture/tests/recorder_double_win.h"

#include <cstdio>
#include <cstdlib>

#include "capture/capture_win.h"

std::vector<std::string> gRecorderLog;
bool gRecorderStartFails = false;
std::function<void()> gWhileStarting;

namespace {

void Log(const std::string& line) {
  gRecorderLog.push_back(line);
  const char* path = getenv("VIDLARK_RECORDER_LOG");
  if (!path) return;
  if (FILE* file = fopen(path, "a")) {
    fprintf(file, "%s\n", line.c_str());
    fclose(file);
  }
}

}  // namespace

std::string StartLine(HWND target) {
  char line[40];
  snprintf(line, sizeof line, "StartCapture 0x%08lX",
           static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(target)));
  return line;
}

BOOL StartCapture(HWND target) {
  Log(StartLine(target));
  if (gCapturing) return 0;
  gCaptureState = CAPTURE_BUSY;
  if (gWhileStarting) gWhileStarting();
  if (gRecorderStartFails) {
    ShowTrayIcon(gIdleIcon);
    gCaptureState = CAPTURE_IDLE;
    return 0;
  }
  bEvenFrame = 0;
  gCapturing = 1;
  ShowTrayIcon(gRecordIcon1);
  gCaptureState = CAPTURE_RUNNING;
  return 1;
}

void StopCapture() {
  Log("StopCapture");
  if (!gCapturing) return;
  gCaptureState = CAPTURE_BUSY;
  gCapturing = 0;
  ShowTrayIcon(gIdleIcon);
  gCaptureState = CAPTURE_IDLE;
}

void CaptureFrame() {
  Log("CaptureFrame");
  if (!gCapturing) return;
  ShowTrayIcon(gTrayIcon.hIcon == gRecordIcon1 ? gRecordIcon2 : gRecordIcon1);
}
