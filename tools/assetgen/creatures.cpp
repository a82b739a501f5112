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
      if (open > 0.3 && v > across * 0.25 && u > r * 0.05)
        out = kTongue;
      else
        out = u < r * 0.25 ? kMouthDeep : kMouth;
      return true;
    }
    const double light = ballLight(nx, ny) * 0.9 + 0.1 * (1.0 - d2);
    out = ramp(kHeroTones, 5, light);
    return true;
  });
  // Two small fangs on the upper jaw.
  if (open > 0.3) {
    for (double ut : {0.35, 0.62}) {
      const double u = r * ut,
                   v = -across * std::sqrt(std::fmax(0.0, 1 - std::pow((u - mouthCentre) / mouthLength, 2)));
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
  for (int cell = 0; cell < 8; ++cell) stampHero(sheet, cell * 19, 0, cell % 4, cell < 4 ? 1.0 : 0.15, 1);
  return sheet;
}

Canvas makePlayerDies() {
  Canvas sheet = makeCanvas(76, 19, kKey);
  const Rgb* tones = kHeroTones;
  const Rgb outlineColour = kHeroOutline, eye = kPupil;
  const Rgb sparkTip = rgb(0x9ff0c8), sparkHeart = rgb(0xfffdf0);
  // Frame 0: squashed flat with crossed eyes; frame 1: shrunk to a blob; frame 2: burst into crumbs;
  // frame 3: the last sparks.
  for (int frame = 0; frame < 2; ++frame) {
    const int ox = frame * 19;
    const double rx = frame == 0 ? 8.0 : 5.2, ry = frame == 0 ? 6.0 : 3.6, cy = frame == 0 ? 11.5 : 13.5;
    paintRegion(sheet, ox, 0, 19, 19, ox + 9.5, cy, [&](double px, double py, Rgb& out) {
      const double nx = px / rx, ny = py / ry;
      if (nx * nx + ny * ny > 1) return false;
      out = ramp(tones, 5, ballLight(nx, ny));
      return true;
    });
    outline(sheet, ox, 0, 19, 19, outlineColour);
    if (frame == 0) {
      for (int side = -1; side <= 1; side += 2) {  // x-shaped eyes
        const int ex = ox + 9 + side * 3, ey = 9;
        put(sheet, ex - 1, ey - 1, eye);
        put(sheet, ex + 1, ey - 1, eye);
        put(sheet, ex, ey, eye);
        put(sheet, ex - 1, ey + 1, eye);
        put(sheet, ex + 1, ey + 1, eye);
      }
      for (int i = -2; i <= 2; ++i) put(sheet, ox + 9 + i, 14 + (i % 2 == 0 ? 0 : -1), eye);  // wobbly mouth
    } else {
      put(sheet, ox + 8, 13, eye);
      put(sheet, ox + 11, 13, eye);
      sparkle(sheet, ox + 3, 6, sparkTip, sparkHeart);
      sparkle(sheet, ox + 15, 8, sparkTip, sparkHeart);
    }
  }
  // Frame 2: crumbs flying outward.
  const int crumbs[][2] = {{5, 7}, {13, 6}, {9, 10}, {4, 14}, {14, 13}, {9, 16}};
  for (int i = 0; i < 6; ++i) {
    fillRect(sheet, 38 + crumbs[i][0], crumbs[i][1], 2, 2, tones[1 + i % 3]);
    put(sheet, 38 + crumbs[i][0], crumbs[i][1], tones[3 + i % 2]);
  }
  outline(sheet, 38, 0, 19, 19, outlineColour);
  sparkle(sheet, 38 + 9, 4, sparkTip, sparkHeart);
  sparkle(sheet, 38 + 2, 10, sparkTip, sparkHeart);
  sparkle(sheet, 38 + 16, 16, sparkTip, sparkHeart);
  // Frame 3: only faint sparks drifting away.
  sparkle(sheet, 57 + 3, 3, rgb(0x4aa888), rgb(0x9ff0c8));
  sparkle(sheet, 57 + 15, 5, rgb(0x4aa888), rgb(0x9ff0c8));
  sparkle(sheet, 57 + 9, 15, rgb(0x4aa888), rgb(0x9ff0c8));
  put(sheet, 57 + 9, 9, rgb(0x9ff0c8));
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
// A frightened wisp goes pale as a sheet: even its rim stays light enough to stand out from the brick walls
// as well as from the dark floor, and the dark outline keeps it apart from a wall it touches.
constexpr WispColours kScared = {rgb(0x1a1838),
                                 {rgb(0xe6ebf5), rgb(0xeef2fa), rgb(0xf6f8ff), rgb(0xfcfdff), rgb(0xffffff)}};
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

// Paints the flame into the 19 x 19 cell at (x, y), shifted right by jitterX, and outlines it.
void paintFlame(Canvas& c, int x, int y, const WispColours& colours, double sway, double droop, double jitterX) {
  paintRegion(c, x, y, 19, 19, x + jitterX, y, [&](double px, double py, Rgb& out) {
    const double heat = flameHeat(px, py, sway, droop);
    if (heat < 0) return false;
    // The core glows near the bottom of the ball.
    const double core = std::fmax(0.0, 1.0 - std::hypot(px - 9.5, (py - 13.2) * 1.2) / 5.0);
    out = ramp(colours.tones, 5, 0.18 + heat * 0.55 + core * 0.45);
    return true;
  });
  outline(c, x, y, 19, 19, colours.outline);
}

}  // namespace

void drawWisp(Canvas& c, int x, int y, int ghost, int frame) {
  const WispColours& colours = kWisps[ghost];
  paintFlame(c, x, y, colours, kSway[frame], 0, 0);
  // Eyes: dark ovals with a spark, shifted toward the gaze.
  const double gx = kGazeX[frame] * 0.9, gy = kGazeY[frame] * 0.7;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = x + 9.5 + side * 2.4 + gx, ey = y + 11.0 + gy;
    fillEllipse(c, ex, ey, 1.15, 1.75, kWispEye);
    put(c, static_cast<int>(ex - 0.5), static_cast<int>(ey - 1.0), kWispSpark);
  }
  // A small grin under the eyes.
  const int mx = x + static_cast<int>(9.5 + gx), my = y + static_cast<int>(14.6 + gy * 0.5);
  fillRect(c, mx - 1, my, 3, 1, colours.outline);
  put(c, mx - 2, my - 1, colours.outline);
  put(c, mx + 2, my - 1, colours.outline);
}

void drawScaredWisp(Canvas& c, int x, int y, int frame) {
  // It shivers from side to side and its flame droops.
  const int shift = frame % 2;
  paintFlame(c, x, y, kScared, kSway[frame] * 0.4, 3.0, shift - 0.5);
  for (int side = -1; side <= 1; side += 2) {
    // 2 x 2 eyes under worried brows that rise toward the middle.
    const int ex = x + (side < 0 ? 6 : 10) + shift, ey = y + 10;
    fillRect(c, ex, ey, 2, 2, kWispEye);
    const int brow[3][2] = {{side < 0 ? -1 : 2, -1}, {side < 0 ? 0 : 1, -2}, {side < 0 ? 1 : 0, -2}};
    for (const auto& b : brow) put(c, ex + b[0], ey + b[1], kWispEye);
  }
  // A small round "oh".
  fillRect(c, x + 8 + shift, y + 14, 2, 2, kWispEye);
}

void drawReturningEyes(Canvas& c, int x, int y, int frame) {
  // A faint dotted trace of the flame it lost, and the eyes hurrying home.
  for (int j = 0; j < 19; ++j)
    for (int i = 0; i < 19; ++i) {
      const double px = i + 0.5, py = j + 0.5;
      if (flameHeat(px, py, kSway[frame], 0) >= 0) continue;
      bool edge = false;
      for (int k = 0; k < 4 && !edge; ++k)
        edge = flameHeat(px + (k == 0) - (k == 1), py + (k == 2) - (k == 3), kSway[frame], 0) >= 0;
      if (edge && (i + j) % 2 == 0) put(c, x + i, y + j, rgb(0x4a5698));
    }
  for (int side = -1; side <= 1; side += 2) {
    const double ex = x + 9.5 + side * 2.6, ey = y + 11.0;
    fillEllipse(c, ex, ey, 2.3, 2.9, kWispSpark);
    fillEllipse(c, ex + kGazeX[frame] * 0.8, ey + kGazeY[frame], 1.0, 1.0, kWispEye);
  }
}

void stampHero(Canvas& c, int x, int y, int facing, double open, int scale) {
  Canvas one = makeCanvas(19, 19, kKey);
  drawHero(one, 9.5, 9.5, 7.6, facing, open);
  blitScaled(c, one, x, y, scale);
}

void stampWisp(Canvas& c, int x, int y, int ghost, int frame, int scale) {
  Canvas one = makeCanvas(19, 19, kKey);
  drawWisp(one, 0, 0, ghost, frame);
  blitScaled(c, one, x, y, scale);
}

Canvas makeGhosts() {
  Canvas sheet = makeCanvas(76, 76, kKey);
  for (int ghost = 0; ghost < 4; ++ghost)
    for (int row = 0; row < 4; ++row) drawWisp(sheet, ghost * 19, row * 19, ghost, row);
  return sheet;
}

Canvas makeEatGhost() {
  Canvas sheet = makeCanvas(38, 76, kKey);
  for (int row = 0; row < 4; ++row) {
    drawScaredWisp(sheet, 0, row * 19, row);
    drawReturningEyes(sheet, 19, row * 19, row);
  }
  return sheet;
}
