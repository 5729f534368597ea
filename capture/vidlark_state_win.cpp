// Vidlark's program-wide state, and the tray icon's one update call.
#include "capture/capture_win.h"

// Holds the state that start-up, the window procedure and the tray menu share.
HINSTANCE gVidlarkInstance = nullptr;
HMODULE gLarknestModule = nullptr;
HWND gVidlarkWindow = nullptr;
// Busy until OnCreate finishes, so ToggleCapture does nothing before then.
int gCaptureState = CAPTURE_BUSY;
BOOL gCapturing = 0;
HWND gTargetWindow = nullptr;
BOOL gMouseCapture = 0;

HICON gLargeIcon = nullptr;
HICON gIdleIcon = nullptr;
HICON gRecordIcon1 = nullptr;
HICON gRecordIcon2 = nullptr;
HICON gWriteFailIcon = nullptr;
HCURSOR gClickCursor = nullptr;

NOTIFYICONDATAA gTrayIcon = {};

void ShowTrayIcon(HICON icon) {
  // Stored in the shared record, so OnTaskbarCreated re-adds the current icon.
  gTrayIcon.hIcon = icon;
  Shell_NotifyIconA(NIM_MODIFY, &gTrayIcon);
}
