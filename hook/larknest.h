// Larknest's exports: the hook procedure that runs in the game's thread and
// the nine variables that every process mapping the library shares.
#pragma once
#include <windows.h>

// Inside the library the variables are its own; every other module reaches
// them through the addresses the loader puts in its import table.
#ifdef LARKNEST_BUILD
#define LARKNEST_DATA extern "C"
#else
#define LARKNEST_DATA extern "C" __declspec(dllimport)
#endif

LARKNEST_DATA BOOL bVidlarkRunning;  // an instance of Vidlark is running
LARKNEST_DATA HHOOK hhkLarknest;     // the installed hook, passed on to the next one
LARKNEST_DATA HWND hwndHook;         // the window that receives the notifications
LARKNEST_DATA UINT uHookMsg;         // the number registered for "Vidlark_Timer"
LARKNEST_DATA BOOL b5fps;            // 1: a frame on every second tick; 0: on every tick
LARKNEST_DATA BOOL bEvenFrame;       // in 5 fps mode, whether the current tick is a frame tick
LARKNEST_DATA HCURSOR hCursor;       // the game thread's cursor at the last sample
LARKNEST_DATA POINT ptCursor;        // the screen position of the last sample
LARKNEST_DATA BOOL bClick;           // a left press was seen and is not drawn yet

// The notifications sent to hwndHook as uHookMsg, lParam 0.
enum : WPARAM { LARKNEST_FRAME = 0, LARKNEST_STOP = 1 };

// The message-retrieval hook (WH_GETMESSAGE): on code HC_ACTION it samples
// the cursor on timer messages and left presses, sends a frame notification
// on timer messages (every second one in 5 fps mode) and the stop
// notification on the quit message. Always returns CallNextHookEx's result.
#ifdef LARKNEST_BUILD
extern "C" LRESULT CALLBACK LarknestProc(int code, WPARAM wParam, LPARAM lParam);
#else
extern "C" __declspec(dllimport) LRESULT CALLBACK LarknestProc(int code, WPARAM wParam, LPARAM lParam)
    __asm__("_LarknestProc@12");
#endif
