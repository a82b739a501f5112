// The twenty built-in mazes: their telling features, their shape rules, and that every one of them plays.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "common/records.h"
#include "maze/maze.h"
#include "play/ghosts.h"
#include "play/reach.h"
#include "support/lookups.h"

namespace {

// A position on the fine grid, which is twice as fine as the maze text: text column c and row r
// become (2c, 2r), so the spots in the table below have even coordinates.
struct Spot {
  int x, y;
};
// Marks a spot a maze does not have. The checks test only x < 0, so a real spot must never have a
// negative x.
constexpr Spot kNone{-1, -1};

// What every built-in maze must hold, in fine-grid coordinates.
struct MazeFeatures {
  int level;
  Spot start;
  // Indexed by ghost number, in the order of the ghosts array.
  Spot homes[4];
  Spot fruit;
  // The first portal is the one met first in reading order: the smaller y, or the smaller x when
  // both share a row, as (0, 36) before (72, 36) on level 0. The letter does not tell the edge:
  // level 12 has a W twice, both at x = 0.
  char firstLetter;
  Spot first;
  char secondLetter;
  Spot second;
  // Plain dots only; the energizers are counted apart from them.
  unsigned dots;
  Spot earlierStart;  // a P before the real one in reading order, or kNone
};

const MazeFeatures kFeatures[] = {
    {0, {36, 68}, {{36, 28}, {32, 36}, {40, 40}, {32, 44}}, {16, 36}, 'E', {0, 36}, 'W', {72, 36}, 132, kNone},
    {1, {16, 68}, {{36, 60}, {36, 68}, {36, 72}, {36, 76}}, {36, 52}, 'E', {0, 68}, 'W', {72, 68}, 175, kNone},
    {2, {36, 56}, {{36, 28}, {32, 36}, {40, 36}, {36, 42}}, {36, 68}, 'S', {36, 0}, 'N', {36, 80}, 155, kNone},
    {3, {36, 68}, {{36, 28}, {32, 36}, {40, 36}, {36, 40}}, {20, 56}, 'W', {72, 20}, 'E', {0, 60}, 166, kNone},
    {4, {52, 72}, {{20, 24}, {16, 16}, {24, 16}, {20, 8}}, {52, 8}, 'S', {72, 20}, 'E', {28, 80}, 153, kNone},
    {5, {64, 16}, {{28, 76}, {20, 60}, {12, 64}, {28, 64}}, {16, 40}, 'E', {52, 0}, 'N', {72, 36}, 186, {20, 16}},
    {6, {36, 68}, {{36, 28}, {32, 36}, {40, 36}, {36, 44}}, {36, 52}, 'E', {0, 44}, 'W', {72, 44}, 162, kNone},
    {7, {44, 76}, {{36, 28}, {32, 36}, {40, 36}, {36, 44}}, kNone, 'S', {72, 40}, 'E', {12, 80}, 164, kNone},
    {8, {44, 44}, {{36, 52}, {36, 60}, {36, 64}, {36, 68}}, {60, 12}, 'W', {44, 0}, 'N', {0, 40}, 168, kNone},
    {9, {32, 72}, {{16, 28}, {24, 36}, {24, 40}, {24, 44}}, {24, 52}, 'E', {12, 0}, 'N', {72, 68}, 169, kNone},
    {10, {36, 72}, {{60, 32}, {60, 40}, {60, 44}, {60, 48}}, {36, 52}, 'S', {16, 0}, 'N', {16, 80}, 175, kNone},
    {11, {40, 24}, {{24, 60}, {24, 68}, {24, 72}, {24, 76}}, {8, 44}, 'E', {0, 16}, 'W', {72, 48}, 175, kNone},
    {12, {36, 68}, {{44, 40}, {56, 36}, {56, 40}, {56, 44}}, {24, 56}, 'W', {0, 24}, 'W', {0, 56}, 163, {24, 24}},
    {13, {36, 68}, {{48, 68}, {60, 64}, {60, 68}, {60, 72}}, {24, 48}, 'W', {36, 0}, 'N', {0, 48}, 158, kNone},
    {14, {40, 56}, {{8, 64}, {20, 60}, {20, 64}, {20, 68}}, {52, 8}, 'S', {16, 0}, 'N', {52, 80}, 169, kNone},
    {15, {36, 68}, {{8, 64}, {20, 60}, {20, 64}, {20, 68}}, {36, 24}, 'S', {16, 0}, 'N', {52, 80}, 170, {48, 8}},
    {16, {36, 76}, {{36, 36}, {36, 44}, {36, 48}, {36, 52}}, {36, 20}, 'E', {0, 20}, 'W', {72, 20}, 171, kNone},
    {17, {36, 64}, {{24, 32}, {36, 28}, {36, 32}, {36, 36}}, {52, 12}, 'N', {60, 0}, 'S', {12, 80}, 153, kNone},
    {18, {36, 44}, {{8, 60}, {8, 68}, {8, 72}, {8, 76}}, {8, 20}, 'S', {40, 0}, 'N', {56, 80}, 179, kNone},
    {19, {36, 68}, {{32, 28}, {32, 40}, {40, 36}, {40, 44}}, {36, 52}, 'E', {0, 40}, 'W', {72, 40}, 131, kNone},
};

// Translates a portal letter of the table into the code the loaded grid holds. Anything but E, W
// or S counts as N, so a mistyped letter in the table would be compared as an N portal.
uint8_t codeOfLetter(char letter) {
  switch (letter) {
    case 'E': return CELL_PORTAL_E;
    case 'W': return CELL_PORTAL_W;
    case 'S': return CELL_PORTAL_S;
    default: return CELL_PORTAL_N;
  }
}

// The text is one string, row after row without separators. Halving turns fine coordinates into
// text ones: (36, 68) is column 18 of row 34. Not for kNone: -1 / 2 is 0, which would quietly read
// the top-left cell.
char textAt(int level, Spot spot) { return builtinMazes[level][(spot.y / 2) * kMazeTextColumns + spot.x / 2]; }

// Scans the whole fine grid, including the positions between text cells, so an item written to
// more than one position of its text cell would be counted more than once.
int countCells(uint8_t code) {
  int count = 0;
  for (const auto& column : mazeGrid)
    for (uint8_t cell : column) count += cell == code;
  return count;
}

}  // namespace

TEST(BuiltinMazes, EveryMazeHasItsTelltaleFeatures) {
  // Ties the table to the number of mazes, so that a maze added without a row here fails at once.
  ASSERT_EQ(std::size(kFeatures), static_cast<size_t>(kBuiltinMazeCount));
  for (const MazeFeatures& want : kFeatures) {
    SCOPED_TRACE("level index " + std::to_string(want.level));
    // Each load works on the same globals as the one before. Level 7, without fruit, follows level
    // 6, which has one, so a fruit level left over from the earlier maze would show up here.
    loadMaze(static_cast<uint8_t>(want.level));
    EXPECT_EQ(player.startX, want.start.x);
    EXPECT_EQ(player.startY, want.start.y);
    EXPECT_EQ(player.x, want.start.x);
    EXPECT_EQ(player.y, want.start.y);
    for (int i = 0; i < kGhostCount; ++i) {
      EXPECT_EQ(ghosts[i].homeX, want.homes[i].x) << "ghost " << i;
      EXPECT_EQ(ghosts[i].homeY, want.homes[i].y) << "ghost " << i;
    }
    if (want.fruit.x < 0) {
      // 255 stands for no fruit; with one, the field holds the level index itself.
      EXPECT_EQ(gameState.fruitLevel, 255);
      EXPECT_EQ(countCells(CELL_FRUIT), 0);
    } else {
      EXPECT_EQ(gameState.fruitLevel, want.level);
      EXPECT_EQ(countCells(CELL_FRUIT), 1);
      EXPECT_EQ(mazeGrid[want.fruit.x][want.fruit.y], CELL_FRUIT);
    }
    EXPECT_EQ(portals.firstX, want.first.x);
    EXPECT_EQ(portals.firstY, want.first.y);
    EXPECT_EQ(portals.secondX, want.second.x);
    EXPECT_EQ(portals.secondY, want.second.y);
    EXPECT_EQ(mazeGrid[want.first.x][want.first.y], codeOfLetter(want.firstLetter));
    EXPECT_EQ(mazeGrid[want.second.x][want.second.y], codeOfLetter(want.secondLetter));
    // The game's running counter and the cells really in the grid must both give the table's
    // number, 132 on level 0.
    EXPECT_EQ(gameState.dotCount, want.dots);
    EXPECT_EQ(countCells(CELL_DOT), static_cast<int>(want.dots));
    EXPECT_EQ(countCells(CELL_ENERGIZER), 4);

    // The extra P comes first in reading order, so the later one is where play starts.
    const char* text = builtinMazes[want.level];
    const char* firstP = std::strchr(text, 'P');
    const char* lastP = std::strrchr(text, 'P');
    // Stops before lastP is dereferenced; when one P exists, strrchr finds one too.
    ASSERT_NE(firstP, nullptr);
    EXPECT_EQ(*lastP, textAt(want.level, want.start));
    EXPECT_EQ(lastP - text, (want.start.y / 2) * kMazeTextColumns + want.start.x / 2);
    if (want.earlierStart.x < 0) {
      EXPECT_EQ(firstP, lastP);
    } else {
      EXPECT_EQ(firstP - text, (want.earlierStart.y / 2) * kMazeTextColumns + want.earlierStart.x / 2);
      // The next P after the first is already the last, so the text holds exactly two.
      EXPECT_EQ(std::strchr(firstP + 1, 'P'), lastP);
    }
  }
}

TEST(BuiltinMazes, KeepTheShapeRulesOfTheFormat) {
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    const std::string text = builtinMazes[level];
    // Fatal, because the row and column arithmetic below means nothing for a text of another
    // length.
    ASSERT_EQ(text.size(), static_cast<size_t>(kMazeTextCells));
    EXPECT_EQ(text.find_first_not_of("*.oFEWSNP0123- "), std::string::npos);
    // One ghost-house door: three '-' side by side in one row, and no other '-'.
    const size_t door = text.find("---");
    ASSERT_NE(door, std::string::npos);
    // Rows follow each other without a break, so a match could start at the end of one row and run
    // on into the next; its first and last cell must share a row.
    EXPECT_EQ(door / kMazeTextColumns, (door + 2) / kMazeTextColumns);
    int doorCells = 0, portalCells = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      doorCells += text[i] == '-';
      if (std::strchr("EWSN", text[i]) == nullptr) continue;
      ++portalCells;
      const size_t row = i / kMazeTextColumns, column = i % kMazeTextColumns;
      EXPECT_TRUE(row == 0 || row == kMazeTextRows - 1 || column == 0 || column == kMazeTextColumns - 1)
          << "portal off the edge at row " << row << ", column " << column;
    }
    // Together with the run found above, a total of three leaves no '-' elsewhere.
    EXPECT_EQ(doorCells, 3);
    EXPECT_EQ(portalCells, 2);
  }
}

TEST(BuiltinMazes, ThePlayerCanReachEveryDotEnergizerFruitAndPortal) {
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    loadMaze(static_cast<uint8_t>(level));
    player.x = 1;  // the walk must not care where the player happens to stand, and must put it back
    player.y = 3;
    // Starts from the maze's start position, not from where the player was just put; the checks
    // below read the results it leaves in playerReach.
    walkPlayerReach(player.startX, player.startY);
    EXPECT_EQ(player.x, 1);
    EXPECT_EQ(player.y, 3);
    EXPECT_FALSE(playerReach.startStuck);
    EXPECT_EQ(unreachableItemCount(), 0);
    // A maze without a fruit spot has nothing to reach here.
    if (gameState.fruitLevel != 255) {
      EXPECT_TRUE(playerReach.fruitReached);
    }
    // One entry for each of the two portals: both must have been used in the walk, not merely be
    // present.
    EXPECT_TRUE(playerReach.jumpedFrom[0]);
    EXPECT_TRUE(playerReach.jumpedFrom[1]);
  }
}

TEST(BuiltinMazes, EveryGhostCanStandAtHomeAndWalkToThePlayersStart) {
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    loadMaze(static_cast<uint8_t>(level));
    for (int i = 0; i < kGhostCount; ++i) {
      // Checked apart from the search, so that a home inside a wall is reported as such and not
      // only as a missing path.
      EXPECT_FALSE(isBlocked(ghosts[i].homeX, ghosts[i].homeY)) << "ghost " << i;
      // The ghosts' own search finds a way out of the house to the player's start.
      EXPECT_TRUE(searchPath(i, ghosts[i].homeX, ghosts[i].homeY, player.startX, player.startY)) << "ghost " << i;
    }
  }
}
