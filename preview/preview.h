// The movement preview on the working level: MODE_PREVIEW's entry and exit
// actions and the timer procedure that animates the monsters.
#pragma once

#include "level/level_map.h"
#include "preview/monster_moves.h"

// The working level as it was when the preview started.
extern LevelMap PreviewCopy;
// The animation's own state between ticks.
extern PreviewState gPreview;

// Entry action of MODE_PREVIEW: keeps a copy of the working level and starts
// the timer of the map pane, MOVE_MS / SPEED_FRAC milliseconds a tick.
void StartPreview();

// Exit action of MODE_PREVIEW, also run by CommitLevel: the working level
// becomes the copy again and the timer stops; the mode stays as it is. Does
// nothing in any other mode or when the preview was stopped already.
void StopPreview();

// The timer procedure: one tick of the animation on the working level and a
// repaint; the timer stops when no monster is left or one reached Chip.
void PreviewTick();
