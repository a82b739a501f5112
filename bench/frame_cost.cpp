// The cost of one unpaced frame of real play on every built-in maze: the pass's logic (input, player,
// ghosts with their path searches) and drawPlayField into the 240 x 320 x 16 screen, without the flip.
// Each frame is timed twice: by the wall clock, and by the processor time of the thread, which leaves out
// the time other programs took the processor meanwhile.
#include <cstdio>

#include "common.h"
#include "maze/level.h"
#include "maze/maze.h"
#include "platform/platform.h"
#include "play/loop.h"
#include "play/modes.h"
#include "play/playfield.h"
#include "play/records.h"

constexpr int kFramesPerMaze = 6000;

int main() {
  openBenchGame(false);
  std::vector<double> allWall, allCpu, stopped;
  std::printf("unpaced frame (logic + drawPlayField, no flip), %d frames per maze, microseconds\n", kFramesPerMaze);
  std::printf("      wall clock              thread processor time  | deaths and new levels\n");
  std::printf("maze  median    p99   worst   median    p99   worst  | count, worst wall\n");
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    platform::seedRandom(1000 + level);
    startLevel(static_cast<uint8_t>(level));
    gameState.lives = 255;  // the whole run on this maze: deaths cost a life but never end the game
    ScriptedKeys script;
    startScript(script, 7 + level);
    std::vector<double> wall, cpu, interrupted;
    for (int i = 0; i < kFramesPerMaze; ++i) {
      const uint8_t* keys = nextKeys(script);
      const uint8_t lives = gameState.lives, levelIndex = gameState.levelIndex;
      const double cpuStart = threadMicroseconds();
      const auto start = std::chrono::steady_clock::now();
      advancePlay(keys, nullptr);
      drawPlayField();
      ++gameState.frameCounter;
      const double us = microsecondsSince(start);
      const double cpuUs = threadMicroseconds() - cpuStart;
      advanceFrightenedClock(15);
      // A death plays its 400 ms animation and a cleared maze waits for a tap: those frames stop play anyway.
      if (gameState.lives != lives || gameState.levelIndex != levelIndex) {
        interrupted.push_back(us);
        if (gameState.levelIndex != level) {
          startLevel(static_cast<uint8_t>(level));
          gameState.lives = 255;
        }
      } else {
        wall.push_back(us);
        cpu.push_back(cpuUs);
      }
    }
    const Summary w = summarize(wall), c = summarize(cpu), d = summarize(interrupted);
    std::printf("%4d  %6.1f %6.1f %7.1f   %6.1f %6.1f %7.1f  | %zu, %.1f\n", level, w.median, w.p99, w.worst,
                c.median, c.p99, c.worst, d.count, d.worst);
    allWall.insert(allWall.end(), wall.begin(), wall.end());
    allCpu.insert(allCpu.end(), cpu.begin(), cpu.end());
    stopped.insert(stopped.end(), interrupted.begin(), interrupted.end());
  }
  const Summary w = summarize(allWall), c = summarize(allCpu), d = summarize(stopped);
  std::printf("all   %6.1f %6.1f %7.1f   %6.1f %6.1f %7.1f  | %zu, %.1f\n", w.median, w.p99, w.worst, c.median,
              c.p99, c.worst, d.count, d.worst);
  std::printf("targets (median <= 150 us, worst <= 1500 us): wall clock %s, processor time %s\n",
              w.median <= 150 && w.worst <= 1500 ? "met" : "missed",
              c.median <= 150 && c.worst <= 1500 ? "met" : "missed");
  closeBenchGame();
  return 0;
}
