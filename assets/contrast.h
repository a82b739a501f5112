// How far apart two colours look, and the colours the game's 16-bit screen really shows. Used by the asset
// generator, which refuses to bake text that would be hard to read, and by the tests; never during play.
// Inline functions only, with no file of their own to build.
#pragma once
#include <cmath>
#include <cstdint>

// Least contrast ratios: text against what lies under it, and a figure that must stand out from the maze.
constexpr double kTextContrast = 4.5;
constexpr double kFigureContrast = 3.0;  // checked by the asset tests only; kept beside the text rule it goes with

// An 8-bit sRGB channel as light, 0 to 1: the screen's gamma undone. The luminance below and the colour
// vision rules of colourvision.h start from it.
inline double linearChannel(uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Brightness of an 8-bit sRGB colour as the eye weighs it, 0 (black) to 1 (white): each channel is made
// linear, then green counts most and blue least.
inline double relativeLuminance(uint8_t r, uint8_t g, uint8_t b) {
  return 0.2126 * linearChannel(r) + 0.7152 * linearChannel(g) + 0.0722 * linearChannel(b);
}

// Contrast ratio of two luminances in either order: 1 for the same brightness up to 21 for white on black.
inline double contrastRatio(double a, double b) { return (std::fmax(a, b) + 0.05) / (std::fmin(a, b) + 0.05); }

// An 8-bit channel as the screen shows it with `bits` bits: the low bits are dropped when the picture is
// blitted, and reading the pixel back repeats the kept bits into the low ones.
inline uint8_t shownChannel(uint8_t v, int bits) {
  const int kept = v >> (8 - bits);
  return static_cast<uint8_t>(kept << (8 - bits) | kept >> (2 * bits - 8));
}

// Luminance of a colour after its trip through the 5-6-5 bits of the screen.
inline double shownLuminance(uint8_t r, uint8_t g, uint8_t b) {
  return relativeLuminance(shownChannel(r, 5), shownChannel(g, 6), shownChannel(b, 5));
}
