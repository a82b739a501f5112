// Maze files: levels 20 and up play "map21", "map22", ... from the data folder, in place of a built-in maze.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kMazeFileBytes = 1599;  // 41 lines of 37 characters, each ended by CR LF
constexpr int kMazeFileBufferBytes = 1681;

// True when something other than a folder stands at the maze file's name of that level index, readable or not (a
// file that cannot be read, or no regular file, is refused by loadMazeFile as an unusable one is); a folder of that
// name is no maze file, and ends the player's mazes as a missing file does.
bool mazeFileExists(uint8_t levelIndex);
// Parses the level's maze file, or built-in maze levelIndex % 20 when the file is missing, cannot be read, is no
// regular file or is not 1599 bytes; a file there but refused is named once on standard error, with why, the maze
// played instead and the checker to run on it.
// Called by the level start.
void loadMazeFile(uint8_t levelIndex);
// The same for a maze file's bytes in memory: parses them when they form a maze file the game plays (exactly
// 1599 bytes holding at least 1517 maze characters), else built-in maze levelIndex % 20. Called by loadMazeFile
// with what it read, and by the fuzz target.
void loadMazeBytes(uint8_t levelIndex, const char* bytes, size_t length);
// Path of the maze file of a level index; false when it does not fit.
bool mazeFilePath(char* path, uint8_t levelIndex);
