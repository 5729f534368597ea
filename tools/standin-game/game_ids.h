// Resource names and menu command ids of the stand-in game, shared by its
// resource script and its windows.
#pragma once

#define IDM_RESTART 100
#define IDM_NEXT 101
#define IDM_PREVIOUS 102
#define IDM_EXIT 103
#define IDM_USAGE 110
