// nibbex-mazecheck: reads maze files and says, with line and column, whether the game would play each one
// as written, and if not, why. It reads them with the game's own parser and judges them with the player's
// step rule and the ghosts' standing rule, so its verdict is the game's.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/records.h"
#include "common/version.h"
#include "maze/files.h"
#include "maze/maze.h"
#include "platform/replace.h"
#include "play/ghosts.h"
#include "play/player.h"
#include "play/reach.h"

namespace {

constexpr size_t kReadLimit = 1 << 16;  // enough to describe any file an author might mistake for a maze
constexpr int kLineBytes = kMazeTextColumns + 2;
constexpr int kSameKindShown = 5;        // repeated complaints of one kind are summed up after this many
constexpr size_t kFixAdviceSize = 4200;  // the advice names the file, whose path may be as long as the system allows

char fileBytes[kReadLimit + 1];

// One file's findings: whether the game would refuse it, and how many things would play badly.
struct Verdict {
  const char* name;
  bool refused;
  int problems;
};

void say(Verdict& verdict, const char* text) { std::printf("%s: %s\n", verdict.name, text); }

void problem(Verdict& verdict, const char* format, int a = 0, int b = 0, int c = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c);
  say(verdict, text);
  ++verdict.problems;
}

// Counts complaints of one kind and prints only the first few of them.
struct Repeats {
  int seen = 0;
  bool show() { return ++seen <= kSameKindShown; }
  void sumUp(Verdict& verdict, const char* what) const {
    if (seen <= kSameKindShown) return;
    char text[160];
    std::snprintf(text, sizeof text, "... and %d more %s", seen - kSameKindShown, what);
    say(verdict, text);
  }
};

// Line ends and line lengths, against the 41 lines of 37 characters each ended by CR LF that the game
// expects. Reports each departure with its line; returns true when the layout is exactly that. *lineLengthsRight
// tells whether every line holds 37 characters, whatever its line end.
bool checkLayout(Verdict& verdict, const char* bytes, size_t length, bool* lineLengthsRight) {
  *lineLengthsRight = true;
  if (length == 0) return false;  // the byte count has said all there is to say
  bool regular = true;
  Repeats bareFeeds, strayReturns, wrongLengths;
  int line = 1;
  size_t lineStart = 0;
  for (size_t at = 0; at <= length; ++at) {
    const bool endOfFile = at == length;
    if (!endOfFile && bytes[at] == '\r' && (at + 1 == length || bytes[at + 1] != '\n')) {
      regular = false;
      if (strayReturns.show())
        problem(verdict, "line %d, column %d: a carriage return without a line feed after it", line,
                static_cast<int>(at - lineStart) + 1);
      continue;
    }
    if (!endOfFile && bytes[at] != '\n') continue;
    if (endOfFile && at == lineStart && line > 1) break;  // the file ends right after a line end
    const bool withReturn = at > lineStart && bytes[at - 1] == '\r';
    int characters = 0;
    for (size_t i = lineStart; i < at; ++i)
      if (bytes[i] != '\r' && bytes[i] != '\n') ++characters;
    if (characters != kMazeTextColumns) {
      regular = false;
      *lineLengthsRight = false;
      if (wrongLengths.show())
        problem(verdict, "line %d has %d characters; every line of a maze has 37", line, characters);
    }
    if (endOfFile) {
      regular = false;
      problem(verdict, "line %d does not end with a carriage return and a line feed", line);
      ++line;
      break;
    }
    if (!withReturn) {
      regular = false;
      if (bareFeeds.show()) problem(verdict, "line %d ends with a line feed but no carriage return before it", line);
    }
    ++line;
    lineStart = at + 1;
  }
  strayReturns.sumUp(verdict, "stray carriage returns");
  wrongLengths.sumUp(verdict, "lines of the wrong length");
  bareFeeds.sumUp(verdict, "lines without a carriage return");
  if (bareFeeds.seen > 0) {
    // Most editors on this system end lines with a line feed alone; the game's maze files keep CR LF.
    char text[kFixAdviceSize];
    std::snprintf(text, sizeof text,
                  "to end every line with a carriage return and a line feed, run: "
                  "nibbex-mazecheck --fix '%s'",
                  verdict.name);
    say(verdict, text);
  }
  const int lines = line - 1;
  if (lines != kMazeTextRows) {
    regular = false;
    problem(verdict, "the file has %d lines; a maze has 41", lines);
  }
  return regular;
}

// Characters that mean nothing to the game become empty cells; an author rarely means that.
void checkCharacters(Verdict& verdict, const char* bytes, size_t length) {
  Repeats unknown;
  int line = 1, column = 1;
  for (size_t at = 0; at < length; ++at) {
    const char c = bytes[at];
    if (c == '\n') {
      ++line;
      column = 1;
      continue;
    }
    if (c == '\r') continue;
    if (std::strchr("*.oF EWSNP0123-", c) == nullptr || c == '\0') {
      // Named as itself where it can be shown, by its code where it cannot (a tab, a byte of a UTF-8 letter).
      const unsigned char code = static_cast<unsigned char>(c);
      if (unknown.show()) {
        if (code < 128 && std::isgraph(code))
          problem(verdict, "line %d, column %d: '%c' is not a maze character; the game leaves that cell empty", line,
                  column, code);
        else
          problem(verdict,
                  "line %d, column %d: character code %d is not a maze character; the game leaves that "
                  "cell empty",
                  line, column, code);
      }
    }
    ++column;
  }
  unknown.sumUp(verdict, "characters that are not maze characters");
}

// Cell (x, y) of the fine grid stands on line y / 2 + 1, column x / 2 + 1 of a regular maze file.
int lineOf(int y) { return y / 2 + 1; }
int columnOf(int x) { return x / 2 + 1; }

// What would play badly: a missing start or ghost home, a wrong number of portals, items out of reach,
// ghosts that cannot stand at home. The file has been parsed into the grid and the records.
void checkPlay(Verdict& verdict) {
  if (player.startX < 0) {
    problem(verdict, "there is no P: the player would start where the previous maze left it");
  }
  for (int i = 0; i < kGhostCount; ++i) {
    const GhostRecord& ghost = ghosts[i];
    if (ghost.homeX < 0) {
      problem(verdict, "there is no digit %d: ghost %d would stay where the previous maze put it", i, i);
    } else if (isBlocked(ghost.homeX, ghost.homeY)) {
      problem(verdict,
              "line %d, column %d: ghost %d's home lies within one cell of a wall, where a ghost "
              "cannot move",
              lineOf(ghost.homeY), columnOf(ghost.homeX), i);
    }
  }

  int portalCount = 0, items = 0;
  int fruitX = -1, fruitY = -1;
  for (int x = 0; x < kMazeWidth; ++x) {
    for (int y = 0; y < kMazeHeight; ++y) {
      const uint8_t code = mazeGrid[x][y];
      if (code >= CELL_PORTAL_E && code <= CELL_PORTAL_N) ++portalCount;
      if (code == CELL_DOT || code == CELL_ENERGIZER) ++items;
      if (code == CELL_FRUIT) fruitX = x, fruitY = y;
    }
  }
  if (portalCount == 0) {
    problem(verdict, "there is no portal (E, W, S or N); a maze has two, on its outer edge");
  } else if (portalCount == 1) {
    problem(verdict, "line %d, column %d: the only portal; a player who walks up to it is stuck there",
            lineOf(portals.firstY), columnOf(portals.firstX));
  } else if (portalCount > 2) {
    problem(verdict,
            "there are %d portals; the game pairs the first with the last, and the ones between only "
            "lead to the first",
            portalCount);
  }
  if (items == 0) problem(verdict, "there are no dots or energizers: the maze would end at the first step");
  if (player.startX < 0) return;

  walkPlayerReach(player.startX, player.startY);
  if (playerReach.startStuck)
    problem(verdict,
            "line %d, column %d: the player's start lies within one cell of a wall; the player "
            "cannot move from it",
            lineOf(player.startY), columnOf(player.startX));
  Repeats unreachable;
  for (int x = 0; x < kMazeWidth; ++x) {
    for (int y = 0; y < kMazeHeight; ++y) {
      const uint8_t code = mazeGrid[x][y];
      if ((code != CELL_DOT && code != CELL_ENERGIZER) || playerReach.eaten[x][y]) continue;
      if (unreachable.show())
        problem(verdict,
                code == CELL_DOT ? "line %d, column %d: the player cannot reach this dot"
                                 : "line %d, column %d: the player cannot reach this energizer",
                lineOf(y), columnOf(x));
      else
        ++verdict.problems;
    }
  }
  unreachable.sumUp(verdict, "dots or energizers out of reach");
  if (fruitX >= 0 && !playerReach.fruitReached)
    problem(verdict, "line %d, column %d: the player cannot reach the fruit", lineOf(fruitY), columnOf(fruitX));
}

// Reads the file into fileBytes, up to one byte past the limit so that a longer file shows as such; says why and
// returns false when it cannot be opened or read.
bool readFile(Verdict& verdict, size_t* length) {
  // Never waited on: a FIFO or a device named as a maze is refused at once, as a folder is.
  if (platform::readFileStart(verdict.name, fileBytes, kReadLimit + 1, length)) return true;
  char text[160];
  std::snprintf(text, sizeof text, "cannot be read (%s)", platform::fileError(errno));
  say(verdict, text);
  return false;
}

// Checks one file; true when the game would play it as written.
bool checkFile(const char* name) {
  Verdict verdict{name, false, 0};
  size_t length;
  if (!readFile(verdict, &length)) return false;
  if (length > kReadLimit) {
    say(verdict, "is far too long for a maze file: the game reads only files of exactly 1599 bytes");
    return false;
  }

  if (length != static_cast<size_t>(kMazeFileBytes)) {
    verdict.refused = true;
    problem(verdict,
            "the file has %d bytes; the game reads only files of exactly 1599 bytes (41 lines of 37 "
            "characters, each ended by a carriage return and a line feed)",
            static_cast<int>(length));
  }
  const size_t mazeCharacters = mazeCharacterCount(fileBytes, length);
  if (mazeCharacters < static_cast<size_t>(kMazeTextCells)) {
    verdict.refused = true;
    problem(verdict, "the file holds %d maze characters besides its line ends; a maze needs 1517",
            static_cast<int>(mazeCharacters));
  }
  bool lineLengthsRight = false;
  if (!checkLayout(verdict, fileBytes, length, &lineLengthsRight) && !verdict.refused)
    say(verdict, "the game would read it, but row after row as 1517 characters, not as the lines are laid out");
  checkCharacters(verdict, fileBytes, length);

  // A line of the wrong length shifts every row after it: the maze read row after row is not the one drawn, and
  // what it would say of the play (dots out of reach, walls by a home) would only mislead.
  if (mazeCharacters >= static_cast<size_t>(kMazeTextCells) && !lineLengthsRight) {
    say(verdict, "the play is checked once every line has 37 characters");
  } else if (mazeCharacters >= static_cast<size_t>(kMazeTextCells)) {
    // Mark what the maze fails to set, since the parser leaves such records as they were.
    clearMaze(kBuiltinMazeCount);
    player.x = player.startX = -1;
    player.y = player.startY = -1;
    for (GhostRecord& ghost : ghosts) ghost.x = ghost.homeX = ghost.y = ghost.homeY = -1;
    parseMazeBytes(fileBytes, length);
    checkPlay(verdict);
  }

  if (verdict.refused) {
    say(verdict, "the game would not use this file and would play a built-in maze in its place");
  } else if (verdict.problems > 0) {
    std::printf("%s: the game would play this file, but not as written (%d problem%s)\n", name, verdict.problems,
                verdict.problems == 1 ? "" : "s");
  } else {
    say(verdict, "good: the game would play this maze as written");
  }
  return !verdict.refused && verdict.problems == 0;
}

// --fix: every line feed without a carriage return before it gets one, and a last line without a line end gets
// both; nothing else changes. The file is replaced as the game replaces its preferences: written beside the old
// one, flushed to the disk and renamed over it, keeping its permission bits, and through a symbolic link the file
// it leads to is replaced; a failed write leaves the old file, and a file the player may not write (read-only) is
// refused as the game refuses it. False when the file could not be read or written.
bool fixLineEnds(const char* name) {
  Verdict verdict{name, false, 0};
  size_t length;
  if (!readFile(verdict, &length)) return false;
  if (length > kReadLimit) {
    say(verdict, "is far too long for a maze file; left as it is");
    return false;
  }
  static char fixed[2 * kReadLimit + 2];
  size_t out = 0;
  for (size_t at = 0; at < length; ++at) {
    if (fileBytes[at] == '\n' && (at == 0 || fileBytes[at - 1] != '\r')) fixed[out++] = '\r';
    fixed[out++] = fileBytes[at];
  }
  if (length > 0 && fileBytes[length - 1] != '\n') {
    fixed[out++] = '\r';
    fixed[out++] = '\n';
  }
  if (out == length) {
    say(verdict, "every line already ends with a carriage return and a line feed; left as it is");
    return true;
  }
  static platform::FileReplacement replacement;
  bool good = platform::beginReplacement(&replacement, name);
  if (good && std::fwrite(fixed, 1, out, replacement.file) != out) {
    platform::abandonReplacement(&replacement);
    good = false;
  }
  if (!good || !platform::finishReplacement(&replacement)) {
    char text[160];
    std::snprintf(text, sizeof text, "could not be rewritten (%s); left as it was", platform::fileError(errno));
    say(verdict, text);
    return false;
  }
  say(verdict, "line ends rewritten as a carriage return and a line feed");
  return true;
}

void printUsage(FILE* out, const char* program) {
  std::fprintf(out,
               "usage: %s [--] MAZEFILE...\n"
               "       %s --fix [--] MAZEFILE...\n"
               "Checks maze files (data/map21, data/map22, ...) the way the game reads and plays them.\n"
               "A maze file is 41 lines of 37 characters, each line ended by a carriage return and a line feed.\n"
               "--fix first rewrites lines ended by a line feed alone with both, then checks the files.\n"
               "-- ends the options: every word after it is a file, one starting with '-' too.\n"
               "Exit status 0 when the game would play every file as written, 1 otherwise, 2 for a wrong\n"
               "command line.\n",
               program, program);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool fix = false;
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    printUsage(stdout, argv[0]);
    return 0;
  }
  if (argc >= 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
    std::printf("nibbex-mazecheck %s\n", kVersion);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--fix") == 0) {
    fix = true;
    first = 2;
  }
  const bool optionsEnded = argc > first && std::strcmp(argv[first], "--") == 0;
  if (optionsEnded) ++first;
  if (argc <= first || (!optionsEnded && argv[first][0] == '-' && argv[first][1] != '\0')) {
    if (argc > first) std::fprintf(stderr, "%s: unknown option '%s'\n\n", argv[0], argv[first]);
    printUsage(stderr, argv[0]);
    return 2;
  }
  bool allGood = true;
  for (int i = first; i < argc; ++i) {
    if (fix && !fixLineEnds(argv[i])) {
      allGood = false;
      continue;
    }
    allGood &= checkFile(argv[i]);
  }
  return allGood ? 0 : 1;
}
