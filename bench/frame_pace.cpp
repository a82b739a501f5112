// The frame period the real play loop keeps: passes of pollAndPass with the 15 ms pace, on the dummy video
// driver, timed from the start of one pass to the start of the next.
#include <cstdio>

#include "common.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/level.h"
#include "play/loop.h"

constexpr int kPasses = 2000;

int main() {
  openBenchGame(true);
  platform::seedRandom(99);
  startLevel(0);
  gameState.lives = 255;
  std::vector<double> periods;
  int interrupted = 0;
  auto previous = std::chrono::steady_clock::now();
  uint8_t lives = gameState.lives, level = gameState.levelIndex;
  for (int i = 0; i < kPasses; ++i) {
    pollAndPass();
    const auto now = std::chrono::steady_clock::now();
    const double period = std::chrono::duration<double, std::milli>(now - previous).count();
    previous = now;
    // A death's 400 ms animation or a new level's wait is not a frame period.
    if (gameState.lives != lives || gameState.levelIndex != level) {
      ++interrupted;
    } else {
      periods.push_back(period);
    }
    lives = gameState.lives;
    level = gameState.levelIndex;
  }
  const Summary s = summarize(periods);
  std::printf("real loop frame period over %zu passes (%d left out for a death or new level), ms:\n", s.count,
              interrupted);
  int over16 = 0;
  for (double period : periods) over16 += period > 16.0;
  std::printf("median %.2f  p99 %.2f  worst %.2f  (%d over 16 ms)\n", s.median, s.p99, s.worst, over16);
  const bool met = s.median >= 15.0 && s.median <= 15.5 && s.p99 < 17.0;
  std::printf("targets: median 15.0..15.5 ms, p99 < 17 ms: %s\n", met ? "met" : "MISSED");
  closeBenchGame();
  return met ? 0 : 1;
}
