// Reading maze files, and the built-in maze in place of one the game cannot play.
#include "maze/files.h"

#include <cstdio>

#include "common/paths.h"
#include "maze/maze.h"

bool mazeFilePath(char* path, uint8_t levelIndex) {
  char folder[kPathCapacity], name[16];
  std::snprintf(name, sizeof name, "map%.2d", levelIndex + 1);
  return dataFolderPath(folder, sizeof folder) && joinPath(path, kPathCapacity, folder, name);
}

bool mazeFileExists(uint8_t levelIndex) {
  char path[kPathCapacity];
  if (!mazeFilePath(path, levelIndex)) return false;
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  // Some systems open a folder for reading as if it were a file; the first read then fails. A folder
  // named like a maze file is no maze file, so it ends the sequence as a missing file does.
  std::fgetc(file);
  const bool readable = !std::ferror(file);
  std::fclose(file);
  return readable;
}

void loadMazeFile(uint8_t levelIndex) {
  // One buffer, reused for every file; read a little more than a maze so a longer file shows itself.
  static char buffer[kMazeFileBufferBytes];
  char path[kPathCapacity];
  FILE* file = mazeFilePath(path, levelIndex) ? std::fopen(path, "rb") : nullptr;
  size_t length = 0;
  if (file != nullptr) {
    length = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
  }
  loadMazeBytes(levelIndex, buffer, length);
}

void loadMazeBytes(uint8_t levelIndex, const char* bytes, size_t length) {
  // A file of the right length but short of maze characters is refused like one of the wrong length,
  // so the parser never runs past the bytes read.
  if (length == kMazeFileBytes && mazeCharacterCount(bytes, length) >= static_cast<size_t>(kMazeTextCells)) {
    parseMazeBytes(bytes, length);
  } else {
    parseMazeText(builtinMazes[levelIndex % kBuiltinMazeCount]);
  }
}
