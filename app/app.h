// Start-up, the splash and the exit path: the top of the game, called by main. app/startup.cpp holds start-up and
// the splash (runNibbex to showSplash below), app/records.cpp the records' journeys (moveRecords), app/demos.cpp
// the game's side of demos (prepareDemo and after).
#pragma once
#include <cstdint>

struct DemoFigures;
struct LaunchOptions;
namespace platform {
struct Clock;
struct EventSource;
}  // namespace platform

// The whole program: start-up sequence, splash, play loop, full screen or in a window as the command line
// asked. Called by main; does not return.
int runNibbex(const LaunchOptions& options);

// --export-records and --import-records: the hall of fame into a records file, or a records file merged into the
// preferences file (checked whole first: a damaged or foreign file is refused, nothing changed). Returns the exit
// status: 0, 1 when the preferences or the file cannot be read or written, 2 for a file that is not whole records;
// what went wrong is said on standard error. Called by main, with no window opened.
int moveRecords(const LaunchOptions& options, const char* program);

// First start-up step: random seed, SDL, video mode, registries, preferences, volumes, audio. Each part that
// must be taken down on the way out adds its step to the exit registry as it comes up: SDL's shutdown, the
// pictures and sounds, the settings (stored volumes, then the preferences file, saying so when that fails).
void initPlatform(const LaunchOptions& options);

// Start-up: the stored "Sound Volume" and "Music Volume" where they hold a number, each taken to the nearest volume
// in its range (0..130 and 0..128), else the defaults.
void readVolumePreferences();
// Start-up: calm flashing as the stored "Calm Flashing" says where it holds 0 or 1, else the platform's default
// (on the page, the browser's reduced motion); not the player's choice until the options page makes one.
void readCalmFlashingPreference();

// Start-up steps 3 to 6, in their order: the menu assets with the game's font, the hall of fame, the play
// pictures and sounds, the maze pictures. Called by start-up; tests and benchmarks stand the game up with it.
void loadGameAssets();

// Shows "splash.png" until a tap or key press, then clicks. Called once by start-up.
void showSplash();

// Before start-up, for a demo option: tries the file to record into, or reads and checks the demo to play (and,
// unpaced with no display that opens, picks SDL's dummy drivers, on which the screen stays unscaled). False with one
// line saying what is wrong. Called by main.
bool prepareDemo(LaunchOptions* options, char* problem);
// Start-up, before the first level is built: for playback, the demo's seed and hall of fame, and its level
// returned in place of `level`. Called by runNibbex.
uint8_t seedDemo(const LaunchOptions& options, uint8_t level);
// Start-up, right before the first get-ready message: recording or playback takes over the game's input and clock.
// `seed` and `level` are what the sitting began with. Called by runNibbex.
void startDemo(const LaunchOptions& options, uint32_t seed, uint8_t level);
// Records the sitting from here on into the file prepareDemo tried: it began with `seed` on `level`, with the
// hall of fame as it is now; input comes from `events` and time from `clock`. Called by startDemo, and by the
// demo maker of the tests with its scripted input and clock.
void recordDemo(uint32_t seed, uint8_t level, const platform::Clock& clock, const platform::EventSource& events);
// The digest of the play records a demo checks: positions, modes, score, lives, level, the hall of fame.
uint32_t playDigest();
// The figures a demo's summary gives: score, level, hall-of-fame entries made since the demo began.
void playFigures(DemoFigures* figures);
