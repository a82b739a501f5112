// Command-line options and the text of --help.
#include "app/options.h"

#include <cstdlib>
#include <cstring>

#include "common/paths.h"
#include "common/types.h"

constexpr const char* kVersion = "3.3";

// Digits only, 1 to kMaxWindowScale; 0 for anything else.
static uint8_t scaleOf(const char* text) {
  if (text == nullptr || text[0] == '\0' || std::strspn(text, "0123456789") != std::strlen(text) ||
      std::strlen(text) > 2)
    return 0;
  const int value = std::atoi(text);
  return value >= 1 && value <= kMaxWindowScale ? static_cast<uint8_t>(value) : 0;
}

LaunchOptions parseCommandLine(int argc, const char* const* argv) {
  LaunchOptions options = {LaunchAction::PLAY, true, 0};
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--window") == 0) {
      options.fullscreen = false;
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      options.fullscreen = true;
    } else if (std::strcmp(arg, "--scale") == 0 || std::strncmp(arg, "--scale=", 8) == 0) {
      const char* value = arg[7] == '=' ? arg + 8 : (i + 1 < argc ? argv[++i] : nullptr);
      options.scale = scaleOf(value);
      if (options.scale == 0) return {LaunchAction::USAGE_ERROR, true, 0};
      options.fullscreen = false;  // a scale only means something for a window
    } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      return {LaunchAction::HELP, true, 0};
    } else if (std::strcmp(arg, "--version") == 0) {
      return {LaunchAction::VERSION, true, 0};
    } else {
      return {LaunchAction::USAGE_ERROR, true, 0};
    }
  }
  return options;
}

uint8_t largestScale(int desktopWidth, int desktopHeight) {
  int scale = 1;
  while (scale < kMaxWindowScale && kScreenWidth * (scale + 1) <= desktopWidth &&
         kScreenHeight * (scale + 1) <= desktopHeight)
    ++scale;
  return static_cast<uint8_t>(scale);
}

void printVersion(FILE* out) { std::fprintf(out, "Nibbex %s\n", kVersion); }

void printUsage(FILE* out, const char* program) {
  char data[kPathCapacity];
  if (!folderPath(data, sizeof data, kDataFolder)) copyCut(data, sizeof data, "the data folder beside the game");
  std::fprintf(out,
               "Usage: %s [--fullscreen | --window] [--scale N] [--help] [--version]\n"
               "\n"
               "  --fullscreen  full screen, the game's 240 x 320 screen scaled to fit (the default)\n"
               "  --window      a window, scaled by the largest whole factor that fits the desktop\n"
               "  --scale N     a window scaled N times (1 to %d)\n"
               "  --help        this text\n"
               "  --version     the game's version\n"
               "\n"
               "Keys: arrows or F1 left, F2 up, F3 down, F4 right steer; F11 or Alt+Return switch between full\n"
               "screen and a window. Tap MENU or press Escape for the menu (digits 1-5 pick a button, arrows\n"
               "move, Return presses, Escape goes back) and PAUSE or P to pause. A gamepad's d-pad or left\n"
               "stick steers, its south button presses, Start pauses and Back opens the menu.\n"
               "\n"
               "Volumes and the hall of fame are kept in %s/preferences.ini.\n",
               program, kMaxWindowScale, data);
}
