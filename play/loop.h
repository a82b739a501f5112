// The play loop and its 15 ms frame pace.
#pragma once
#include <cstdint>

// Runs the game after start-up; never returns.
[[noreturn]] void playLoop();
