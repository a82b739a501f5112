// Contact between the player and the ghosts, eaten ghosts, lost lives, the status line and game over.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "play/player.h"
#include "play/playfield.h"
#include "prefs/prefs.h"
#include "support/pixels.h"
#include "support/play_fixture.h"
#include "support/lookups.h"

namespace {

// Ghosts not taking part wait in a far corner of the grid, out of touch.
void placeGhost(int ghost, int x, int y, GhostMode mode) {
  ghosts[ghost].x = static_cast<int16_t>(x);
  ghosts[ghost].y = static_cast<int16_t>(y);
  setGhostMode(ghost, mode);
}

class Contact : public PlayScreen {
 protected:
  void SetUp() override {
    PlayScreen::SetUp();
    player.x = 20;
    player.y = 40;
    for (int i = 0; i < kGhostCount; ++i) placeGhost(i, 70, 2 + 10 * i, GHOST_NORMAL);
  }
};

// A frightened ghost at (x, y) against the player at (20, 40), on a fresh screen and game each.
struct GhostAt {
  int x, y;
  bool touch;
};
void PrintTo(const GhostAt& at, std::ostream* out) { *out << "ghost at " << at.x << "," << at.y; }
class ContactWithGhostAt : public Contact, public ::testing::WithParamInterface<GhostAt> {};

TEST_P(ContactWithGhostAt, ShrunkBoxesTouchOnlyWhenBothOffsetsHaveTheSameSign) {
  const GhostAt& c = GetParam();
  placeGhost(0, c.x, c.y, GHOST_FRIGHTENED);
  drawPlayField();
  EXPECT_EQ(gameState.score, c.touch ? 200 : 0) << "ghost at " << c.x << "," << c.y;
  EXPECT_EQ(ghostMode(0), c.touch ? GHOST_RETURNING : GHOST_FRIGHTENED);
  EXPECT_EQ(gameState.lives, 3);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ContactWithGhostAt,
                         ::testing::Values(GhostAt{22, 38, false}, GhostAt{22, 42, true}, GhostAt{26, 40, true},
                                           GhostAt{14, 34, true}, GhostAt{28, 40, false}, GhostAt{20, 40, true},
                                           GhostAt{26, 46, true}, GhostAt{14, 46, false}, GhostAt{26, 34, false},
                                           GhostAt{12, 40, false}),
                         [](const ::testing::TestParamInfo<GhostAt>& info) {
                           return "x" + std::to_string(info.param.x) + "y" + std::to_string(info.param.y);
                         });

TEST_F(Contact, OnlyTheLowestTouchingGhostIsActedOnInAFrame) {
  placeGhost(1, 22, 42, GHOST_FRIGHTENED);
  placeGhost(3, 20, 40, GHOST_FRIGHTENED_HIDDEN);  // hidden ghosts are edible too
  drawPlayField();
  EXPECT_EQ(gameState.score, 400);
  EXPECT_EQ(ghostMode(1), GHOST_RETURNING);
  EXPECT_EQ(ghostMode(3), GHOST_FRIGHTENED_HIDDEN);
  drawPlayField();  // ghost 1, returning, still touches and still ends the test
  EXPECT_EQ(gameState.score, 400);
  placeGhost(1, 70, 12, GHOST_NORMAL);
  drawPlayField();
  EXPECT_EQ(gameState.score, 1200) << "ghost 3 is worth 800";
  // A returning ghost shields the player from a normal one further down the list.
  placeGhost(0, 20, 40, GHOST_RETURNING);
  placeGhost(2, 20, 40, GHOST_NORMAL);
  drawPlayField();
  EXPECT_EQ(gameState.lives, 3);
}

TEST_F(Contact, ANormalGhostCostsALifeAndSendsEveryoneHome) {
  player.wanted = DIR_UP;
  player.facing = DIR_RIGHT;
  player.mouthFrame = 0;
  player.portalLatch = 1;
  placeGhost(1, 40, 60, GHOST_FRIGHTENED);  // away from home, and frightened
  placeGhost(2, 22, 42, GHOST_NORMAL);
  drawPlayField();
  EXPECT_EQ(gameState.lives, 2);
  EXPECT_EQ(Mix_GetChunk(0), chunkOf(deathSound));
  EXPECT_EQ(player.x, player.startX);
  EXPECT_EQ(player.y, player.startY);
  EXPECT_EQ(player.facing, DIR_LEFT);
  EXPECT_EQ(player.wanted, DIR_UP) << "the wish stays";
  EXPECT_EQ(player.mouthFrame, 0);
  EXPECT_EQ(player.portalLatch, 1);
  for (int i = 0; i < kGhostCount; ++i) {
    EXPECT_EQ(ghosts[i].x, ghosts[i].homeX) << "ghost " << i;
    EXPECT_EQ(ghosts[i].y, ghosts[i].homeY) << "ghost " << i;
  }
  EXPECT_EQ(ghostMode(1), GHOST_FRIGHTENED) << "modes carry on";
  // The status line shows one icon per life left, each where the background was bare before.
  drawHud();
  SDL_Surface* background = surfaceOf(backgroundImage);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(sameAsPicture(background, 100 + 19 * i, 295, 19, 19), i >= 2) << "icon spot " << i;
}

TEST_F(PlayScreen, TheStatusLineShowsTheLevelPlusOneAndTheScoreInTheirPlaces) {
  // Each figure changes only the pixels from its own place on; so does the mark of a demo played back.
  struct Case {
    uint8_t level;
    int32_t score;
    int x, y;
    const char* mark = nullptr;
  };
  const Case cases[] = {{4, 0, 87, 6}, {0, 98765, 196, 21}, {0, 0, 57, 21, "DEMO"}};
  SDL_Surface* background = surfaceOf(backgroundImage);
  for (const Case& c : cases) {
    gameState.levelIndex = 0;
    gameState.score = 0;
    drawHud();
    gameState.levelIndex = c.level;
    gameState.score = c.score;
    SDL_Surface* before = copyOfScreen();
    setStatusMark(c.mark);
    drawHud();
    setStatusMark(nullptr);
    EXPECT_TRUE(sameAsPicture(before, 0, 0, 240, c.y)) << "nothing above " << c.y;
    EXPECT_TRUE(sameAsPicture(before, 0, 0, c.x, 60)) << "nothing left of " << c.x;
    EXPECT_FALSE(sameAsPicture(before, c.x, c.y, 240 - c.x, fontHeight(gameFont)));
    SDL_FreeSurface(before);
  }
  EXPECT_FALSE(sameAsPicture(background, 87, 6, 20, fontHeight(gameFont))) << "the level number is drawn";
}

// What the status line shows, against the same texts and pictures drawn by hand on the bare background.
TEST_F(PlayScreen, TheStatusLineShowsTheLevelPlusOneAndALivesIconFromCellFive) {
  struct Case {
    uint8_t level;
    const char* shown;
    uint8_t lives;
  };
  const Case cases[] = {{0, "1", 3}, {4, "5", 2}, {19, "20", 1}, {254, "255", 0}};
  const uint16_t h = fontHeight(gameFont);
  for (const Case& c : cases) {
    gameState.levelIndex = c.level;
    gameState.lives = c.lives;
    drawHud();
    SDL_Surface* shown = copyOfScreen();
    SDL_BlitSurface(surfaceOf(backgroundImage), nullptr, screen, nullptr);
    drawText(gameFont, screen, 87, 6, c.shown);
    for (int i = 0; i < c.lives; ++i)
      blitPart(surfaceOf(player.image), Rect{95, 0, kSpriteSize, kSpriteSize}, 100 + kSpriteSize * i, 295);
    EXPECT_TRUE(sameAsPicture(shown, 87, 6, 60, h)) << "level index " << +c.level << " shows as " << c.shown;
    EXPECT_TRUE(sameAsPicture(shown, 100, 295, 3 * kSpriteSize, kSpriteSize)) << +c.lives << " lives";
    SDL_FreeSurface(shown);
  }
}

// GAME OVER says what to do, under it, with the score the game ended with, and the tray shows no hero left: the
// frame under the message was drawn while the last life was still there.
TEST_F(PlayScreen, GameOverSaysWhatToDoWithTheFinalScoreAndTheTrayEmpty) {
  char lines[2][kGameOverLineSize];
  gameOverHint(9250, lines);
  EXPECT_STREQ(lines[0], "Final score 9250");
  EXPECT_STREQ(lines[1], "Tap or press a key to go on");
  gameState.lives = 1;
  gameState.score = 9250;
  drawHud();
  gameState.lives = 0;
  drawGameOverMessage();
  EXPECT_TRUE(sameAsPicture(surfaceOf(backgroundImage), kLivesTray.x, kLivesTray.y, kLivesTray.w, kLivesTray.h))
      << "a hero is left in the tray";
  SDL_Surface* shown = copyOfScreen();
  SDL_Surface* panel = loadImage("menu-leave.png", true, false);
  SDL_Rect at = {kGameOverPanelX, kGameOverPanelY, 0, 0};
  SDL_BlitSurface(panel, nullptr, screen, &at);
  for (int i = 0; i < 2; ++i) {
    const uint16_t width = textWidth(gameFont, lines[i]);
    EXPECT_LT(width, panel->w - 8) << lines[i] << " does not fit its panel";
    drawText(gameFont, screen, static_cast<int16_t>((kScreenWidth - width) / 2), kGameOverLineY[i], lines[i]);
  }
  EXPECT_EQ(differingPixels(shown, screen, kGameOverPanelX, kGameOverPanelY, panel->w, panel->h), 0)
      << "the panel under GAME OVER does not show the two lines";
  SDL_FreeSurface(panel);
  SDL_FreeSurface(shown);
}

// Each mode's picture: ghost i's column of "ghosts.png", the frightened or the returning column of
// "eat-ghost.png", or nothing at all in the off phase of the blinking; the row is the ghost's animation row.
TEST_F(PlayScreen, EachGhostIsDrawnWithThePictureOfItsMode) {
  struct Case {
    int ghost;
    GhostMode mode;
    bool drawn;
    bool eatPicture;
    int16_t column;
  };
  const Case cases[] = {
      {0, GHOST_NORMAL, true, false, 0},
      {2, GHOST_NORMAL, true, false, 2},
      {3, GHOST_NORMAL, true, false, 3},
      {1, GHOST_FRIGHTENED, true, true, 0},
      {3, GHOST_FRIGHTENED, true, true, 0},
      {2, GHOST_RETURNING, true, true, 1},
      {0, GHOST_FRIGHTENED_HIDDEN, false, false, 0},
  };
  gameState.frameCounter = 1;  // no new animation row in this frame
  for (const Case& c : cases) {
    GhostRecord& g = ghosts[c.ghost];
    g.x = 20;
    g.y = 50;
    g.animRow = 2;
    setGhostMode(c.ghost, c.mode);
    const Rect at = ghostRect(c.ghost);
    drawHud();
    SDL_Surface* bare = copyOfScreen();
    drawGhost(c.ghost);
    SDL_Surface* shown = copyOfScreen();
    drawHud();
    if (c.drawn)
      blitPart(surfaceOf(c.eatPicture ? eatGhostImage : g.image),
               Rect{static_cast<int16_t>(kSpriteSize * c.column), 2 * kSpriteSize, kSpriteSize, kSpriteSize}, at.x,
               at.y);
    EXPECT_TRUE(sameAsPicture(shown, at.x, at.y, at.w, at.h)) << "ghost " << c.ghost << " mode " << +c.mode;
    EXPECT_EQ(sameAsPicture(bare, at.x, at.y, at.w, at.h), !c.drawn) << "ghost " << c.ghost << " mode " << +c.mode;
    SDL_FreeSurface(shown);
    SDL_FreeSurface(bare);
  }
}

// The player's picture: cell facing + 4 x mouth frame of "player.png".
TEST_F(PlayScreen, ThePlayerIsDrawnFromTheCellOfItsFacingAndMouth) {
  player.x = 20;
  player.y = 50;
  const Rect at = playerRect();
  for (const uint8_t mouth : {0, 1})
    for (const uint8_t facing : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) {
      player.facing = facing;
      player.mouthFrame = mouth;
      drawHud();
      drawPlayer();
      SDL_Surface* shown = copyOfScreen();
      drawHud();
      blitPart(surfaceOf(player.image),
               Rect{static_cast<int16_t>(kSpriteSize * (facing + 4 * mouth)), 0, kSpriteSize, kSpriteSize}, at.x, at.y);
      EXPECT_TRUE(sameAsPicture(shown, at.x, at.y, at.w, at.h)) << "facing " << +facing << " mouth " << +mouth;
      SDL_FreeSurface(shown);
    }
}

// The animation row of every ghost, whatever its mode, is drawn anew on frames whose counter is a multiple
// of 15 and kept on all others.
TEST_F(PlayScreen, AnimationRowsAreDrawnAnewEveryFifteenFrames) {
  const GhostMode modes[] = {GHOST_NORMAL, GHOST_FRIGHTENED, GHOST_FRIGHTENED_HIDDEN, GHOST_RETURNING};
  for (int i = 0; i < kGhostCount; ++i) setGhostMode(i, modes[i]);
  for (uint32_t frame = 1; frame <= 61; ++frame) {
    gameState.frameCounter = frame;
    for (int i = 0; i < kGhostCount; ++i) {
      ghosts[i].animRow = 9;  // no real row: a new one shows as a value below 4
      drawGhost(i);
      if (frame % 15 == 0) {
        EXPECT_LT(ghosts[i].animRow, 4) << "ghost " << i << " frame " << frame;
      } else {
        EXPECT_EQ(ghosts[i].animRow, 9) << "ghost " << i << " frame " << frame;
      }
    }
  }
}

// Play waits on the clock for each frame's 15 ms and for the death animation's four 100 ms pictures, after
// which the frame is late and waits no more. On the scripted clock that time passes at once, so the
// frightened stages run on the game's own waits.
TEST_F(Contact, AFrameTakesFifteenMillisecondsOfTheClockAndADeathFrameFourHundred) {
  parkGhosts();
  uint32_t before = platform::ticks();
  pass();
  EXPECT_EQ(platform::ticks() - before, 15u) << "one frame";
  before = platform::ticks();
  placeGhost(0, player.x, player.y, GHOST_NORMAL);
  pass();
  EXPECT_EQ(gameState.lives, 2);
  EXPECT_EQ(platform::ticks() - before, 400u) << "a frame with a death";
}

TEST_F(Contact, TheThirdDeathEndsTheGameAndTheTwoBeforeItDoNot) {
  // a name entry shown by mistake would wait for input: the fixture's watchdog ends it
  startLevel(4);
  gameState.score = 1500;  // below every built-in record
  for (int death = 1; death <= 3; ++death) {
    placeGhost(0, player.x, player.y, GHOST_NORMAL);
    drawPlayField();
    if (death < 3) {
      EXPECT_EQ(gameState.lives, 3 - death) << "after death " << death;
      EXPECT_EQ(gameState.score, 1500) << "after death " << death;
      EXPECT_EQ(gameState.levelIndex, 4) << "after death " << death;
    }
  }
  EXPECT_EQ(gameState.lives, 3) << "a new game";
  EXPECT_EQ(gameState.score, 0);
  EXPECT_EQ(gameState.levelIndex, 0);
}

// The whole game-over sequence from the last death: the message and its wait, the name entry for a record
// score, the records page, and only then a new game. Each wait for a tap drops up to 32 queued events twice,
// so the name is queued behind 64 events of no meaning.
TEST_F(Contact, AGameOverWithARecordScoreTakesTheNameBeforeTheNewGame) {
  startLevel(2);
  gameState.lives = 1;
  gameState.score = 6000;
  SDL_Event filler{};
  filler.type = SDL_USEREVENT;
  filler.user.type = SDL_USEREVENT;
  for (int i = 0; i < 64; ++i) queue(filler);
  for (SDLKey key : {SDLK_a, SDLK_b, SDLK_F3, SDLK_RETURN}) queue(keyDown(key));
  placeGhost(0, player.x, player.y, GHOST_NORMAL);
  drawPlayField();
  EXPECT_STREQ(hallOfFame[0].name, "AB");
  EXPECT_EQ(hallOfFame[0].level, 2);
  EXPECT_EQ(hallOfFame[0].score, 6000u);
  EXPECT_EQ(gameState.lives, 3) << "then a new game";
  EXPECT_EQ(gameState.score, 0);
  EXPECT_EQ(gameState.levelIndex, 0);
}

TEST_F(Contact, TheLastLifeEndsTheGameAndAScoreBelowTheRecordsStartsANewOne) {
  startLevel(4);
  player.x = 20;
  player.y = 40;
  gameState.lives = 1;
  gameState.score = 1500;  // below every built-in record
  mazeGrid[40][68] = CELL_EMPTY;
  placeGhost(0, 20, 40, GHOST_NORMAL);
  drawPlayField();
  EXPECT_EQ(gameState.levelIndex, 0);
  EXPECT_EQ(gameState.lives, 3);
  EXPECT_EQ(gameState.score, 0);
  EXPECT_EQ(gameState.dotsEaten, 0u);
  EXPECT_EQ(gameState.dotCount, 132u);
  EXPECT_EQ(player.x, 36);
  EXPECT_EQ(player.facing, DIR_RIGHT) << "a fresh level";
  EXPECT_EQ(hallOfFame[6].score, 4000u) << "no record was entered";
}

// The name entry is fed queued keys (the game-over wait before it drops whatever is queued, so these
// call it directly, as loseLife does after that wait).
TEST_F(PlayScreen, ARecordScoreTakesANameAndShowsTheRecords) {
  startLevel(2);
  gameState.score = 6000;
  // Typed on the name keyboard: A, B, then F3 hands the name back; Return closes the records page.
  for (SDLKey key : {SDLK_a, SDLK_b, SDLK_F3, SDLK_RETURN}) queue(keyDown(key));
  enterRecord();
  EXPECT_EQ(queuedEvents(), 0) << "the records page took the Return";
  EXPECT_STREQ(hallOfFame[0].name, "AB");
  EXPECT_EQ(hallOfFame[0].level, 2) << "the 0-based level the game ended on";
  EXPECT_EQ(hallOfFame[0].score, 6000u);
  EXPECT_EQ(hallOfFame[1].score, 5000u);
}

// However the name entry is left, the record stays, under PLAYER when no name was typed, and the records page
// shows it; it is in the store at once, as the way out would put it there.
TEST_F(PlayScreen, ANameEntryLeftAnyWayKeepsTheRecord) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> entry;
    const char* name;
  };
  const Case cases[] = {
      {"F1 with nothing typed", {keyDown(SDLK_F1)}, "PLAYER"},
      {"F3 with nothing typed", {keyDown(SDLK_F3)}, "PLAYER"},
      {"F4 after a name", {keyDown(SDLK_r), keyDown(SDLK_o), keyDown(SDLK_F4)}, "RO"},
  };
  for (const Case& c : cases) {
    releasePreferences();
    loadHallOfFame();
    gameState.score = 6000;
    for (const SDL_Event& event : c.entry) queue(event);
    queue(keyDown(SDLK_RETURN));  // closes the records page
    enterRecord();
    EXPECT_EQ(queuedEvents(), 0) << c.what << ": the records page took the Return";
    EXPECT_STREQ(hallOfFame[0].name, c.name) << c.what;
    EXPECT_EQ(hallOfFame[0].score, 6000u) << c.what;
    char stored[kPrefFieldSize] = "";
    EXPECT_TRUE(prefGetText("hof-0-name", stored)) << c.what;
    EXPECT_STREQ(stored, c.name) << c.what << ": saved at once";
  }
}

TEST_F(PlayScreen, AScoreBelowTheRecordsOpensNoMenu) {
  gameState.score = 3999;
  queue(keyDown(SDLK_F3));
  enterRecord();
  EXPECT_EQ(queuedEvents(), 1);
  EXPECT_EQ(hallOfFame[6].score, 4000u);
}

}  // namespace
