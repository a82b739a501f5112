// Reading maze texts: line breaks anywhere, portals in odd numbers, look-alike characters, and a fresh start
// for every maze.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/records.h"
#include "maze/files.h"
#include "maze/maze.h"
#include "support/maze_text.h"

namespace {

// Everything a parse leaves behind, so two parses can be compared whole.
struct ParseResult {
  std::vector<uint8_t> grid;
  PortalPair portals;
  int16_t playerX, playerY, startX, startY;
  int16_t homes[4][2];
  uint32_t dotCount;
  uint8_t fruitLevel;
};

ParseResult capture() {
  ParseResult result{};
  result.grid.assign(&mazeGrid[0][0], &mazeGrid[0][0] + sizeof mazeGrid);
  result.portals = portals;
  result.playerX = player.x;
  result.playerY = player.y;
  result.startX = player.startX;
  result.startY = player.startY;
  for (int i = 0; i < kGhostCount; ++i) {
    result.homes[i][0] = ghosts[i].homeX;
    result.homes[i][1] = ghosts[i].homeY;
  }
  result.dotCount = gameState.dotCount;
  result.fruitLevel = gameState.fruitLevel;
  return result;
}

void expectSame(const ParseResult& a, const ParseResult& b) {
  EXPECT_TRUE(a.grid == b.grid);
  EXPECT_EQ(std::memcmp(&a.portals, &b.portals, sizeof a.portals), 0);
  EXPECT_EQ(a.playerX, b.playerX);
  EXPECT_EQ(a.playerY, b.playerY);
  EXPECT_EQ(a.startX, b.startX);
  EXPECT_EQ(a.startY, b.startY);
  EXPECT_EQ(std::memcmp(a.homes, b.homes, sizeof a.homes), 0);
  EXPECT_EQ(a.dotCount, b.dotCount);
  EXPECT_EQ(a.fruitLevel, b.fruitLevel);
}

ParseResult parseBytes(const std::string& bytes, uint8_t level = 0) {
  clearMaze(level);
  parseMazeBytes(bytes.data(), bytes.size());
  return capture();
}

}  // namespace

TEST(MazeParser, LineBreaksAnywhereGiveTheSameGrid) {
  for (int level : {0, 5, 12, 17}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    const MazeText text = MazeText::builtin(level);
    const ParseResult plain = parseBytes(text.joined(), static_cast<uint8_t>(level));
    expectSame(parseBytes(text.joined("\r\n"), static_cast<uint8_t>(level)), plain);
    expectSame(parseBytes(text.joined("\n"), static_cast<uint8_t>(level)), plain);
    // Breaks in odd places, including several in a row and one before the first character.
    std::string scattered = "\n";
    const std::string all = text.joined();
    for (size_t i = 0; i < all.size(); ++i) {
      scattered += all[i];
      if (i % 7 == 3) scattered += "\r";
      if (i % 11 == 5) scattered += "\n\r\n";
    }
    expectSame(parseBytes(scattered, static_cast<uint8_t>(level)), plain);
  }
}

TEST(MazeParser, AThirdPortalReplacesTheSecond) {
  MazeText text = MazeText::builtin(0);
  text.at(0, 10) = 'S';  // third in reading order: row 0 comes before the portals of row 18
  text.at(40, 20) = 'N';
  parseBytes(text.joined());
  EXPECT_EQ(portals.firstX, 20);
  EXPECT_EQ(portals.firstY, 0);
  EXPECT_EQ(portals.secondX, 40);  // the last one read, not the E and W between them
  EXPECT_EQ(portals.secondY, 80);
  EXPECT_EQ(mazeGrid[20][0], CELL_PORTAL_S);
  EXPECT_EQ(mazeGrid[0][36], CELL_PORTAL_E);
  EXPECT_EQ(mazeGrid[72][36], CELL_PORTAL_W);
  EXPECT_EQ(mazeGrid[40][80], CELL_PORTAL_N);
}

TEST(MazeParser, ASinglePortalLeavesTheSecondAbsent) {
  MazeText text = MazeText::builtin(0);
  text.at(18, 36) = ' ';
  parseBytes(text.joined());
  EXPECT_EQ(portals.firstX, 0);
  EXPECT_EQ(portals.firstY, 36);
  EXPECT_EQ(portals.secondX, 255);
  EXPECT_EQ(portals.secondY, 255);
}

TEST(MazeParser, OnlyCharactersOfTheFormatMeanAnything) {
  MazeText text = MazeText::filled(' ');
  text.put(2, 0, "oO-.*#\t0");
  const ParseResult result = parseBytes(text.joined());
  EXPECT_EQ(mazeGrid[0][4], CELL_ENERGIZER);
  EXPECT_EQ(mazeGrid[2][4], CELL_EMPTY);  // upper-case O is no energizer
  EXPECT_EQ(mazeGrid[4][4], CELL_EMPTY);  // the ghost-house door is open
  EXPECT_EQ(mazeGrid[6][4], CELL_DOT);
  EXPECT_EQ(mazeGrid[8][4], CELL_WALL);
  EXPECT_EQ(mazeGrid[10][4], CELL_EMPTY);
  EXPECT_EQ(mazeGrid[12][4], CELL_EMPTY);
  EXPECT_EQ(mazeGrid[14][4], CELL_EMPTY);  // a ghost home stays free
  EXPECT_EQ(ghosts[0].homeX, 14);
  EXPECT_EQ(result.dotCount, 1u);

  // A zero byte among the characters is an empty cell too, and does not end the text: in a maze file's bytes
  // and in a built-in text alike.
  std::string bytes = text.joined();
  bytes[2 * kMazeTextColumns + 8] = '\0';
  bytes[2 * kMazeTextColumns + 9] = '.';
  bytes[kMazeTextCells - 1] = '*';
  for (const bool builtIn : {false, true}) {
    if (builtIn) {
      clearMaze(0);
      parseMazeText(bytes.c_str());
    } else {
      parseBytes(bytes);
    }
    EXPECT_EQ(mazeGrid[16][4], CELL_EMPTY) << (builtIn ? "built-in text" : "file bytes");
    EXPECT_EQ(mazeGrid[18][4], CELL_DOT) << (builtIn ? "built-in text" : "file bytes");
    EXPECT_EQ(mazeGrid[72][80], CELL_WALL) << "the whole text is read";
  }
}

// Both readers take characters until all 1517 cells are placed: a zero byte is an empty cell and the text goes
// on after it, in a built-in text (which has no length of its own) as in a maze file's bytes.
TEST(MazeParser, AZeroByteIsAnEmptyCellAndTheTextGoesOn) {
  struct Reader {
    const char* name;
    void (*parse)(const MazeText& text);
  };
  const Reader readers[] = {
      {"built-in text", [](const MazeText& text) { parseMazeText(text.joined().c_str()); }},
      {"maze file",
       [](const MazeText& text) {
         const std::string bytes = text.joined("\r\n");
         loadMazeBytes(kBuiltinMazeCount, bytes.data(), bytes.size());
       }},
  };
  // The first cell, one in the middle and the last one.
  const int zeros[][2] = {{0, 0}, {20, 18}, {kMazeTextRows - 1, kMazeTextColumns - 1}};
  MazeText text = MazeText::filled('.');
  for (const auto& cell : zeros) text.at(cell[0], cell[1]) = '\0';
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    clearMaze(kBuiltinMazeCount);
    reader.parse(text);
    EXPECT_EQ(gameState.dotCount, static_cast<uint32_t>(kMazeTextCells - 3));
    for (const auto& cell : zeros) EXPECT_EQ(mazeGrid[2 * cell[1]][2 * cell[0]], CELL_EMPTY);
    EXPECT_EQ(mazeGrid[2][0], CELL_DOT);    // right after the first zero
    EXPECT_EQ(mazeGrid[38][40], CELL_DOT);  // right after the middle one
    EXPECT_EQ(mazeGrid[70][80], CELL_DOT);  // right before the last one
  }
}

TEST(MazeParser, OddCellsStayEmptyInEveryBuiltinMaze) {
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    loadMaze(static_cast<uint8_t>(level));
    for (int x = 0; x < kMazeWidth; ++x)
      for (int y = 0; y < kMazeHeight; ++y)
        if (x % 2 != 0 || y % 2 != 0) {
          ASSERT_EQ(mazeGrid[x][y], CELL_EMPTY) << "level " << level << " (" << x << ", " << y << ")";
        }
  }
}

TEST(MazeParser, WhatATextLeavesOutStaysAsTheLastMazeLeftIt) {
  loadMaze(3);
  const int16_t startX = player.startX, homeX = ghosts[2].homeX;
  MazeText text = MazeText::builtin(0);
  text.put(34, 18, " ");  // no P
  text.put(20, 20, " ");  // no ghost 2
  text.put(18, 8, " ");   // no fruit
  text.put(18, 0, " ");   // no portals
  text.put(18, 36, " ");
  parseBytes(text.joined(), 0);
  EXPECT_EQ(player.startX, startX);
  EXPECT_EQ(ghosts[2].homeX, homeX);
  EXPECT_EQ(gameState.fruitLevel, 255);
  EXPECT_EQ(portals.firstX, 255);
  EXPECT_EQ(portals.secondX, 255);
}

TEST(MazeParser, ParsingStopsAtTheEndOfTheBytes) {
  // A buffer that ends early fills only the cells it holds: nothing is read beyond it.
  const std::string all = MazeText::builtin(0).joined();
  std::vector<char> bytes(all.begin(), all.begin() + 2 * kMazeTextColumns + 4);
  clearMaze(0);
  parseMazeBytes(bytes.data(), bytes.size());
  EXPECT_EQ(mazeGrid[0][0], CELL_WALL);
  EXPECT_EQ(mazeGrid[4][4], CELL_DOT);
  EXPECT_EQ(mazeGrid[8][4], CELL_EMPTY);  // the fifth character of row 2 was never there
  EXPECT_EQ(gameState.dotCount, 1u);
  EXPECT_EQ(mazeCharacterCount("ab\r\ncd\n\re", 9), 5u);
}

TEST(MazeParser, LoadingAMazeKeepsNothingOfTheOneBefore) {
  loadMaze(1);
  const ParseResult fresh = capture();
  // Play on maze 0 for a while: eat, show the fruit, frighten the ghosts.
  loadMaze(0);
  mazeGrid[4][4] = CELL_EMPTY;
  mazeGrid[4][8] = CELL_EMPTY;
  gameState.fruitShown = 1;
  gameState.dotsEaten = 40;
  for (int i = 0; i < kGhostCount; ++i) setGhostMode(i, i % 2 ? GHOST_FRIGHTENED : GHOST_RETURNING);
  loadMaze(1);
  expectSame(capture(), fresh);
  EXPECT_EQ(gameState.levelIndex, 1);
  EXPECT_EQ(gameState.fruitShown, 0);
  EXPECT_EQ(gameState.dotsEaten, 0u);
  EXPECT_EQ(gameState.dotCount, 175u);
  for (int i = 0; i < kGhostCount; ++i) EXPECT_EQ(ghosts[i].mode.load(), GHOST_NORMAL);
}
