// Shared set-up for the play tests and the timer race test: the first maze without a screen, or the whole play
// screen headless.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/app.h"
#include "assets/font.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "common/records.h"
#include "common/system.h"
#include "maze/draw.h"
#include "maze/maze.h"
#include "menu/hof.h"
#include "menu/menu.h"
#include "platform/scripted/clock.h"
#include "platform/sdl_events.h"
#include "play/ghosts.h"
#include "play/level.h"
#include "play/loop.h"
#include "play/media.h"
#include "play/modes.h"
#include "support/game_folder.h"
#include "support/headless.h"
#include "support/input.h"
#include "support/watchdog.h"

// Game rules only: level 0 built on the scripted clock at tick 0 (the test program's clock), no screen.
class FirstMaze : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::scripted::reset();
    stopFrightenedTimer();
    gameState.frameCounter = 0;
    gameState.paused = 0;
    startLevel(0);  // a new game: score 0, three lives
  }
  void TearDown() override { stopFrightenedTimer(); }
};

// The real play screen on the dummy video driver with the game's pictures, sounds and font. On the scripted
// clock a wait for a tap returns at once and a frame's 15 ms pass without waiting for them. Any pass may open
// the menu, which then waits for events: should it wait for more than a test queued, the watchdog ends the
// test program with the test's name instead of leaving it hanging.
class PlayScreen : public FirstMaze {
 protected:
  void SetUp() override {
    armWatchdog(kInputWatchdogSeconds);
    const char* failure = startHeadlessGame();  // the assets as start-up loads them, from the scratch game
    ASSERT_EQ(failure, nullptr) << failure;
    FirstMaze::SetUp();
    std::memset(keys, 0, sizeof keys);
  }
  void TearDown() override {
    FirstMaze::TearDown();
    stopHeadlessGame();
  }
  // Keeps the ghosts in their house for the next `passes` passes, so that they cannot reach the player.
  void parkGhosts() {
    for (GhostRecord& g : ghosts) g.movePeriod = 250;
    gameState.frameCounter = 1;
  }
  // A pass given an SDL event takes it as the queue would hand it over.
  void pass(const SDL_Event* event = nullptr) {
    platform::GameEvent taken;
    playPass(keys, event != nullptr && platform::gameEventOf(*event, &taken) ? &taken : nullptr);
  }
  // Tests that go through the menu feed it queued events.
  static void queue(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
  static int queuedEvents() {
    SDL_Event events[64];
    SDL_PumpEvents();
    return SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_ALLEVENTS);
  }
  ScratchGame game;
  uint8_t keys[SDLK_LAST];
};
