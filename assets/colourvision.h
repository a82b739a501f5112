// How colours look to eyes with one kind of cone missing, how far apart two colours look, and what the body colour
// of a wisp is. Used by the asset generator, which refuses to draw wisps that some eyes could not tell apart, and by
// the tests; never during play. Inline functions only, with no file of their own to build.
#pragma once
#include <cmath>
#include <cstdint>

#include "assets/contrast.h"

// Light in the screen's three primaries, each 0 to 1 (sRGB with its gamma undone).
struct LinearRgb {
  double r, g, b;
};

// A colour in CIELAB (D65 white): lightness 0 to 100, and the green-red and blue-yellow axes.
struct Lab {
  double l, a, b;
};

// The ways of seeing the wisps are told apart in: normal vision, and the three dichromacies, each the whole loss
// of one kind of cone (red, green, blue).
enum Vision { VISION_NORMAL, VISION_PROTANOPIA, VISION_DEUTERANOPIA, VISION_TRITANOPIA, VISION_COUNT };
constexpr const char* kVisionNames[VISION_COUNT] = {"normal vision", "protanopia", "deuteranopia", "tritanopia"};

// The least CIEDE2000 distance between the body colours of any two wisps, in every way of seeing. 20 is a
// difference plain at a glance on a small moving figure (2 is about the least a trained eye sees side by side).
constexpr double kWispDistance = 20.0;

// Linear RGB as a dichromat sees it: Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", their matrices for severity 1, applied to linear light; normal vision
// is the identity.
constexpr double kVisionMatrices[VISION_COUNT][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};

// An 8-bit sRGB colour as light.
inline LinearRgb linearRgb(uint8_t r, uint8_t g, uint8_t b) {
  return {linearChannel(r), linearChannel(g), linearChannel(b)};
}

// A colour as it looks in a way of seeing. A screen shows no light outside 0 to 1, so the result is held there.
inline LinearRgb seenAs(LinearRgb c, Vision vision) {
  const double(&m)[3][3] = kVisionMatrices[vision];
  auto row = [&](int i) { return std::fmin(1.0, std::fmax(0.0, m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b)); };
  return {row(0), row(1), row(2)};
}

// Linear sRGB to CIE XYZ (the sRGB primaries, D65 white) and on to CIELAB.
inline Lab labOf(LinearRgb c) {
  const double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
  const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  const double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
  auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The CIEDE2000 colour difference of two CIELAB colours (kL = kC = kH = 1), after Sharma, Wu and Dalal (2005),
// "The CIEDE2000 Color-Difference Formula: Implementation Notes": about 1 for a difference just seen side by side.
inline double ciede2000(Lab one, Lab two) {
  constexpr double kPi = 3.14159265358979323846, kDeg = kPi / 180;
  auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
  const double chromaMean = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2;
  const double g = 0.5 * (1 - std::sqrt(pow7(chromaMean) / (pow7(chromaMean) + pow7(25.0))));
  const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
  const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, two.b);
  auto hue = [&](double a, double b) {
    if (a == 0 && b == 0) return 0.0;
    const double h = std::atan2(b, a) / kDeg;
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(a1, one.b), h2 = hue(a2, two.b);
  const bool grey = c1 * c2 == 0;
  // The hue's step the short way round, and the mean hue likewise.
  double dh = h2 - h1;
  if (grey)
    dh = 0;
  else if (dh > 180)
    dh -= 360;
  else if (dh < -180)
    dh += 360;
  double hMean = h1 + h2;
  if (!grey) hMean = std::fabs(h1 - h2) <= 180 ? hMean / 2 : (hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2);
  const double dL = two.l - one.l, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(dh / 2 * kDeg);
  const double lMean = (one.l + two.l) / 2, cMean = (c1 + c2) / 2;
  const double t = 1 - 0.17 * std::cos((hMean - 30) * kDeg) + 0.24 * std::cos(2 * hMean * kDeg) +
                   0.32 * std::cos((3 * hMean + 6) * kDeg) - 0.20 * std::cos((4 * hMean - 63) * kDeg);
  const double turn = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double rc = 2 * std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25.0)));
  const double sl = 1 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
  const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
  const double rt = -std::sin(2 * turn * kDeg) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// How far apart two colours look in a way of seeing.
inline double distanceSeenAs(LinearRgb one, LinearRgb two, Vision vision) {
  return ciede2000(labOf(seenAs(one, vision)), labOf(seenAs(two, vision)));
}

// The body colour of a wisp: the main tone of its body, the colour most of its body's pixels have over the four
// frames of its column in a sprite sheet (the game shows them in turn, at random), as the 16-bit screen shows them;
// of two tones as common, the first found. Its body is every drawn pixel whose four neighbours in its 19 x 19 cell
// are drawn too, which leaves out the dark outline around it. The main tone is the colour a player names the wisp
// by: the face, the sparks and the glow of its core are too small a part of it to change that, while a mean
// would let large white eyes pale a wisp. pixel(x, y, rgb) tells whether the sheet's pixel (x, y) is drawn and,
// if it is, writes its colour to rgb[0..2]. Used by the asset generator's check of the ghosts' picture and by the
// tests of the generated pictures, so both measure alike.
template <typename Pixel>
LinearRgb wispBodyColour(int column, Pixel pixel) {
  constexpr int kCell = 19, kFrames = 4;
  uint32_t tones[kCell * kCell * kFrames];
  int counts[kCell * kCell * kFrames];
  int toneCount = 0, main = -1;
  for (int frame = 0; frame < kFrames; ++frame) {
    const int x0 = column * kCell, y0 = frame * kCell;
    uint8_t rgb[3];
    auto drawn = [&](int x, int y) {
      return x >= x0 && x < x0 + kCell && y >= y0 && y < y0 + kCell && pixel(x, y, rgb);
    };
    for (int y = y0; y < y0 + kCell; ++y)
      for (int x = x0; x < x0 + kCell; ++x) {
        if (!drawn(x - 1, y) || !drawn(x + 1, y) || !drawn(x, y - 1) || !drawn(x, y + 1) || !drawn(x, y)) continue;
        const uint32_t tone = static_cast<uint32_t>(shownChannel(rgb[0], 5)) << 16 |
                              static_cast<uint32_t>(shownChannel(rgb[1], 6)) << 8 | shownChannel(rgb[2], 5);
        int i = 0;
        while (i < toneCount && tones[i] != tone) ++i;
        if (i == toneCount) {
          tones[toneCount] = tone;
          counts[toneCount++] = 0;
        }
        ++counts[i];
        if (main < 0 || counts[i] > counts[main]) main = i;
      }
  }
  if (main < 0) return LinearRgb{0, 0, 0};
  return linearRgb(static_cast<uint8_t>(tones[main] >> 16), static_cast<uint8_t>(tones[main] >> 8),
                   static_cast<uint8_t>(tones[main]));
}

// Calls close(one, two, vision, distance) for each two of the count body colours that stand less than
// kWispDistance apart in a way of seeing, and returns how many times it did. The generator and the tests judge the
// wisps by it.
template <typename Close>
int closeWispPairs(const LinearRgb* bodies, int count, Close close) {
  int found = 0;
  for (int vision = 0; vision < VISION_COUNT; ++vision)
    for (int one = 0; one < count; ++one)
      for (int two = one + 1; two < count; ++two) {
        const double distance = distanceSeenAs(bodies[one], bodies[two], static_cast<Vision>(vision));
        if (distance >= kWispDistance) continue;
        close(one, two, static_cast<Vision>(vision), distance);
        ++found;
      }
  return found;
}
