// Tick count and the pseudo-random generator of the platform.
#include "platform/platform.h"

#include <time.h>

namespace platform {

uint32_t ticks() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(ts.tv_sec * 1000u + ts.tv_nsec / 1000000);
}

// The handheld's C library generator: seed * 214013 + 2531011, bits 16..30 returned.
static uint32_t randomState = 1;

void seedRandom(uint32_t seed) { randomState = seed; }

int random() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7fff);
}

}  // namespace platform
