// The play loop's passes: direction keys, the menu and pause spots, the mouth and step rhythm, the wish,
// and a recorded replay of a few thousand passes.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "play_fixture.h"

namespace {

TEST(DirectionKeys, HeldKeysSetTheWishAndTheLastRowOfTheTableWins) {
  struct Case { std::initializer_list<SDLKey> held; uint8_t wanted; };
  const Case cases[] = {
      {{}, 7},  // nothing held: the wish stays
      {{SDLK_UP}, DIR_UP},           {{SDLK_F2}, DIR_UP},
      {{SDLK_DOWN}, DIR_DOWN},       {{SDLK_F3}, DIR_DOWN},
      {{SDLK_LEFT}, DIR_LEFT},       {{SDLK_F1}, DIR_LEFT},
      {{SDLK_RIGHT}, DIR_RIGHT},     {{SDLK_F4}, DIR_RIGHT},
      {{SDLK_LEFT, SDLK_RIGHT}, DIR_RIGHT},
      {{SDLK_UP, SDLK_DOWN}, DIR_DOWN},
      {{SDLK_F1, SDLK_F3}, DIR_LEFT},
      {{SDLK_UP, SDLK_F1}, DIR_LEFT},
      {{SDLK_a, SDLK_RETURN}, 7},
  };
  for (const Case& c : cases) {
    uint8_t keys[SDLK_LAST] = {};
    for (SDLKey k : c.held) keys[k] = 1;
    uint8_t wanted = 7;
    readDirectionKeys(keys, &wanted);
    EXPECT_EQ(wanted, c.wanted) << "first held key " << (c.held.size() ? int(*c.held.begin()) : 0);
  }
}

TEST_F(PlayScreen, TheMouthChangesEveryFourPassesAndThePlayerStepsEveryThird) {
  parkGhosts();
  // Pass by pass from a level start: the mouth first changes on the second pass, the first step is on the third.
  const int mouth[] = {1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
  const int x[] = {36, 36, 38, 38, 38, 40, 40, 40, 42, 42, 42, 44};
  for (int i = 0; i < 12; ++i) {
    pass();
    EXPECT_EQ(player.mouthFrame, mouth[i]) << "pass " << i + 1;
    EXPECT_EQ(player.x, x[i]) << "pass " << i + 1;
  }
  EXPECT_EQ(player.passCounter, 12u);
  EXPECT_EQ(gameState.frameCounter, 13u);
}

TEST_F(PlayScreen, AWishWaitsForItsJunctionAndAReversalHappensAtOnce) {
  parkGhosts();
  for (int i = 0; i < 3; ++i) pass();
  ASSERT_EQ(player.x, 38);
  EXPECT_EQ(player.wanted, DIR_NONE) << "the start's wish was carried out";
  keys[SDLK_UP] = 1;  // tapped briefly: up is walled off here
  pass();
  keys[SDLK_UP] = 0;
  EXPECT_EQ(player.wanted, DIR_UP);
  // The player keeps going right until up opens at (48, 68), and turns there.
  int lastX = player.x, lastY = player.y;
  std::vector<std::pair<int, int>> steps;
  for (int i = 0; i < 20 && steps.size() < 6; ++i) {
    pass();
    if (player.x != lastX || player.y != lastY) steps.emplace_back(player.x, player.y);
    lastX = player.x;
    lastY = player.y;
  }
  const std::vector<std::pair<int, int>> expected = {{40, 68}, {42, 68}, {44, 68}, {46, 68}, {48, 68}, {48, 66}};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(player.facing, DIR_UP);
  EXPECT_EQ(player.wanted, DIR_NONE);
  // Going up; pressing down turns the player back on the next step.
  keys[SDLK_DOWN] = 1;
  for (int i = 0; i < 3; ++i) pass();
  keys[SDLK_DOWN] = 0;
  EXPECT_EQ(player.y, 68);
  EXPECT_EQ(player.facing, DIR_DOWN);
}

TEST_F(PlayScreen, ThePauseSpotTogglesAndAnyKeyResumesInTheSamePass) {
  parkGhosts();
  const SDL_Event outside[] = {pressAt(10, 300), pressAt(60, 300), pressAt(178, 300), pressAt(228, 300),
                               pressAt(200, 295), pressAt(200, 315)};
  for (const SDL_Event& e : outside) {
    pass(&e);
    EXPECT_EQ(gameState.paused, 0) << e.button.x << "," << e.button.y;
  }
  const uint32_t passes = player.passCounter;
  const SDL_Event pausePress = pressAt(179, 296);
  pass(&pausePress);
  EXPECT_EQ(gameState.paused, 1);
  const int x = player.x, mouth = player.mouthFrame;
  const uint32_t frames = gameState.frameCounter;
  keys[SDLK_LEFT] = 1;
  SDL_Event release = keyDown(SDLK_LEFT);
  release.type = release.key.type = SDL_KEYUP;
  release.key.state = SDL_RELEASED;
  for (int i = 0; i < 9; ++i) pass(i == 0 ? &release : nullptr);
  EXPECT_EQ(gameState.paused, 1) << "a key release does not resume";
  EXPECT_EQ(player.wanted, DIR_LEFT) << "the keys are still read";
  EXPECT_EQ(player.x, x);
  EXPECT_EQ(player.mouthFrame, mouth);
  EXPECT_EQ(player.passCounter, passes);
  EXPECT_EQ(gameState.frameCounter, frames + 9) << "frames go on while paused";
  pass(&pausePress);
  EXPECT_EQ(gameState.paused, 0);
  EXPECT_EQ(player.passCounter, passes + 1) << "play goes on in the pass that resumes";
  pass(&pausePress);
  ASSERT_EQ(gameState.paused, 1);
  const SDL_Event key = keyDown(SDLK_x);
  pass(&key);
  EXPECT_EQ(gameState.paused, 0);
  EXPECT_EQ(player.passCounter, passes + 2) << "the pass that paused did not play";
}

TEST_F(PlayScreen, TheMenuSpotOpensTheMenuAndPlayStaysPausedAfterIt) {
  parkGhosts();
  const SDL_Event pausePress = pressAt(200, 300);
  pass(&pausePress);
  ASSERT_EQ(gameState.paused, 1);
  queue(keyDown(SDLK_RETURN));  // the menu opens on its home page with its back button focused
  const SDL_Event menuPress = pressAt(11, 296);
  pass(&menuPress);
  EXPECT_EQ(queuedEvents(), 0) << "the menu took the Return and closed";
  EXPECT_EQ(gameState.paused, 1);
}

// The Pause and Menu keys (a gamepad's Start and Back arrive as them) act as the two spots of the status line.
TEST_F(PlayScreen, ThePauseAndMenuKeysActAsTheirSpots) {
  parkGhosts();
  const SDL_Event pauseKey = keyDown(SDLK_PAUSE);
  pass(&pauseKey);
  EXPECT_EQ(gameState.paused, 1);
  pass(&pauseKey);
  EXPECT_EQ(gameState.paused, 0);
  queue(keyDown(SDLK_RETURN));  // the menu opens with its back button focused; Return closes it
  const SDL_Event menuKey = keyDown(SDLK_MENU);
  pass(&menuKey);
  EXPECT_EQ(queuedEvents(), 0) << "the menu did not open";
  EXPECT_EQ(gameState.paused, 0) << "the menu key is no pause key";
}

// Releases carry nothing for the play field: a press queued behind any number of them is acted on in the same
// pass, and one press only is taken per pass.
TEST_F(PlayScreen, APressBehindReleasesIsActedOnInTheSamePass) {
  parkGhosts();
  SDL_Event keyUp = keyDown(SDLK_LEFT);
  keyUp.type = keyUp.key.type = SDL_KEYUP;
  keyUp.key.state = SDL_RELEASED;
  SDL_Event tapUp = pressAt(200, 300);
  tapUp.type = tapUp.button.type = SDL_MOUSEBUTTONUP;
  tapUp.button.state = SDL_RELEASED;
  for (int i = 0; i < 60; ++i) queue(i % 2 == 0 ? keyUp : tapUp);
  queue(pressAt(200, 300));  // the pause spot
  queue(keyDown(SDLK_x));    // any key resumes, but only in the next pass
  pollAndPass();
  EXPECT_EQ(gameState.paused, 1) << "the pause press waited behind the releases";
  EXPECT_EQ(queuedEvents(), 1) << "more than one press taken in a pass";
  pollAndPass();
  EXPECT_EQ(gameState.paused, 0);
  EXPECT_EQ(queuedEvents(), 0);
}

// A recorded game: level 0 from a fixed seed, the direction keys scripted pass by pass, the frightened timer
// on 15 ms of its clock per pass. Any change to the rules of play moves these figures. To record them
// anew after a deliberate change, run this test, check that the new figures are sensible (the player moved,
// ate, met ghosts), and copy them from the failure message.
TEST_F(PlayScreen, AScriptedGameReplaysToTheRecordedResult) {
  // No score can enter the records, so a game over goes straight on to a new game without the name entry.
  for (HallOfFameEntry& entry : hallOfFame) entry.score = UINT32_MAX;
  platform::seedRandom(4242);
  startLevel(0);
  gameState.frameCounter = 0;
  struct Segment { int passes; SDLKey key; };
  constexpr Segment script[] = {
      {40, SDLK_LEFT}, {30, SDLK_UP}, {60, SDLK_RIGHT}, {45, SDLK_DOWN}, {20, SDLK_UNKNOWN},
      {50, SDLK_F4},   {35, SDLK_F2}, {70, SDLK_LEFT},  {25, SDLK_F3},   {55, SDLK_RIGHT},
      {30, SDLK_UP},   {65, SDLK_F1}, {40, SDLK_DOWN},  {10, SDLK_UNKNOWN},
  };
  int total = 0, deaths = 0;
  for (int round = 0; round < 6; ++round)
    for (const Segment& s : script)
      for (int i = 0; i < s.passes; ++i) {
        keys[s.key] = 1;
        const uint8_t lives = gameState.lives;
        pass();
        deaths += gameState.lives != lives;  // a game over shows as three lives again
        keys[s.key] = 0;
        advanceFrightenedClock(15);
        ++total;
      }
  const std::string result = "score " + std::to_string(gameState.score) + " at " + std::to_string(player.x) +
                             "," + std::to_string(player.y) + " lives " + std::to_string(gameState.lives) +
                             " level " + std::to_string(gameState.levelIndex) + " frames " +
                             std::to_string(gameState.frameCounter) + " deaths " + std::to_string(deaths);
  // Recorded from a run that ate dots, two energizers' worth of ghosts, lost all three lives at passes 272,
  // 1811 and 2916 and went on into a new game.
  EXPECT_EQ(result, "score 1150 at 56,76 lives 3 level 0 frames 3450 deaths 3") << "after " << total << " passes";
}

}  // namespace
