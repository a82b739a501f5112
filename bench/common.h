// What every benchmark shares: the game's assets on the dummy drivers, a scripted player, and statistics.
#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

// Opens SDL's dummy video and audio with the game's 240 x 320 x 16 screen and loads the assets as start-up
// does, from the built game folder. Frame and tap waits are skipped and the frightened timer runs on the
// benchmark's own clock unless `realTime` is set.
void openBenchGame(bool realTime);
void closeBenchGame();

// A keyboard state whose held direction key changes every 20 to 80 passes, from a fixed seed.
struct ScriptedKeys {
  uint8_t keys[512];
  uint32_t seed;
  int passesLeft;
};
void startScript(ScriptedKeys& script, uint32_t seed);
const uint8_t* nextKeys(ScriptedKeys& script);

// Median, 99th percentile and worst of a set of durations in microseconds.
struct Summary {
  double median, p99, worst;
  size_t count;
};
Summary summarize(std::vector<double> samples);

// Processor time this thread has used, in microseconds: unlike the wall clock it leaves out the time the
// scheduler gave to other programs, which on a shared machine otherwise dominates the worst cases.
double threadMicroseconds();

inline double microsecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
