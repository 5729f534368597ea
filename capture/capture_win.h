// The seam between Vidlark's tray shell and its recorder: Vidlark's
// program-wide state, which both read and write, the shell's one tray call
// that the recorder makes, and the recorder's entry points that the shell calls.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include "capture/vidlark_ids.h"
#include "hook/larknest.h"  // b5fps is the frame-rate option

// The capture state is the command that a left click on the tray icon or F11
// would perform; while a start or a stop is in progress it is neither.
enum : int {
  CAPTURE_BUSY = 0,
  CAPTURE_IDLE = CMD_START_CAPTURE,
  CAPTURE_RUNNING = CMD_STOP_CAPTURE,
};

extern HINSTANCE gVidlarkInstance;
extern HMODULE gLarknestModule;  // passed to SetWindowsHookEx
extern HWND gVidlarkWindow;      // the hidden window; nullptr before its create message
extern int gCaptureState;        // CAPTURE_IDLE from the create message on
extern BOOL gCapturing;          // set by the recorder while its resources exist
extern HWND gTargetWindow;       // the window a start will try to record, or nullptr
extern BOOL gMouseCapture;       // frames show the cursor and clicks

// Loaded at start-up, destroyed with the window: the large program icon, the
// four small tray icons, and the click cursor (a shared resource, never destroyed).
extern HICON gLargeIcon;
extern HICON gIdleIcon;       // small 100
extern HICON gRecordIcon1;    // small 102
extern HICON gRecordIcon2;    // small 103
extern HICON gWriteFailIcon;  // small 107
extern HCURSOR gClickCursor;  // 108, hot spot at its centre

// The tray icon record in its first layout (88 bytes). Its hIcon is the
// icon shown now.
extern NOTIFYICONDATAA gTrayIcon;

// Makes icon the tray's current icon and shows it (notify-icon modify).
void ShowTrayIcon(HICON icon);

// The recorder.

// Starts recording target: 1 on success; 0 after the failure has been
// reported, with everything released and the state idle again. A start while
// capturing returns 0 and changes nothing.
BOOL StartCapture(HWND target);
// Removes the hook, releases everything (closing the file) and returns to
// idle. Does nothing while not capturing.
void StopCapture();
// Grabs, composes and writes one frame; nothing while not capturing.
void CaptureFrame();
// The compression options that the shell sets up at start-up and frees with
// its window are in capture/compression_win.h.
