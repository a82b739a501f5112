// The hero and the flame wisps, drawn from shapes at any size, and their sprite sheets.
#include <cmath>
#include <cstdio>

#include "art.h"
#include "assets/colourvision.h"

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

// One tongue of a wisp's flame, rising from the middle of its ball: where its tip leans (in pixels from the
// middle at the tip), how high the tip reaches (y in the cell) and how wide the tongue starts, as a share of the
// ball's radius.
struct Tongue {
  double lean, top, width;
};

// What tells a wisp apart besides its colour: the tongues of its flame (so its outline, even in one colour), a
// spark floating above it, and its face.
enum WispFace { FACE_SCOWL, FACE_ROUND_EYES, FACE_ONE_EYE, FACE_SQUINT, FACE_WORRIED };

struct WispShape {
  int tongues;
  Tongue tongue[3];
  bool floatingSpark;
  WispFace face;
};

struct WispLook {
  WispColours colours;
  WispShape shape;
};

// The four wisps: ember, plum, frost and amber. Their colours keep apart for every eye (wispsTellApart below, and
// the tests of the generated pictures measure the main tone of each, the second tone of its ramp): lightness keeps
// apart the pairs a missing kind of cone brings together, the dark red ember from the light amber (eyes without
// red or green cones see both as yellows, eyes without blue cones both as reds) and the dusky plum from the bright
// frost (both blues without red or green cones). The plum stays dusky and a little red so that it keeps clear of
// the blue walls too. Their shapes tell them apart without any colour at all: one tall tongue and a scowl; two
// horns and round staring eyes; a crown of three points and one big eye; a round ball with a spark floating over
// it and a sly squint.
constexpr WispLook kWisps[4] = {
    {{rgb(0x420008), {rgb(0x980012), rgb(0xd80000), rgb(0xf83c28), rgb(0xff7a50), rgb(0xffc090)}},  // ember
     {1, {{0, 1.2, 1.0}}, false, FACE_SCOWL}},
    {{rgb(0x2a1028), {rgb(0x64285a), rgb(0x904878), rgb(0xb46c9c), rgb(0xd49cc4), rgb(0xf4d4ec)}},  // plum
     {2, {{-3.4, 2.4, 0.62}, {3.4, 2.4, 0.62}}, false, FACE_ROUND_EYES}},
    {{rgb(0x06304e), {rgb(0x0c80c0), rgb(0x00b8f8), rgb(0x48d4ff), rgb(0x98e8ff), rgb(0xe0f8ff)}},  // frost
     {3, {{-4.6, 3.4, 0.5}, {0, 2.0, 0.55}, {4.6, 3.4, 0.5}}, false, FACE_ONE_EYE}},
    {{rgb(0x4a2c00), {rgb(0xc07a00), rgb(0xf8b830), rgb(0xffd050), rgb(0xffe490), rgb(0xfff6d0)}},  // amber
     {0, {}, true, FACE_SQUINT}},
};
// A frightened wisp goes pale as a sheet: even its rim stays light enough to stand out from the brick walls
// as well as from the dark floor, and the dark outline keeps it apart from a wall it touches. All four droop
// into one tall tongue with the same worried face, whatever their shape was.
constexpr WispLook kScared = {
    {rgb(0x1a1838), {rgb(0xe6ebf5), rgb(0xeef2fa), rgb(0xf6f8ff), rgb(0xfcfdff), rgb(0xffffff)}},
    {1, {{0, 1.2, 1.0}}, false, FACE_WORRIED}};
constexpr Rgb kWispEye = rgb(0x120c22), kWispSpark = rgb(0xfffdf0);

// Flame sway and gaze of the four animation frames.
constexpr double kSway[4] = {-2.2, 0.0, 2.2, 0.6};
constexpr double kGazeX[4] = {-1, 1, 0, 0};
constexpr double kGazeY[4] = {0, 0, -1, 1};

// Inside test of a wisp's flame in unit space (19 x 19 box, centre of the ball at (9.5, 12)): the ball and its
// tongues, swaying and drooping. Returns the "heat" 0..1 (core hot, rim cool) or a negative value outside.
double flameHeat(const WispShape& shape, double px, double py, double sway, double droop) {
  const double bx = 9.5, by = 12.0, br = 6.4;
  double heat = -1;
  const double dBall = std::hypot(px - bx, py - by) / br;
  if (dBall <= 1.0) heat = 1.0 - dBall;
  for (int k = 0; k < shape.tongues; ++k) {
    const Tongue& tongue = shape.tongue[k];
    const double topY = tongue.top + droop;
    if (py >= by || py < topY) continue;
    const double t = (by - py) / (by - topY);  // 0 at the ball's middle, 1 at the tip
    const double axis = bx + tongue.lean * t + sway * t * t;
    const double half = br * tongue.width * std::pow(1.0 - t, 1.35);
    const double d = std::fabs(px - axis) / std::fmax(half, 0.01);
    if (d <= 1.0) heat = std::fmax(heat, (1.0 - d) * (1.0 - 0.55 * t));
  }
  if (shape.floatingSpark) {
    // High enough that two rows of the floor show between its outline and the ball's.
    const double d = std::hypot((px - bx - sway * 0.7) / 1.9, (py - 1.0) / 1.05);
    if (d <= 1.0) heat = std::fmax(heat, 0.4 * (1.0 - d));
  }
  return heat;
}

// Paints the flame into the 19 x 19 cell at (x, y), shifted right by jitterX, and outlines it.
void paintFlame(Canvas& c, int x, int y, const WispLook& look, double sway, double droop, double jitterX) {
  paintRegion(c, x, y, 19, 19, x + jitterX, y, [&](double px, double py, Rgb& out) {
    const double heat = flameHeat(look.shape, px, py, sway, droop);
    if (heat < 0) return false;
    // The core glows near the bottom of the ball.
    const double core = std::fmax(0.0, 1.0 - std::hypot(px - 9.5, (py - 13.2) * 1.2) / 5.0);
    out = ramp(look.colours.tones, 5, 0.18 + heat * 0.55 + core * 0.45);
    return true;
  });
  outline(c, x, y, 19, 19, look.colours.outline);
}

// The face of a wisp in the cell at (x, y), looking toward (gx, gy) and moved right by shift.
void paintFace(Canvas& c, int x, int y, const WispLook& look, double gx, double gy, int shift) {
  const Rgb mouth = look.colours.outline;
  auto grin = [&](int halfWidth) {
    const int mx = x + static_cast<int>(9.5 + gx), my = y + static_cast<int>(14.6 + gy * 0.5);
    fillRect(c, mx - halfWidth + 1, my, 2 * halfWidth - 1, 1, mouth);
    put(c, mx - halfWidth, my - 1, mouth);
    put(c, mx + halfWidth, my - 1, mouth);
  };
  switch (look.shape.face) {
    case FACE_SCOWL:  // dark ovals with a spark under brows slanting down to the middle, and a flat grin
      for (int side = -1; side <= 1; side += 2) {
        const double ex = x + 9.5 + side * 2.4 + gx, ey = y + 11.0 + gy;
        fillEllipse(c, ex, ey, 1.15, 1.75, kWispEye);
        put(c, static_cast<int>(ex - 0.5), static_cast<int>(ey - 1.0), kWispSpark);
        const int bx = static_cast<int>(ex), by = static_cast<int>(ey - 2.6);
        put(c, bx + side, by - 1, kWispEye);
        put(c, bx, by, kWispEye);
        put(c, bx - side, by + 1, kWispEye);
      }
      grin(2);
      break;
    case FACE_ROUND_EYES:  // wide white eyes with small pupils, and a grin
      for (int side = -1; side <= 1; side += 2) {
        const double ex = x + 9.5 + side * 2.5 + gx * 0.5, ey = y + 10.6 + gy * 0.5;
        fillEllipse(c, ex, ey, 1.7, 1.9, kWispSpark);
        fillRect(c, static_cast<int>(ex + gx * 0.8 - 0.5), static_cast<int>(ey + gy * 0.8 - 0.5), 1, 1, kWispEye);
      }
      grin(2);
      break;
    case FACE_ONE_EYE: {  // one big eye in the middle, and a small straight mouth
      const double ex = x + 9.5 + gx * 0.5, ey = y + 10.4 + gy * 0.4;
      fillEllipse(c, ex, ey, 2.6, 2.5, kWispSpark);
      fillEllipse(c, ex + gx * 0.9, ey + gy * 0.9, 1.3, 1.3, kWispEye);
      put(c, static_cast<int>(ex + gx * 0.9 - 1.0), static_cast<int>(ey + gy * 0.9 - 1.0), kWispSpark);
      fillRect(c, x + static_cast<int>(8.5 + gx), y + 15, 3, 1, mouth);
      break;
    }
    case FACE_SQUINT:  // eyes shut to slits curving up, and a wide grin
      for (int side = -1; side <= 1; side += 2) {
        const int ex = x + static_cast<int>(9.5 + side * 2.6 + gx), ey = y + static_cast<int>(11.0 + gy * 0.5);
        fillRect(c, ex - 1, ey, 3, 1, kWispEye);
        put(c, ex - 2, ey + 1, kWispEye);
        put(c, ex + 2, ey + 1, kWispEye);
      }
      grin(3);
      break;
    case FACE_WORRIED:  // 2 x 2 eyes under worried brows that rise toward the middle, and a small round "oh"
      for (int side = -1; side <= 1; side += 2) {
        const int ex = x + (side < 0 ? 6 : 10) + shift, ey = y + 10;
        fillRect(c, ex, ey, 2, 2, kWispEye);
        const int brow[3][2] = {{side < 0 ? -1 : 2, -1}, {side < 0 ? 0 : 1, -2}, {side < 0 ? 1 : 0, -2}};
        for (const auto& b : brow) put(c, ex + b[0], ey + b[1], kWispEye);
      }
      fillRect(c, x + 8 + shift, y + 14, 2, 2, kWispEye);
      break;
  }
}

}  // namespace

void drawWisp(Canvas& c, int x, int y, int ghost, int frame) {
  const WispLook& look = kWisps[ghost];
  paintFlame(c, x, y, look, kSway[frame], 0, 0);
  paintFace(c, x, y, look, kGazeX[frame] * 0.9, kGazeY[frame] * 0.7, 0);
}

void drawScaredWisp(Canvas& c, int x, int y, int frame) {
  // It shivers from side to side and its flame droops.
  const int shift = frame % 2;
  paintFlame(c, x, y, kScared, kSway[frame] * 0.4, 3.0, shift - 0.5);
  paintFace(c, x, y, kScared, 0, 0, shift);
}

void drawReturningEyes(Canvas& c, int x, int y, int frame) {
  // A faint dotted trace of the flame it lost, and the eyes hurrying home.
  const WispShape& lost = kScared.shape;
  for (int j = 0; j < 19; ++j)
    for (int i = 0; i < 19; ++i) {
      const double px = i + 0.5, py = j + 0.5;
      if (flameHeat(lost, px, py, kSway[frame], 0) >= 0) continue;
      bool edge = false;
      for (int k = 0; k < 4 && !edge; ++k)
        edge = flameHeat(lost, px + (k == 0) - (k == 1), py + (k == 2) - (k == 3), kSway[frame], 0) >= 0;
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

bool wispsTellApart(const Canvas& ghosts) {
  auto bodyOf = [](const Canvas& sheet, int column) {
    return wispBodyColour(column, [&](int x, int y, uint8_t* rgb) {
      const Rgb p = at(sheet, x, y);
      rgb[0] = p.r;
      rgb[1] = p.g;
      rgb[2] = p.b;
      return p != kKey;
    });
  };
  const Canvas frightened = makeEatGhost();
  const char* names[] = {"the ember wisp", "the plum wisp", "the frost wisp", "the amber wisp", "the frightened wisp"};
  const LinearRgb bodies[] = {bodyOf(ghosts, 0), bodyOf(ghosts, 1), bodyOf(ghosts, 2), bodyOf(ghosts, 3),
                              bodyOf(frightened, 0)};
  return closeWispPairs(bodies, 5, [&](int one, int two, Vision vision, double distance) {
           std::fprintf(stderr, "%s and %s stand %.1f apart (CIEDE2000) in %s, less than %.0f\n", names[one],
                        names[two], distance, kVisionNames[vision], kWispDistance);
         }) == 0;
}
