// The play screen: status line, maze, ghosts, contact, messages, death and game over.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/types.h"
#include "maze/maze.h"

// One frame into the screen with the contact test; flips only when contact is found. Called by runFrame.
void drawPlayField();
// How long a message that comes up in the middle of play (GAME OVER, GET READY after a cleared maze or a game
// over) passes over presses: the keys the player was still pressing for play must not skip it unread.
constexpr uint32_t kMessageDeafMs = 500;

// The play field with the get-ready message, then a wait for a tap that passes over the presses of its first
// `deafMs`; MENU (its spot or key) opens the menu there, and the message shows again once it closes. Called at start-up
// (none: the splash's tap came just before), after a cleared maze and at the start of a new game.
void redrawAndWait(uint32_t deafMs);
// A normal ghost caught the player: the death animation, one life less, everyone home; after the last life
// the game over, the record entry and a new game. Called by the contact test of drawPlayField.
void loseLife();
// After a game over: the name keyboard when the score beats a record, then the new record, saved at once, and
// the records page; nothing when the score beats none. However the name entry ends, the record is kept (under
// PLAYER when no name was typed). Called by loseLife.
void enterRecord();
// Background and status line: the lives icons, the level number, the score and the mark, when one is set.
void drawHud();
// A word the status line shows under LEVEL from now on, in the game's font; nullptr for none. Start-up sets
// "DEMO" while a demo plays back, so that nobody takes the sitting for one being played.
void setStatusMark(const char* mark);
// The player's sprite by its facing and mouth frame.
void drawPlayer();
// One ghost by its mode (the blinking is the frightened picture drawn or not); re-rolls its animation row
// every 15 frames. Called by drawPlayField.
void drawGhost(int ghost);
// The three 180 x 40 messages of "game-messages.png", centred; none of them flips. GAME OVER also empties the
// lives tray and writes the final score and what to do under the message (gameOverHint).
void drawReadyMessage();
void drawGameOverMessage();
void drawPausedMessage();
// The status line's tray of lives icons: room for three from (100, 295).
constexpr Rect kLivesTray = {100, 295, 3 * kSpriteSize, kSpriteSize};
// Under GAME OVER (140 to 180): a panel of "menu-leave.png" (207 x 46), two centred lines on it.
constexpr int16_t kGameOverPanelX = 16;
constexpr int16_t kGameOverPanelY = 184;
constexpr int16_t kGameOverLineY[2] = {kGameOverPanelY + 9, kGameOverPanelY + 25};
constexpr size_t kGameOverLineSize = 40;
constexpr const char* kGameOverGoOn = "Tap or press a key to go on";
// The two lines under GAME OVER: "Final score N" and what to do. Called by drawGameOverMessage and the tests.
void gameOverHint(int32_t score, char lines[2][kGameOverLineSize]);
