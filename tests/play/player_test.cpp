// The player's wall and eating geometry, eating order, fruit window, portals and the cleared maze.
#include <gtest/gtest.h>

#include <random>

#include "play/player.h"
#include "support/play_fixture.h"

namespace {

// The rules as a scan of all 74 x 82 cells, to hold the neighbourhood scans of the game against.
bool wholeGridCanMove(uint8_t direction) {
  if (direction > DIR_DOWN) return false;
  const int nx = player.x + kStepX[direction], ny = player.y + kStepY[direction];
  if (nx < 0 || nx > 73 || ny < 0 || ny > 81) return false;
  for (int cx = 0; cx < kMazeWidth; ++cx)
    for (int cy = 0; cy < kMazeHeight; ++cy)
      if (mazeGrid[cx][cy] == CELL_WALL && cellBlocksPlayerAt(cx, cy, nx, ny)) return false;
  return true;
}

uint8_t wholeGridHitCell(int* hx, int* hy) {
  uint8_t code = CELL_EMPTY;
  for (int cx = 0; cx < kMazeWidth; ++cx)
    for (int cy = 0; cy < kMazeHeight; ++cy)
      if (mazeGrid[cx][cy] != CELL_EMPTY && cellTouchesPlayer(cx, cy)) {
        code = mazeGrid[cx][cy];
        *hx = cx;
        *hy = cy;
      }
  return code;
}

TEST(PlayerGeometry, NeighbourhoodScansAgreeWithWholeGridScans) {
  std::mt19937 rng(20240611);
  const uint8_t codes[] = {CELL_WALL, CELL_DOT, CELL_ENERGIZER, CELL_FRUIT, CELL_PORTAL_E, CELL_PORTAL_N};
  const int densities[] = {1, 3, 10, 30, 70};  // percent of cells set, odd cells included
  int open = 0, blocked = 0, hits = 0;
  for (int round = 0; round < 250; ++round) {
    const int density = densities[round % 5];
    for (auto& column : mazeGrid)
      for (uint8_t& cell : column)
        cell = static_cast<int>(rng() % 100) < density ? codes[rng() % 6] : uint8_t{CELL_EMPTY};
    for (int k = 0; k < 40; ++k) {
      player.x = static_cast<int16_t>(rng() % kMazeWidth);
      player.y = static_cast<int16_t>(rng() % kMazeHeight);
      for (uint8_t d : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_NONE}) {
        const bool expected = wholeGridCanMove(d);
        ASSERT_EQ(canMove(d), expected) << "at " << player.x << "," << player.y << " direction " << int(d);
        (expected ? open : blocked)++;
      }
      int ex = -1, ey = -1, hx = -1, hy = -1;
      const uint8_t expected = wholeGridHitCell(&ex, &ey);
      ASSERT_EQ(hitCell(&hx, &hy), expected) << "at " << player.x << "," << player.y;
      if (expected != CELL_EMPTY) {
        ASSERT_EQ(hx, ex);
        ASSERT_EQ(hy, ey);
        ++hits;
      }
    }
  }
  // The random grids must have exercised both answers.
  EXPECT_GT(open, 1000);
  EXPECT_GT(blocked, 1000);
  EXPECT_GT(hits, 1000);
}

TEST_F(FirstMaze, FromTheStartOnlyLeftAndRightAreOpen) {
  EXPECT_EQ(player.x, 36);
  EXPECT_EQ(player.y, 68);
  EXPECT_TRUE(canMove(DIR_LEFT));
  EXPECT_TRUE(canMove(DIR_RIGHT));
  EXPECT_FALSE(canMove(DIR_UP));
  EXPECT_FALSE(canMove(DIR_DOWN));
  EXPECT_FALSE(canMove(DIR_NONE));
}

TEST_F(FirstMaze, EachDotIsEatenOnTheStepThatLeavesTheCellNextToIt) {
  struct Step {
    int fromX;
    int eatenX;
  };  // eatenX 0: nothing eaten
  const Step steps[] = {{36, 0}, {38, 40}, {40, 0}, {42, 44}, {44, 0}};
  for (const Step& s : steps) {
    ASSERT_EQ(player.x, s.fromX);
    const int32_t score = gameState.score;
    movePlayer(DIR_RIGHT);
    EXPECT_EQ(player.x, s.fromX + 2);
    EXPECT_EQ(gameState.score - score, s.eatenX ? 50 : 0) << "step from " << s.fromX;
    if (s.eatenX) {
      EXPECT_EQ(mazeGrid[s.eatenX][68], CELL_EMPTY);
    }
  }
  EXPECT_EQ(gameState.dotsEaten, 2u);
  EXPECT_EQ(mazeGrid[48][68], CELL_DOT);
}

TEST_F(FirstMaze, BetweenTwoDotsTheOneWithTheLargerXGoesFirstEitherWay) {
  for (uint8_t direction : {DIR_RIGHT, DIR_LEFT}) {
    startLevel(0);
    player.x = 42;  // an odd text column between the dots at 40 and 44
    movePlayer(direction);
    EXPECT_EQ(mazeGrid[44][68], CELL_EMPTY);
    EXPECT_EQ(mazeGrid[40][68], CELL_DOT);
    EXPECT_EQ(gameState.score, 50);
  }
  // The step left ended on the other dot's cell: the following step towards it, or on, eats it.
  EXPECT_EQ(player.x, 40);
  movePlayer(DIR_LEFT);
  EXPECT_EQ(mazeGrid[40][68], CELL_EMPTY);
  EXPECT_EQ(gameState.score, 100);
}

TEST_F(FirstMaze, FruitShowsFromHalfTheDotsAndHidesPastTwoThirds) {
  ASSERT_EQ(gameState.dotCount, 132u);
  struct Case {
    uint32_t eatenBefore;
    uint8_t fruitLevel;
    uint8_t shownBefore, shownAfter;
  };
  const Case cases[] = {
      {64, 0, 0, 0},    // the 65th dot
      {65, 0, 0, 1},    // the 66th shows it
      {87, 0, 1, 1},    // the 88th keeps it
      {88, 0, 1, 0},    // the 89th hides it
      {65, 255, 0, 0},  // a maze without a fruit spot never shows one
  };
  for (const Case& c : cases) {
    startLevel(0);
    gameState.dotsEaten = c.eatenBefore;
    gameState.fruitLevel = c.fruitLevel;
    gameState.fruitShown = c.shownBefore;
    player.x = 38;
    movePlayer(DIR_RIGHT);
    EXPECT_EQ(gameState.dotsEaten, c.eatenBefore + 1);
    EXPECT_EQ(gameState.fruitShown, c.shownAfter) << "dot number " << c.eatenBefore + 1;
  }
}

TEST_F(FirstMaze, TheFruitCountsOnlyWhileShownAndIsWorthTheLevelTimesAHundred) {
  for (const uint8_t shown : {0, 1}) {
    startLevel(0);
    gameState.levelIndex = 3;
    gameState.fruitShown = shown;
    player.x = 18;  // the fruit at (16, 36) is the hit cell
    player.y = 36;
    movePlayer(DIR_RIGHT);
    EXPECT_EQ(player.x, 20) << "the step goes on in any case";
    EXPECT_EQ(gameState.score, shown ? 400 : 0);
    EXPECT_EQ(mazeGrid[16][36], shown ? CELL_EMPTY : CELL_FRUIT);
  }
}

TEST_F(FirstMaze, AnEnergizerScoresAndFrightensEveryGhostButAReturningOne) {
  setGhostMode(2, GHOST_RETURNING);
  mazeGrid[40][68] = CELL_ENERGIZER;
  player.x = 38;
  movePlayer(DIR_RIGHT);
  EXPECT_EQ(gameState.score, 100);
  EXPECT_EQ(gameState.dotsEaten, 0u) << "energizers are not dots";
  EXPECT_EQ(mazeGrid[40][68], CELL_EMPTY);
  EXPECT_EQ(platform::scripted::timerInterval(), 8000u);
  const GhostMode expected[] = {GHOST_FRIGHTENED, GHOST_FRIGHTENED, GHOST_RETURNING, GHOST_FRIGHTENED};
  for (int i = 0; i < kGhostCount; ++i) EXPECT_EQ(ghostMode(i), expected[i]) << "ghost " << i;
}

TEST_F(FirstMaze, APortalJumpsAndItsLatchStopsEatingUntilClearOfBothPortals) {
  // A dot that the latch must make the player pass over, and one it may eat again afterwards.
  mazeGrid[68][36] = CELL_DOT;
  mazeGrid[64][36] = CELL_DOT;
  player.x = 4;
  player.y = 36;
  movePlayer(DIR_LEFT);
  EXPECT_EQ(player.x, 2) << "next to the portal, not yet through";
  movePlayer(DIR_RIGHT);  // the way does not matter: the portal is the hit cell
  EXPECT_EQ(player.x, 72);
  EXPECT_EQ(player.y, 36);
  EXPECT_EQ(player.facing, DIR_LEFT);
  EXPECT_EQ(player.wanted, DIR_LEFT);
  EXPECT_EQ(player.portalLatch, 2);
  movePlayer(DIR_LEFT);
  EXPECT_EQ(player.x, 70);
  EXPECT_EQ(player.portalLatch, 2) << "still touching the portal";
  movePlayer(DIR_LEFT);
  EXPECT_EQ(player.x, 68);
  EXPECT_EQ(player.portalLatch, 0);
  EXPECT_EQ(mazeGrid[68][36], CELL_DOT) << "nothing is eaten while latched";
  EXPECT_EQ(gameState.score, 0);
  movePlayer(DIR_LEFT);
  EXPECT_EQ(mazeGrid[68][36], CELL_EMPTY);
  EXPECT_EQ(gameState.score, 50);
  // And back through the second portal, which leads to the first, leaving it going left as its letter says.
  player.x = 70;
  player.y = 36;
  movePlayer(DIR_RIGHT);
  EXPECT_EQ(player.x, 0);
  EXPECT_EQ(player.facing, DIR_RIGHT);
  EXPECT_EQ(player.portalLatch, 1);
}

// The letter of the portal walked into says which way the player leaves its partner, whatever the step's way.
TEST_F(FirstMaze, EachPortalLetterNamesTheWayOutOfThePartner) {
  const struct {
    uint8_t code;
    uint8_t way;
  } letters[] = {
      {CELL_PORTAL_E, DIR_LEFT}, {CELL_PORTAL_W, DIR_RIGHT}, {CELL_PORTAL_S, DIR_UP}, {CELL_PORTAL_N, DIR_DOWN}};
  for (const auto& letter : letters) {
    startLevel(0);
    mazeGrid[0][36] = letter.code;  // the first maze's portal pair: (0, 36) and (72, 36)
    player.x = 2;
    player.y = 36;
    movePlayer(DIR_LEFT);
    EXPECT_EQ(player.x, 72) << "portal code " << +letter.code;
    EXPECT_EQ(player.y, 36) << "portal code " << +letter.code;
    EXPECT_EQ(player.facing, letter.way) << "portal code " << +letter.code;
    EXPECT_EQ(player.wanted, letter.way) << "portal code " << +letter.code;
  }
}

TEST_F(FirstMaze, ALonePortalHoldsThePlayerWhileItIsTheHitCell) {
  portals.secondX = portals.secondY = 255;
  mazeGrid[72][36] = CELL_EMPTY;
  player.x = 2;
  player.y = 36;
  for (uint8_t direction : {DIR_LEFT, DIR_RIGHT}) {
    movePlayer(direction);
    EXPECT_EQ(player.x, 2);
    EXPECT_EQ(player.portalLatch, 0);
  }
}

TEST_F(FirstMaze, AWallHitCellAnOffGridTargetOrNoDirectionLeaveThePlayerInPlace) {
  mazeGrid[38][70] = CELL_WALL;  // touches the player at (36, 68), and comes last in the scan
  movePlayer(DIR_RIGHT);
  EXPECT_EQ(player.x, 36);
  movePlayer(DIR_NONE);
  EXPECT_EQ(player.x, 36);
  portals = PortalPair{255, 255, 255, 255};
  mazeGrid[0][36] = CELL_EMPTY;
  player.x = 0;
  player.y = 36;
  EXPECT_FALSE(canMove(DIR_LEFT));
  movePlayer(DIR_LEFT);
  EXPECT_EQ(player.x, 0);
}

// What each eaten item sounds like: a dot "eat.wav" on the mixer's channel 0, an energizer and the fruit
// "energizer.wav" through the system player, whose stand-in plays on channel 1.
TEST_F(PlayScreen, EachEatenItemMakesItsOwnSound) {
  struct Case {
    uint8_t item;
    bool eatSoundPlays, systemPlayerPlays;
  };
  const Case cases[] = {{CELL_DOT, true, false}, {CELL_ENERGIZER, false, true}, {CELL_FRUIT, false, true}};
  for (const Case& c : cases) {
    startLevel(0);
    Mix_HaltChannel(-1);
    mazeGrid[40][68] = c.item;
    gameState.fruitShown = 1;
    player.x = 38;
    movePlayer(DIR_RIGHT);
    ASSERT_EQ(mazeGrid[40][68], CELL_EMPTY) << "item " << +c.item << " eaten";
    EXPECT_EQ(Mix_Playing(0) && Mix_GetChunk(0) == chunkOf(eatSound), c.eatSoundPlays) << "item " << +c.item;
    EXPECT_EQ(Mix_Playing(1) != 0, c.systemPlayerPlays) << "item " << +c.item;
  }
}

// Clears the first maze but for one item at (40, 68), which a step right from (38, 68) eats.
void leaveOnly(uint8_t item) {
  for (auto& column : mazeGrid)
    for (uint8_t& cell : column)
      if (cell == CELL_DOT || cell == CELL_ENERGIZER) cell = CELL_EMPTY;
  mazeGrid[40][68] = item;
  player.x = 38;
  player.y = 68;
}

TEST_F(PlayScreen, TheLastItemStartsTheNextLevelStopsTheTimerAndDropsInput) {
  for (const uint8_t item : {CELL_DOT, CELL_ENERGIZER}) {
    startLevel(0);
    gameState.score = 1000;
    gameState.lives = 2;
    startFrightened();  // a timer from an earlier energizer is still running
    leaveOnly(item);
    SDL_Event queued = keyDown(SDLK_a);
    ASSERT_EQ(SDL_PushEvent(&queued), 0);
    movePlayer(DIR_RIGHT);
    EXPECT_EQ(gameState.levelIndex, 1);
    EXPECT_EQ(gameState.score, item == CELL_DOT ? 1050 : 1100) << "the score is kept";
    EXPECT_EQ(gameState.lives, 2) << "and so are the lives";
    EXPECT_EQ(platform::scripted::timerInterval(), 0u) << "the frightened timer is stopped";
    for (int i = 0; i < kGhostCount; ++i) EXPECT_EQ(ghostMode(i), GHOST_NORMAL);
    EXPECT_EQ(Mix_GetChunk(0), chunkOf(levelUpSound));
    SDL_Event left;
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_ALLEVENTS), 0) << "pending input is dropped";
  }
}

}  // namespace
