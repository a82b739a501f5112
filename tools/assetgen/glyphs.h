// The game's proportional pixel font: glyph bitmaps, text drawing on canvases and the font strip picture.
#pragma once
#include "canvas.h"

// Glyph rows: 7 for capitals and digits (rows 0..6, baseline under row 6), 2 more for descenders.
constexpr int kGlyphRows = 9;
// The strip: marker row, one blank row above the glyphs, the glyph rows, one row for the drop shadow.
constexpr int kStripHeight = 1 + 1 + kGlyphRows + 1;
// Height of every character as the game cuts it (strip height less the marker row).
constexpr int kTextHeight = kStripHeight - 1;

// Bitmap width of a character (0 for characters the font lacks).
int glyphWidth(char c);
bool glyphPixel(char c, int x, int y);

// Width of a text exactly as the game measures it with the strip: each character its bitmap width plus
// one shadow column; the space as wide as '!'.
int textWidth(const char* text);

// Draws text as the game would with the strip: the glyph cell's top at y (glyph row 0 at y + 1), ink
// shaded from top to bottom, shadow one pixel down and right. Its ink is first held against the picture
// under it (see unreadableTextCount); so is the lettering of drawBigText.
void drawText(Canvas& c, int x, int y, const char* text, Rgb inkTop, Rgb inkBottom, Rgb shadow);
// Texts drawn so far whose ink stands at less than 4.5:1 from what lies under it; each has been reported on
// standard error. The generator fails when there are any.
int unreadableTextCount();
// The box a text drawn at (x, y) takes: its glyph rows and the shadow's row below them.
Box textBox(int x, int y, const char* text);
Box textBoxCentred(int cx, int y, const char* text);
// Draws text centred on cx.
void drawTextCentred(Canvas& c, int cx, int y, const char* text, Rgb inkTop, Rgb inkBottom, Rgb shadow);

// Display lettering for titles: glyph pixels scaled up, a vertical gradient, a one-pixel outline and a drop
// shadow of `depth` pixels. Returns the width drawn.
int bigTextWidth(const char* text, int scale);
// The box display lettering drawn at (x, y) takes, its outline and shadow included.
Box bigTextBox(int x, int y, const char* text, int scale, int depth);
Box bigTextBoxCentred(int cx, int y, const char* text, int scale, int depth);
void drawBigText(Canvas& c, int x, int y, const char* text, int scale, Rgb top, Rgb bottom, Rgb edge, Rgb shadow,
                 int depth);
void drawBigTextCentred(Canvas& c, int cx, int y, const char* text, int scale, Rgb top, Rgb bottom, Rgb edge,
                        Rgb shadow, int depth);

// "font01.png": marker row with one run per character from '!' to '~', glyphs below, key-coloured paper.
Canvas makeFontStrip();
