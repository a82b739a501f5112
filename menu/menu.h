// The modal menu screen with its buttons and pages: the entry points the rest of the game calls.
#pragma once
#include <cstdint>

// Start-up, once the screen is open: the game's font, the two button strips and the keyboard map.
void loadMenuAssets();
// Shows the menu at once, then runs its own event loop until it closes; always returns 0. With prompt1 given it
// opens the name entry keyboard and hands the typed name back in resultText (16 bytes at least); otherwise it
// opens on `page`. Called by the play loop (menu spot) and the game-over sequence.
int openMenu(const char* prompt1, const char* prompt2, char* resultText, uint8_t page);
// The exit button: the click, then leaveGame with status 0.
[[noreturn]] void exitGame();
// Every way out that keeps the records: the hall of fame into the preferences store, then the process ends with
// `status` and its exit handler writes the preferences file. A name being typed is not a record yet and is
// dropped. Called by the exit button, and by start-up's handlers of quit requests (0) and a lost display (1).
[[noreturn]] void leaveGame(int status);
