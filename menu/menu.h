// The modal menu screen with its buttons and pages: the entry points the rest of the game calls. menu/loop.cpp
// holds the menu's assets and its loop (loadMenuAssets, openMenu), menu/buttons.cpp the exit button's end (exitGame).
#pragma once
#include <cstdint>

// Start-up, once the screen is open: the game's font, the two button strips and the keyboard map.
void loadMenuAssets();
// Shows the menu at once, then runs its own event loop until it closes; always returns 0. With prompt1 given it
// opens the name entry keyboard and hands the typed name back in resultText (16 bytes at least); otherwise it
// opens on `page`. Called by the play loop (menu spot) and the game-over sequence.
int openMenu(const char* prompt1, const char* prompt2, char* resultText, uint8_t page);
// The exit button once it has been pressed (twice while a game is in progress): the click, then the game leaves
// through the exit registry with status 0, as a quit request does.
[[noreturn]] void exitGame();
