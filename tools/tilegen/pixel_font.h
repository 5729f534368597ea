// A small built-in pixel font (5 rows high) for labels on the contact sheets and tiles.
#pragma once
#include "tools/tilegen/canvas.h"

constexpr int FONT_HEIGHT = 5;

// Width in pixels of `text` drawn at `scale`, one blank column between letters.
// Letters without a glyph of their own are drawn as a hollow box.
int TextWidth(const char* text, int scale = 1);

// Draws `text` with its top-left corner at (x, y); returns the width drawn.
int DrawText(Canvas& c, int x, int y, const char* text, uint8_t colour, int scale = 1);
