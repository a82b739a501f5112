// The game's side of demos: what a recording starts from, the digest of the play records, the figures of the end.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/options.h"
#include "common/records.h"
#include "common/version.h"
#include "demo/demo.h"
#include "maze/maze.h"
#include "menu/hof.h"
#include "platform/platform.h"
#include "platform/replace.h"

static_assert(kHallOfFameSize <= kDemoMaxScores && kHofNameSize == kDemoNameSize,
              "a demo's header holds the whole hall of fame");

// The hall of fame the sitting began with: records made are the entries it did not hold.
static HallOfFameTable startingHallOfFame;

// FNV-1a over the values, in a fixed order; each value as its four bytes, whatever its type in the records.
static void mix(uint32_t* hash, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    *hash ^= (value >> (8 * i)) & 0xFF;
    *hash *= 16777619u;
  }
}

uint32_t playDigest() {
  uint32_t hash = 2166136261u;
  mix(&hash, static_cast<uint32_t>(gameState.score));
  mix(&hash, gameState.lives);
  mix(&hash, gameState.levelIndex);
  mix(&hash, gameState.fruitShown);
  mix(&hash, gameState.dotsEaten);
  mix(&hash, gameState.frameCounter);
  mix(&hash, gameState.paused);
  mix(&hash, static_cast<uint16_t>(player.x));
  mix(&hash, static_cast<uint16_t>(player.y));
  mix(&hash, player.facing);
  mix(&hash, player.wanted);
  mix(&hash, player.mouthFrame);
  mix(&hash, player.passCounter);
  mix(&hash, player.portalLatch);
  for (const GhostRecord& ghost : ghosts) {
    mix(&hash, static_cast<uint16_t>(ghost.x));
    mix(&hash, static_cast<uint16_t>(ghost.y));
    mix(&hash, ghost.mode.load());
    mix(&hash, ghost.animRow);
  }
  for (const HallOfFameEntry& entry : hallOfFame) {
    // The name up to its end only: what lies in the buffer past it is no part of the record.
    for (int i = 0; i < kHofNameSize && entry.name[i] != '\0'; ++i) mix(&hash, static_cast<uint8_t>(entry.name[i]));
    mix(&hash, entry.level);
    mix(&hash, entry.score);
  }
  return hash;
}

void playFigures(DemoFigures* figures) {
  figures->score = static_cast<uint32_t>(gameState.score);
  figures->level = gameState.levelIndex;
  // The same entry twice in the table (a name and score made again) counts once as old.
  int made = 0;
  for (const HallOfFameEntry& entry : hallOfFame) {
    bool old = false;
    for (const HallOfFameEntry& was : startingHallOfFame) old = old || hofSameEntry(entry, was);
    made += old ? 0 : 1;
  }
  figures->recordsMade = static_cast<uint8_t>(made);
}

// Levels from index 20 on play the maze files map21, map22, ... of the data folder.
static bool playsMazeFile(uint8_t level) { return level >= kBuiltinMazeCount; }

constexpr DemoHooks kDemoHooks{playDigest, playFigures, playsMazeFile};

bool prepareDemo(LaunchOptions* launch, char* problem) {
  const LaunchOptions& options = *launch;
  if (options.demo == DemoUse::NONE) return true;
  if (options.demo == DemoUse::RECORD) {
    if (openDemoFile(options.demoFile)) return true;
    std::snprintf(problem, kDemoProblemSize, "cannot be written (%s)", platform::fileError(errno));
    return false;
  }
  if (!loadDemo(options.demoFile, problem)) return false;
  const DemoHeader& header = loadedDemo();
  if (header.scoreCount != kHallOfFameSize) {
    std::snprintf(problem, kDemoProblemSize, "a hall of fame of %d entries, and the game keeps %d", header.scoreCount,
                  kHallOfFameSize);
    return false;
  }
  if (std::strcmp(header.gameVersion, kVersion) != 0)
    platform::tell(stderr, "%s was recorded by Nibbex %s and this is %s: it may play out of step", options.demoFile,
                   header.gameVersion, kVersion);
  // Unpaced playback needs no display: with none (none named, an empty name, or one that does not open), it runs
  // on SDL's dummy drivers instead of refusing to start. A driver the player named is used as named.
  if (options.demo == DemoUse::TIME) {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if ((named == nullptr || named[0] == '\0') && !platform::displayOpens()) setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Nobody sees a dummy driver's screen: it is not scaled up to the dummy desktop, which would cost more than
    // the game's own drawing and so spoil the timing.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
      launch->fullscreen = false;
      launch->scale = 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a hundred sounds a second help nobody
  }
  return true;
}

uint8_t seedDemo(const LaunchOptions& options, uint8_t level) {
  if (sittingIsLive(options.demo)) return level;
  const DemoHeader& header = loadedDemo();
  platform::seedRandom(header.seed);
  for (int i = 0; i < kHallOfFameSize; ++i) {
    HallOfFameEntry& entry = hallOfFame[i];
    std::memcpy(entry.name, header.scores[i].name, kHofNameSize);
    entry.level = header.scores[i].level;
    entry.score = header.scores[i].score;
  }
  startingHallOfFame = hallOfFame;
  return header.startLevel;
}

void recordDemo(uint32_t seed, uint8_t level, const platform::Clock& clock, const platform::EventSource& events) {
  DemoHeader header{};
  std::snprintf(header.gameVersion, sizeof header.gameVersion, "%s", kVersion);
  header.seed = seed;
  header.startLevel = level;
  header.scoreCount = kHallOfFameSize;
  for (int i = 0; i < kHallOfFameSize; ++i) {
    std::memcpy(header.scores[i].name, hallOfFame[i].name, kHofNameSize);
    header.scores[i].level = hallOfFame[i].level;
    header.scores[i].score = hallOfFame[i].score;
  }
  startingHallOfFame = hallOfFame;
  startRecording(header, clock, events, kDemoHooks);
}

void startDemo(const LaunchOptions& options, uint32_t seed, uint8_t level) {
  switch (options.demo) {
    case DemoUse::NONE: return;
    case DemoUse::RECORD: recordDemo(seed, level, platform::sdlClock, platform::liveEvents); return;
    case DemoUse::PLAY:
    case DemoUse::TIME:
      startPlayback(options.demo == DemoUse::TIME ? DemoPace::UNPACED : DemoPace::GAME, platform::sdlClock,
                    platform::liveEvents, kDemoHooks);
      return;
  }
}
