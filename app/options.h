// The command line: full screen or a window and its scale, and the options that only print something.
// No SDL here: the rules run in tests without a screen.
#pragma once
#include <cstdint>
#include <cstdio>

// EXPORT_RECORDS and IMPORT_RECORDS move the hall of fame through a records file and end, without playing.
enum class LaunchAction : uint8_t { PLAY, HELP, VERSION, USAGE_ERROR, EXPORT_RECORDS, IMPORT_RECORDS };

constexpr uint8_t kMaxWindowScale = 8;

constexpr int kLaunchProblemSize = 128;

// What the sitting does with a demo file: nothing, record into it, or play it back at the game's pace or unpaced.
enum class DemoUse : uint8_t { NONE, RECORD, PLAY, TIME };

// Whether the player plays this sitting (no demo, or one being recorded) rather than watches one played back: only
// a live sitting shows the splash, saves the settings and keeps start-up's seed. Called by start-up and its demo
// steps.
constexpr bool sittingIsLive(DemoUse demo) { return demo == DemoUse::NONE || demo == DemoUse::RECORD; }

struct LaunchOptions {
  LaunchAction action;
  bool fullscreen;                   // as the game was made for; --window and --scale ask for a window instead
  uint8_t scale;                     // the window's whole scale factor; 0 for the largest that fits the desktop
  char problem[kLaunchProblemSize];  // with USAGE_ERROR: what was wrong, said before the usage
  DemoUse demo;
  const char* demoFile;     // the argument naming it; the command line outlives the game
  const char* recordsFile;  // with EXPORT_RECORDS and IMPORT_RECORDS: the records file, as the argument names it
  bool calmFlashing;        // --calm-flashing: the blinking drawn calmer for this sitting, whatever is stored
};

// Reads the arguments; a later option overrides an earlier one, and the first wrong one ends the reading with
// USAGE_ERROR and a line saying what was wrong, as do two that contradict each other (--record with --playdemo
// or --timedemo, --scale with --fullscreen, --export-records with --import-records or with a demo). Called by main.
LaunchOptions parseCommandLine(int argc, const char* const* argv);
// The usage, the keys and the folders in use: pictures and sounds, the preferences file and maze files.
// Called by main for --help and wrong options.
void printUsage(FILE* out, const char* program);
// "Nibbex <version>". Called by main for --version.
void printVersion(FILE* out);
// The largest whole factor by which 240 x 320 fits a desktop of the given size, at least 1.
uint8_t largestScale(int desktopWidth, int desktopHeight);
// The window's factor: the one asked for (0 for none), brought down to the largest that fits. Called by start-up.
uint8_t fitScale(uint8_t asked, int desktopWidth, int desktopHeight);
