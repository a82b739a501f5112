// Building maze texts for the maze and play tests: start from walls or from a built-in maze and write rows into it.
#pragma once
#include <string>
#include <vector>

#include "maze/maze.h"

// 41 rows of 37 characters; rows can be written whole or in part.
struct MazeText {
  std::vector<std::string> rows;

  static MazeText filled(char c) {
    return MazeText{std::vector<std::string>(kMazeTextRows, std::string(kMazeTextColumns, c))};
  }
  static MazeText builtin(int level) {
    MazeText text;
    for (int r = 0; r < kMazeTextRows; ++r)
      text.rows.emplace_back(builtinMazes[level] + r * kMazeTextColumns, kMazeTextColumns);
    return text;
  }
  // Writes `part` into row r from column c on.
  MazeText& put(int r, int c, const std::string& part) {
    rows[r].replace(c, part.size(), part);
    return *this;
  }
  char& at(int r, int c) { return rows[r][c]; }
  // Row after row, with `lineEnd` after each row (nothing for the built-in form, "\r\n" for a maze file).
  std::string joined(const std::string& lineEnd = "") const {
    std::string all;
    for (const std::string& row : rows) all += row + lineEnd;
    return all;
  }
};
