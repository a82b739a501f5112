// Glyph bitmaps of the game's font ('#' ink, '.' paper; rows 0..6 above the baseline, 7..8 descenders),
// and the drawing of small and display text from them.
#include "glyphs.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/contrast.h"

namespace {

// Draws the game's pixel font from bitmaps held as rows of characters, at its own size with a drop
// shadow or scaled up with an outline, gradient and deeper shadow. Width, ink and box calculations
// go through one lookup into the table, so measuring and drawing agree. Both drawing routines
// first collect their ink luminances and those of the picture beneath, report a poor contrast, and
// only then paint; a failed check raises a shared counter but does not stop the drawing. The font
// strip is built with the same small-text routine, one character at a time between marker pixels.
struct GlyphArt {
  char code;
  std::array<const char*, kGlyphRows> rows;  // missing rows are blank; every row has the glyph's width
};

// Printable ASCII from '!' to '~', in code order: the strip's runs follow this order.
constexpr GlyphArt kGlyphs[] = {
    {'!', {".#.", ".#.", ".#.", ".#.", ".#.", "...", ".#."}},  // padded: the space takes this width
    {'"', {"#.#", "#.#"}},
    {'#', {".....", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", "....."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'%', {"##..#", "##.#.", "...#.", "..#..", ".#...", ".#.##", "#..##"}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'\'', {"#", "#"}},
    {'(', {"..#", ".#.", "#..", "#..", "#..", ".#.", "..#"}},
    {')', {"#..", ".#.", "..#", "..#", "..#", ".#.", "#.."}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {"..", "..", "..", "..", "..", ".#", ".#", "#."}},
    {'-', {"....", "....", "....", "####", "....", "....", "...."}},
    {'.', {".", ".", ".", ".", ".", ".", "#"}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "#####"}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".", ".", "#", ".", ".", ".", "#"}},
    {';', {"..", "..", ".#", "..", "..", "..", ".#", "#."}},
    {'<', {"...", "..#", ".#.", "#..", ".#.", "..#", "..."}},
    {'=', {"....", "....", "####", "....", "####", "....", "...."}},
    {'>', {"...", "#..", ".#.", "..#", ".#.", "#..", "..."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'@', {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..##", "...#", "...#", "...#", "...#", "#..#", ".##."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'[', {"###", "#..", "#..", "#..", "#..", "#..", "###"}},
    {'\\', {"#....", ".#...", ".#...", "..#..", "...#.", "...#.", "....#"}},
    {']', {"###", "..#", "..#", "..#", "..#", "..#", "###"}},
    {'^', {"..#..", ".#.#.", "#...#"}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'`', {"#.", ".#"}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####."}},
    {'c', {"....", "....", ".###", "#...", "#...", "#...", ".###"}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'f', {"..##", ".#..", "####", ".#..", ".#..", ".#..", ".#.."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'h', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {'i', {"#", ".", "#", "#", "#", "#", "#"}},
    {'j', {"..#", "...", "..#", "..#", "..#", "..#", "..#", "#.#", ".#."}},
    {'k', {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"}},
    {'l', {"#.", "#.", "#.", "#.", "#.", "#.", ".#"}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'q', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
    {'r', {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {'t', {".#..", ".#..", "####", ".#..", ".#..", ".#..", "..##"}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####"}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'y', {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"}},
    {'{', {"..##", ".#..", ".#..", "#...", ".#..", ".#..", "..##"}},
    {'|', {"#", "#", "#", "#", "#", "#", "#", "#"}},
    {'}', {"##..", "..#.", "..#.", "...#", "..#.", "..#.", "##.."}},
    {'~', {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
};

// Both ends are included, so the table must hold 126 - 33 + 1 = 94 entries. The space (32) lies
// outside the range and is handled apart wherever text is measured or drawn.
constexpr int kFirstCode = '!', kLastCode = '~';
static_assert(sizeof kGlyphs / sizeof kGlyphs[0] == kLastCode - kFirstCode + 1, "one glyph per printable code");

// Checks at compile time what the count alone cannot: two swapped entries would still number 94,
// but glyphOf, which indexes by code without looking at the stored one, would return the wrong
// bitmap.
constexpr bool glyphsInCodeOrder() {
  for (int i = 0; i <= kLastCode - kFirstCode; ++i)
    if (kGlyphs[i].code != kFirstCode + i) return false;
  return true;
}
static_assert(glyphsInCodeOrder(), "the strip assigns runs to codes in order");

// Finds the entry by subtraction: 'A' (65) gives index 65 - 33 = 32. The result is null for the
// space, control codes and everything above '~'; callers must test for it.
const GlyphArt* glyphOf(char c) {
  // Where char is signed, bytes from 128 up would be negative; the cast makes them 128 to 255,
  // which fall past kLastCode.
  const int code = static_cast<unsigned char>(c);
  return code >= kFirstCode && code <= kLastCode ? &kGlyphs[code - kFirstCode] : nullptr;
}

}  // namespace

int glyphWidth(char c) {
  // Row 0 can stand for the whole glyph because every entry spells it out, even when it is only
  // paper, and all rows of a glyph share one width. The space has no entry and yields 0.
  const GlyphArt* g = glyphOf(c);
  return g != nullptr ? static_cast<int>(std::strlen(g->rows[0])) : 0;
}

// Accepts any coordinates and answers false outside the bitmap, so callers can scan all kGlyphRows
// rows without knowing how many the glyph has.
bool glyphPixel(char c, int x, int y) {
  const GlyphArt* g = glyphOf(c);
  // Rows left out of the table are null pointers, as row 2 of '"' is, so this test must come
  // before strlen reads the row.
  if (g == nullptr || y < 0 || y >= kGlyphRows || x < 0 || g->rows[y] == nullptr) return false;
  return x < static_cast<int>(std::strlen(g->rows[y])) && g->rows[y][x] == '#';
}

// Advance of one character in the strip: bitmap plus shadow column; the space borrows the width of '!'.
static int advance(char c) { return c == ' ' ? glyphWidth('!') + 1 : (glyphWidth(c) > 0 ? glyphWidth(c) + 1 : 0); }

// Includes the shadow column of the last character too: "A!" is (5 + 1) + (3 + 1) = 10. Characters
// the font lacks add nothing, and an empty text is 0 wide.
int textWidth(const char* text) {
  int w = 0;
  for (const char* p = text; *p != '\0'; ++p) w += advance(*p);
  return w;
}

namespace {

// Only ever grows; a caller that wants the count for one picture compares the value before and
// after making it, as the generator's main does.
int unreadableTexts = 0;

// A text's ink colours held against every pixel of the picture in the box the text takes, as the 16-bit
// screen shows both, before the text is drawn. Key pixels are passed over: what shows through them is
// decided where the game draws the picture.
struct InkCheck {
  // One entry per pixel, repeats included. Repeats cost time but cannot change the result, since
  // report looks only for the lowest ratio.
  std::vector<double> inks, grounds;
  void ink(Rgb colour) { inks.push_back(shownLuminance(colour.r, colour.g, colour.b)); }
  void ground(const Canvas& c, const Box& box) {
    for (int j = box.y; j < box.y + box.h; ++j)
      for (int i = box.x; i < box.x + box.w; ++i) {
        const Rgb under = at(c, i, j);
        // On a picture that is all key colour, such as the font strip's paper, no ground is
        // recorded and the check has nothing to fail on.
        if (under != kKey) grounds.push_back(shownLuminance(under.r, under.g, under.b));
      }
  }
  // Compares each ink with each ground and judges by the worst pair, so a single ill-matched pixel
  // under the box is enough to fail the text. A text adds at most one to the counter.
  void report(const char* text, int x, int y) const {
    // 21:1 is the contrast of black and white, the highest the ratio reaches, so it serves as the
    // starting value and remains when either list is empty.
    double worst = 21.0;
    for (double a : inks)
      for (double b : grounds) worst = std::fmin(worst, contrastRatio(a, b));
    if (worst >= kTextContrast) return;
    std::fprintf(stderr, "text \"%s\" at (%d, %d) stands at %.2f:1 from what lies under it, less than %.1f:1\n", text,
                 x, y, worst, kTextContrast);
    ++unreadableTexts;
  }
};

// Calls paint(px, py, glyphRow) for every ink pixel of a small text whose glyph cell's top is at y.
template <typename Paint>
void forEachInk(int x, int y, const char* text, Paint paint) {
  // x is a by-value copy used as the pen. A space paints nothing but moves the pen 4 pixels; a
  // character the font lacks neither paints nor moves it.
  for (const char* p = text; *p != '\0'; ++p) {
    for (int gy = 0; gy < kGlyphRows; ++gy)
      for (int gx = 0; gx < glyphWidth(*p); ++gx)
        if (glyphPixel(*p, gx, gy)) paint(x + gx, y + 1 + gy, gy);
    // Must stay the same step that textWidth adds up, or the ink would leave the box that textBox
    // promises.
    x += advance(*p);
  }
}

}  // namespace

int unreadableTextCount() { return unreadableTexts; }

void drawText(Canvas& c, int x, int y, const char* text, Rgb inkTop, Rgb inkBottom, Rgb shadow) {
  // Row 0 takes inkTop, row 3 the halfway mix and row 6, the last above the baseline, inkBottom.
  // Descender rows 7 and 8 pass 7/6 and 8/6 to mix.
  auto ink = [&](int glyphRow) { return mix(inkTop, inkBottom, glyphRow / 6.0); };
  InkCheck check;
  forEachInk(x, y, text, [&](int, int, int gy) { check.ink(ink(gy)); });
  // Has to read the canvas before the first put below; afterwards the box would hold this text's
  // own ink and shadow, and the ink would be measured against itself.
  check.ground(c, textBox(x, y, text));
  check.report(text, x, y);
  // Shadow first, one pixel down and right, then the ink over it.
  forEachInk(x, y, text, [&](int px, int py, int) { put(c, px + 1, py + 1, shadow); });
  // A second full pass is needed because shadows fall on ink positions: in 'N' the pixel at column
  // 1, row 1 casts its shadow on column 2, row 2, which is ink itself.
  forEachInk(x, y, text, [&](int px, int py, int gy) { put(c, px, py, ink(gy)); });
}

// Skips the blank row at the top of the cell. "A" at (10, 20) gives x 10, y 21, width 6, height
// 10; the width already holds the shadow column.
Box textBox(int x, int y, const char* text) { return Box{x, y + 1, textWidth(text), kGlyphRows + 1}; }

// Uses the same rounded-down half width as drawTextCentred, so the box matches the drawing to the
// pixel for odd widths too.
Box textBoxCentred(int cx, int y, const char* text) { return textBox(cx - textWidth(text) / 2, y, text); }

void drawTextCentred(Canvas& c, int cx, int y, const char* text, Rgb inkTop, Rgb inkBottom, Rgb shadow) {
  drawText(c, cx - textWidth(text) / 2, y, text, inkTop, inkBottom, shadow);
}

// Adds one scaled gap after each glyph and takes the last one off: "AB" at scale 2 is (6 + 6) * 2
// - 2 = 22. Unlike in small text, a space is 3 units wide and a character the font lacks still
// takes one unit. An empty text gives 0, not a negative width.
int bigTextWidth(const char* text, int scale) {
  int w = 0;
  for (const char* p = text; *p != '\0'; ++p) w += (*p == ' ' ? 3 : glyphWidth(*p) + 1) * scale;
  return w > 0 ? w - scale : 0;
}

// The right and bottom need one pixel of outline plus depth of shadow; the same margin is used on
// all four sides. "A" at (10, 20), scale 2, depth 1 has margin 2 and gives x 8, y 18, width 10 + 4
// = 14, height 18 + 4 = 22.
Box bigTextBox(int x, int y, const char* text, int scale, int depth) {
  const int margin = 1 + depth;
  return Box{x - margin, y - margin, bigTextWidth(text, scale) + 2 * margin, kGlyphRows * scale + 2 * margin};
}

// Centres the letters alone; outline and shadow do not shift them.
Box bigTextBoxCentred(int cx, int y, const char* text, int scale, int depth) {
  return bigTextBox(cx - bigTextWidth(text, scale) / 2, y, text, scale, depth);
}

void drawBigText(Canvas& c, int x, int y, const char* text, int scale, Rgb top, Rgb bottom, Rgb edge, Rgb shadow,
                 int depth) {
  // Mask of the scaled letters with a margin for the outline and the shadow.
  const Box box = bigTextBox(x, y, text, scale, depth);
  // Mask cell (margin, margin) is canvas pixel (x, y), so adding ox and oy turns mask coordinates
  // into canvas ones.
  const int margin = 1 + depth, mw = box.w, mh = box.h, ox = box.x, oy = box.y;
  std::vector<char> mask(static_cast<size_t>(mw) * mh, 0);
  int pen = margin;
  for (const char* p = text; *p != '\0'; ++p) {
    // Each ink pixel becomes a block of scale x scale cells. The writes have no bounds test: they
    // fit because the mask was sized by bigTextBox from the same advances.
    for (int gy = 0; gy < kGlyphRows; ++gy)
      for (int gx = 0; gx < glyphWidth(*p); ++gx)
        if (glyphPixel(*p, gx, gy))
          for (int j = 0; j < scale; ++j)
            for (int i = 0; i < scale; ++i)
              mask[static_cast<size_t>(margin + gy * scale + j) * mw + pen + gx * scale + i] = 1;
    // Must match the step in bigTextWidth; a wider one here would write past the end of a mask
    // row.
    pen += (*p == ' ' ? 3 : glyphWidth(*p) + 1) * scale;
  }
  // The bounds test is needed because ringed looks one cell beyond the edge and the shadow pass
  // asks for cells up to depth further left and up.
  auto filled = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < mw && j < mh && mask[static_cast<size_t>(j) * mw + i];
  };
  // True for a letter's own cells as well as for the eight around them, so it describes the whole
  // outlined shape, corners included.
  auto ringed = [&](int i, int j) {
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di)
        if (filled(i + di, j + dj)) return true;
    return false;
  };
  // The gradient spans the seven rows of a capital, not the descenders. At scale 2 that is 14
  // rows: the first gives 0 / 13 = 0 and the fourteenth 13 / 13 = 1, while rows below pass more
  // than 1 to mix.
  const int capRows = 7 * scale;
  auto fill = [&](int j) { return mix(top, bottom, (j - margin) / static_cast<double>(capRows - 1)); };
  InkCheck check;
  for (int j = 0; j < mh; ++j)
    for (int i = 0; i < mw; ++i)
      if (filled(i, j)) check.ink(fill(j));
  // The ground is the whole box, margins included, and must be sampled before the shadow pass
  // changes the canvas.
  check.ground(c, box);
  check.report(text, x, y);
  // Shadow: the outlined shape moved down and right.
  for (int j = 0; j < mh; ++j)
    for (int i = 0; i < mw; ++i)
      for (int d = 1; d <= depth; ++d)
        if (ringed(i - d, j - d)) put(c, ox + i, oy + j, shadow);
  // Runs after the shadow, which is smeared over each offset from 1 to depth and so also lands
  // where letters and outline belong.
  for (int j = 0; j < mh; ++j)
    for (int i = 0; i < mw; ++i) {
      // Tested first because ringed is also true for filled cells; the other way round the edge
      // colour would cover the letters. Cells that are neither keep the shadow or the picture.
      if (filled(i, j)) {
        put(c, ox + i, oy + j, fill(j));
      } else if (ringed(i, j)) {
        put(c, ox + i, oy + j, edge);
      }
    }
}

void drawBigTextCentred(Canvas& c, int cx, int y, const char* text, int scale, Rgb top, Rgb bottom, Rgb edge,
                        Rgb shadow, int depth) {
  drawBigText(c, cx - bigTextWidth(text, scale) / 2, y, text, scale, top, bottom, edge, shadow, depth);
}

// Colours of the game's text: warm white fading to a pale sky tone, over a deep ink shadow.
constexpr Rgb kFontTop = rgb(0xfffbef), kFontBottom = rgb(0xc6dcff), kFontShadow = rgb(0x141228);
// Used only in row 0 of the strip, where it has to differ from the key-coloured paper for the runs
// between markers to be told apart.
constexpr Rgb kMarker = rgb(0xff00ff);

Canvas makeFontStrip() {
  int width = 1;  // column 0 is a marker pixel above paper
  // Adds bitmap, shadow column and separator for each character. '!' takes 3 + 1 + 1 = 5: its run
  // is columns 1 to 4 and its marker column 5, so '"' starts at column 6. This sum must follow the
  // steps of x in the drawing loop below.
  for (int code = kFirstCode; code <= kLastCode; ++code) width += glyphWidth(static_cast<char>(code)) + 1 + 1;
  Canvas strip = makeCanvas(width, kStripHeight, kKey);
  int x = 0;
  put(strip, x++, 0, kMarker);
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const char c = static_cast<char>(code);
    const int run = glyphWidth(c) + 1;  // the shadow column belongs to the glyph: it is its spacing
    const char text[2] = {c, '\0'};
    // With y at 1 the cell's blank row is row 1, the glyph rows are 2 to 10 and the lowest shadow
    // can reach row 11, the last of the strip's 12. Row 0 stays free for markers.
    drawText(strip, x, 1, text, kFontTop, kFontBottom, kFontShadow);
    x += run;
    put(strip, x++, 0, kMarker);  // separator: marker in row 0, paper below
  }
  return strip;
}
