// A stand-in for Vidlark's recorder in the shell's tests: it logs each call
// and plays the recorder's changes of state and tray icon, recording nothing.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// One line per call, in order: "StartCapture 0x0001002A" (the target),
// "StopCapture", "CaptureFrame".
// When the environment names a file in VIDLARK_RECORDER_LOG, each line is
// appended to it as well, for tests that drive Vidlark from another process.
extern std::vector<std::string> gRecorderLog;

// A start fails (after the busy spell) while this is set.
extern bool gRecorderStartFails;

// Called while a start is busy, where the real recorder shows its error box.
extern std::function<void()> gWhileStarting;

// The log line of a start on target.
std::string StartLine(HWND target);
