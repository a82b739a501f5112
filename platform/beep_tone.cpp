// The beep's tone, the same on the desktop and on the page.
#include <cmath>

#include "platform/mixer.h"

namespace platform {

int16_t beepSample(int frame, int frames, int rate) {
  const double t = static_cast<double>(frame) / rate;
  const double edge = std::fmin(1.0, std::fmin(frame / (rate * 0.004), (frames - frame) / (rate * 0.02)));
  const double v = 0.7 * std::sin(2 * M_PI * 1320 * t) + 0.3 * std::sin(2 * M_PI * 2640 * t);
  return static_cast<int16_t>(9000 * edge * v);
}

}  // namespace platform
