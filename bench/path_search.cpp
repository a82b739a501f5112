// The dearest single path search the built-in mazes offer: every cell a ghost can reach as the start,
// every cell a roaming ghost can draw as the target; the pair that visits the most cells is then timed.
#include <cstdio>
#include <cstring>

#include "common.h"
#include "common/records.h"
#include "maze/maze.h"
#include "play/ghosts.h"

// Cells a ghost can stand on that its home leads to, by steps of two fine cells.
static void reachableFromHomes(bool reachable[kMazeWidth][kMazeHeight]) {
  // The array parameter is really a pointer, so sizeof on it would give a pointer's size; the byte
  // count is spelled out instead.
  std::memset(reachable, 0, sizeof(bool) * kMazeWidth * kMazeHeight);
  static int16_t queue[kMazeTextCells][2];
  int head = 0, tail = 0;
  // Flood from all homes at once; testing the mark first keeps a home that two ghosts share from
  // being queued twice.
  for (const GhostRecord& g : ghosts)
    if (!reachable[g.homeX][g.homeY] && !isBlocked(g.homeX, g.homeY)) {
      reachable[g.homeX][g.homeY] = true;
      queue[tail][0] = g.homeX;
      queue[tail++][1] = g.homeY;
    }
  while (head < tail) {
    const int x = queue[head][0], y = queue[head++][1];
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kStepX[d], ny = y + kStepY[d];
      // The range test must stand before the lookup, which would otherwise read outside the array.
      // Cells are marked as they are queued, so none enters the queue twice.
      if (nx < 0 || nx >= kMazeWidth || ny < 0 || ny >= kMazeHeight || reachable[nx][ny]) continue;
      if (isBlocked(static_cast<int16_t>(nx), static_cast<int16_t>(ny))) continue;
      reachable[nx][ny] = true;
      queue[tail][0] = static_cast<int16_t>(nx);
      queue[tail++][1] = static_cast<int16_t>(ny);
    }
  }
}

static int visitedCells() {
  int visited = 0;
  // Grid 0 belongs to the ghost index main passes to searchPath, so this has to run before the
  // next search; a nonzero mark counts as visited.
  for (auto& column : pathGrids[0])
    for (int16_t mark : column) visited += mark != 0;
  return visited;
}

int main() {
  openBenchGame(false);
  struct Worst {
    int level, fx, fy, tx, ty, visited;
  } worst{-1, 0, 0, 0, 0, 0};
  static bool reachable[kMazeWidth][kMazeHeight];
  long searches = 0;
  const auto scanStart = std::chrono::steady_clock::now();
  std::printf("maze  starts  worst pair (cells marked)\n");
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    loadMaze(static_cast<uint8_t>(level));
    reachableFromHomes(reachable);
    Worst mazeWorst{level, 0, 0, 0, 0, 0};
    int starts = 0;
    for (int fx = 0; fx < kMazeWidth; fx += 2)
      for (int fy = 0; fy < kMazeHeight; fy += 2) {
        if (!reachable[fx][fy]) continue;
        ++starts;
        for (int tx = 0; tx < kMazeWidth; tx += 2)
          for (int ty = 0; ty < kMazeHeight; ty += 2) {
            // Starts must be reachable but targets need only not be wall, so pairs with no route
            // between them are scanned too.
            if (mazeGrid[tx][ty] == CELL_WALL) continue;
            searchPath(0, static_cast<int16_t>(fx), static_cast<int16_t>(fy), static_cast<int16_t>(tx),
                       static_cast<int16_t>(ty));
            ++searches;
            const int visited = visitedCells();
            // Strictly greater, so the first pair found keeps its place on a tie.
            if (visited > mazeWorst.visited) mazeWorst = Worst{level, fx, fy, tx, ty, visited};
          }
      }
    std::printf("%4d  %6d  (%d,%d) -> (%d,%d): %d\n", level, starts, mazeWorst.fx, mazeWorst.fy, mazeWorst.tx,
                mazeWorst.ty, mazeWorst.visited);
    if (mazeWorst.visited > worst.visited) worst = mazeWorst;
  }
  std::printf("%ld searches scanned in %.1f s\n", searches, microsecondsSince(scanStart) / 1e6);
  // The scan leaves the last maze loaded, so the worst pair's own maze has to come back before it
  // is timed.
  loadMaze(static_cast<uint8_t>(worst.level));
  std::vector<double> wall, cpu;
  for (int i = 0; i < 5000; ++i) {
    // The processor time span encloses the wall clock one, so it also counts the clock reads and
    // the push into wall.
    const double cpuStart = threadMicroseconds();
    const auto start = std::chrono::steady_clock::now();
    searchPath(0, static_cast<int16_t>(worst.fx), static_cast<int16_t>(worst.fy), static_cast<int16_t>(worst.tx),
               static_cast<int16_t>(worst.ty));
    wall.push_back(microsecondsSince(start));
    cpu.push_back(threadMicroseconds() - cpuStart);
  }
  // With 5000 samples the median is sorted entry 2500 and p99 entry 4950, which leaves 49 samples
  // above it.
  const Summary w = summarize(wall), c = summarize(cpu);
  std::printf("dearest search: maze %d, (%d,%d) -> (%d,%d), %d cells marked\n", worst.level, worst.fx, worst.fy,
              worst.tx, worst.ty, worst.visited);
  std::printf("  wall clock median %.1f us, p99 %.1f us; processor time median %.1f us, worst %.1f us\n", w.median,
              w.p99, c.median, c.worst);
  closeBenchGame();
  return 0;
}
