// The play loop's passes: direction keys, the menu and pause spots, the mouth and step rhythm, the wish,
// and a recorded replay of a few thousand passes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/mixer.h"
#include "platform/platform.h"
#include "play/player.h"
#include "play/playfield.h"
#include "support/pixels.h"
#include "support/play_fixture.h"

namespace {

// Held keys set the wish in the table's order. A direction key's press taken in the pass steers even when its
// release came before the keys were read (a quick tap); a key still held leaves the table's order alone. W A S D
// press as the arrows.
TEST(DirectionKeys, HeldKeysAndQuickTapsSetTheWishAndTheLastRowOfTheTableWins) {
  struct Case {
    std::initializer_list<SDLKey> held;
    SDLKey pressed;  // the pass's key press, or SDLK_UNKNOWN for none
    uint8_t wanted;
  };
  const Case cases[] = {
      {{}, SDLK_UNKNOWN, 7},  // nothing held: the wish stays
      {{SDLK_UP}, SDLK_UNKNOWN, DIR_UP},
      {{SDLK_F2}, SDLK_UNKNOWN, DIR_UP},
      {{SDLK_DOWN}, SDLK_UNKNOWN, DIR_DOWN},
      {{SDLK_F3}, SDLK_UNKNOWN, DIR_DOWN},
      {{SDLK_LEFT}, SDLK_UNKNOWN, DIR_LEFT},
      {{SDLK_F1}, SDLK_UNKNOWN, DIR_LEFT},
      {{SDLK_RIGHT}, SDLK_UNKNOWN, DIR_RIGHT},
      {{SDLK_F4}, SDLK_UNKNOWN, DIR_RIGHT},
      {{SDLK_LEFT, SDLK_RIGHT}, SDLK_UNKNOWN, DIR_RIGHT},
      {{SDLK_UP, SDLK_DOWN}, SDLK_UNKNOWN, DIR_DOWN},
      {{SDLK_F1, SDLK_F3}, SDLK_UNKNOWN, DIR_LEFT},
      {{SDLK_UP, SDLK_F1}, SDLK_UNKNOWN, DIR_LEFT},
      {{SDLK_x, SDLK_RETURN}, SDLK_UNKNOWN, 7},
      {{SDLK_w}, SDLK_UNKNOWN, 7},  // a held letter is its arrow held in the keys' state (events.cpp), not here
      {{}, SDLK_LEFT, DIR_LEFT},    // quick taps: pressed and already released
      {{}, SDLK_UP, DIR_UP},
      {{}, SDLK_F4, DIR_RIGHT},
      {{}, SDLK_F3, DIR_DOWN},
      {{SDLK_RIGHT}, SDLK_UP, DIR_UP},              // a tap beside a held key: the newest wish
      {{SDLK_UP, SDLK_RIGHT}, SDLK_UP, DIR_RIGHT},  // still held: the table's order
      {{}, SDLK_w, DIR_UP},                         // W A S D tapped steer as their arrows
      {{}, SDLK_s, DIR_DOWN},
      {{}, SDLK_a, DIR_LEFT},
      {{}, SDLK_d, DIR_RIGHT},
      {{SDLK_UP, SDLK_RIGHT}, SDLK_w, DIR_RIGHT},  // W held: Up in the keys' state, the table's order
      {{}, SDLK_x, 7},
      {{}, SDLK_RETURN, 7},
  };
  for (const Case& c : cases) {
    uint8_t keys[SDLK_LAST] = {};
    for (SDLKey k : c.held) keys[k] = 1;
    const platform::GameEvent press{platform::EventKind::KEY_PRESS, c.pressed, 0, 0};
    uint8_t wanted = 7;
    readDirectionKeys(keys, c.pressed != SDLK_UNKNOWN ? &press : nullptr, &wanted);
    EXPECT_EQ(wanted, c.wanted) << "first held key " << (c.held.size() ? int(*c.held.begin()) : 0) << ", pressed "
                                << c.pressed;
  }
}

// A frame waits out what is left of its 15 ms and a late one waits nothing. The tick count is unsigned, so a
// deadline that wrapped past zero looks passed.
TEST(FramePace, AFrameWaitsOutTheRestOfFifteenMilliseconds) {
  struct Case {
    uint32_t start, now, wait;
  };
  const Case cases[] = {
      {1000, 1000, 15},
      {1000, 1001, 14},
      {1000, 1014, 1},
      {1000, 1015, 0},
      {1000, 1200, 0},
      {0xFFFFFFF0u, 0xFFFFFFF0u, 15},
      {0xFFFFFFF5u, 0xFFFFFFF6u, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(frameWaitMs(c.start, c.now), c.wait) << c.start << " " << c.now;
}

// The frame's wait is ended early by a press that opens the menu or pauses, by its spot or its key, so that the
// next pass shows it at once; never by steering or anything else, which keeps the game's pace even.
platform::EventTest frameWaitEndedBy = nullptr;

TEST_F(PlayScreen, TheFrameWaitEndsForAPressOfTheMenuOrPauseAndNoOther) {
  const platform::Clock& scripted = platform::scripted::clock;
  const platform::Clock catching{scripted.ticks,
                                 scripted.delay,
                                 [](uint32_t ms, platform::EventTest ends) {
                                   frameWaitEndedBy = ends;
                                   platform::scripted::advance(ms);
                                 },
                                 scripted.setTimer,
                                 scripted.waitForPress,
                                 scripted.atPass};
  platform::useClock(catching);
  runFrame();
  platform::useClock(scripted);
  ASSERT_NE(frameWaitEndedBy, nullptr) << "the frame waited with nothing to end it early";
  using platform::EventKind;
  struct Case {
    const char* what;
    platform::GameEvent event;
    bool ends;
  };
  const Case cases[] = {
      {"Escape", {EventKind::KEY_PRESS, SDLK_ESCAPE, 0, 0}, true},
      {"Menu", {EventKind::KEY_PRESS, SDLK_MENU, 0, 0}, true},
      {"Pause", {EventKind::KEY_PRESS, SDLK_PAUSE, 0, 0}, true},
      {"P", {EventKind::KEY_PRESS, SDLK_p, 0, 0}, true},
      {"a tap on MENU", {EventKind::TAP, 0, 35, 305}, true},
      {"a tap on PAUSE", {EventKind::TAP, 0, 200, 305}, true},
      {"Up", {EventKind::KEY_PRESS, SDLK_UP, 0, 0}, false},
      {"F1", {EventKind::KEY_PRESS, SDLK_F1, 0, 0}, false},
      {"W", {EventKind::KEY_PRESS, SDLK_w, 0, 0}, false},
      {"Return", {EventKind::KEY_PRESS, SDLK_RETURN, 0, 0}, false},
      {"a tap on the maze", {EventKind::TAP, 0, 120, 160}, false},
      {"MENU let go", {EventKind::TAP_UP, 0, 35, 305}, false},
      {"Escape let go", {EventKind::KEY_RELEASE, SDLK_ESCAPE, 0, 0}, false},
      {"the window left", {EventKind::LEAVE_WINDOW, 0, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(frameWaitEndedBy(c.event), c.ends) << c.what;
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

// A wish carried out through a portal: the player leaves the far portal the way that portal's letter says and
// keeps going that way, not the way the key asked for.
TEST_F(PlayScreen, AWishThatLeadsThroughAPortalLeavesFacingThePortalsWay) {
  parkGhosts();
  player.x = 2;  // next to the E portal at (0, 36) of the first maze
  player.y = 36;
  player.passCounter = 2;  // the next pass steps
  keys[SDLK_RIGHT] = 1;
  pass();
  keys[SDLK_RIGHT] = 0;
  ASSERT_EQ(player.x, 72) << "through the portal";
  EXPECT_EQ(player.facing, DIR_LEFT);
  EXPECT_EQ(player.wanted, DIR_NONE);
  for (int i = 0; i < 3; ++i) pass();
  EXPECT_EQ(player.x, 70) << "on its way back into the maze";
}

// While paused the player, its mouth and the ghosts stand still, yet every frame is drawn, with the paused
// message under the player's sprite, and contact is still judged.
TEST_F(PlayScreen, WhilePausedNothingMovesButFramesShowTheMessageAndContactCounts) {
  platform::seedRandom(7);
  player.x = 16;  // the player's sprite inside the message box (30, 140, 180, 40), away from the ghosts
  player.y = 40;
  player.wanted = DIR_NONE;
  player.passCounter = 5;  // a count on which an unpaused pass would change the mouth
  const SDL_Event pausePress = pressAt(200, 300);
  pass(&pausePress);
  ASSERT_EQ(gameState.paused, 1);
  int homes[kGhostCount][2];
  for (int i = 0; i < kGhostCount; ++i) homes[i][0] = ghosts[i].x, homes[i][1] = ghosts[i].y;
  const uint8_t mouth = player.mouthFrame;
  for (int i = 0; i < 40; ++i) {
    pass();
    ASSERT_EQ(player.mouthFrame, mouth) << "paused pass " << i + 1;
  }
  for (int i = 0; i < kGhostCount; ++i) {
    EXPECT_EQ(ghosts[i].x, homes[i][0]) << "ghost " << i << " moved while paused";
    EXPECT_EQ(ghosts[i].y, homes[i][1]) << "ghost " << i << " moved while paused";
  }
  EXPECT_EQ(player.x, 16);

  // The last frame against the same scene unpaused: the message shows, and the player's opaque pixels lie on it.
  if ((gameState.frameCounter - 1) % 15 == 0) pass();  // the frame to redraw must re-roll no animation row
  SDL_Surface* paused = copyOfScreen();
  --gameState.frameCounter;
  gameState.paused = 0;
  drawPlayField();
  gameState.paused = 1;
  ++gameState.frameCounter;
  EXPECT_GT(differingPixels(paused, screen, 30, 140, 180, 40), 1000) << "the paused message is drawn";
  const Rect r = playerRect();
  SDL_Surface* sprite = surfaceOf(player.image);
  const int cell = player.facing + 4 * player.mouthFrame;
  int opaque = 0, covered = 0;
  for (int j = 0; j < r.h; ++j)
    for (int i = 0; i < r.w; ++i) {
      uint8_t red, green, blue, alpha;
      SDL_GetRGBA(readPixel(sprite, kSpriteSize * cell + i, j), sprite->format, &red, &green, &blue, &alpha);
      if (alpha != 255) continue;
      ++opaque;
      covered += readPixel(paused, r.x + i, r.y + j) == readPixel(screen, r.x + i, r.y + j);
    }
  EXPECT_GT(opaque, 100);
  EXPECT_EQ(covered, opaque) << "the player's sprite is drawn over the paused message";
  SDL_FreeSurface(paused);

  // A frightened ghost on the player is eaten in a paused frame too.
  ghosts[1].x = player.x;
  ghosts[1].y = player.y;
  setGhostMode(1, GHOST_FRIGHTENED);
  pass();
  EXPECT_EQ(gameState.score, 400);
  EXPECT_EQ(ghostMode(1), GHOST_RETURNING);

  // Unpaused, the same ghosts do roam: the standstill above was the pause's doing.
  pass(&pausePress);
  ASSERT_EQ(gameState.paused, 0);
  int moved = 0;
  for (int i = 0; i < 40; ++i) {
    pass();
    for (int g : {0, 2, 3}) moved += ghosts[g].x != homes[g][0] || ghosts[g].y != homes[g][1];
  }
  EXPECT_GT(moved, 0);
}

TEST_F(PlayScreen, ThePauseSpotTogglesAndAnyKeyResumesInTheSamePass) {
  parkGhosts();
  const SDL_Event outside[] = {pressAt(10, 300),  pressAt(60, 300),  pressAt(178, 300),
                               pressAt(228, 300), pressAt(200, 295), pressAt(200, 315)};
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

// The click sounds when the splash is dismissed and when the menu spot is tapped, before the menu opens (whose
// back button then clicks once more). Each beep ends on the beep's own channel, cut off by the next or halted.
TEST_F(PlayScreen, DismissingTheSplashAndTappingTheMenuSpotEachClick) {
  using platform::kBeepChannel;  // the platform beep's own mixer channel
  static std::atomic<int> beepsEnded;
  beepsEnded = 0;
  Mix_ChannelFinished([](int channel) { beepsEnded += channel == kBeepChannel; });
  showSplash();  // its wait for a tap is skipped here
  EXPECT_TRUE(Mix_Playing(kBeepChannel)) << "no click for the splash";
  Mix_HaltChannel(kBeepChannel);
  parkGhosts();
  queue(keyDown(SDLK_RETURN));
  const SDL_Event menuPress = pressAt(11, 296);
  pass(&menuPress);
  ASSERT_EQ(queuedEvents(), 0) << "the menu took the Return and closed";
  Mix_HaltChannel(kBeepChannel);
  Mix_ChannelFinished(nullptr);
  EXPECT_EQ(beepsEnded, 3) << "the splash, the menu spot and the back button";
}

// Keys act as the two spots of the status line: Pause and P as PAUSE, toggling it; Menu and Escape as MENU (a
// gamepad's Start and Back arrive as Pause and Menu).
TEST_F(PlayScreen, ThePauseAndMenuKeysActAsTheirSpots) {
  parkGhosts();
  const struct { SDLKey pause, menu; } spotKeys[] = {{SDLK_PAUSE, SDLK_MENU}, {SDLK_p, SDLK_ESCAPE}};
  for (const auto& k : spotKeys) {
    const SDL_Event pauseKey = keyDown(k.pause);
    pass(&pauseKey);
    EXPECT_EQ(gameState.paused, 1) << k.pause;
    pass(&pauseKey);
    EXPECT_EQ(gameState.paused, 0) << k.pause;
    queue(keyDown(SDLK_RETURN));  // the menu opens with its back button focused; Return closes it
    const SDL_Event menuKey = keyDown(k.menu);
    pass(&menuKey);
    EXPECT_EQ(queuedEvents(), 0) << k.menu << " did not open the menu";
    EXPECT_EQ(gameState.paused, 0) << k.menu << " is no pause key";
  }
}

// Another window taking the keyboard, or minimising, pauses as a tap on PAUSE does but never resumes a paused
// game; the player resumes as after any pause. The event is acted on from behind releases, as a press is.
TEST_F(PlayScreen, LeavingTheWindowPausesAndNeverResumes) {
  parkGhosts();
  auto left = [](uint8_t state) {
    SDL_Event e{};
    e.type = e.active.type = SDL_ACTIVEEVENT;
    e.active.state = state;  // gain 0: lost
    return e;
  };
  const SDL_Event keyboardLost = left(SDL_APPINPUTFOCUS);
  pass(&keyboardLost);
  EXPECT_EQ(gameState.paused, 1);
  pass(&keyboardLost);
  EXPECT_EQ(gameState.paused, 1) << "leaving again resumed";
  const SDL_Event key = keyDown(SDLK_x);
  pass(&key);
  ASSERT_EQ(gameState.paused, 0);
  SDL_Event keyUp = keyDown(SDLK_LEFT);
  keyUp.type = keyUp.key.type = SDL_KEYUP;
  keyUp.key.state = SDL_RELEASED;
  queue(keyUp);
  queue(left(SDL_APPACTIVE));  // minimised
  pollAndPass();
  EXPECT_EQ(gameState.paused, 1) << "minimising did not pause";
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

// What a replay ends with, and a list of what differs from another ending, field by field.
struct ReplayEnding {
  int32_t score;
  int x, y;
  int lives, level;
  uint32_t frames;
  int deaths;
};

std::string differences(const ReplayEnding& recorded, const ReplayEnding& now) {
  std::string said;
  auto field = [&](const char* name, long long was, long long is) {
    if (was != is)
      said += std::string("\n  ") + name + ": recorded " + std::to_string(was) + ", now " + std::to_string(is);
  };
  field("score", recorded.score, now.score);
  field("position x", recorded.x, now.x);
  field("position y", recorded.y, now.y);
  field("lives", recorded.lives, now.lives);
  field("level index", recorded.level, now.level);
  field("frame count", recorded.frames, now.frames);
  field("deaths", recorded.deaths, now.deaths);
  return said;
}

// A recorded game: level 0 from a fixed seed, the direction keys scripted pass by pass, the frightened timer
// on the scripted clock, where each frame's pace lets 15 ms pass. It holds the rules of play together over a few
// thousand passes; each rule is also pinned by a test of its own (among them the game over after the third death, the
// mouth and animation cadence and the cells a roaming ghost may pick), so when only this test fails, what changed is
// how the rules meet: most often how many random numbers are drawn, which the rules leave open and which
// sends the ghosts elsewhere from then on.
TEST_F(PlayScreen, AScriptedGameReplaysToTheRecordedResult) {
  // No score can enter the records, so a game over goes straight on to a new game without the name entry.
  for (HallOfFameEntry& entry : hallOfFame) entry.score = UINT32_MAX;
  platform::seedRandom(4242);
  startLevel(0);
  gameState.frameCounter = 0;
  struct Segment {
    int passes;
    SDLKey key;
  };
  constexpr Segment script[] = {
      {40, SDLK_LEFT}, {30, SDLK_UP}, {60, SDLK_RIGHT}, {45, SDLK_DOWN},    {20, SDLK_UNKNOWN},
      {50, SDLK_F4},   {35, SDLK_F2}, {70, SDLK_LEFT},  {25, SDLK_F3},      {55, SDLK_RIGHT},
      {30, SDLK_UP},   {65, SDLK_F1}, {40, SDLK_DOWN},  {10, SDLK_UNKNOWN},
  };
  int total = 0, deaths = 0;
  std::string deathPasses;
  for (int round = 0; round < 6; ++round)
    for (const Segment& s : script)
      for (int i = 0; i < s.passes; ++i) {
        keys[s.key] = 1;
        const uint8_t lives = gameState.lives;
        pass();
        ++total;
        if (gameState.lives != lives) {  // a game over shows as three lives again
          ++deaths;
          deathPasses += " " + std::to_string(total);
        }
        keys[s.key] = 0;
      }
  const ReplayEnding now{gameState.score,        player.x, player.y, gameState.lives, gameState.levelIndex,
                         gameState.frameCounter, deaths};
  // Recorded from a run that ate dots, two energizers' worth of ghosts, lost all three lives at passes 272,
  // 1811 and 2916 and went on into a new game.
  const ReplayEnding recorded{1150, 56, 76, 3, 0, 3450, 3};
  const std::string changed = differences(recorded, now);
  EXPECT_TRUE(changed.empty())
      << "the replay of " << total << " passes ended differently:" << changed << "\n  lives lost at passes"
      << deathPasses
      << "\nBefore recording it anew: every other play test must pass (a rule they pin has broken otherwise);"
         "\nthe frame count must still equal the number of passes (each pass draws one frame, and the script"
         "\nfixes the passes); then look at why the game took another course: a change"
         "\nin how many random numbers a frame draws, or in the order of draws, is allowed by the rules and"
         "\nmoves every figure after it. If that is the cause and the new figures are sensible (the player"
         "\nmoved and ate, ghosts were met), write the new figures and death passes into `recorded` above.";
}

}  // namespace
