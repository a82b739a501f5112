// Raster primitives for the asset generator.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Draws shapes into a row-major pixel array. After the canvas is filled here, the drawing
// functions write through put, which drops coordinates outside the canvas, so a shape may hang
// over an edge without checks of its own. Shapes with curved outlines judge a pixel by its centre,
// hence the recurring + 0.5. The key colour marks undrawn pixels, which blitScaled skips and
// outline looks for, so outline belongs after the shapes it surrounds.
Canvas makeCanvas(int w, int h, Rgb fill) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.px.assign(static_cast<size_t>(w) * h, fill);
  return c;
}

bool inside(const Canvas& c, int x, int y) { return x >= 0 && y >= 0 && x < c.w && y < c.h; }

Rgb at(const Canvas& c, int x, int y) { return inside(c, x, y) ? c.px[static_cast<size_t>(y) * c.w + x] : kKey; }

void put(Canvas& c, int x, int y, Rgb colour) {
  if (inside(c, x, y)) c.px[static_cast<size_t>(y) * c.w + x] = colour;
}

// Rounds to nearest, then clamps before narrowing, since a plain cast would wrap 256 to 0.
static uint8_t channel(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgb{channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t), channel(a.b + (b.b - a.b) * t)};
}

// Mixing into a key pixel gives a colour that no longer equals kKey, so the pixel would stop
// counting as transparent.
void blend(Canvas& c, int x, int y, Rgb colour, double t) {
  if (inside(c, x, y)) put(c, x, y, mix(at(c, x, y), colour, t));
}

Rgb ramp(const Rgb* tones, int count, double t) {
  // The 0.9999 cap keeps t = 1 inside the array: with 5 tones, 4.9995 floors to 4. count must be
  // at least 1.
  const int i = static_cast<int>(std::floor(std::clamp(t, 0.0, 0.9999) * count));
  return tones[i];
}

double ballLight(double nx, double ny) {
  // fmax keeps the root real when the point falls slightly outside the unit disc.
  const double nz = std::sqrt(std::fmax(0.0, 1.0 - nx * nx - ny * ny));
  return std::fmax(0.0, -0.45 * nx - 0.62 * ny + 0.64 * nz);
}

void fillRect(Canvas& c, int x, int y, int w, int h, Rgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) put(c, i, j, colour);
}

void frameRect(Canvas& c, int x, int y, int w, int h, Rgb colour) {
  fillRect(c, x, y, w, 1, colour);
  fillRect(c, x, y + h - 1, w, 1, colour);
  fillRect(c, x, y, 1, h, colour);
  fillRect(c, x + w - 1, y, 1, h, colour);
}

// True when the pixel (i, j) of a w x h box lies inside its rounded outline.
static bool inRounded(int i, int j, int w, int h, int radius) {
  const double px = i + 0.5, py = j + 0.5;
  // Finds the nearest point of the box shrunk by radius; only corner pixels lie diagonally from
  // it. In a 10 x 10 box with radius 3, pixel (0, 0) has squared distance 12.5 and is cut, while
  // (1, 0) has 8.5 and stays. The radius may not exceed half of either side, because clamp needs
  // ordered bounds.
  const double cx = std::clamp(px, static_cast<double>(radius), static_cast<double>(w - radius));
  const double cy = std::clamp(py, static_cast<double>(radius), static_cast<double>(h - radius));
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius + 0.01;
}

void fillRoundRect(Canvas& c, int x, int y, int w, int h, int radius, Rgb colour) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (inRounded(i, j, w, h, radius)) put(c, x + i, y + j, colour);
}

void frameRoundRect(Canvas& c, int x, int y, int w, int h, int radius, Rgb colour) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!inRounded(i, j, w, h, radius)) continue;
      const bool edge = i == 0 || j == 0 || i == w - 1 || j == h - 1 || !inRounded(i - 1, j, w, h, radius) ||
                        !inRounded(i + 1, j, w, h, radius) || !inRounded(i, j - 1, w, h, radius) ||
                        !inRounded(i, j + 1, w, h, radius);
      if (edge) put(c, x + i, y + j, colour);
    }
}

// Row j of h gets j / (h - 1), so the first and last rows show the exact end colours; a single row
// takes top instead of dividing by zero.
void gradientRoundRect(Canvas& c, int x, int y, int w, int h, int radius, Rgb top, Rgb bottom) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (inRounded(i, j, w, h, radius)) put(c, x + i, y + j, mix(top, bottom, h > 1 ? j / (h - 1.0) : 0));
}

void line(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's error term, with dy held negative so one loop serves all directions. From (0, 0)
  // to (3, 1) it starts at 2 and visits (0, 0), (1, 0), (2, 1), (3, 1).
  int err = dx + dy;
  for (;;) {
    put(c, x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Saved before either step, so both tests judge the same error and a diagonal move can take
    // both.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgb colour) {
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int j = y0; j <= y1; ++j)
    for (int i = x0; i <= x1; ++i) {
      const double u = (i + 0.5 - cx) / rx, v = (j + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) put(c, i, j, colour);
    }
}

void glow(Canvas& c, double cx, double cy, double radius, Rgb colour, double strength) {
  const int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius) + 1;
  const int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius) + 1;
  for (int j = y0; j <= y1; ++j)
    for (int i = x0; i <= x1; ++i) {
      const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy) / radius;
      // Squared falloff: halfway out, a strength of 0.8 blends by 0.2.
      if (d < 1.0) blend(c, i, j, colour, strength * (1.0 - d) * (1.0 - d));
    }
}

void sparkle(Canvas& c, int x, int y, Rgb tip, Rgb heart) {
  put(c, x - 1, y, tip);
  put(c, x + 1, y, tip);
  put(c, x, y - 1, tip);
  put(c, x, y + 1, tip);
  put(c, x, y, heart);
}

void blitScaled(Canvas& dst, const Canvas& src, int dx, int dy, int scale) {
  for (int j = 0; j < src.h * scale; ++j)
    for (int i = 0; i < src.w * scale; ++i) {
      // Integer division repeats each source pixel scale times in both directions.
      const Rgb p = at(src, i / scale, j / scale);
      if (p != kKey) put(dst, dx + i, dy + j, p);
    }
}

void outline(Canvas& c, int x, int y, int w, int h, Rgb colour) {
  // Edge pixels are collected first and painted afterwards; painting during the scan would make
  // fresh outline pixels count as drawn and spread the outline.
  std::vector<char> edge(static_cast<size_t>(w) * h, 0);
  // Neighbours outside the region don't count, so art in an adjoining sheet cell leaves no outline
  // here.
  auto drawn = [&](int i, int j) { return i >= x && j >= y && i < x + w && j < y + h && at(c, i, j) != kKey; };
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (at(c, i, j) == kKey && (drawn(i - 1, j) || drawn(i + 1, j) || drawn(i, j - 1) || drawn(i, j + 1)))
        edge[static_cast<size_t>(j - y) * w + (i - x)] = 1;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (edge[static_cast<size_t>(j) * w + i]) put(c, x + i, y + j, colour);
}
