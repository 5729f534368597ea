// The stand-in game's windows: the main window with its menu, the board
// (class "BoardClass", always its first child) and the info pane beside it.
#pragma once
#include <windows.h>

#include "tools/standin-game/game_session.h"
#include "tools/standin-game/game_switches.h"

// Window classes; the board's is the one a capture looks for.
extern const char GAME_MAIN_CLASS[];
extern const char GAME_BOARD_CLASS[];
extern const char GAME_INFO_CLASS[];
extern const char GAME_CAPTION[];  // main window title and message box caption

constexpr UINT GAME_TICK_MS = 100;  // the timer: about 10 ticks a second

// Registers the three classes and creates the main window over session, with
// the board created before the info pane and the timer started. The window
// ends the game after switches.tickLimit ticks, if set. Returns nullptr on failure.
HWND CreateGameWindow(HINSTANCE instance, GameSession* session, const GameSwitches& switches);

// The timer ticks handled so far.
unsigned GameTicks();

// Shows, each in a message box over owner, the session's messages that have
// not been shown yet.
void ShowNewMessages(HWND owner, GameSession* session);
