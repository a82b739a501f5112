// The frame period the real play loop keeps (passes of pollAndPass with the 15 ms pace, on the dummy video
// driver, each timed from its start to the start of the next), against a bare loop that only flips the screen
// and waits by the same rule. The bare loop's periods are the machine's share, its timer's grain and the
// scheduler's lateness, so the targets hold the game's figures as ratios to the bare loop's: a slower or busier
// machine moves both, a dearer or longer pass moves the game's alone. The two take turns every few passes, so that
// a load that comes and goes for a second or two meets both alike.
#include <SDL.h>

#include <cstdio>

#include "common.h"
#include "common/records.h"
#include "common/system.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "play/level.h"
#include "play/loop.h"

constexpr int kTurns = 200;            // of each loop, taking turns
constexpr int kPassesPerTurn = 10;     // so 2000 passes of each
constexpr double kPaceMs = 15.0;       // the game's frame pace: the game may never run faster
constexpr double kMedianRatio = 1.03;  // the game's median period at most 3 % (about 0.45 ms) over the bare loop's
constexpr double kP99Ratio = 1.25;     // and its 99th percentile at most a quarter over the bare loop's

// One pass of the reference: runFrame's flip and wait, with nothing drawn and no play before it.
static void barePass() {
  const uint32_t start = platform::ticks();
  SDL_Flip(screen);
  platform::delay(frameWaitMs(start, platform::ticks()));
}

// One turn of passes of the game (or of the bare loop), each pass's period added to `periods`. A death's 400 ms
// animation and a new level's wait are not frame periods: those passes are left out and counted in *interrupted.
static void runTurn(bool game, std::vector<double>& periods, int* interrupted) {
  for (int i = 0; i < kPassesPerTurn; ++i) {
    const uint8_t lives = gameState.lives, level = gameState.levelIndex;
    const auto start = std::chrono::steady_clock::now();
    if (game) {
      pollAndPass();
    } else {
      barePass();
    }
    const double period = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (gameState.lives != lives || gameState.levelIndex != level) {
      ++*interrupted;
    } else {
      periods.push_back(period);
    }
  }
}

static void printLine(const char* what, const Summary& s, const std::vector<double>& periods) {
  int over16 = 0;
  for (double period : periods) over16 += period > 16.0;
  std::printf("%-9s median %.2f  p99 %.2f  worst %.2f  (%zu passes, %d over 16 ms)\n", what, s.median, s.p99, s.worst,
              s.count, over16);
}

int main() {
  openBenchGame(true);
  platform::seedRandom(99);
  startLevel(0);
  gameState.lives = 255;
  std::vector<double> gamePeriods, barePeriods;
  int interrupted = 0;
  for (int turn = 0; turn < kTurns; ++turn) {
    runTurn(true, gamePeriods, &interrupted);
    runTurn(false, barePeriods, &interrupted);
  }
  const Summary g = summarize(gamePeriods), b = summarize(barePeriods);
  std::printf(
      "frame period, ms: the real loop, and a bare loop that only flips and waits by the same rule, taking\n"
      "turns of %d passes (%d passes left out for a death or new level)\n",
      kPassesPerTurn, interrupted);
  printLine("game", g, gamePeriods);
  printLine("bare flip", b, barePeriods);
  const double medianRatio = g.median / b.median, p99Ratio = g.p99 / b.p99;
  std::printf("game / bare flip: median %.3f, p99 %.3f\n", medianRatio, p99Ratio);
  const bool paceMet = g.median >= kPaceMs;
  const bool medianMet = medianRatio <= kMedianRatio;
  const bool p99Met = p99Ratio <= kP99Ratio;
  std::printf("target: game median >= %.0f ms (never faster than the pace): %s\n", kPaceMs, paceMet ? "met" : "MISSED");
  std::printf("target: game median <= %.2f x the bare loop's: %s\n", kMedianRatio, medianMet ? "met" : "MISSED");
  std::printf("target: game p99 <= %.2f x the bare loop's: %s\n", kP99Ratio, p99Met ? "met" : "MISSED");
  closeBenchGame();
  return paceMet && medianMet && p99Met ? 0 : 1;
}
