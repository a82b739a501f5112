// The level sequence: built-in mazes 0..19, then maze files map21, map22, ... from the data folder.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kMazeFileBytes = 1599;       // 41 lines of 37 characters, each ended by CR LF
constexpr int kMazeFileBufferBytes = 1681;

// Begins play on a level: builds its maze, resets the player (and on level 0 the score and lives) and the ghosts.
// Called at start-up with "Last Level", after a cleared maze, and with 0 after a game over.
void startLevel(uint8_t levelIndex);
// After every player step: when no dot or energizer is left, starts the next level and returns true.
bool nextLevelIfCleared();
// True when the maze file of that level index can be opened and read; a folder of that name is no maze file.
bool mazeFileExists(uint8_t levelIndex);
// Parses the level's maze file, or built-in maze levelIndex % 20 when the file is missing or not 1599 bytes.
void loadMazeFile(uint8_t levelIndex);
// The same for a maze file's bytes in memory: parses them when they form a maze file the game plays (exactly
// 1599 bytes holding at least 1517 maze characters), else built-in maze levelIndex % 20. Called by loadMazeFile
// with what it read, and by the fuzz target.
void loadMazeBytes(uint8_t levelIndex, const char* bytes, size_t length);
// The player's per-level reset; on level 0 also a fresh score and three lives.
void resetForLevel(uint8_t levelIndex);
// Path of the maze file of a level index; false when it does not fit.
bool mazeFilePath(char* path, uint8_t levelIndex);
