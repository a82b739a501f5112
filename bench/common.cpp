// Shared benchmark set-up: the built game on the dummy drivers (support/headless.h of the tests), the scripted
// keys and the statistics.
#include "common.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "menu/hof.h"
#include "platform/platform.h"
#include "platform/scripted/clock.h"
#include "play/modes.h"
#include "support/headless.h"

void openBenchGame(bool realTime) {
  platform::overrideProgramFile(NIBBEX_GAME_DIR "/nibbex");
  if (const char* failure = startHeadlessGame()) {
    std::fprintf(stderr, "SDL: %s\n", failure);
    std::exit(1);
  }
  // A game over must not stop in the name entry, which would wait for a player.
  for (HallOfFameEntry& entry : hallOfFame) entry.score = UINT32_MAX;
  // The scripted clock lets a frame's 15 ms pass at once; the real-time runs keep SDL's pace and timer. Either
  // way a wait for a tap returns at once, as no one is there to tap.
  platform::scripted::reset();
  platform::useClock(realTime ? platform::scripted::realTimeClock : platform::scripted::clock);
}

void closeBenchGame() {
  stopFrightenedTimer();
  stopHeadlessGame();
}

static uint32_t nextRandom(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7fff;
}

void startScript(ScriptedKeys& script, uint32_t seed) {
  std::fill(std::begin(script.keys), std::end(script.keys), 0);
  script.seed = seed;
  script.passesLeft = 0;
}

const uint8_t* nextKeys(ScriptedKeys& script) {
  if (script.passesLeft-- <= 0) {
    static constexpr SDLKey kDirections[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
    std::fill(std::begin(script.keys), std::end(script.keys), 0);
    script.keys[kDirections[nextRandom(script.seed) % 4]] = 1;
    script.passesLeft = 20 + static_cast<int>(nextRandom(script.seed) % 61);
  }
  return script.keys;
}

double threadMicroseconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

Summary summarize(std::vector<double> samples) {
  Summary s{0, 0, 0, samples.size()};
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  s.median = samples[samples.size() / 2];
  s.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  s.worst = samples.back();
  return s;
}
