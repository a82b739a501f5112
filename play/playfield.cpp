// Drawing the play field, the contact between the player and the ghosts, death and game over.
#include "play/playfield.h"

#include <SDL.h>

#include <cstdio>

#include "assets/font.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "common/records.h"
#include "common/system.h"
#include "maze/draw.h"
#include "maze/maze.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "platform/clock.h"
#include "platform/exit.h"
#include "platform/platform.h"
#include "play/ghosts.h"
#include "play/level.h"
#include "play/loop.h"
#include "play/media.h"
#include "play/modes.h"
#include "play/player.h"

static void blit(SurfaceHandle image, const Rect& source, const Rect& at) {
  blitPart(surfaceOf(image), source, at.x, at.y);
}

// The word under LEVEL, or none. Only drawn: no rule of play reads it, so a demo's digest is the same with it.
static const char* statusMark = nullptr;

void setStatusMark(const char* mark) { statusMark = mark; }

void drawHud() {
  SDL_BlitSurface(surfaceOf(backgroundImage), nullptr, screen, nullptr);
  // Cell 5 of the player strip (facing right, mouth open) doubles as the lives icon.
  for (int i = 0; i < gameState.lives; ++i)
    blit(player.image, Rect{95, 0, kSpriteSize, kSpriteSize},
         Rect{static_cast<int16_t>(kLivesTray.x + kSpriteSize * i), kLivesTray.y, 0, 0});
  char text[16];
  std::snprintf(text, sizeof text, "%d", gameState.levelIndex + 1);
  drawText(gameFont, screen, 87, 6, text);
  std::snprintf(text, sizeof text, "%d", static_cast<int>(gameState.score));
  drawText(gameFont, screen, 196, 21, text);
  if (statusMark != nullptr) drawText(gameFont, screen, 57, 21, statusMark);
}

void drawPlayer() {
  const int cell = player.facing + 4 * player.mouthFrame;
  blit(player.image, Rect{static_cast<int16_t>(kSpriteSize * cell), 0, kSpriteSize, kSpriteSize}, playerRect());
}

void drawGhost(int ghost) {
  GhostRecord& g = ghosts[ghost];
  // The animation frame is picked at random, not cycled, four times a second or so; hidden ghosts too.
  if (gameState.frameCounter % 15 == 0) g.animRow = static_cast<uint8_t>(platform::random() % 4);
  const int16_t row = static_cast<int16_t>(kSpriteSize * g.animRow);
  switch (ghostLook(ghost, calmFlashing)) {
    case GhostLook::OWN:
      blit(g.image, Rect{static_cast<int16_t>(kSpriteSize * ghost), row, kSpriteSize, kSpriteSize}, ghostRect(ghost));
      break;
    case GhostLook::FRIGHTENED: blit(eatGhostImage, Rect{0, row, kSpriteSize, kSpriteSize}, ghostRect(ghost)); break;
    case GhostLook::RETURNING:
      blit(eatGhostImage, Rect{kSpriteSize, row, kSpriteSize, kSpriteSize}, ghostRect(ghost));
      break;
    case GhostLook::NONE: break;  // the off phase of the blinking
  }
}

// The message picture is read from disk for every draw and released at once; it is never kept.
enum class Message : int16_t { Ready = 0, GameOver = 40, Paused = 80 };

static void drawMessage(Message message) {
  SDL_Surface* picture = loadImage("game-messages.png", true, true);
  blitCentred(picture, Rect{0, static_cast<int16_t>(message), 180, 40});
  SDL_FreeSurface(picture);
}

void drawReadyMessage() { drawMessage(Message::Ready); }

void gameOverHint(int32_t score, char lines[2][kGameOverLineSize]) {
  std::snprintf(lines[0], kGameOverLineSize, "Final score %d", static_cast<int>(score));
  std::snprintf(lines[1], kGameOverLineSize, "%s", kGameOverGoOn);
}

void drawGameOverMessage() {
  // The frame on the screen is the one drawn before the last life went: its tray still holds a hero.
  blitPart(surfaceOf(backgroundImage), kLivesTray, kLivesTray.x, kLivesTray.y);
  drawMessage(Message::GameOver);
  // Under the message, on the panel the menu's questions stand on: the score the game ended with and what to do.
  SDL_Surface* panel = loadImage("menu-leave.png", true, false);
  SDL_Rect at = {kGameOverPanelX, kGameOverPanelY, 0, 0};
  SDL_BlitSurface(panel, nullptr, screen, &at);
  SDL_FreeSurface(panel);
  char lines[2][kGameOverLineSize];
  gameOverHint(gameState.score, lines);
  for (int i = 0; i < 2; ++i)
    drawText(gameFont, screen, static_cast<int16_t>((kScreenWidth - textWidth(gameFont, lines[i])) / 2),
             kGameOverLineY[i], lines[i]);
}

void drawPausedMessage() { drawMessage(Message::Paused); }

// Both sprites shrunk by one pixel on the left and top; only a corner of one inside the other counts.
static bool ghostTouchesPlayer(int ghost) {
  Rect p = playerRect();
  Rect g = ghostRect(ghost);
  adjustRect(p, -3, -3);
  adjustRect(g, -3, -3);
  return rectsTouch(p, g);
}

void drawPlayField() {
  drawHud();
  drawMaze();
  for (int i = 0; i < kGhostCount; ++i) drawGhost(i);
  bool playerDied = false;
  // Only the first touching ghost is acted on in a frame, whatever its mode.
  for (int i = 0; i < kGhostCount; ++i) {
    if (!ghostTouchesPlayer(i)) continue;
    SDL_Flip(screen);  // the moment of contact shows without the player
    // The timer thread may change the mode at any time: it is read once and that value decides.
    const GhostMode mode = ghostMode(i);
    if (mode == GHOST_NORMAL) {
      loseLife();
      playerDied = true;
    } else if (mode == GHOST_FRIGHTENED || mode == GHOST_FRIGHTENED_HIDDEN) {
      sendGhostHome(i);
      gameState.score += 200 * (i + 1);
    }
    break;
  }
  if (gameState.paused) drawPausedMessage();
  if (!playerDied) drawPlayer();
}

void redrawAndWait(uint32_t deafMs) {
  // MENU opens the menu at GET READY as in play, and GET READY shows again when it closes; any other press starts
  // play.
  for (;;) {
    drawPlayField();
    drawReadyMessage();
    SDL_Flip(screen);
    const platform::GameEvent press = waitForTap(deafMs);
    if (!opensMenu(press)) return;
    openMenuFromPlay(press);
    deafMs = 0;  // the menu's own keys are not play's: nothing to pass over after it
  }
}

// Four frames of 100 ms over the background that lay under the player, shown by updating that square only.
static void playDeathAnimation() {
  const Rect r = playerRect();
  SDL_Surface* saved = createBlankSurface(r.w, r.h);
  SDL_Rect under{r.x, r.y, r.w, r.h};
  SDL_BlitSurface(screen, &under, saved, nullptr);  // the player of this frame is not drawn yet
  for (int k = 0; k < 4; ++k) {
    SDL_Rect at{r.x, r.y, 0, 0};
    SDL_BlitSurface(saved, nullptr, screen, &at);
    blit(deathImage, Rect{static_cast<int16_t>(kSpriteSize * k), 0, kSpriteSize, kSpriteSize}, r);
    SDL_UpdateRect(screen, r.x, r.y, r.w, r.h);
    platform::delay(100);
  }
  SDL_FreeSurface(saved);
}

void enterRecord() {
  char name[30] = {};
  if (!hofQualifies(static_cast<uint32_t>(gameState.score))) return;
  // The record waits while its name is typed, so that a quit request meanwhile still keeps it.
  hofBeginEntry(gameState.levelIndex, static_cast<uint32_t>(gameState.score));
  openMenu("Please, enter", "your name!", name, PAGE_KEYBOARD);
  hofEndEntry(name);  // however the entry ended; with no name typed, under PLAYER
  // On the disk at once, as the way out saves it: a crash or a killed game later must not lose it.
  platform::saveNow();
  openMenu(nullptr, nullptr, nullptr, PAGE_RECORDS);
}

// After the last life: the message, a record entry when the score earns one, and a new game.
static void gameOver() {
  drawGameOverMessage();
  SDL_Flip(screen);
  waitForTap(kMessageDeafMs);
  enterRecord();
  startLevel(0);
  redrawAndWait(kMessageDeafMs);
}

void loseLife() {
  playSound(deathSound);
  playDeathAnimation();
  // The wish and the mouth stay; so does the portal latch.
  player.x = player.startX;
  player.y = player.startY;
  player.facing = DIR_LEFT;
  if (gameState.lives > 0) --gameState.lives;
  // Modes, paths and the frightened timer carry on; only the positions go back home.
  for (GhostRecord& g : ghosts) {
    g.x = g.homeX;
    g.y = g.homeY;
  }
  if (gameState.lives == 0) gameOver();
}
