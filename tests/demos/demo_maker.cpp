// The demo maker: plays a scripted sitting headless on the scripted clock and records it, for the regression demos
// of tests/demos. Its input comes from a small autopilot that steers to the nearest dot (or frightened ghost) and
// keeps clear of the others, and from each scene's script of presses. Run by scripts/record-demos.sh.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "common/records.h"
#include "common/system.h"
#include "demo/demo.h"
#include "maze/maze.h"
#include "menu/hof.h"
#include "menu/buttons.h"
#include "menu/menu.h"
#include "platform/exit.h"
#include "platform/platform.h"
#include "platform/scripted/clock.h"
#include "play/level.h"
#include "play/loop.h"
#include "play/player.h"
#include "play/playfield.h"
#include "support/headless.h"

namespace {

// A press the scene makes at a pass of play (looked at by the play loop, not waited for).
struct ScriptedPress {
  uint32_t pass;
  int key;
};

// One regression demo: what it starts from, what it is made to do, and what it must have shown to be kept.
struct Scene {
  const char* name;
  uint32_t seed;
  uint8_t level;
  bool zeroHallOfFame;  // every score makes a record, so the game over leads to the name entry
  bool chase;           // the autopilot goes for frightened ghosts; else it leaves them to blink and turn back
  uint32_t passes;      // at most; a scene that met its goal and had its game over ends earlier
  ScriptedPress presses[8];
  const char* waitKeys;  // typed, one a wait, whenever the menu is open and waiting (then Escape or F3)
  int minLevel, minDeaths, minGhostsEaten, minRecords, minMenuVisits;
  uint32_t minPasses;  // and at least this long, through at least minMazes different mazes
  int minMazes;
};

constexpr Scene kScenes[] = {
    // Clears mazes, eats ghosts after energizers, dies: the rules of play at length.
    {"mazes", 20261215, 0, false, true, 16000, {}, "", 1, 2, 2, 0, 0, 0, 1},
    // Starts on a later maze, pauses and visits the menu's pages, then plays to its game over with a record.
    // clang-format off
    {"menu-record", 4242, 6, true, false, 16000, {{200, KEY_P}, {260, 'x'}, {400, KEY_ESCAPE}, {900, KEY_MENU}},
     "3\r\0332\r\033", 0, 3, 0, 1, 2, 0, 1},
    // clang-format on
    // The long demo `make bench` times: games on several mazes one after another, over ten thousand passes.
    {"long", 777, 5, false, false, 40000, {}, "", 1, 3, 0, 0, 0, 10000, 3},
};

const Scene* scene = nullptr;
uint32_t passNow = 0;
int nextPress = 0;
int deaths = 0, ghostsEaten = 0, menuVisits = 0, waitKeyAt = 0, unscriptedWaits = 0;

// ---- The autopilot: a breadth-first walk over the player's positions by the game's own step rule.

constexpr int kAvoidDistance = 14;  // fine cells from a deadly ghost that the walk will not enter

bool nearDeadlyGhost(int x, int y) {
  for (int i = 0; i < kGhostCount; ++i) {
    if (ghostMode(i) != GHOST_NORMAL) continue;
    if (std::abs(ghosts[i].x - x) <= kAvoidDistance && std::abs(ghosts[i].y - y) <= kAvoidDistance) return true;
  }
  return false;
}

// How far the nearest deadly ghost is from (x, y), along the longer axis.
int deadlyGhostDistance(int x, int y) {
  int nearest = 1000;
  for (int i = 0; i < kGhostCount; ++i) {
    if (ghostMode(i) != GHOST_NORMAL) continue;
    const int dx = std::abs(ghosts[i].x - x), dy = std::abs(ghosts[i].y - y);
    nearest = std::min(nearest, std::max(dx, dy));
  }
  return nearest;
}

bool frightenedGhostAt(int x, int y) {
  for (int i = 0; i < kGhostCount; ++i) {
    const GhostMode mode = ghostMode(i);
    if (mode != GHOST_FRIGHTENED && mode != GHOST_FRIGHTENED_HIDDEN) continue;
    if (std::abs(ghosts[i].x - x) <= 2 && std::abs(ghosts[i].y - y) <= 2) return true;
  }
  return false;
}

// The first step towards the nearest position where a step eats something or meets a frightened ghost.
uint8_t autopilot() {
  static int16_t queueX[kMazeWidth * kMazeHeight], queueY[kMazeWidth * kMazeHeight];
  static uint8_t firstStep[kMazeWidth][kMazeHeight];
  std::memset(firstStep, 0xFF, sizeof firstStep);
  const int16_t homeX = player.x, homeY = player.y;
  int head = 0, tail = 0;
  queueX[tail] = homeX;
  queueY[tail++] = homeY;
  firstStep[homeX][homeY] = DIR_NONE - 1;  // seen; no step yet
  uint8_t found = DIR_NONE, fallback = DIR_NONE;
  int fallbackDistance = -1;  // with no way to anything, the step away from the deadly ghosts
  while (head < tail && found == DIR_NONE) {
    const int16_t x = queueX[head], y = queueY[head++];
    for (uint8_t direction = DIR_LEFT; direction <= DIR_DOWN; ++direction) {
      player.x = x;
      player.y = y;
      if (!canMove(direction)) continue;
      const int nx = x + kStepX[direction], ny = y + kStepY[direction];
      if (firstStep[nx][ny] != 0xFF) continue;
      const uint8_t first = x == homeX && y == homeY ? direction : firstStep[x][y];
      firstStep[nx][ny] = first;
      if (x == homeX && y == homeY && deadlyGhostDistance(nx, ny) > fallbackDistance) {
        fallback = first;
        fallbackDistance = deadlyGhostDistance(nx, ny);
      }
      player.x = static_cast<int16_t>(nx);
      player.y = static_cast<int16_t>(ny);
      int hx, hy;
      const uint8_t hit = hitCell(&hx, &hy);
      if (hit == CELL_DOT || hit == CELL_ENERGIZER || (scene->chase && frightenedGhostAt(nx, ny))) {
        found = first;
        break;
      }
      if (nearDeadlyGhost(nx, ny) || hit >= CELL_PORTAL_E) continue;  // no way through ghosts or portals
      queueX[tail] = static_cast<int16_t>(nx);
      queueY[tail++] = static_cast<int16_t>(ny);
    }
  }
  player.x = homeX;
  player.y = homeY;
  return found != DIR_NONE ? found : fallback;
}

// ---- The scripted input the recording takes

const uint8_t* scriptedKeys() {
  static uint8_t keys[SDLK_LAST];
  std::memset(keys, 0, sizeof keys);
  constexpr int kArrows[4] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};  // by Direction
  const uint8_t direction = autopilot();
  if (direction <= DIR_DOWN) keys[kArrows[direction]] = 1;
  return keys;
}

bool scriptedPoll(platform::GameEvent* event) {
  if (nextPress >= 8 || scene->presses[nextPress].pass == 0 || scene->presses[nextPress].pass > passNow) return false;
  *event = platform::GameEvent{platform::EventKind::KEY_PRESS, scene->presses[nextPress++].key, 0, 0};
  if (event->key == KEY_ESCAPE || event->key == KEY_MENU) ++menuVisits;
  return true;
}

bool menuOpen() { return menuState.pictures[0] != nullptr; }

void scriptedWait(platform::GameEvent* event, uint32_t) {
  // A wait outside the menu (the get-ready and game-over messages) ends with a tap, once the message has been
  // read: a tap in its first moments would be passed over.
  *event = platform::GameEvent{platform::EventKind::TAP, 0, 120, 160};
  if (!menuOpen()) {
    platform::scripted::advance(kMessageDeafMs);
    return;
  }
  if (++unscriptedWaits > 200) {
    std::fprintf(stderr, "the menu never closed\n");
    std::exit(1);
  }
  // The name entry: a name, then F3 to finish it. Elsewhere the scene's keys, then Escape until the menu closes.
  static const char kName[] = "demo";
  static int typed = 0;
  int key;
  if (menuState.page == PAGE_KEYBOARD)
    key = typed < 4 ? kName[typed++] : static_cast<int>(KEY_F3);
  else
    key = scene->waitKeys[waitKeyAt] != '\0' ? scene->waitKeys[waitKeyAt++] : static_cast<int>(KEY_ESCAPE);
  *event = platform::GameEvent{platform::EventKind::KEY_PRESS, key, 0, 0};
}

void scriptedDrop(int) {}  // nothing is queued behind the scripted input

const platform::EventSource kScriptedInput{scriptedPoll, scriptedWait, scriptedKeys, scriptedDrop};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const Scene& s : kScenes) std::printf("%s\n", s.name);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SCENE FILE, or %s --list\n", argv[0], argv[0]);
    return 2;
  }
  for (const Scene& s : kScenes)
    if (std::strcmp(s.name, argv[1]) == 0) scene = &s;
  if (scene == nullptr) {
    std::fprintf(stderr, "no scene '%s'\n", argv[1]);
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::overrideProgramFile(NIBBEX_GAME_DIR "/nibbex");
  platform::useClock(platform::scripted::clock);
  platform::scripted::reset();
  // The last step of the way out, as start-up's SDL shutdown is in the game: the mixer's thread must not outlive
  // the sounds the other steps free.
  platform::atExit(
      [] {
        stopHeadlessMixer();
        stopHeadlessScreen();
      },
      true);
  if (const char* failure = startHeadlessGame()) {
    std::fprintf(stderr, "%s\n", failure);
    return 1;
  }
  for (int i = 0; i < kHallOfFameSize; ++i) {
    HallOfFameEntry& entry = hallOfFame[i];
    std::snprintf(entry.name, sizeof entry.name, "MAKER%d", i);
    entry.level = 0;
    entry.score = scene->zeroHallOfFame ? 0 : 1000000u - 1000u * static_cast<uint32_t>(i);
  }
  if (!openDemoFile(argv[2])) {
    std::perror(argv[2]);
    return 1;
  }
  platform::seedRandom(scene->seed);
  startLevel(scene->level);
  gameState.frameCounter = 0;
  recordDemo(scene->seed, scene->level, platform::scripted::clock, kScriptedInput);
  redrawAndWait(0);
  int maxLevel = scene->level;
  bool mazeSeen[256] = {};
  int mazesSeen = 0;
  DemoFigures figures{};
  // Everything the scene is for has happened.
  auto shown = [&] {
    return maxLevel - scene->level >= scene->minLevel && deaths >= scene->minDeaths &&
           ghostsEaten >= scene->minGhostsEaten && figures.recordsMade >= scene->minRecords &&
           menuVisits >= scene->minMenuVisits && passNow >= scene->minPasses && mazesSeen >= scene->minMazes;
  };
  for (passNow = 1;; ++passNow) {
    const uint8_t lives = gameState.lives;
    const int32_t score = gameState.score;
    pollAndPass();
    if (gameState.lives != lives) {
      ++deaths;
      std::fprintf(stderr, "%s: a life lost at pass %u, score %d, maze %d, %u of %u dots eaten\n", scene->name, passNow,
                   score, gameState.levelIndex + 1, gameState.dotsEaten, gameState.dotCount);
    }
    // A ghost eaten is worth 200 to 800 at once; nothing else scores that much in one pass but the fruit.
    const int32_t gained = gameState.score - score;
    if (gained >= 200 && gained % 200 == 0 && gained <= 800) ++ghostsEaten;
    if (gameState.levelIndex > maxLevel) maxLevel = gameState.levelIndex;
    if (!mazeSeen[gameState.levelIndex]) {
      mazeSeen[gameState.levelIndex] = true;
      ++mazesSeen;
    }
    playFigures(&figures);
    // Once it has all been shown, the demo is long enough.
    if (shown() || passNow == scene->passes) break;
  }
  // The line playback ends with, on standard output for the script to keep; what the scene showed on standard error.
  std::printf("demo: %u passes, score %u, maze %d, %u record%s made\n", passNow, figures.score, figures.level + 1,
              figures.recordsMade, figures.recordsMade == 1 ? "" : "s");
  std::fprintf(stderr, "%s: mazes cleared %d, mazes played %d, lives lost %d, ghosts eaten %d, menu visits %d\n",
               scene->name, maxLevel - scene->level, mazesSeen, deaths, ghostsEaten, menuVisits);
  if (!shown()) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: the scene did not show all it is for; the demo is not kept\n", scene->name);
    std::remove(argv[2]);
    std::_Exit(1);
  }
  std::fflush(stdout);
  platform::leave(0);  // the recording is written by its step of the way out
}
