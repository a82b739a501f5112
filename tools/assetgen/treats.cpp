// Small sprites: the ten treats, the maze tiles and the energizer orb.
#include <cmath>

#include "art.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A shaded ball in four tones from a ramp.
void ball(Canvas& c, double cx, double cy, double r, const Rgb* tones, int count) {
  // The box adds a pixel of margin around the ball, because the casts drop the fraction. With cx 6
  // and r 2.4 it starts at 2 and is 7 wide, which covers the ball's span from 3.6 to 8.4. The
  // callback works in offsets from the ball's centre, so dividing by r gives unit-circle
  // coordinates for both the inside test and ballLight.
  paintRegion(c, static_cast<int>(cx - r - 1), static_cast<int>(cy - r - 1), static_cast<int>(2 * r + 3),
              static_cast<int>(2 * r + 3), cx, cy, [&](double px, double py, Rgb& out) {
                const double nx = px / r, ny = py / r;
                if (nx * nx + ny * ny > 1.0) return false;
                out = ramp(tones, count, ballLight(nx, ny));
                return true;
              });
}

void leaf(Canvas& c, double cx, double cy, double rx, double ry) {
  fillEllipse(c, cx, cy, rx, ry, rgb(0x3aa84a));
  // The highlight sits up and to the left at about half size. It reaches 0.8 of rx from the
  // centre, so it stays within the leaf, and it must follow the darker ellipse or be covered by
  // it.
  fillEllipse(c, cx - rx * 0.3, cy - ry * 0.3, rx * 0.5, ry * 0.45, rgb(0x7bd65a));
}

constexpr Rgb kStem = rgb(0x7a4a24);

void drawGrapes(Canvas& c, int x, int y) {
  constexpr Rgb tones[] = {rgb(0x4a1a6e), rgb(0x7330a0), rgb(0xa04ed0), rgb(0xd49cf5)};
  const double berries[][2] = {{6.0, 8.0}, {10.0, 7.5}, {14.0, 8.0}, {8.0, 11.5}, {12.0, 11.5}, {10.0, 15.0}};
  // Neighbours in a row are about 4 pixels apart but 4.8 wide, so later berries overlap earlier
  // ones. The list runs from the top row down, which leaves the lowest berry in front.
  for (const auto& b : berries) ball(c, x + b[0], y + b[1], 2.4, tones, 4);
  line(c, x + 10, y + 2, x + 10, y + 5, kStem);
  leaf(c, x + 13.5, y + 3.5, 2.6, 1.6);
  outline(c, x, y, 19, 19, rgb(0x220a36));
}

void drawPear(Canvas& c, int x, int y) {
  constexpr Rgb tones[] = {rgb(0x5f8a1e), rgb(0x8cbf2e), rgb(0xc0e25a), rgb(0xeefaa8)};
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    // Two balls blended into one pear; the light falls as on the lower ball.
    const double lower = std::hypot(px - 9.5, py - 12.3) / 5.6, upper = std::hypot(px - 9.8, py - 6.8) / 3.3;
    // The neck fills the notch between the two balls. Its half-width grows from 3.3 at the upper
    // centre to 5.9 at the lower one, for example 4.6 at py 9.55. Outside those rows the value 2
    // simply fails the test.
    const double neck = py > 6.8 && py < 12.3 ? std::fabs(px - 9.6) / (3.3 + (py - 6.8) / 5.5 * 2.6) : 2;
    // All three measures are scaled so that 1 is the edge. A pixel is dropped only when it lies
    // outside both balls and the neck.
    if (lower > 1 && upper > 1 && neck > 1) return false;
    // One ellipse around the whole fruit supplies the light, so no seam shows where balls and neck
    // meet.
    out = ramp(tones, 4, ballLight((px - 9.5) / 6.5, (py - 10.5) / 8.0) * 1.05);
    return true;
  });
  line(c, x + 10, y + 1, x + 10, y + 3, kStem);
  leaf(c, x + 12.8, y + 2.6, 2.3, 1.3);
  outline(c, x, y, 19, 19, rgb(0x2c3a0c));
}

void drawCarrot(Canvas& c, int x, int y) {
  constexpr Rgb tones[] = {rgb(0xb4460a), rgb(0xe86a14), rgb(0xff9a3a), rgb(0xffc884)};
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    // A cone leaning to the lower left.
    const double t = (py - 6.0) / 11.5;
    if (t < 0 || t > 1) return false;
    // From top to tip the axis moves from 10 to 7 while the half-width shrinks from 4.2 to 0.4.
    // The added 0.4 also keeps the division for d away from zero at t = 1.
    const double axis = 10.0 - 3.0 * t, half = 3.8 * (1 - t) + 0.4;
    const double d = (px - axis) / half;
    if (std::fabs(d) > 1) return false;
    // Ridges fall on every third row of the cell and cover only part of the width, from just left
    // of the axis to 0.6 of the way to the right edge.
    const bool ridge = static_cast<int>(py) % 3 == 0 && d > -0.2 && d < 0.6;
    out = ridge ? tones[0] : ramp(tones, 4, 0.75 - 0.45 * d - 0.2 * t);
    return true;
  });
  const Rgb greens[] = {rgb(0x2f9a44), rgb(0x5cc85a)};
  line(c, x + 9, y + 6, x + 7, y + 1, greens[0]);
  line(c, x + 10, y + 6, x + 11, y + 1, greens[1]);
  line(c, x + 11, y + 6, x + 14, y + 2, greens[0]);
  outline(c, x, y, 19, 19, rgb(0x3e1a06));
}

void drawMushroom(Canvas& c, int x, int y) {
  constexpr Rgb cap[] = {rgb(0x8a3a1e), rgb(0xc0582e), rgb(0xe48a4a), rgb(0xf8bc7c)};
  constexpr Rgb stem[] = {rgb(0xbfae92), rgb(0xe6dcc4), rgb(0xfbf5e6)};
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    // The stem is tested before the cap, so it wins where the two overlap between 9.5 and 10.5. It
    // widens slightly downward.
    if (py > 9.5 && py < 17.5 && std::fabs(px - 9.5) < 2.9 + (py - 9.5) * 0.12) {
      out = ramp(stem, 3, 0.8 - (px - 9.5) / 5.0);
      return true;
    }
    const double nx = (px - 9.5) / 8.0, ny = (py - 10.5) / 7.5;
    if (py > 10.5 || nx * nx + ny * ny > 1) return false;
    out = ramp(cap, 4, ballLight(nx, ny + 0.3));
    return true;
  });
  // Each spot is two pixels wide. The first pair names its type because the list's element type is
  // deduced from it; bare braces alone would give none.
  for (const auto& s : {std::pair<int, int>{6, 6}, {11, 4}, {13, 8}, {8, 9}}) {
    put(c, x + s.first, y + s.second, rgb(0xfff1d6));
    put(c, x + s.first + 1, y + s.second, rgb(0xfff1d6));
  }
  fillRect(c, x + 3, y + 10, 13, 1, rgb(0x6a2a14));  // the cap's underside
  outline(c, x, y, 19, 19, rgb(0x3a1a0a));
}

void drawDonut(Canvas& c, int x, int y) {
  constexpr Rgb dough[] = {rgb(0xa8642c), rgb(0xd08c48), rgb(0xeab070)};
  constexpr Rgb icing[] = {rgb(0xd0487a), rgb(0xf27aa4), rgb(0xffb0cc), rgb(0xffe0ea)};
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    // Stretching y by 1.15 before measuring flattens the ring: it reaches 8 pixels sideways but
    // only about 7 up and down.
    const double d = std::hypot(px - 9.5, (py - 10.0) * 1.15);
    if (d > 8.0 || d < 2.6) return false;
    const double a = std::atan2(py - 10.0, px - 9.5);
    // The icing's outer edge waves between 5.9 and 7.3, five times round. The factor must stay a
    // whole number, or the wave would break where atan2 jumps from pi to -pi.
    const double icingEdge = 6.6 + 0.7 * std::sin(a * 5.0);
    const double light = ballLight((px - 9.5) / 9.0, (py - 10.0) / 9.0);
    // Icing starts at 3.2 while the hole ends at 2.6, which leaves a thin rim of bare dough around
    // the hole.
    if (d < icingEdge && d > 3.2)
      out = ramp(icing, 4, light);
    else
      out = ramp(dough, 3, light);
    return true;
  });
  const Rgb sprinkles[] = {rgb(0x5ad0ff), rgb(0xfff27a), rgb(0x8cf08a), rgb(0xfffdf6), rgb(0x5ad0ff), rgb(0xfff27a)};
  const int spots[][2] = {{6, 6}, {12, 5}, {14, 10}, {5, 11}, {9, 14}, {13, 14}};
  for (int i = 0; i < 6; ++i) put(c, x + spots[i][0], y + spots[i][1], sprinkles[i]);
  outline(c, x, y, 19, 19, rgb(0x4a1a20));
}

void drawBanana(Canvas& c, int x, int y) {
  constexpr Rgb tones[] = {rgb(0xc08a10), rgb(0xf0c830), rgb(0xffe66a), rgb(0xfff6b8)};
  // The banana is a slice of a ring whose centre lies above the cell. As y grows downward, angles
  // between 0 and pi point down into the cell, and s runs from 0 at the right end to 1 at the
  // left.
  const double cx = 9.5, cy = -1.0, inner = 11.0;
  const double a0 = 0.45, a1 = kPi - 0.45;
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    const double d = std::hypot(px - cx, py - cy), a = std::atan2(py - cy, px - cx);
    if (a < a0 || a > a1) return false;
    const double s = (a - a0) / (a1 - a0);
    // Thickness goes from 0.6 at the ends to 5.2 in the middle, growing outward from the fixed
    // inner radius. The 0.6 keeps the division for across from hitting zero.
    const double thick = 0.6 + 4.6 * std::sin(kPi * s);
    if (d < inner || d > inner + thick) return false;
    const double across = (d - inner) / thick;
    const bool tip = s < 0.07 || s > 0.95;
    out = tip ? rgb(0x6a4414) : ramp(tones, 4, 0.95 - 0.8 * across);
    return true;
  });
  outline(c, x, y, 19, 19, rgb(0x4a3208));
}

void drawCupcake(Canvas& c, int x, int y) {
  constexpr Rgb frosting[] = {rgb(0xc8a0e0), rgb(0xe6c8f6), rgb(0xfaeeff)};
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    if (py >= 11 && py <= 17.5) {  // pleated wrapper, narrowing downward
      const double half = 5.6 - (py - 11) * 0.35;
      if (std::fabs(px - 9.5) > half) return false;
      out = static_cast<int>(px + 0.5) % 2 == 0 ? rgb(0x2fa0b8) : rgb(0x5cd0e0);
      return true;
    }
    // Three rings of frosting piled up.
    const double rings[][3] = {{9.5, 10.0, 6.2}, {9.5, 7.2, 4.6}, {9.5, 4.8, 2.8}};
    // The first ring that contains the pixel wins, so the order from bottom to top puts each lower
    // ring in front of the one above it.
    for (const auto& ring : rings) {
      const double nx = (px - ring[0]) / ring[2], ny = (py - ring[1]) / (ring[2] * 0.62);
      if (nx * nx + ny * ny <= 1 && py < 11) {
        out = ramp(frosting, 3, ballLight(nx, ny) * 1.1);
        return true;
      }
    }
    return false;
  });
  fillEllipse(c, x + 9.5, y + 2.6, 1.6, 1.6, rgb(0xe8304a));
  put(c, x + 9, y + 2, rgb(0xff9aa8));
  outline(c, x, y, 19, 19, rgb(0x2a1a40));
}

void drawCandy(Canvas& c, int x, int y) {
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    const double nx = (px - 9.5) / 4.8, ny = (py - 9.5) / 4.2;
    if (nx * nx + ny * ny <= 1) {
      const bool stripe = static_cast<int>(std::floor((px + py) / 2.0)) % 2 == 0;
      out = stripe ? rgb(0xff4a6a) : rgb(0xfff4f0);
      // The lower rim is darkened by swapping both stripe colours, from about 0.8 of the radius
      // outward.
      if (nx * nx + ny * ny > 0.65 && ny > 0) out = stripe ? rgb(0xb82a48) : rgb(0xd8c8d0);
      return true;
    }
    // Twisted wrapper ends, fanning out to both sides.
    const double ex = std::fabs(px - 9.5) - 4.2;
    if (ex > 0 && ex < 4.6 && std::fabs(py - 9.5) < 1.0 + ex * 0.75) {
      out = static_cast<int>(py) % 2 == 0 ? rgb(0x8ae0ff) : rgb(0x4ab0e8);
      return true;
    }
    return false;
  });
  outline(c, x, y, 19, 19, rgb(0x1e2a50));
}

void drawLemon(Canvas& c, int x, int y) {
  constexpr Rgb tones[] = {rgb(0xc0a010), rgb(0xf0d42a), rgb(0xfff06a), rgb(0xfffcc8)};
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    const double nx = (px - 9.5) / 7.0, ny = (py - 10.5) / 5.3;
    const bool nub = std::fabs(py - 10.5) < 1.2 && std::fabs(px - 9.5) < 8.6;
    if (nx * nx + ny * ny > 1 && !nub) return false;
    // The nubs reach past the ellipse, to nx of about 1.23, so nx is limited to 1 with its sign
    // kept. They are then lit like the ellipse's own edge.
    out = ramp(tones, 4, ballLight(std::fmin(1.0, std::fabs(nx)) * (nx < 0 ? -1 : 1) * 0.9, ny * 0.9));
    return true;
  });
  leaf(c, x + 12.5, y + 4.2, 2.8, 1.4);
  put(c, x + 10, y + 5, kStem);
  outline(c, x, y, 19, 19, rgb(0x4a3a06));
}

void drawIceCream(Canvas& c, int x, int y) {
  paintRegion(c, x, y, 19, 19, x, y, [&](double px, double py, Rgb& out) {
    if (py >= 9.5 && py <= 18) {  // waffle cone
      const double half = 4.8 * (18 - py) / 8.5;
      if (std::fabs(px - 9.5) > half) return false;
      // Two sets of diagonals form the waffle. The 40 keeps px - py positive, since casting and %
      // both work toward zero and would upset the spacing around it: px 5, py 12 gives 33, which
      // is on a line.
      const bool grid = (static_cast<int>(px + py) % 3 == 0) || (static_cast<int>(px - py + 40) % 3 == 0);
      out = grid ? rgb(0xb0742e) : rgb(0xe6ae5e);
      return true;
    }
    return false;
  });
  constexpr Rgb mint[] = {rgb(0x3aa88a), rgb(0x6ad8b0), rgb(0xb8f6dc)};
  constexpr Rgb berry[] = {rgb(0xd04a7a), rgb(0xf47aa4), rgb(0xffc0d6)};
  // The scoops come after the cone to hide its flat top, and the berry one comes last because it
  // overlaps the mint one.
  ball(c, x + 9.5, y + 8.4, 4.6, mint, 3);
  ball(c, x + 9.5, y + 4.0, 3.3, berry, 3);
  put(c, x + 8, y + 9, rgb(0x4a2a1a));
  put(c, x + 11, y + 7, rgb(0x4a2a1a));
  put(c, x + 10, y + 11, rgb(0x4a2a1a));
  outline(c, x, y, 19, 19, rgb(0x3a2412));
}

}  // namespace

// The treats in the order of the sheet: level L shows treat L % 10.
using TreatPainter = void (*)(Canvas&, int, int);
constexpr TreatPainter kTreats[10] = {drawGrapes, drawPear,    drawCarrot, drawMushroom, drawDonut,
                                      drawBanana, drawCupcake, drawCandy,  drawLemon,    drawIceCream};

// Kinds past 9 wrap round, so 13 paints the mushroom at index 3. A negative kind must not be
// passed: its remainder can be negative and would index before the table.
void drawTreat(Canvas& c, int x, int y, int kind) { kTreats[kind % 10](c, x, y); }

Canvas makeFruits() {
  Canvas sheet = makeCanvas(190, 19, kKey);
  // Each treat gets its own 19-pixel column, so the lemon, index 8, starts at x 152. Changing the
  // number of treats means changing the table size, the modulus, this loop and the sheet width
  // together.
  for (int k = 0; k < 10; ++k) drawTreat(sheet, k * 19, 0, k);
  return sheet;
}

Canvas makeBrickpoint() {
  Canvas tiles = makeCanvas(18, 9, kKey);
  // The dot: a warm 3 x 3 crumb with soft corners, centred in its 9 x 9 tile.
  fillRect(tiles, 3, 3, 3, 3, rgb(0xffc27a));
  // The index splits into column and row, giving the four corners (3, 3), (5, 3), (3, 5) and (5,
  // 5).
  for (int i = 0; i < 4; ++i) put(tiles, 3 + (i % 2) * 2, 3 + (i / 2) * 2, rgb(0xd08a4a));
  put(tiles, 4, 4, rgb(0xfff4dc));
  // The wall: neighbouring tiles lie 6 pixels apart and overlap by 3, so the brick pattern repeats every
  // 6 pixels both ways and the outer ring stays transparent: overlapping copies join without seams into
  // bands of two courses of bricks with mortar along both edges. Even the lit top of a brick stays dim enough
  // for a pale frightened wisp to stand out against it.
  const Rgb mortar = rgb(0x2a2e6c), brickTop = rgb(0x6c76d4), brickBase = rgb(0x5a64c8), brickEnd = rgb(0x4850a8);
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 7; ++i) {
      Rgb p;
      if (j % 3 == 1) {
        p = mortar;
      } else {
        const bool courseA = (j % 6) == 2 || (j % 6) == 3;
        const int joint = courseA ? 1 : 4;  // vertical mortar column of this course, every 6 pixels
        // Adding 6 before the second % keeps the result in 0 to 5 left of the joint: i 3 with
        // joint 4 gives -1, then 5, the shaded end of a brick.
        const int fromJoint = ((i - joint) % 6 + 6) % 6;
        if (fromJoint == 0)
          p = mortar;
        else if (fromJoint == 5)
          p = brickEnd;
        else
          p = (j % 3 == 2) ? brickTop : brickBase;
      }
      put(tiles, 9 + i, j, p);
    }
  return tiles;
}

void drawOrb(Canvas& c, int x, int y) {
  constexpr Rgb tones[] = {rgb(0xd0600a), rgb(0xf59a1e), rgb(0xffcf4a), rgb(0xfff0a0), rgb(0xfffdf0)};
  paintRegion(c, x, y, 13, 13, x, y, [&](double px, double py, Rgb& out) {
    const double nx = (px - 6.5) / 4.6, ny = (py - 6.5) / 4.6;
    if (nx * nx + ny * ny > 1) return false;
    // The last term brightens the heart by up to 0.25 and fades to nothing at the rim, so the orb
    // seems to glow from within.
    out = ramp(tones, 5, 0.15 + 0.85 * ballLight(nx, ny) + 0.25 * (1 - std::hypot(nx, ny)));
    return true;
  });
  outline(c, x, y, 13, 13, rgb(0x7a2a08));
  // Four short rays of light.
  const Rgb ray = rgb(0xfff0a0);
  // The rays sit on the outermost rows and columns, clear of the ball, and are put after the
  // outline call so that it does not take them in.
  put(c, x + 6, y + 0, ray);
  put(c, x + 6, y + 12, ray);
  put(c, x + 0, y + 6, ray);
  put(c, x + 12, y + 6, ray);
}

Canvas makeEnergizer() {
  Canvas orb = makeCanvas(13, 13, kKey);
  drawOrb(orb, 0, 0);
  return orb;
}
