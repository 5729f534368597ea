// Vidlark's resource and command ids, shared by its resource file and its code.
#pragma once

// Icons and the click cursor.
#define IDI_VIDLARK 100    // program and class icon; tray icon while idle
#define IDI_RECORD1 102    // tray icon while recording, first frame
#define IDI_RECORD2 103    // tray icon while recording, second frame
#define IDI_WRITEFAIL 107  // tray icon after a failed frame write
#define IDC_CLICK 108      // the click mark drawn into frames

#define IDM_TRAY 100   // the tray popup menu
#define IDD_ABOUT 106  // the About box

// Commands of the tray menu.
#define CMD_EXIT_VIDLARK 101
#define CMD_START_CAPTURE 102
#define CMD_STOP_CAPTURE 103
#define CMD_5_FPS 104
#define CMD_10_FPS 105
#define CMD_ABOUT_VIDLARK 106
#define CMD_MOUSE_CAPTURE 108
