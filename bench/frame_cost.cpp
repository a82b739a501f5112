// The cost of one unpaced frame of real play on every built-in maze: the pass's logic (input, player,
// ghosts with their path searches) and drawPlayField into the 240 x 320 x 16 screen, without the flip.
// Then two frames that scripted play meets rarely or never: the dearest one, in which all four ghosts make a
// roaming decision with a fresh target and search at once (as on the first roaming frame of every level),
// and a paused frame, which reads the message picture from disk. Last, the flip alone: SDL's work to show the
// screen, nothing of the game's, which bench/run.sh adds to the play median as the timedemo's reference.
//
// On a shared (virtual) machine a frame now and then takes milliseconds because the processor was away,
// and the thread's own processor time counts that too. So a frame that comes out slower than kRetimeUs is
// played again from a snapshot of the whole game state, twice, and its cost is the fastest of the three
// runs: a frame that is really dear stays dear, one that was merely interrupted does not. The raw wall
// clock figures of the first runs are printed beside them.
//
// The play median is held as a ratio to a reference frame timed right after every frame of play: fixed work of
// the two kinds a frame is made of, none of it the game's code. SDL blits the background picture over the whole
// screen, the blit every frame's drawing starts with, and four breadth-first floods of the benchmark's own cross a
// fixed walled grid, as the ghosts' searches cross a maze. A slower or busier machine moves both; a dearer frame
// moves the play figure alone. The worst cases stay plain times: they are the frame's budget on any machine. The
// program exits with status 1 when a target is missed.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "common.h"
#include "common/records.h"
#include "common/system.h"
#include "maze/maze.h"
#include "platform/platform.h"
#include "platform/scripted/clock.h"
#include "play/ghosts.h"
#include "play/level.h"
#include "play/loop.h"
#include "assets/registry.h"
#include "play/media.h"
#include "play/playfield.h"

constexpr int kFramesPerMaze = 6000;
constexpr int kDecisionFramesPerMaze = 300;
constexpr int kPausedFrames = 2000;
constexpr int kFlips = 2000;
constexpr double kRetimeUs = 300;
constexpr double kMedianRatio = 2.0;  // the play median at most this many reference frames
constexpr double kWorstTargetUs = 1500;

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

// The reference frame's grid: a wall on every fourth column with a gap every sixth row, and a border; a flood from
// each corner reaches every open cell.
constexpr int kReferenceSide = 48;
static uint16_t referenceQueue[kReferenceSide * kReferenceSide];
static uint8_t referenceSeen[kReferenceSide][kReferenceSide];
static volatile unsigned referenceReached;  // kept, so that the floods cannot be left out

static bool referenceOpen(int x, int y) {
  if (x <= 0 || y <= 0 || x >= kReferenceSide - 1 || y >= kReferenceSide - 1) return false;
  return x % 4 != 0 || y % 6 == 3;
}

// One reference frame (see the top of this file): returns its processor time. Called after every frame of play.
static double referenceFrame() {
  const double cpuStart = threadMicroseconds();
  SDL_BlitSurface(surfaceOf(backgroundImage), nullptr, screen, nullptr);
  unsigned reached = 0;
  for (int flood = 0; flood < 4; ++flood) {
    std::memset(referenceSeen, 0, sizeof referenceSeen);
    const int startX = flood & 1 ? kReferenceSide - 2 : 1, startY = flood & 2 ? kReferenceSide - 2 : 1;
    int head = 0, tail = 0;
    referenceQueue[tail++] = static_cast<uint16_t>(startY * kReferenceSide + startX);
    referenceSeen[startX][startY] = 1;
    while (head < tail) {
      const int x = referenceQueue[head] % kReferenceSide, y = referenceQueue[head] / kReferenceSide;
      ++head;
      static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& step : kSteps) {
        const int nx = x + step[0], ny = y + step[1];
        if (!referenceOpen(nx, ny) || referenceSeen[nx][ny]) continue;
        referenceSeen[nx][ny] = 1;
        referenceQueue[tail++] = static_cast<uint16_t>(ny * kReferenceSide + nx);
      }
    }
    reached += static_cast<unsigned>(tail);
  }
  referenceReached = reached;
  return threadMicroseconds() - cpuStart;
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

// One frame timed as described above; the first run's wall clock goes to *wallUs.
static double timedFrame(const uint8_t* keys, double* wallUs, int* retimed) {
  static Snapshot snapshot;
  take(snapshot);
  double us = playFrame(keys, wallUs);
  double againWallUs;
  for (int again = 0; again < 2 && us > kRetimeUs; ++again) {
    restore(snapshot);
    us = std::min(us, playFrame(keys, &againWallUs));
    ++*retimed;
  }
  return us;
}

static void printLine(const char* what, const Summary& c, const Summary& w) {
  std::printf("%-16s cost median %6.1f  p99 %6.1f  worst %7.1f | raw wall clock median %6.1f  p99 %6.1f  worst %7.1f\n",
              what, c.median, c.p99, c.worst, w.median, w.p99, w.worst);
}

int main() {
  openBenchGame(false);
  std::vector<double> allWall, allCost, stopped, reference;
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
      double wallUs;
      const double us = timedFrame(keys, &wallUs, &retimed);
      reference.push_back(referenceFrame());
      platform::scripted::advance(15);  // the frame pace this loop leaves out
      // A death plays its 400 ms animation and a cleared maze waits for a tap: those frames stop play anyway.
      if (gameState.lives != lives || gameState.levelIndex != levelIndex) {
        interrupted.push_back(us);
        if (gameState.levelIndex != level) {
          startLevel(static_cast<uint8_t>(level));
          gameState.lives = 255;
        }
      } else {
        wall.push_back(wallUs);
        cost.push_back(us);
      }
    }
    const Summary w = summarize(wall), c = summarize(cost), d = summarize(interrupted);
    std::printf("%4d  %6.1f %6.1f %7.1f                    | %6.1f %6.1f %6.0f | %zu, %.1f\n", level, c.median, c.p99,
                c.worst, w.median, w.p99, w.worst, d.count, d.worst);
    allWall.insert(allWall.end(), wall.begin(), wall.end());
    allCost.insert(allCost.end(), cost.begin(), cost.end());
    stopped.insert(stopped.end(), interrupted.begin(), interrupted.end());
  }

  // Every ghost at the end of its path on a roaming frame: each one draws a target and searches for it.
  static const uint8_t noKeys[512] = {};
  std::vector<double> decisionWall, decisionCost;
  int dearestLevel = 0;
  double dearest = 0;
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    for (int trial = 0; trial < kDecisionFramesPerMaze; ++trial) {
      platform::seedRandom(static_cast<uint32_t>(50000 + 1000 * level + trial));
      startLevel(static_cast<uint8_t>(level));  // ghosts at home on one-cell paths: nothing left to follow
      gameState.frameCounter = 4 * static_cast<uint32_t>(trial + 1);
      double wallUs;
      const double us = timedFrame(noKeys, &wallUs, &retimed);
      decisionWall.push_back(wallUs);
      decisionCost.push_back(us);
      if (us > dearest) dearest = us, dearestLevel = level;
    }
  }

  // A paused frame: nothing moves, and the paused message is read from its picture file for every frame.
  std::vector<double> pausedWall, pausedCost;
  platform::seedRandom(77);
  startLevel(0);
  gameState.paused = 1;
  for (int i = 0; i < kPausedFrames; ++i) {
    double wallUs;
    pausedCost.push_back(timedFrame(noKeys, &wallUs, &retimed));
    pausedWall.push_back(wallUs);
  }
  gameState.paused = 0;

  // The flip alone, as runFrame flips the screen after drawing it.
  std::vector<double> flipCost;
  for (int i = 0; i < kFlips; ++i) {
    const double cpuStart = threadMicroseconds();
    SDL_Flip(screen);
    flipCost.push_back(threadMicroseconds() - cpuStart);
  }

  const Summary c = summarize(allCost), w = summarize(allWall), d = summarize(stopped);
  const Summary r = summarize(reference), f = summarize(flipCost);
  const Summary dc = summarize(decisionCost), dw = summarize(decisionWall);
  const Summary pc = summarize(pausedCost), pw = summarize(pausedWall);
  std::printf("all   %6.1f %6.1f %7.1f                    | %6.1f %6.1f %6.0f | %zu, %.1f\n", c.median, c.p99, c.worst,
              w.median, w.p99, w.worst, d.count, d.worst);
  std::printf("%d slow frames were re-run\n\n", retimed);
  std::printf("microseconds; cost is processor time with slow frames re-run, wall clock is each frame's first run\n");
  printLine("play", c, w);
  printLine("all ghosts decide", dc, dw);
  std::printf("%-16s (%zu frames, %d per maze; the dearest on maze %d)\n", "", dc.count, kDecisionFramesPerMaze,
              dearestLevel);
  printLine("paused", pc, pw);
  std::printf("%-16s cost median %6.1f  p99 %6.1f  worst %7.1f (one after every frame of play, %zu cells a run)\n",
              "reference frame", r.median, r.p99, r.worst, static_cast<size_t>(referenceReached));
  const double medianRatio = c.median / r.median;
  std::printf("play / reference frame: median %.2f\n", medianRatio);
  const bool medianMet = medianRatio <= kMedianRatio;
  const bool worstMet = c.worst <= kWorstTargetUs && dc.worst <= kWorstTargetUs && pc.worst <= kWorstTargetUs;
  std::printf("target: play median <= %.2f x the reference frame's: %s\n", kMedianRatio, medianMet ? "met" : "MISSED");
  std::printf("target: worst cost <= %.0f us for play, all ghosts deciding and paused frames: %s\n", kWorstTargetUs,
              worstMet ? "met" : "MISSED");
  // bench/run.sh reads these lines: the timedemo's pass is held against this frame and flip, measured in the same run.
  std::printf("frame cost median %.1f us\n", c.median);
  std::printf("flip cost median %.1f us (p99 %.1f, %zu flips of the screen alone)\n", f.median, f.p99, f.count);
  closeBenchGame();
  return medianMet && worstMet ? 0 : 1;
}
