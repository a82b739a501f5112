// The transparent key colour of every picture: the asset generator paints see-through pixels with it and the
// loader keys it out. No SDL here, so the generator reads the same numbers as the game. Constants only.
#pragma once
#include <cstdint>

struct KeyColour {
  uint8_t r, g, b;
};

// One step of blue below white, so that pure white stays opaque.
constexpr KeyColour kKeyColour = {255, 255, 254};
