// Start-up, the exit path, fatal errors and the shared wait for a tap.
#pragma once

struct SDL_Surface;
struct LaunchOptions;

// The 240 x 320 x 16 display surface; every drawing targets it and a frame shows when it is flipped.
extern SDL_Surface* screen;

// The whole program: start-up sequence, splash, play loop, full screen or in a window as the command line
// asked. Called by main; does not return.
int runNibbex(const LaunchOptions& options);

// First start-up step: random seed, SDL, exit handler, video mode, registries, preferences, volumes, audio.
void initPlatform(const LaunchOptions& options);

// Exit handler installed by initPlatform: frees assets, stores the volumes, writes the preferences, shuts SDL down.
void exitCleanup();

// Shows the message in the error display titled "Error" and ends the program with status 1.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Start-up steps 3 to 6, in their order: the menu assets with the game's font, the hall of fame, the play
// pictures and sounds, the maze pictures. Called by start-up; tests and benchmarks stand the game up with it.
void loadGameAssets();

// Shows "splash.png" until a tap or key press, then clicks. Called once by start-up.
void showSplash();

// Drops pending input, waits for a stylus press or key press, drops pending input again.
// Called by the splash, the get-ready wait and the game-over sequence.
void waitForTap();
