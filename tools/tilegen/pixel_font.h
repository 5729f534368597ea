// A small built-in pixel font (5 rows high) for labels on the contact sheets and tiles.
#pragma once
#include "tools/tilegen/canvas.h"

constexpr int FONT_HEIGHT = 5;

// Draws `text` with its top-left corner at (x, y), one blank column between
// letters; returns the width drawn. Letters without a glyph of their own are
// drawn as a hollow box.
int DrawText(Canvas& c, int x, int y, const char* text, uint8_t colour, int scale = 1);
