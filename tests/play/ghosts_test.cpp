// The ghosts' path search, path following, roaming, pace, the walk home and the roaming bound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/platform.h"
#include "support/play_fixture.h"

namespace {

void clearMaze() { std::memset(mazeGrid, CELL_EMPTY, sizeof mazeGrid); }

TEST(PathSearch, TiesAreOrderedByTheExchangeSortNotStably) {
  struct Case {
    uint16_t distances[4];
    uint8_t order[4];
  };
  const Case cases[] = {
      {{164, 100, 164, 100}, {DIR_RIGHT, DIR_DOWN, DIR_UP, DIR_LEFT}},  // 8 left of and 8 above the target
      {{4, 4, 4, 4}, {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}},
      {{9, 1, 4, 16}, {DIR_RIGHT, DIR_UP, DIR_LEFT, DIR_DOWN}},
      {{5, 5, 1, 5}, {DIR_UP, DIR_RIGHT, DIR_LEFT, DIR_DOWN}},
  };
  for (const Case& c : cases) {
    uint16_t distances[4];
    uint8_t labels[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
    std::memcpy(distances, c.distances, sizeof distances);
    sortDirections(distances, labels);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(labels[i], c.order[i]) << "position " << i << " for " << c.distances[0];
    for (int i = 0; i < 3; ++i) EXPECT_LE(distances[i], distances[i + 1]);
  }
}

TEST(PathSearch, AGhostUpLeftOfItsTargetTriesRightThenDownThenUpThenLeft) {
  clearMaze();
  // Walls that leave (20, 20) with one open way at a time: right, then down, then up, then left.
  struct Case {
    int wallsAt[3][2];
    int wallCount;
    int16_t nextX, nextY;
  };
  const Case cases[] = {
      {{}, 0, 22, 20},
      {{{24, 20}}, 1, 20, 22},                      // right is blocked
      {{{24, 20}, {20, 24}}, 2, 20, 18},            // and down
      {{{24, 20}, {20, 24}, {20, 16}}, 3, 18, 20},  // and up
  };
  for (const Case& c : cases) {
    clearMaze();
    for (int w = 0; w < c.wallCount; ++w) mazeGrid[c.wallsAt[w][0]][c.wallsAt[w][1]] = CELL_WALL;
    // 8 columns left of and 8 rows above the target: right and down tie, and so do up and left.
    ASSERT_TRUE(searchPath(0, 20, 20, 28, 28));
    EXPECT_EQ(pathGrids[0][20][20], 1);
    EXPECT_EQ(pathGrids[0][c.nextX][c.nextY], 2) << "with " << c.wallCount << " ways blocked";
  }
}

// The search as the plain recursion it describes, to hold the game's own stack-driven search against.
int16_t referenceGrid[kMazeWidth][kMazeHeight];
int referenceTargetX, referenceTargetY;

bool referenceVisit(int x, int y, int depth) {
  int16_t& mark = referenceGrid[x][y];
  if (mark != 0) return false;
  if (x == referenceTargetX && y == referenceTargetY) {
    mark = static_cast<int16_t>(depth);
    return true;
  }
  if (isBlocked(static_cast<int16_t>(x), static_cast<int16_t>(y))) {
    mark = -1;
    return false;
  }
  mark = static_cast<int16_t>(depth);
  auto square = [](int v) { return v * v; };
  const int tx = referenceTargetX, ty = referenceTargetY;
  uint16_t distances[4] = {static_cast<uint16_t>(square(x - 2 - tx) + square(y - ty)),
                           static_cast<uint16_t>(square(x + 2 - tx) + square(y - ty)),
                           static_cast<uint16_t>(square(x - tx) + square(y - 2 - ty)),
                           static_cast<uint16_t>(square(x - tx) + square(y + 2 - ty))};
  uint8_t labels[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
  sortDirections(distances, labels);
  for (uint8_t d : labels) {
    const bool inside = d == DIR_LEFT ? x >= 2 : d == DIR_RIGHT ? x + 2 <= 73 : d == DIR_UP ? y >= 2 : y + 2 <= 81;
    if (inside && referenceVisit(x + kStepX[d], y + kStepY[d], depth + 1)) return true;
  }
  mark = -1;
  return false;
}

bool referenceSearch(int fromX, int fromY, int toX, int toY) {
  std::memset(referenceGrid, 0, sizeof referenceGrid);
  referenceTargetX = toX;
  referenceTargetY = toY;
  if (isBlocked(static_cast<int16_t>(toX), static_cast<int16_t>(toY))) {
    referenceGrid[fromX][fromY] = 1;
    return true;
  }
  return referenceVisit(fromX, fromY, 1);
}

// Searches with the game and with the reference, and requires the same answer and the very same marks.
// Returns the length of the path found (0 when none).
int compareSearches(int fromX, int fromY, int toX, int toY) {
  const bool expected = referenceSearch(fromX, fromY, toX, toY);
  const bool found = searchPath(1, static_cast<int16_t>(fromX), static_cast<int16_t>(fromY), static_cast<int16_t>(toX),
                                static_cast<int16_t>(toY));
  EXPECT_EQ(found, expected) << fromX << "," << fromY << " -> " << toX << "," << toY;
  EXPECT_EQ(std::memcmp(pathGrids[1], referenceGrid, sizeof referenceGrid), 0)
      << "marks differ for " << fromX << "," << fromY << " -> " << toX << "," << toY;
  int longest = 0;
  for (auto& column : pathGrids[1])
    for (int16_t mark : column) longest = std::max<int>(longest, mark);
  return found ? longest : 0;
}

// After a search that found its target: marks 1..k on a chain of neighbours from the start to the target,
// every other cell 0 or -1.
void expectSinglePath(int ghost, int fromX, int fromY, int toX, int toY) {
  const PathGrid& grid = pathGrids[ghost];
  const bool blockedTarget = isBlocked(static_cast<int16_t>(toX), static_cast<int16_t>(toY));
  const int k = blockedTarget ? 1 : grid[toX][toY];
  ASSERT_GE(k, 1);
  ASSERT_EQ(grid[fromX][fromY], 1);
  int positives = 0;
  for (auto& column : grid)
    for (int16_t mark : column) {
      EXPECT_GE(mark, -1);
      if (mark > 0) ++positives;
    }
  EXPECT_EQ(positives, k) << "only the path carries positive marks";
  int x = fromX, y = fromY;
  for (int mark = 2; mark <= k; ++mark) {
    int successors = 0, nx = 0, ny = 0;
    for (int d = 0; d < 4; ++d) {
      const int cx = x + kStepX[d], cy = y + kStepY[d];
      if (cx >= 0 && cx < kMazeWidth && cy >= 0 && cy < kMazeHeight && grid[cx][cy] == mark) {
        ++successors;
        nx = cx;
        ny = cy;
      }
    }
    ASSERT_EQ(successors, 1) << "mark " << mark;
    x = nx;
    y = ny;
  }
  EXPECT_TRUE(blockedTarget || (x == toX && y == toY));
}

TEST(PathSearch, TheStackDrivenSearchVisitsAndMarksLikeTheRecursionOnEveryBuiltInMaze) {
  std::mt19937 rng(77);
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    loadMaze(static_cast<uint8_t>(level));
    int pairs = 0;
    while (pairs < 150) {
      const int fx = 2 * static_cast<int>(rng() % 37), fy = 2 * static_cast<int>(rng() % 41);
      const int tx = 2 * static_cast<int>(rng() % 37), ty = 2 * static_cast<int>(rng() % 41);
      if (isBlocked(static_cast<int16_t>(fx), static_cast<int16_t>(fy)) || mazeGrid[tx][ty] == CELL_WALL) continue;
      ++pairs;
      if (compareSearches(fx, fy, tx, ty) > 0) expectSinglePath(1, fx, fy, tx, ty);
      if (HasFailure()) return;
    }
  }
}

TEST(PathSearch, LongPathsAndWholeMazeExplorationsMatchTheRecursionToo) {
  // A serpentine: nine walls across the maze with the gap at alternate ends, one corridor 39 text rows long.
  clearMaze();
  for (int c = 0; c < 37; ++c) mazeGrid[2 * c][0] = mazeGrid[2 * c][80] = CELL_WALL;
  for (int r = 0; r < 41; ++r) mazeGrid[0][2 * r] = mazeGrid[72][2 * r] = CELL_WALL;
  for (int row = 4, n = 0; row <= 36; row += 4, ++n)
    for (int c = (n % 2 ? 4 : 0); c <= (n % 2 ? 36 : 32); ++c) mazeGrid[2 * c][2 * row] = CELL_WALL;
  const int length = compareSearches(4, 4, 4, 76);
  EXPECT_GT(length, 300) << "the path winds through every corridor";
  expectSinglePath(1, 4, 4, 4, 76);
  // A target walled in all round cannot be reached: the search explores everything it can reach and fails.
  clearMaze();
  for (int d = -4; d <= 4; d += 2) {
    mazeGrid[36 + d][36] = mazeGrid[36 + d][44] = CELL_WALL;
    mazeGrid[32][40 + d] = mazeGrid[40][40 + d] = CELL_WALL;
  }
  for (auto [fx, fy] : {std::pair{0, 0}, std::pair{72, 80}, std::pair{0, 80}, std::pair{36, 2}}) {
    EXPECT_EQ(compareSearches(fx, fy, 36, 40), 0);
    int visited = 0;
    for (auto& column : pathGrids[1])
      for (int16_t mark : column) visited += mark == -1;
    EXPECT_GT(visited, 1400) << "every open even cell was tried";
  }
  // Random sparse walls, starts on the edges included.
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    clearMaze();
    for (int k = 0; k < 60; ++k) mazeGrid[2 * (rng() % 37)][2 * (rng() % 41)] = CELL_WALL;
    const int fx = round % 4 == 0 ? 0 : round % 4 == 1 ? 72 : 2 * static_cast<int>(rng() % 37);
    const int fy = round % 4 == 2 ? 0 : round % 4 == 3 ? 80 : 2 * static_cast<int>(rng() % 41);
    if (isBlocked(static_cast<int16_t>(fx), static_cast<int16_t>(fy))) continue;
    compareSearches(fx, fy, 2 * static_cast<int>(rng() % 37), 2 * static_cast<int>(rng() % 41));
    if (HasFailure()) return;
  }
}

TEST(PathSearch, ATargetNextToAWallIsFoundAtOnceWithTheStartAsTheWholePath) {
  loadMaze(0);
  ASSERT_NE(mazeGrid[2][2], CELL_WALL);
  ASSERT_TRUE(searchPath(2, 36, 68, 2, 2));  // the corner wall lies within two fine cells of (2, 2)
  expectSinglePath(2, 36, 68, 2, 2);
  EXPECT_EQ(pathGrids[2][2][2], 0);
  ghosts[2].x = 36;
  ghosts[2].y = 68;
  EXPECT_FALSE(followPath(2)) << "a one-cell path has no step";
  // The same for a target equal to the ghost's own cell.
  ASSERT_TRUE(searchPath(2, 36, 60, 36, 60));
  expectSinglePath(2, 36, 60, 36, 60);
}

TEST(GhostMovement, FollowPathStepsToTheNextMarkAndALaterMatchWins) {
  clearMaze();
  clearPathGrid(0);
  ghosts[0].x = 10;
  ghosts[0].y = 10;
  pathGrids[0][10][10] = 4;
  pathGrids[0][8][10] = 5;   // left
  pathGrids[0][10][12] = 5;  // down: examined last, so it wins
  EXPECT_TRUE(followPath(0));
  EXPECT_EQ(ghosts[0].x, 10);
  EXPECT_EQ(ghosts[0].y, 12);
  pathGrids[0][10][12] = -1;
  ghosts[0].y = 12;
  EXPECT_FALSE(followPath(0)) << "a dead end has no successor";
  clearPathGrid(0);
  ghosts[0].y = 10;
  pathGrids[0][12][10] = 1;
  EXPECT_TRUE(followPath(0)) << "an unmarked cell looks for a neighbour marked 1";
  EXPECT_EQ(ghosts[0].x, 12);
}

// Which cells a roaming ghost may pick: x drawn first (modulo 74), then y (modulo 82), both even and not a wall;
// any other draw is drawn again. From a fixed seed the first fit of those draws must be the target the
// decision searches for; one next to a wall ends the decision at once with the start as the whole path.
TEST(GhostMovement, ARoamingGhostPicksTheFirstDrawnEvenCellThatIsNoWall) {
  clearMaze();
  for (int x = 40; x < 60; ++x)
    for (int y = 40; y < 60; ++y) mazeGrid[x][y] = CELL_WALL;  // a block of walls on odd and even cells
  int wallsRedrawn = 0, oddRedrawn = 0, blockedTargets = 0, searched = 0;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    platform::seedRandom(seed);
    int tx, ty;
    for (;;) {
      tx = platform::random() % 74;
      ty = platform::random() % 82;
      if (tx % 2 != 0 || ty % 2 != 0) {
        ++oddRedrawn;
      } else if (mazeGrid[tx][ty] == CELL_WALL) {
        ++wallsRedrawn;
      } else {
        break;
      }
    }
    clearPathGrid(0);  // no path to follow: the decision draws a target
    ghosts[0].x = 10;
    ghosts[0].y = 70;
    platform::seedRandom(seed);
    const bool moved = roamGhost(0);
    if (isBlocked(static_cast<int16_t>(tx), static_cast<int16_t>(ty))) {
      ++blockedTargets;
      EXPECT_FALSE(moved) << "seed " << seed;
      EXPECT_EQ(pathGrids[0][10][70], 1) << "seed " << seed;
      continue;
    }
    ++searched;
    int longest = 0;
    for (auto& column : pathGrids[0])
      for (int16_t mark : column) longest = std::max<int>(longest, mark);
    EXPECT_EQ(pathGrids[0][tx][ty], longest) << "seed " << seed << ": the path ends at " << tx << "," << ty;
    EXPECT_EQ(moved, tx != 10 || ty != 70) << "seed " << seed;
    if (HasFailure()) return;
  }
  // The seeds must have led through every kind of draw.
  EXPECT_GT(wallsRedrawn, 20);
  EXPECT_GT(oddRedrawn, 600);
  EXPECT_GT(blockedTargets, 5);
  EXPECT_GT(searched, 400);
}

TEST(GhostMovement, ARoamingDecisionGivesUpWhenNoDrawableTargetExists) {
  // Every even cell a wall: no target can ever be drawn. The decision must still end.
  clearMaze();
  for (int x = 0; x < kMazeWidth; x += 2)
    for (int y = 0; y < kMazeHeight; y += 2) mazeGrid[x][y] = CELL_WALL;
  clearPathGrid(3);
  ghosts[3].x = 20;
  ghosts[3].y = 20;
  platform::seedRandom(1);
  for (int decision = 0; decision < 3; ++decision) {
    EXPECT_FALSE(roamGhost(3));
    EXPECT_EQ(ghosts[3].x, 20);
    EXPECT_EQ(ghosts[3].y, 20);
  }
}

TEST(GhostMovement, ARoamingDecisionGivesUpWhenNothingDrawableIsReachable) {
  // The ghost boxed in alone; the rest of the maze is open but out of reach, so every search fails.
  clearMaze();
  for (int d = -4; d <= 4; d += 2) {
    mazeGrid[36 + d][36] = mazeGrid[36 + d][44] = CELL_WALL;
    mazeGrid[32][40 + d] = mazeGrid[40][40 + d] = CELL_WALL;
  }
  clearPathGrid(0);
  ghosts[0].x = 36;
  ghosts[0].y = 40;
  platform::seedRandom(2);
  // Targets next to a wall end a decision at once with no move, so some decisions end that way;
  // none may hang, and the ghost never leaves its box.
  for (int decision = 0; decision < 20; ++decision) {
    EXPECT_FALSE(roamGhost(0));
    EXPECT_EQ(ghosts[0].x, 36);
    EXPECT_EQ(ghosts[0].y, 40);
  }
}

TEST_F(FirstMaze, ResetPutsAGhostHomeWithAOneCellPathAndItsPace) {
  ghosts[1].x = 2;
  ghosts[1].movePeriod = 0;
  setGhostMode(1, GHOST_FRIGHTENED);
  resetGhost(1);
  EXPECT_EQ(ghosts[1].x, 32);
  EXPECT_EQ(ghosts[1].y, 36);
  EXPECT_EQ(ghosts[1].movePeriod, 4);
  EXPECT_LT(ghosts[1].animRow, 4);
  EXPECT_EQ(ghostMode(1), GHOST_FRIGHTENED) << "the mode is not the reset's business";
  expectSinglePath(1, 32, 36, 32, 36);
}

TEST_F(FirstMaze, RoamingGhostsMoveEveryFourthFrameAndAReturningOneEveryFrame) {
  setGhostMode(2, GHOST_FRIGHTENED);
  ghosts[2].x = 36;  // out of the house, above its door; home is (40, 40) inside
  ghosts[2].y = 28;
  sendGhostHome(2);
  ASSERT_EQ(ghostMode(2), GHOST_RETURNING);
  const int pathLength = pathGrids[2][40][40];
  ASSERT_GT(pathLength, 2);
  int previous[kGhostCount][2];
  int returningSteps = 0;
  for (uint32_t frame = 1; frame <= 64; ++frame) {
    gameState.frameCounter = frame;
    for (int i = 0; i < kGhostCount; ++i) {
      previous[i][0] = ghosts[i].x;
      previous[i][1] = ghosts[i].y;
    }
    const bool wasReturning = ghostMode(2) == GHOST_RETURNING;
    stepGhosts();
    for (int i = 0; i < kGhostCount; ++i) {
      const bool moved = previous[i][0] != ghosts[i].x || previous[i][1] != ghosts[i].y;
      if (i == 2 && wasReturning) {
        if (moved) ++returningSteps;
        continue;
      }
      if (frame % 4 != 0) {
        EXPECT_FALSE(moved) << "ghost " << i << " moved on frame " << frame;
      }
      if (moved) {
        EXPECT_EQ(std::abs(previous[i][0] - ghosts[i].x) + std::abs(previous[i][1] - ghosts[i].y), 2);
      }
    }
  }
  EXPECT_EQ(returningSteps, pathLength - 1) << "one step per frame all the way home";
  EXPECT_EQ(ghostMode(2), GHOST_NORMAL);
}

TEST(GhostMovement, AReturningGhostTurnsNormalOnTheFrameAfterItArrivesAndStandsStill) {
  clearMaze();
  ghosts[0].homeX = 36;
  ghosts[0].homeY = 28;
  ghosts[0].x = 40;
  ghosts[0].y = 28;
  ghosts[0].movePeriod = 4;
  for (GhostRecord& g : ghosts) g.movePeriod = 4;
  setGhostMode(0, GHOST_FRIGHTENED);
  sendGhostHome(0);
  gameState.frameCounter = 1;  // not a roaming frame, so only the returning ghost moves
  stepGhosts();
  EXPECT_EQ(ghosts[0].x, 38);
  stepGhosts();
  EXPECT_EQ(ghosts[0].x, 36) << "home on this frame";
  EXPECT_EQ(ghostMode(0), GHOST_RETURNING);
  stepGhosts();
  EXPECT_EQ(ghostMode(0), GHOST_NORMAL) << "the frame after";
  EXPECT_EQ(ghosts[0].x, 36);
  EXPECT_EQ(ghosts[0].y, 28);
}

TEST(GhostMovement, GhostRectIsTheSpritePlacement) {
  ghosts[3].x = 10;
  ghosts[3].y = 20;
  const Rect r = ghostRect(3);
  EXPECT_EQ(r.x, 34);
  EXPECT_EQ(r.y, 92);
  EXPECT_EQ(r.w, 19);
  EXPECT_EQ(r.h, 19);
}

}  // namespace
