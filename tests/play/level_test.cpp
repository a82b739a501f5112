// The level sequence: built-in mazes, then maze files map21, map22, ... for as long as they follow each other,
// which files are used, and the start-up level from "Last Level".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/records.h"
#include "maze/files.h"
#include "maze/maze.h"
#include "play/level.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"
#include "support/hostile.h"
#include "support/maze_text.h"

namespace {

// The maze of built-in level 7 as a maze file: 41 lines with CR LF, 1599 bytes. Its 164 dots tell it apart
// from built-in maze 0 (132), which a rejected file of level index 20 falls back to.
const std::string kGoodFile = MazeText::builtin(7).joined("\r\n");
constexpr unsigned kFileDots = 164;
constexpr unsigned kFallbackDots = 132;
// Built-in mazes 1 and 18, the fallbacks of level indexes 21 and 58.
constexpr unsigned kLevel1Dots = 175, kLevel18Dots = 179;

class LevelSequence : public ::testing::Test {
 protected:
  ScratchGame game;

  void writeMazeFile(int fileNumber, const std::string& bytes) {
    char name[16];
    std::snprintf(name, sizeof name, "/map%.2d", fileNumber);
    writeFile(game.data() + name, bytes);
  }
};

void eatEverything() {
  for (auto& column : mazeGrid)
    for (uint8_t& cell : column)
      if (cell == CELL_DOT || cell == CELL_ENERGIZER) cell = CELL_EMPTY;
}

}  // namespace

TEST_F(LevelSequence, AMazeIsClearedOnlyWhenNoDotOrEnergizerIsLeft) {
  startLevel(3);
  eatEverything();
  mazeGrid[20][4] = CELL_ENERGIZER;
  EXPECT_FALSE(nextLevelIfCleared());
  mazeGrid[20][4] = CELL_DOT;
  EXPECT_FALSE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 3);
  mazeGrid[20][4] = CELL_EMPTY;
  ASSERT_EQ(mazeGrid[20][56], CELL_FRUIT);  // an uneaten fruit does not hold the maze
  gameState.score = 1234;
  gameState.lives = 2;
  EXPECT_TRUE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 4);
  EXPECT_EQ(gameState.dotCount, 153u);
  EXPECT_EQ(gameState.score, 1234);
  EXPECT_EQ(gameState.lives, 2);
}

TEST_F(LevelSequence, BuiltinLevelsNeverReadMazeFiles) {
  writeMazeFile(19, kGoodFile);  // would be the files of level indexes 18 and 19
  writeMazeFile(20, kGoodFile);
  startLevel(18);
  eatEverything();
  EXPECT_TRUE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 19);
  EXPECT_EQ(gameState.dotCount, 131u);
}

TEST_F(LevelSequence, WithoutMazeFilesLevel19LeadsBackToLevel0WithTheScoreKept) {
  startLevel(19);
  gameState.score = 5000;
  gameState.lives = 1;
  eatEverything();
  EXPECT_TRUE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 0);
  EXPECT_EQ(gameState.dotCount, kFallbackDots);
  EXPECT_EQ(gameState.score, 5000);
  EXPECT_EQ(gameState.lives, 3);
}

TEST_F(LevelSequence, MazeFilesFollowInOrderAndAGapEndsTheSequence) {
  writeMazeFile(21, kGoodFile);
  writeMazeFile(23, MazeText::builtin(9).joined("\r\n"));  // behind the gap: never reached
  startLevel(19);
  gameState.score = 100;
  eatEverything();
  EXPECT_TRUE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 20);
  EXPECT_EQ(gameState.dotCount, kFileDots);
  EXPECT_EQ(player.startX, 44);
  EXPECT_EQ(player.startY, 76);
  eatEverything();
  EXPECT_TRUE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 0);
  EXPECT_EQ(gameState.score, 100);
}

TEST_F(LevelSequence, OnlyFilesOfExactly1599BytesWithAWholeMazeArePlayed) {
  const std::string flat = MazeText::builtin(7).joined();
  std::string shortOfCells = flat.substr(0, 1500);
  while (shortOfCells.size() < 1599) shortOfCells += "\r\n";
  shortOfCells.resize(1599, '\n');
  const struct {
    const char* what;
    std::string bytes;
    unsigned dots;
    const char* says;  // on standard error, after the file's path; nullptr for nothing at all
    uint8_t level = 20;
  } cases[] = {
      {"41 lines with CR LF", kGoodFile, kFileDots, nullptr},
      {"the same 1599 bytes with every line end moved to the end", flat + std::string(82, '\n'), kFileDots, nullptr},
      {"line feeds alone (1558 bytes)", MazeText::builtin(7).joined("\n"), kFallbackDots,
       "map21 is not a maze the game can play (1558 bytes where a maze file has exactly 1599): level 21 plays "
       "built-in maze 1 in its place. nibbex-mazecheck '"},
      {"one byte too many", kGoodFile + "*", kFallbackDots, "(1600 bytes where"},
      {"one byte too few", kGoodFile.substr(0, 1598), kFallbackDots, "(1598 bytes where"},
      {"1599 bytes but only 1500 maze characters", shortOfCells, kFallbackDots,
       "(1500 maze characters where a maze has 1517)"},
      {"an empty file", "", kFallbackDots, "(0 bytes where"},
      {"the empty file again", "", kFallbackDots, nullptr},  // said once, not at every visit
      // Past level index 20 a refused file is replaced by the built-in maze of the index modulo 20, not maze 0.
      {"one byte too few at level index 21", kGoodFile.substr(0, 1598), kLevel1Dots,
       "map22 is not a maze the game can play (1598 bytes where a maze file has exactly 1599): level 22 plays "
       "built-in maze 2",
       21},
      {"an empty file at level index 58", "", kLevel18Dots, "level 59 plays built-in maze 19", 58},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeMazeFile(c.level + 1, c.bytes);
    testing::internal::CaptureStderr();
    startLevel(c.level);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gameState.levelIndex, c.level);  // a file that opens keeps the level, even when its maze is not used
    EXPECT_EQ(gameState.dotCount, c.dots);
    if (c.says == nullptr) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(game.data() + "/map"), std::string::npos) << said;
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
}

// A maze file that cannot be read, be it a device, a FIFO, a socket or a link to one, is never waited on: it is
// named on standard error as an unusable one is, and its level plays the built-in maze in its place.
TEST_F(LevelSequence, AMazeFileThatIsNoRegularFileIsNamedAndItsLevelPlaysTheBuiltInMaze) {
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    const std::string path = game.data() + "/map21";
    if (!plantHostile(kind, path)) continue;
    EXPECT_TRUE(mazeFileExists(20));
    testing::internal::CaptureStderr();
    startLevel(20);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gameState.levelIndex, 20);
    EXPECT_EQ(gameState.dotCount, kFallbackDots);
    EXPECT_EQ(said, path + " is not a maze the game can play (it cannot be read: " + hostileSaid(kind) +
                        "): level 21 plays built-in maze 1 in its place. nibbex-mazecheck '" + path +
                        "' tells what is wrong with it\n");
    std::remove(path.c_str());
    std::remove((path + ".fifo").c_str());
  }
}

TEST_F(LevelSequence, AFolderNamedLikeAMazeFileIsNoMazeFile) {
  ASSERT_EQ(mkdir((game.data() + "/map21").c_str(), 0755), 0);
  EXPECT_FALSE(mazeFileExists(20));
  startLevel(20);
  EXPECT_EQ(gameState.levelIndex, 0);
  startLevel(19);
  eatEverything();
  EXPECT_TRUE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 0);
}

TEST_F(LevelSequence, Level255EndsTheSequenceWithTheScoreKept) {
  writeMazeFile(256, kGoodFile);
  writeMazeFile(1, kGoodFile);  // what a wrapped-around index 256 would name
  startLevel(255);
  ASSERT_EQ(gameState.levelIndex, 255);
  EXPECT_EQ(gameState.dotCount, kFileDots);
  gameState.score = 777;
  gameState.lives = 1;
  eatEverything();
  EXPECT_TRUE(nextLevelIfCleared());
  EXPECT_EQ(gameState.levelIndex, 0);
  EXPECT_EQ(gameState.dotCount, kFallbackDots);
  EXPECT_EQ(gameState.score, 777);
  EXPECT_EQ(gameState.lives, 3);
}

// A Last Level out of range counts as the nearest in range, as every number of the preferences does.
TEST_F(LevelSequence, StartUpBeginsAtLastLevelTakenToTheNearestInRange) {
  const struct {
    const char* preferences;
    bool withMap256;
    uint8_t level;
  } cases[] = {
      {"Last Level=5\n", false, 5},    {"Sound Volume=64\n", false, 0},
      {"Last Level=300\n", false, 0},  // 300 counts as level index 255, which needs map256
      {"Last Level=300\n", true, 255}, {"Last Level=-3\n", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preferences);
    writeFile(game.data() + "/preferences.ini", c.preferences);
    std::remove((game.data() + "/map256").c_str());
    if (c.withMap256) writeMazeFile(256, kGoodFile);
    releasePreferences();
    ASSERT_TRUE(loadPreferences());
    // As start-up does it.
    uint8_t level = 0;
    prefGetByte("Last Level", &level);
    startLevel(level);
    EXPECT_EQ(gameState.levelIndex, c.level);
    if (c.level == 5) {
      EXPECT_EQ(player.startX, 64);
    }
    if (c.level == 44) {
      EXPECT_EQ(gameState.dotCount, kFileDots);
    }
  }
  releasePreferences();
}
