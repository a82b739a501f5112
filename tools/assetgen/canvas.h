// A tiny true-colour raster for drawing the game's pictures: pixels, shapes, blending and outlines.
#pragma once
#include <cstdint>
#include <vector>

#include "assets/colourkey.h"

struct Rgb {
  uint8_t r, g, b;
};

constexpr bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
constexpr bool operator!=(Rgb a, Rgb b) { return !(a == b); }

// The game's loader treats exactly this colour as transparent; pure white stays opaque.
constexpr Rgb kKey{kKeyColour.r, kKeyColour.g, kKeyColour.b};

// A rectangle of a picture, in pixels.
struct Box {
  int x, y, w, h;
};
constexpr bool inBox(const Box& b, int x, int y) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; }

// A picture being drawn; pixels outside it are silently clipped by every operation.
struct Canvas {
  int w = 0, h = 0;
  std::vector<Rgb> px;
};

// Builds a canvas filled with one colour (kKey for sprite sheets).
Canvas makeCanvas(int w, int h, Rgb fill);
bool inside(const Canvas& c, int x, int y);
// Reads a pixel; outside the canvas it reads as kKey.
Rgb at(const Canvas& c, int x, int y);
void put(Canvas& c, int x, int y, Rgb colour);
// Mixes colour over the pixel by t (0 keeps it, 1 replaces it); used on opaque pictures only.
void blend(Canvas& c, int x, int y, Rgb colour, double t);

// Linear mix of two colours, t in 0..1.
Rgb mix(Rgb a, Rgb b, double t);
// Picks from a ramp of tones by t in 0..1, without in-between colours, for a pixel-art look.
Rgb ramp(const Rgb* tones, int count, double t);
// Hex colour helper: rgb(0x1f2a44).
constexpr Rgb rgb(uint32_t hex) {
  return Rgb{static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex)};
}

// Light from the upper left onto a ball: 0 dark .. 1 bright at a point (nx, ny) of the unit disc.
double ballLight(double nx, double ny);

void fillRect(Canvas& c, int x, int y, int w, int h, Rgb colour);
void frameRect(Canvas& c, int x, int y, int w, int h, Rgb colour);
// Rectangle with corners cut to the given radius (pixel centres inside the rounded outline).
void fillRoundRect(Canvas& c, int x, int y, int w, int h, int radius, Rgb colour);
void frameRoundRect(Canvas& c, int x, int y, int w, int h, int radius, Rgb colour);
// Vertical gradient from top to bottom inside a rounded rectangle.
void gradientRoundRect(Canvas& c, int x, int y, int w, int h, int radius, Rgb top, Rgb bottom);
void line(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour);
// Every pixel whose centre lies inside the ellipse.
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgb colour);
// Soft glow: blends colour with a falloff around (cx, cy); opaque pictures only.
void glow(Canvas& c, double cx, double cy, double radius, Rgb colour, double strength);

// A twinkle: a plus of four tip pixels around a bright heart.
void sparkle(Canvas& c, int x, int y, Rgb tip, Rgb heart);

// Copies a whole canvas, scaled up by an integer factor, skipping key pixels.
void blitScaled(Canvas& dst, const Canvas& src, int dx, int dy, int scale);
// Within a region: every key pixel that touches (4-neighbour) a drawn pixel becomes the outline colour.
void outline(Canvas& c, int x, int y, int w, int h, Rgb colour);

// Calls paint(px, py) for every pixel of a region with (px, py) the pixel centre relative to (ox, oy);
// paint writes through the returned pointer when it wants the pixel (nullptr: leave it).
template <typename Paint>
void paintRegion(Canvas& c, int x, int y, int w, int h, double ox, double oy, Paint paint) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      Rgb colour;
      if (paint(i + 0.5 - ox, j + 0.5 - oy, colour)) put(c, i, j, colour);
    }
}
