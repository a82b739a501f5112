// Reading maze files, and the built-in maze in place of one the game cannot play.
#include "maze/files.h"

#include <cstdio>

#include "common/paths.h"
#include "maze/maze.h"

// One buffer, reused for every file; a little more than a maze is read, so that a longer file shows itself.
static char buffer[kMazeFileBufferBytes];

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

// A file of the right length but short of maze characters is refused like one of the wrong length, so the parser
// never runs past the bytes read.
static bool playable(const char* bytes, size_t length) {
  return length == kMazeFileBytes && mazeCharacterCount(bytes, length) >= static_cast<size_t>(kMazeTextCells);
}

// The player wrote the file to play it: the status line shows its level while a built-in maze plays, so say once
// which file it is and where to learn why. Once for each level and length: every loop through the levels would
// say it again, while a file changed meanwhile (another length) is news.
static void sayRefused(const char* path, uint8_t levelIndex, const char* bytes, size_t length) {
  static size_t saidLength[256];
  static bool said[256];
  if (said[levelIndex] && saidLength[levelIndex] == length) return;
  said[levelIndex] = true;
  saidLength[levelIndex] = length;
  char why[96];
  if (length == kMazeFileBytes)
    std::snprintf(why, sizeof why, "%zu maze characters where a maze has %d", mazeCharacterCount(bytes, length),
                  kMazeTextCells);
  else
    std::snprintf(why, sizeof why, "%s%zu bytes where a maze file has exactly %d",
                  length >= sizeof buffer ? "over " : "", length >= sizeof buffer ? sizeof buffer - 1 : length,
                  kMazeFileBytes);
  std::fprintf(stderr,
               "%s is not a maze the game can play (%s): level %d plays built-in maze %d in its place. "
               "nibbex-mazecheck '%s' tells what is wrong with it\n",
               path, why, levelIndex + 1, levelIndex % kBuiltinMazeCount + 1, path);
}

void loadMazeFile(uint8_t levelIndex) {
  char path[kPathCapacity];
  FILE* file = mazeFilePath(path, levelIndex) ? std::fopen(path, "rb") : nullptr;
  size_t length = 0;
  if (file != nullptr) {
    length = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    if (!playable(buffer, length)) sayRefused(path, levelIndex, buffer, length);
  }
  loadMazeBytes(levelIndex, buffer, length);
}

void loadMazeBytes(uint8_t levelIndex, const char* bytes, size_t length) {
  if (playable(bytes, length)) {
    parseMazeBytes(bytes, length);
  } else {
    parseMazeText(builtinMazes[levelIndex % kBuiltinMazeCount]);
  }
}
