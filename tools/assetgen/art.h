// The generator's shared palette and the drawing routines that several pictures reuse.
#pragma once
#include <initializer_list>

#include "canvas.h"

// One palette for the whole game: a deep night-blue world, a teal-lime hero, four coloured flame wisps.
namespace pal {
constexpr Rgb night = rgb(0x0b0d20);  // the maze field
constexpr Rgb ink = rgb(0x141228);    // outlines of text and frames
constexpr Rgb panelDark = rgb(0x1a1d3d);
constexpr Rgb panel = rgb(0x262a55);
constexpr Rgb panelLight = rgb(0x3a4080);
constexpr Rgb bevel = rgb(0x6a74c8);
constexpr Rgb textTop = rgb(0xfffbef);
constexpr Rgb textBottom = rgb(0xc6dcff);
constexpr Rgb label = rgb(0xc0ccff);  // quieter captions, still at 4.5:1 on the panels
constexpr Rgb labelDeep = rgb(0xa4b0f8);
constexpr Rgb gold = rgb(0xffc94a);
constexpr Rgb goldDeep = rgb(0xe08a1e);
}  // namespace pal

// The hero: a round teal-lime creature with one eye and a big snapping mouth, centred on (cx, cy) with
// body radius r. facing 0 left, 1 right, 2 up, 3 down; open 0 (nearly shut) to 1 (wide).
void drawHero(Canvas& c, double cx, double cy, double r, int facing, double open);
// A flame wisp (ghost) of colour set `ghost` 0..3 in the 19 x 19 cell at (x, y); frame 0..3 picks its sway
// and gaze.
void drawWisp(Canvas& c, int x, int y, int ghost, int frame);
// The frightened wisp and the eyes of a returning one, in the same kind of cell.
void drawScaredWisp(Canvas& c, int x, int y, int frame);
void drawReturningEyes(Canvas& c, int x, int y, int frame);
// True when the four wisps of the ghosts' sheet and the frightened one keep their body colours apart with normal
// vision and each dichromacy (assets/colourvision.h); tells every pair too close on stderr. The generator's main
// runs it on the ghosts' picture it writes, and fails the build on false.
bool wispsTellApart(const Canvas& ghosts);
// The 19 x 19 hero or wisp sprite copied to (x, y), blown up by an integer scale for a chunky pixel look.
void stampHero(Canvas& c, int x, int y, int facing, double open, int scale);
void stampWisp(Canvas& c, int x, int y, int ghost, int frame, int scale);
// One of the ten treats, 19 x 19 at (x, y).
void drawTreat(Canvas& c, int x, int y, int kind);
// The energizer orb, 13 x 13 at (x, y).
void drawOrb(Canvas& c, int x, int y);
// A raised panel with a bevel (opaque pictures).
void drawPanel(Canvas& c, int x, int y, int w, int h, int radius, Rgb top, Rgb bottom, Rgb light, Rgb dark);
// A field of small stars over a region (opaque pictures), seeded for repeatable output. No star falls into
// the boxes kept clear, where lettering goes, so none sits in a letter's way.
void drawStars(Canvas& c, int x, int y, int w, int h, int count, unsigned seed,
               std::initializer_list<Box> keepClear = {});

// The pictures, one function each.
Canvas makePlayer();
Canvas makePlayerDies();
Canvas makeGhosts();
Canvas makeEatGhost();
Canvas makeFruits();
Canvas makeBrickpoint();
Canvas makeEnergizer();
Canvas makeSplash();
// The 32 x 32 window icon; its key-coloured corners are see-through.
Canvas makeIcon();
// The same icon drawn size x size, its shapes scaled rather than its pixels (the desktop's icon sizes).
Canvas makeIconAt(int size);
// The icon's art on a square with no see-through corners, for a phone's home screen, which cuts its own shape:
// the tile's colours to every edge, the hero's radius heroShare of the side.
Canvas makeFullBleedIconAt(int size, double heroShare);
Canvas makeBackground();
Canvas makeGameMessages();
Canvas makeMenuButtons(bool down);
Canvas makeMenuBackground();
Canvas makeAboutPage();
Canvas makeRecordsPage();
Canvas makeOptionsPage();
Canvas makeVolumeKnob();
Canvas makeRegisterPage();
// The panel under the question EXIT asks while a game is in progress.
Canvas makeLeavePanel();
Canvas makeKeyboard(bool down);
