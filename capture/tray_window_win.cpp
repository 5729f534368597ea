// Vidlark's hidden window: the tray icon, F11, the tray mouse actions and
// the hook's notifications, each handed to its handler.
#include "capture/tray_window_win.h"

#include <cstring>
#include <initializer_list>

#include "capture/capture_win.h"
#include "capture/compression_win.h"
#include "capture/tray_menu_win.h"
#include "capture/vidlark_commands_win.h"

const char kVidlarkClassName[] = "VidlarkClass";
const char kTrayTip[] = "Vidlark v2.0.1";
UINT gTaskbarCreatedMessage = 0;

namespace {

constexpr int HOT_KEY_ID = 0;
constexpr UINT TRAY_CALLBACK = WM_USER;
// The notify-icon record as Windows 95 and NT 4 know it: up to the 64-character tip.
constexpr DWORD TRAY_RECORD_SIZE = NOTIFYICONDATAA_V1_SIZE;
static_assert(TRAY_RECORD_SIZE == 88, "the first layout of the notify-icon record");

HICON LoadSmallIcon(int id) {
  const int size = GetSystemMetrics(SM_CXSMICON);
  return static_cast<HICON>(
      LoadImageA(gVidlarkInstance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
}

// A left click on the tray icon or F11: start while idle, stop while
// capturing, nothing while busy. The target is asked for only to start.
void ToggleCapture(HWND (*target)()) {
  if (gCaptureState == CAPTURE_IDLE) {
    StartCapture(target());
  } else if (gCaptureState == CAPTURE_RUNNING) {
    StopCapture();
  }
}

// The target as the mouse last found it over the tray icon, or as the click
// that activated this window left it.
HWND LastTarget() { return gTargetWindow; }

void OnCreate(HWND window) {
  gVidlarkWindow = window;
  gTrayIcon = NOTIFYICONDATAA{};
  gTrayIcon.cbSize = TRAY_RECORD_SIZE;
  gTrayIcon.hWnd = window;
  gTrayIcon.uID = 0;
  gTrayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  gTrayIcon.uCallbackMessage = TRAY_CALLBACK;
  gTrayIcon.hIcon = gIdleIcon;
  strcpy(gTrayIcon.szTip, kTrayTip);
  Shell_NotifyIconA(NIM_ADD, &gTrayIcon);
  hwndHook = window;
  uHookMsg = RegisterWindowMessageA("Vidlark_Timer");
  RegisterHotKey(window, HOT_KEY_ID, 0, VK_F11);
  gCaptureState = CAPTURE_IDLE;
}

void OnDestroy(HWND window) {
  // A capture still running is stopped first, so that its file is complete.
  if (gCapturing) StopCapture();
  UnregisterHotKey(window, HOT_KEY_ID);
  Shell_NotifyIconA(NIM_DELETE, &gTrayIcon);
  FreeCompressionOptions();
  for (HICON* icon : {&gLargeIcon, &gIdleIcon, &gRecordIcon1, &gRecordIcon2, &gWriteFailIcon}) {
    if (*icon) DestroyIcon(*icon);
    *icon = nullptr;
  }
  PostQuitMessage(0);
}

void OnActivate(WPARAM wParam, LPARAM lParam) {
  // A click on the tray icon activates this window: what lost activation is
  // what the user was looking at.
  if (LOWORD(wParam) == WA_CLICKACTIVE) gTargetWindow = reinterpret_cast<HWND>(lParam);
}

void OnTrayCallback(HWND window, LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_MOUSEMOVE:
      RememberTarget();
      break;
    case WM_LBUTTONUP:
      ToggleCapture(LastTarget);
      break;
    case WM_RBUTTONDOWN:
      ShowTrayMenu(window);
      break;
  }
}

void OnHookNotification(WPARAM what) {
  if (what == LARKNEST_FRAME) {
    CaptureFrame();
  } else if (what == LARKNEST_STOP) {
    StopCapture();
  }
}

// After the shell restarts, the icon comes back as it was.
void OnTaskbarCreated() { Shell_NotifyIconA(NIM_ADD, &gTrayIcon); }

}  // namespace

void LoadVidlarkIcons() {
  const int size = GetSystemMetrics(SM_CXICON);
  gLargeIcon = static_cast<HICON>(
      LoadImageA(gVidlarkInstance, MAKEINTRESOURCEA(IDI_VIDLARK), IMAGE_ICON, size, size, 0));
  gIdleIcon = LoadSmallIcon(IDI_VIDLARK);
  gRecordIcon1 = LoadSmallIcon(IDI_RECORD1);
  gRecordIcon2 = LoadSmallIcon(IDI_RECORD2);
  gWriteFailIcon = LoadSmallIcon(IDI_WRITEFAIL);
  gClickCursor = LoadCursorA(gVidlarkInstance, MAKEINTRESOURCEA(IDC_CLICK));
}

ATOM RegisterVidlarkClass() {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = VidlarkWindowProc;
  windowClass.hInstance = gVidlarkInstance;
  windowClass.hIcon = gLargeIcon;
  windowClass.hIconSm = gIdleIcon;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kVidlarkClassName;
  return RegisterClassExA(&windowClass);
}

HWND CreateVidlarkWindow() {
  return CreateWindowExA(0, kVidlarkClassName, "Vidlark", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                         CW_USEDEFAULT, 0, nullptr, nullptr, gVidlarkInstance, nullptr);
}

HWND RememberTarget() {
  HWND foreground = GetForegroundWindow();
  if (IsWindow(foreground) && foreground != gVidlarkWindow) {
    gTargetWindow = foreground;
  } else if (!IsWindow(gTargetWindow)) {
    gTargetWindow = nullptr;
  }
  return gTargetWindow;
}

LRESULT CALLBACK VidlarkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The two registered messages have no fixed numbers to switch on.
  if (uHookMsg != 0 && message == uHookMsg) return OnHookNotification(wParam), 0;
  if (gTaskbarCreatedMessage != 0 && message == gTaskbarCreatedMessage) return OnTaskbarCreated(), 0;
  switch (message) {
    case WM_CREATE:
      return OnCreate(window), 0;
    case WM_DESTROY:
      return OnDestroy(window), 0;
    case WM_ACTIVATE:
      return OnActivate(wParam, lParam), 0;
    case WM_COMMAND:
      if (OnVidlarkCommand(window, LOWORD(wParam))) return 0;
      break;
    case WM_HOTKEY:
      return ToggleCapture(RememberTarget), 0;
    case TRAY_CALLBACK:
      return OnTrayCallback(window, lParam), 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
