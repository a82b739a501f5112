// The modal menu screen with its buttons and pages.
#pragma once
#include <cstdint>

// Start-up: the game's font, the two button strips and the keyboard map.
void loadMenuAssets();
// Runs the menu's own event loop until it closes; always returns 0.
int openMenu(const char* prompt1, const char* prompt2, char* resultText, uint8_t page);
