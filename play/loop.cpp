// The play loop: one event per pass, the direction keys, the menu and pause spots, and the frame pace.
#include "play/loop.h"

#include <SDL.h>

#include "assets/sound.h"
#include "common/records.h"
#include "common/system.h"
#include "common/types.h"
#include "menu/buttons.h"
#include "menu/menu.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/keys.h"
#include "play/ghosts.h"
#include "play/player.h"
#include "play/playfield.h"

constexpr uint32_t kFrameMs = 15;
constexpr Rect kMenuSpot{10, 295, 50, 20};
constexpr Rect kPauseSpot{178, 295, 50, 20};

// Arrow keys (W A S D among them, see steeringArrowOf) and the handheld's F1..F4 buttons. Tested in this order, each
// held row overwriting the wish, so right wins over left, left over down, down over up.
struct DirectionKeys {
  GameKey arrow, button;
  Direction direction;
};
constexpr DirectionKeys kDirectionKeys[] = {
    {KEY_UP, KEY_F2, DIR_UP},
    {KEY_DOWN, KEY_F3, DIR_DOWN},
    {KEY_LEFT, KEY_F1, DIR_LEFT},
    {KEY_RIGHT, KEY_F4, DIR_RIGHT},
};

void readDirectionKeys(const uint8_t* keyState, const platform::GameEvent* event, uint8_t* wanted) {
  for (const DirectionKeys& row : kDirectionKeys)
    if (keyState[row.arrow] || keyState[row.button]) *wanted = row.direction;
  // A quick tap (a press and its release between two reads: a remote desktop, xdotool, a quick finger) has
  // already left the keys' state; its press still steers. A key still held was read above, in the table's order.
  // W A S D are read as their arrows: held, they are their arrows held in the keys' state.
  if (event == nullptr || event->kind != platform::EventKind::KEY_PRESS) return;
  const int key = steeringArrowOf(event->key);
  for (const DirectionKeys& row : kDirectionKeys) {
    const bool pressed = key == row.arrow || key == row.button;
    if (pressed && !keyState[key]) *wanted = row.direction;
  }
}

static void togglePause() { gameState.paused = static_cast<uint8_t>(1 - gameState.paused); }

// What a press does in play besides steering.
enum class PlayPress : uint8_t { NONE, MENU, PAUSE };

// A stylus press on the menu or pause spot, or a key that stands for one of those spots (Menu and Escape, Pause
// and P; a gamepad's Back and Start come as Menu and Pause).
static PlayPress playPressOf(const platform::GameEvent& event) {
  if (event.kind == platform::EventKind::TAP) {
    if (pointInRect(event.x, event.y, kMenuSpot)) return PlayPress::MENU;
    if (pointInRect(event.x, event.y, kPauseSpot)) return PlayPress::PAUSE;
  } else if (event.kind == platform::EventKind::KEY_PRESS) {
    if (event.key == KEY_MENU || event.key == KEY_ESCAPE) return PlayPress::MENU;
    if (event.key == KEY_PAUSE || event.key == KEY_P) return PlayPress::PAUSE;
  }
  return PlayPress::NONE;
}

bool endsFrameWait(const platform::GameEvent& event) { return playPressOf(event) != PlayPress::NONE; }

bool opensMenu(const platform::GameEvent& press) { return playPressOf(press) == PlayPress::MENU; }

void openMenuFromPlay(const platform::GameEvent& press) {
  // EXIT lies under the MENU spot: the second tap of a double tap on the spot must not end the game.
  if (press.kind == platform::EventKind::TAP) guardOpeningTap(kMenuSpot, platform::ticks());
  clickSound();
  openMenu(nullptr, nullptr, nullptr, PAGE_HOME);  // its result is always 0: the menu never ends the loop
}

// Only presses matter: those of the menu and pause spots, or any other key ending a pause.
static void handleEvent(const platform::GameEvent& event) {
  switch (playPressOf(event)) {
    case PlayPress::MENU: openMenuFromPlay(event); break;
    case PlayPress::PAUSE: togglePause(); break;
    case PlayPress::NONE:
      // The key is not used up: a held direction key has set the wish already.
      if (event.kind == platform::EventKind::KEY_PRESS && gameState.paused == 1) gameState.paused = 0;
      break;
  }
}

// A wish is carried out as soon as its way is open, and then forgotten; until then the player keeps going.
static void stepPlayer() {
  if (canMove(player.wanted)) {
    movePlayer(player.wanted);
    player.facing = player.wanted;  // after the step: a portal or a new level may have set it
    player.wanted = DIR_NONE;
  } else if (canMove(player.facing)) {
    movePlayer(player.facing);
  }
}

void advancePlay(const uint8_t* keyState, const platform::GameEvent* event) {
  // Where the frightened timer runs at passes (a demo), its stages due by now come before the pass reads anything.
  platform::atPass();
  readDirectionKeys(keyState, event, &player.wanted);
  if (event != nullptr) handleEvent(*event);
  // Leaving the window pauses as a tap on PAUSE would, but never resumes: nobody is watching the maze.
  if (event != nullptr && event->kind == platform::EventKind::LEAVE_WINDOW) gameState.paused = 1;
  if (gameState.paused == 0) {
    if (player.passCounter % 4 == 1) player.mouthFrame = player.mouthFrame == 1 ? 0 : 1;
    ++player.passCounter;
    if (player.stepDivisor != 0 && player.passCounter % player.stepDivisor == 0) stepPlayer();
    stepGhosts();
  }
}

void playPass(const uint8_t* keyState, const platform::GameEvent* event) {
  advancePlay(keyState, event);
  runFrame();
}

uint32_t frameWaitMs(uint32_t frameStart, uint32_t now) {
  // Unsigned on purpose, as the tick count is; a late frame is not made up by the next one.
  const uint32_t deadline = frameStart + kFrameMs;
  return now < deadline ? deadline - now : 0;
}

void runFrame() {
  const uint32_t start = platform::ticks();
  drawPlayField();
  SDL_Flip(screen);
  platform::delayUnless(frameWaitMs(start, platform::ticks()), endsFrameWait);
  ++gameState.frameCounter;
}

// Presses, and the window being left.
static bool actedOn(const platform::GameEvent& event) {
  using platform::EventKind;
  return event.kind == EventKind::TAP || event.kind == EventKind::KEY_PRESS || event.kind == EventKind::LEAVE_WINDOW;
}

void pollAndPass() {
  // Releases and the like mean nothing to the play field: they are passed over, so that the press behind
  // them is acted on in this pass instead of a later one. Still at most one press a pass.
  platform::GameEvent event;
  bool received;
  while ((received = platform::pollEvent(&event)) && !actedOn(event)) {
  }
  playPass(platform::keyState(), received ? &event : nullptr);
}

void playLoop() {
  for (;;) pollAndPass();
}

void dropPendingInput() { platform::dropEvents(-1); }
