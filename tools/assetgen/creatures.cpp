// The hero and the flame wisps, drawn from shapes at any size, and their sprite sheets.
#include <cmath>

#include "art.h"

namespace {

constexpr Rgb kHeroOutline = rgb(0x0a3438);
constexpr Rgb kHeroTones[] = {rgb(0x12665c), rgb(0x1c9676), rgb(0x35c485), rgb(0x7fe46a), rgb(0xd4fca0)};
constexpr Rgb kMouth = rgb(0x3a0a22), kMouthDeep = rgb(0x24051a), kTongue = rgb(0xff6f8e), kTooth = rgb(0xfffdf0);
constexpr Rgb kEyeWhite = rgb(0xfffdf0), kPupil = rgb(0x101028);

constexpr double kDirX[4] = {-1, 1, 0, 0};
constexpr double kDirY[4] = {0, 0, -1, 1};

// Light from the upper left onto a ball: 0 dark .. 1 bright for a point (nx, ny) of the unit disc.
double ballLight(double nx, double ny) {
  const double nz = std::sqrt(std::fmax(0.0, 1.0 - nx * nx - ny * ny));
  const double lx = -0.45, ly = -0.62, lz = 0.64;
  return std::fmax(0.0, nx * lx + ny * ly + nz * lz);
}

}  // namespace

void drawHero(Canvas& c, double cx, double cy, double r, int facing, double open) {
  const double dx = kDirX[facing], dy = kDirY[facing];
  // Mouth coordinates: u runs from the centre toward the facing, v across it (negative toward the upper
  // lip, which is the side the eye sits on).
  const double vx = facing <= 1 ? 0 : 1, vy = facing <= 1 ? 1 : 0;
  const double across = r * (0.10 + 0.46 * open);
  const double mouthCentre = r * 0.80, mouthLength = r * 0.82;
  const int x0 = static_cast<int>(cx - r - 2), y0 = static_cast<int>(cy - r - 2);
  const int size = static_cast<int>(2 * r + 5);
  auto mouthAt = [&](double u, double v, double grow) {
    const double a = (u - mouthCentre) / (mouthLength + grow), b = v / (across + grow);
    return a * a + b * b <= 1.0;
  };
  paintRegion(c, x0, y0, size, size, 0, 0, [&](double px, double py, Rgb& out) {
    const double nx = (px - cx) / r, ny = (py - cy) / r;
    const double d2 = nx * nx + ny * ny;
    if (d2 > 1.0) return false;
    const double u = (px - cx) * dx + (py - cy) * dy, v = (px - cx) * vx + (py - cy) * vy;
    if (mouthAt(u, v, 0)) {
      // The front of the mouth is open air; behind it the throat, with the tongue on the lower jaw.
      if (u > r * 0.58 && open > 0.3) return false;
      if (open > 0.3 && v > across * 0.25 && u > r * 0.05) out = kTongue;
      else out = u < r * 0.25 ? kMouthDeep : kMouth;
      return true;
    }
    const double light = ballLight(nx, ny) * 0.9 + 0.1 * (1.0 - d2);
    out = ramp(kHeroTones, 5, light);
    return true;
  });
  // Two small fangs on the upper jaw.
  if (open > 0.3) {
    for (double ut : {0.35, 0.62}) {
      const double u = r * ut, v = -across * std::sqrt(std::fmax(0.0, 1 - std::pow((u - mouthCentre) / mouthLength, 2)));
      const int ti = static_cast<int>(std::floor(cx + dx * u + vx * (v + 0.9)));
      const int tj = static_cast<int>(std::floor(cy + dy * u + vy * (v + 0.9)));
      const Rgb under = at(c, ti, tj);
      if (under == kMouth || under == kMouthDeep) put(c, ti, tj, kTooth);
    }
  }
  // The eye sits above and behind the mouth, looking where the hero goes.
  const double er = std::fmax(1.2, r * 0.25);
  const double ex = cx - dx * r * 0.22 - vx * r * 0.52, ey = cy - dy * r * 0.22 - vy * r * 0.52;
  fillEllipse(c, ex, ey, er, er * 1.15, kEyeWhite);
  const double pr = std::fmax(0.7, er * 0.55);
  fillEllipse(c, ex + dx * er * 0.45, ey + dy * er * 0.45, pr, pr * 1.1, kPupil);
  if (r >= 12) fillEllipse(c, ex - er * 0.35, ey - er * 0.45, er * 0.28, er * 0.28, kEyeWhite);
  outline(c, x0, y0, size, size, kHeroOutline);
}

Canvas makePlayer() {
  Canvas sheet = makeCanvas(152, 19, kKey);
  for (int cell = 0; cell < 8; ++cell) {
    Canvas one = makeCanvas(19, 19, kKey);
    drawHero(one, 9.5, 9.5, 7.6, cell % 4, cell < 4 ? 1.0 : 0.15);
    blit(sheet, one, 0, 0, 19, 19, cell * 19, 0);
  }
  return sheet;
}

namespace {

struct WispColours {
  Rgb outline;
  Rgb tones[5];  // rim to core
};

constexpr WispColours kWisps[4] = {
    {rgb(0x4e0b22), {rgb(0xa81c3c), rgb(0xe8384f), rgb(0xff6a5e), rgb(0xffa07a), rgb(0xffe0b0)}},  // ember
    {rgb(0x2a1058), {rgb(0x5a28b0), rgb(0x8a4cf0), rgb(0xb07cff), rgb(0xd2aeff), rgb(0xf4e2ff)}},  // violet
    {rgb(0x0b3150), {rgb(0x1468a8), rgb(0x2298e0), rgb(0x46c4ff), rgb(0x94e0ff), rgb(0xe6faff)}},  // frost
    {rgb(0x552600), {rgb(0xb85a00), rgb(0xf08a10), rgb(0xffab2e), rgb(0xffd070), rgb(0xfff4c0)}},  // amber
};
constexpr WispColours kScared = {rgb(0x22264e),
                                 {rgb(0x4a52a0), rgb(0x6570c0), rgb(0x8d98dc), rgb(0xb8c0f0), rgb(0xe4e8ff)}};
constexpr Rgb kWispEye = rgb(0x120c22), kWispSpark = rgb(0xfffdf0);

// Flame sway and gaze of the four animation frames.
constexpr double kSway[4] = {-2.2, 0.0, 2.2, 0.6};
constexpr double kGazeX[4] = {-1, 1, 0, 0};
constexpr double kGazeY[4] = {0, 0, -1, 1};

// Inside test of the flame shape in unit space (19 x 19 box, centre of the ball at (9.5, 12)).
// Returns the "heat" 0..1 (core hot, rim cool) or a negative value outside.
double flameHeat(double px, double py, double sway, double droop) {
  const double bx = 9.5, by = 12.0, br = 6.4;
  const double topY = 1.2 + droop;
  double heat = -1;
  const double dBall = std::hypot(px - bx, py - by) / br;
  if (dBall <= 1.0) heat = 1.0 - dBall;
  if (py < by && py >= topY) {
    const double t = (by - py) / (by - topY);  // 0 at the ball's middle, 1 at the tip
    const double axis = bx + sway * t * t;
    const double half = br * std::pow(1.0 - t, 1.35);
    const double d = std::fabs(px - axis) / std::fmax(half, 0.01);
    if (d <= 1.0) heat = std::fmax(heat, (1.0 - d) * (1.0 - 0.55 * t));
  }
  return heat;
}

void paintFlame(Canvas& c, int x, int y, int scale, const WispColours& colours, double sway, double droop,
                double jitterX) {
  const int size = 19 * scale;
  paintRegion(c, x, y, size, size, x, y, [&](double px, double py, Rgb& out) {
    const double ux = px / scale - jitterX, uy = py / scale;
    const double heat = flameHeat(ux, uy, sway, droop);
    if (heat < 0) return false;
    // The core glows near the bottom of the ball.
    const double core = std::fmax(0.0, 1.0 - std::hypot(ux - 9.5, (uy - 13.2) * 1.2) / 5.0);
    out = ramp(colours.tones, 5, 0.18 + heat * 0.55 + core * 0.45);
    return true;
  });
  outline(c, x, y, size, size, colours.outline);
}

}  // namespace

void drawWisp(Canvas& c, int x, int y, int scale, int ghost, int frame) {
  const WispColours& colours = kWisps[ghost];
  paintFlame(c, x, y, scale, colours, kSway[frame], 0, 0);
  // Eyes: dark ovals with a spark, shifted toward the gaze.
  const double gx = kGazeX[frame] * 0.9, gy = kGazeY[frame] * 0.7;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = (9.5 + side * 2.4 + gx) * scale, ey = (11.0 + gy) * scale;
    fillEllipse(c, x + ex, y + ey, 1.15 * scale, 1.75 * scale, kWispEye);
    put(c, x + static_cast<int>(ex - 0.5 * scale), y + static_cast<int>(ey - 1.0 * scale), kWispSpark);
  }
  // A small grin under the eyes.
  const int my = y + static_cast<int>((14.6 + gy * 0.5) * scale);
  const int mx = x + static_cast<int>((9.5 + gx) * scale);
  for (int i = -1 * scale; i <= 1 * scale; ++i) put(c, mx + i, my, colours.outline);
  put(c, mx - 2 * scale, my - 1, colours.outline);
  put(c, mx + 2 * scale, my - 1, colours.outline);
}

void drawScaredWisp(Canvas& c, int x, int y, int scale, int frame) {
  // It shivers from side to side and its flame droops.
  const double shiver = (frame % 2 == 0) ? -0.5 : 0.5;
  paintFlame(c, x, y, scale, kScared, kSway[frame] * 0.4, 3.0, shiver);
  const int jitter = shiver < 0 ? 0 : 1;
  for (int side = -1; side <= 1; side += 2) {
    // 2 x 2 eyes under worried brows that rise toward the middle.
    const int ex = 7 + (side > 0 ? 4 : 0) - 1 + jitter, ey = 10;
    fillRect(c, x + ex * scale, y + ey * scale, 2 * scale, 2 * scale, kWispEye);
    const int brow[3][2] = {{side < 0 ? -1 : 2, -1}, {side < 0 ? 0 : 1, -2}, {side < 0 ? 1 : 0, -2}};
    for (const auto& b : brow) fillRect(c, x + (ex + b[0]) * scale, y + (ey + b[1]) * scale, scale, scale, kWispEye);
  }
  const double shiverX = jitter - 0.5;
  // A small round "oh".
  fillRect(c, x + static_cast<int>((9.0 + shiverX) * scale), y + 14 * scale, 2 * scale, 2 * scale, kWispEye);
}

void drawReturningEyes(Canvas& c, int x, int y, int scale, int frame) {
  // A faint dotted trace of the flame it lost, and the eyes hurrying home.
  const int size = 19 * scale;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const double ux = (i + 0.5) / scale, uy = (j + 0.5) / scale;
      if (flameHeat(ux, uy, kSway[frame], 0) >= 0) continue;
      bool edge = false;
      for (int k = 0; k < 4 && !edge; ++k)
        edge = flameHeat(ux + (k == 0) - (k == 1), uy + (k == 2) - (k == 3), kSway[frame], 0) >= 0;
      if (edge && (i / scale + j / scale) % 2 == 0) put(c, x + i, y + j, rgb(0x4a5698));
    }
  const double gx = kGazeX[frame], gy = kGazeY[frame];
  for (int side = -1; side <= 1; side += 2) {
    const double ex = x + (9.5 + side * 2.6) * scale, ey = y + 11.0 * scale;
    fillEllipse(c, ex, ey, 2.3 * scale, 2.9 * scale, kWispSpark);
    fillEllipse(c, ex + gx * 0.8 * scale, ey + gy * 1.0 * scale, 1.0 * scale, 1.0 * scale, kWispEye);
  }
}

Canvas makeGhosts() {
  Canvas sheet = makeCanvas(76, 76, kKey);
  for (int ghost = 0; ghost < 4; ++ghost)
    for (int row = 0; row < 4; ++row) drawWisp(sheet, ghost * 19, row * 19, 1, ghost, row);
  return sheet;
}

Canvas makeEatGhost() {
  Canvas sheet = makeCanvas(38, 76, kKey);
  for (int row = 0; row < 4; ++row) {
    drawScaredWisp(sheet, 0, row * 19, 1, row);
    drawReturningEyes(sheet, 19, row * 19, 1, row);
  }
  return sheet;
}
