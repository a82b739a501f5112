// Types, rectangle rules and the text copy shared by every part of the game; no SDL here, so game rules stay testable.
// The rectangle rules are in common/rect.cpp, the text copy (copyCut) in common/text.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

// The handheld's portrait screen.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kScreenBits = 16;

// Same layout as SDL's rectangle, so drawing code can hand it to SDL as it is.
struct Rect {
  int16_t x, y;
  uint16_t w, h;
};

// Handles into the fixed registries of pictures, sounds and fonts.
using SurfaceHandle = uint16_t;
using SoundHandle = uint16_t;
using FontHandle = uint16_t;
constexpr uint16_t kNoHandle = 0xFFFF;

// Directions of the player and the ghosts; one step is 2 fine cells.
enum Direction : uint8_t { DIR_LEFT = 0, DIR_RIGHT = 1, DIR_UP = 2, DIR_DOWN = 3, DIR_NONE = 255 };
constexpr int8_t kStepX[4] = {-2, 2, 0, 0};
constexpr int8_t kStepY[4] = {0, 0, -2, 2};

// Every edge excluded: r.x < px < r.x + r.w and r.y < py < r.y + r.h. Used for all stylus hit areas.
bool pointInRect(int px, int py, const Rect& r);

// The game's only overlap test: a top-left corner of one lies in the closed box of the other.
// Rectangles that cross without either corner inside do not touch (the player's and ghosts' rules rely on it).
bool rectsTouch(const Rect& a, const Rect& b);

// Grows (or with negative values shrinks) w by dw / 2 and moves x back by the same, likewise for h and y.
// With (-3, -3) the left and top edges move in by one pixel while right and bottom stay.
void adjustRect(Rect& r, int dw, int dh);

// Copies text into a field of `capacity` bytes, cut to capacity - 1 characters and always terminated: longer
// names, prompts and preference keys and values are cut, never overrun.
void copyCut(char* field, size_t capacity, const char* text);
