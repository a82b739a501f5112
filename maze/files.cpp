// Reading maze files, and the built-in maze in place of one the game cannot play.
#include "maze/files.h"

#include <cerrno>
#include <cstdio>

#include "common/paths.h"
#include "maze/maze.h"
#include "platform/platform.h"
#include "platform/replace.h"

// One buffer, reused for every file; a little more than a maze is read, so that a longer file shows itself.
static char buffer[kMazeFileBufferBytes];

bool mazeFilePath(char* path, uint8_t levelIndex) {
  char folder[kPathCapacity], name[16];
  std::snprintf(name, sizeof name, "map%.2d", levelIndex + 1);
  return dataFolderPath(folder, sizeof folder) && joinPath(path, kPathCapacity, folder, name);
}

bool mazeFileExists(uint8_t levelIndex) {
  char path[kPathCapacity];
  return mazeFilePath(path, levelIndex) && platform::somethingThere(path) && !platform::isFolder(path);
}

// A file of the right length but short of maze characters is refused like one of the wrong length, so the parser
// never runs past the bytes read.
static bool playable(const char* bytes, size_t length) {
  return length == kMazeFileBytes && mazeCharacterCount(bytes, length) >= static_cast<size_t>(kMazeTextCells);
}

// The player wrote the file to play it: the status line shows its level while a built-in maze plays, so say once
// which file it is and where to learn why. Once for each level and length (or reason it cannot be read): every
// loop through the levels would say it again, while a file changed meanwhile (another length) is news.
static void sayRefused(const char* path, uint8_t levelIndex, const char* bytes, size_t length, int readError) {
  static size_t saidLength[256];
  static bool said[256];
  const size_t seen = readError != 0 ? ~static_cast<size_t>(readError) : length;
  if (said[levelIndex] && saidLength[levelIndex] == seen) return;
  said[levelIndex] = true;
  saidLength[levelIndex] = seen;
  char why[96];
  if (readError != 0)
    std::snprintf(why, sizeof why, "it cannot be read: %s", platform::fileError(readError));
  else if (length == kMazeFileBytes)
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
  size_t length = 0;
  if (mazeFilePath(path, levelIndex)) {
    // Never waited on: a FIFO or a device at the name is refused as a file that cannot be read is.
    if (platform::readFileStart(path, buffer, sizeof buffer, &length)) {
      if (!playable(buffer, length)) sayRefused(path, levelIndex, buffer, length, 0);
    } else if (errno != ENOENT && errno != ENOTDIR) {
      sayRefused(path, levelIndex, buffer, 0, errno);
    }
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
