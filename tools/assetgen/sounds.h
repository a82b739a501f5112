// The game's four sound effects, synthesized as 11025 Hz mono 16-bit samples.
#pragma once
#include <cstdint>
#include <vector>

// A dot eaten: a short two-step munch, about 80 ms.
std::vector<int16_t> makeEatSound();
// An energizer or the fruit eaten: a rising shimmering sweep, about 400 ms.
std::vector<int16_t> makeEnergizerSound();
// The hero caught: a sinking warble, about 700 ms.
std::vector<int16_t> makeCaughtSound();
// A maze cleared: a bright little jingle, about one second.
std::vector<int16_t> makeLevelUpSound();
