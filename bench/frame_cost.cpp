// The cost of one unpaced frame of real play on every built-in maze: the pass's logic (input, player,
// ghosts with their path searches) and drawPlayField into the 240 x 320 x 16 screen, without the flip.
//
// On a shared (virtual) machine a frame now and then takes milliseconds because the processor was away,
// and the thread's own processor time counts that too. So a frame that comes out slower than kRetimeUs is
// played again from a snapshot of the whole game state, twice, and its cost is the fastest of the three
// runs: a frame that is really dear stays dear, one that was merely interrupted does not. The raw wall
// clock figures are printed as well.
#include <cstdio>
#include <cstring>

#include "common.h"
#include "maze/level.h"
#include "maze/maze.h"
#include "platform/platform.h"
#include "play/ghosts.h"
#include "play/loop.h"
#include "play/modes.h"
#include "play/playfield.h"
#include "play/records.h"

constexpr int kFramesPerMaze = 6000;
constexpr double kRetimeUs = 300;

// Everything a frame reads or writes, so that it can be played again exactly.
struct Snapshot {
  GameState game;
  PlayerState playerState;
  int16_t ghostFields[kGhostCount][4];
  uint8_t ghostBytes[kGhostCount][3];
  uint8_t grid[kMazeWidth][kMazeHeight];
  PortalPair portalPair;
  PathGrid paths[kGhostCount];
  uint32_t randomSeed;
};

static void take(Snapshot& s) {
  s.game = gameState;
  s.playerState = player;
  for (int i = 0; i < kGhostCount; ++i) {
    const GhostRecord& g = ghosts[i];
    s.ghostFields[i][0] = g.x, s.ghostFields[i][1] = g.y, s.ghostFields[i][2] = g.homeX, s.ghostFields[i][3] = g.homeY;
    s.ghostBytes[i][0] = g.mode.load(), s.ghostBytes[i][1] = g.movePeriod, s.ghostBytes[i][2] = g.animRow;
  }
  std::memcpy(s.grid, mazeGrid, sizeof mazeGrid);
  s.portalPair = portals;
  std::memcpy(s.paths, pathGrids, sizeof pathGrids);
  // The generator's state cannot be read, so the frame starts from a seed drawn from it.
  s.randomSeed = static_cast<uint32_t>(platform::random());
  platform::seedRandom(s.randomSeed);
}

static void restore(const Snapshot& s) {
  gameState = s.game;
  player = s.playerState;
  for (int i = 0; i < kGhostCount; ++i) {
    GhostRecord& g = ghosts[i];
    g.x = s.ghostFields[i][0], g.y = s.ghostFields[i][1], g.homeX = s.ghostFields[i][2], g.homeY = s.ghostFields[i][3];
    g.mode.store(s.ghostBytes[i][0]), g.movePeriod = s.ghostBytes[i][1], g.animRow = s.ghostBytes[i][2];
  }
  std::memcpy(mazeGrid, s.grid, sizeof mazeGrid);
  portals = s.portalPair;
  std::memcpy(pathGrids, s.paths, sizeof pathGrids);
  platform::seedRandom(s.randomSeed);
}

// One frame: returns its processor time; the wall clock time goes to *wallUs.
static double playFrame(const uint8_t* keys, double* wallUs) {
  const double cpuStart = threadMicroseconds();
  const auto start = std::chrono::steady_clock::now();
  advancePlay(keys, nullptr);
  drawPlayField();
  ++gameState.frameCounter;
  *wallUs = microsecondsSince(start);
  return threadMicroseconds() - cpuStart;
}

int main() {
  openBenchGame(false);
  static Snapshot snapshot;
  std::vector<double> allWall, allCost, stopped;
  int retimed = 0;
  std::printf("unpaced frame (logic + drawPlayField, no flip), %d frames per maze, microseconds\n", kFramesPerMaze);
  std::printf("      cost (processor time, slow frames re-run) | raw wall clock       | deaths, new levels\n");
  std::printf("maze  median    p99   worst                    | median    p99  worst | count, worst cost\n");
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    platform::seedRandom(1000 + level);
    startLevel(static_cast<uint8_t>(level));
    gameState.lives = 255;  // the whole run on this maze: deaths cost a life but never end the game
    ScriptedKeys script;
    startScript(script, 7 + level);
    std::vector<double> wall, cost, interrupted;
    for (int i = 0; i < kFramesPerMaze; ++i) {
      const uint8_t* keys = nextKeys(script);
      const uint8_t lives = gameState.lives, levelIndex = gameState.levelIndex;
      take(snapshot);
      double wallUs;
      double us = playFrame(keys, &wallUs);
      const double firstWall = wallUs;
      for (int again = 0; again < 2 && us > kRetimeUs; ++again) {
        restore(snapshot);
        us = std::min(us, playFrame(keys, &wallUs));
        ++retimed;
      }
      advanceFrightenedClock(15);
      // A death plays its 400 ms animation and a cleared maze waits for a tap: those frames stop play anyway.
      if (gameState.lives != lives || gameState.levelIndex != levelIndex) {
        interrupted.push_back(us);
        if (gameState.levelIndex != level) {
          startLevel(static_cast<uint8_t>(level));
          gameState.lives = 255;
        }
      } else {
        wall.push_back(firstWall);
        cost.push_back(us);
      }
    }
    const Summary w = summarize(wall), c = summarize(cost), d = summarize(interrupted);
    std::printf("%4d  %6.1f %6.1f %7.1f                    | %6.1f %6.1f %6.0f | %zu, %.1f\n", level, c.median,
                c.p99, c.worst, w.median, w.p99, w.worst, d.count, d.worst);
    allWall.insert(allWall.end(), wall.begin(), wall.end());
    allCost.insert(allCost.end(), cost.begin(), cost.end());
    stopped.insert(stopped.end(), interrupted.begin(), interrupted.end());
  }
  const Summary w = summarize(allWall), c = summarize(allCost), d = summarize(stopped);
  std::printf("all   %6.1f %6.1f %7.1f                    | %6.1f %6.1f %6.0f | %zu, %.1f\n", c.median, c.p99,
              c.worst, w.median, w.p99, w.worst, d.count, d.worst);
  std::printf("%d slow frames were re-run\n", retimed);
  std::printf("targets (median <= 150 us, worst <= 1500 us): %s\n",
              c.median <= 150 && c.worst <= 1500 ? "met" : "MISSED");
  closeBenchGame();
  return 0;
}
