// Glyphs of the pixel font: capitals, digits and the punctuation of the tile names.
#include "tools/tilegen/pixel_font.h"

#include <cctype>
#include <cstring>

namespace {

// Draws text from glyphs stored as rows of characters, where each '#' becomes a square of `scale`
// pixels. DrawText walks the string with a pen, asks GlyphOf for the shape of each character and
// moves on by that glyph's own width, so the font is proportional. The table is searched from the
// start for each character, which suits short labels.
struct Glyph {
  char letter;
  const char* rows[FONT_HEIGHT];  // '#' is ink; every row of a glyph has the same width
};

// Lower-case letters share the capitals, except the x of hexadecimal numbers.
const Glyph kGlyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "##.", "#.#", ".#."}},
    {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {".#.", "#.#", ".#.", "#.#", ".#."}},
    {'9', {".#.", "#.#", ".##", "..#", "##."}},
    {'x', {"...", "...", "#.#", ".#.", "#.#"}},
    {' ', {"..", "..", "..", "..", ".."}},
    {'-', {"...", "...", "###", "...", "..."}},
    {'+', {"...", ".#.", "###", ".#.", "..."}},
    {':', {".", "#", ".", "#", "."}},
    {'.', {".", ".", ".", ".", "#"}},
    {'\'', {"#", "#", ".", ".", "."}},
    {'<', {"..#", ".#.", "#..", ".#.", "..#"}},
    {'>', {"#..", ".#.", "..#", ".#.", "#.."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'?', {"##.", "..#", ".#.", "...", ".#."}},
};

// The glyph drawn for letters the font does not have.
const Glyph kMissing = {'\0', {"###", "#.#", "#.#", "#.#", "###"}};

// An exact match wins, so 'x' finds its own small glyph before it could become a capital. Other
// lower-case letters are looked up once more as capitals; that second call cannot repeat, because
// a capital is no longer lower-case. The casts matter because the character functions do not
// accept negative values.
const Glyph& GlyphOf(char letter) {
  for (const Glyph& g : kGlyphs)
    if (g.letter == letter) return g;
  if (std::islower(static_cast<unsigned char>(letter)))
    return GlyphOf(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  return kMissing;
}

// Measures the first row only, so a new glyph with a longer or shorter row elsewhere would be cut
// off or read past its end.
int GlyphWidth(const Glyph& g) { return static_cast<int>(std::strlen(g.rows[0])); }

}  // namespace

int DrawText(Canvas& c, int x, int y, const char* text, uint8_t colour, int scale) {
  // The pen is the left edge of the next glyph; y stays fixed, as there is no line breaking.
  int pen = x;
  for (const char* p = text; *p; ++p) {
    const Glyph& g = GlyphOf(*p);
    int w = GlyphWidth(g);
    for (int row = 0; row < FONT_HEIGHT; ++row)
      for (int col = 0; col < w; ++col)
        if (g.rows[row][col] == '#')
          FillRect(c, pen + col * scale, y + row * scale, pen + (col + 1) * scale, y + (row + 1) * scale, colour);
    // The extra column is the gap between letters, and it grows with the scale.
    pen += (w + 1) * scale;
  }
  // Takes off the gap after the last letter. "A1" at scale 2 moves the pen by 8 twice, and 16 - 2
  // gives a width of 14. Empty text leaves the pen at x and gives 0.
  return pen > x ? pen - x - scale : 0;
}
