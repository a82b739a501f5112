// The platform's pseudo-random generator.
#include "platform/platform.h"

namespace platform {

// The handheld's C library generator: seed * 214013 + 2531011, bits 16..30 returned.
static uint32_t randomState = 1;

void seedRandom(uint32_t seed) { randomState = seed; }

int random() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7fff);
}

}  // namespace platform
