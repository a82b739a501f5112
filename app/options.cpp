// Command-line options and the text of --help.
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/paths.h"
#include "common/types.h"
#include "common/version.h"
#include "platform/replace.h"
#include "platform/window.h"
#include "prefs/prefs.h"

// The scale's value: digits only, 1 to kMaxWindowScale. 0, with what was wrong in `problem`, for anything else.
static uint8_t scaleOf(const char* text, char* problem) {
  if (text == nullptr) {
    std::snprintf(problem, kLaunchProblemSize, "--scale needs a number from 1 to %d", kMaxWindowScale);
    return 0;
  }
  if (text[0] == '\0' || std::strspn(text, "0123456789") != std::strlen(text)) {
    std::snprintf(problem, kLaunchProblemSize, "--scale: '%.40s' is not a whole number from 1 to %d", text,
                  kMaxWindowScale);
    return 0;
  }
  const long value = std::strlen(text) > 2 ? kMaxWindowScale + 1 : std::atol(text);
  if (value < 1 || value > kMaxWindowScale) {
    std::snprintf(problem, kLaunchProblemSize, "--scale: %.40s is not between 1 and %d", text, kMaxWindowScale);
    return 0;
  }
  return static_cast<uint8_t>(value);
}

static LaunchOptions only(LaunchAction action) { return {action, true, 0, "", DemoUse::NONE, nullptr, nullptr, false}; }

struct DemoOption {
  const char* name;
  DemoUse use;
};
constexpr DemoOption kDemoOptions[] = {
    {"--record", DemoUse::RECORD}, {"--playdemo", DemoUse::PLAY}, {"--timedemo", DemoUse::TIME}};

// The demo option `arg` names, if any, with its file taken from `=FILE` or the next argument.
static const DemoOption* demoOptionOf(const char* arg) {
  for (const DemoOption& option : kDemoOptions) {
    const size_t length = std::strlen(option.name);
    if (std::strncmp(arg, option.name, length) == 0 && (arg[length] == '\0' || arg[length] == '=')) return &option;
  }
  return nullptr;
}

// The options that move the hall of fame through a records file, and end without playing.
struct RecordsOption {
  const char* name;
  LaunchAction action;
};
constexpr RecordsOption kRecordsOptions[] = {{"--export-records", LaunchAction::EXPORT_RECORDS},
                                             {"--import-records", LaunchAction::IMPORT_RECORDS}};

// The records option `arg` names, if any, with its file taken from `=FILE` or the next argument.
static const RecordsOption* recordsOptionOf(const char* arg) {
  for (const RecordsOption& option : kRecordsOptions) {
    const size_t length = std::strlen(option.name);
    if (std::strncmp(arg, option.name, length) == 0 && (arg[length] == '\0' || arg[length] == '=')) return &option;
  }
  return nullptr;
}

// Two options that ask for opposite things, in the order given: which one was meant cannot be told.
static LaunchOptions contradiction(const char* first, const char* second, const char* why) {
  LaunchOptions wrong = only(LaunchAction::USAGE_ERROR);
  std::snprintf(wrong.problem, kLaunchProblemSize, "%s and %s cannot go together: %s", first, second, why);
  return wrong;
}

// The file of option `name` at argv[*i]: after its '=' (--record=FILE), or the next argument (--record FILE), which
// is then used up; nullptr when there is none or it is empty.
static const char* fileOf(const char* name, int argc, const char* const* argv, int* i) {
  const char* arg = argv[*i];
  const size_t length = std::strlen(name);
  const char* file = arg[length] == '=' ? arg + length + 1 : (*i + 1 < argc ? argv[++*i] : nullptr);
  return file != nullptr && file[0] != '\0' ? file : nullptr;
}

// The usage error of an option given without its file.
static LaunchOptions needsFile(const char* name) {
  LaunchOptions wrong = only(LaunchAction::USAGE_ERROR);
  std::snprintf(wrong.problem, kLaunchProblemSize, "%s needs a file", name);
  return wrong;
}

LaunchOptions parseCommandLine(int argc, const char* const* argv) {
  LaunchOptions options = only(LaunchAction::PLAY);
  bool fullscreenAsked = false, scaleAsked = false;
  const char* recordAsked = nullptr;  // the demo options given so far, by name: --record, and a playback
  const char* playbackAsked = nullptr;
  const RecordsOption* recordsAsked = nullptr;  // --export-records or --import-records, the last given
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--window") == 0) {
      options.fullscreen = false;
    } else if (std::strcmp(arg, "--calm-flashing") == 0) {
      options.calmFlashing = true;
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      if (scaleAsked) return contradiction("--scale", "--fullscreen", "a scale is for a window");
      fullscreenAsked = true;
      options.fullscreen = true;
    } else if (std::strcmp(arg, "--scale") == 0 || std::strncmp(arg, "--scale=", 8) == 0) {
      if (fullscreenAsked) return contradiction("--fullscreen", "--scale", "a scale is for a window");
      const char* value = arg[7] == '=' ? arg + 8 : (i + 1 < argc ? argv[++i] : nullptr);
      LaunchOptions wrong = only(LaunchAction::USAGE_ERROR);
      options.scale = scaleOf(value, wrong.problem);
      if (options.scale == 0) return wrong;
      scaleAsked = true;
      options.fullscreen = false;  // a scale only means something for a window
    } else if (const DemoOption* demo = demoOptionOf(arg)) {
      if (recordsAsked != nullptr)
        return contradiction(recordsAsked->name, demo->name, "records travel without a sitting");
      // A sitting records a demo or plays one back, never both.
      const bool records = demo->use == DemoUse::RECORD;
      if (records ? playbackAsked != nullptr : recordAsked != nullptr)
        return contradiction(records ? playbackAsked : recordAsked, demo->name,
                             "a sitting records a demo or plays one back");
      (records ? recordAsked : playbackAsked) = demo->name;
      const char* file = fileOf(demo->name, argc, argv, &i);
      if (file == nullptr) return needsFile(demo->name);
      // One demo a sitting: a later playback overrides an earlier one, as --window and --fullscreen do.
      options.demo = demo->use;
      options.demoFile = file;
    } else if (const RecordsOption* records = recordsOptionOf(arg)) {
      // Records go out or come in, one file at a time, and no sitting is played around it.
      if (recordsAsked != nullptr && recordsAsked != records)
        return contradiction(recordsAsked->name, records->name, "records go out or come in, one file a run");
      const char* demoAsked = recordAsked != nullptr ? recordAsked : playbackAsked;
      if (demoAsked != nullptr) return contradiction(demoAsked, records->name, "records travel without a sitting");
      recordsAsked = records;
      const char* file = fileOf(records->name, argc, argv, &i);
      if (file == nullptr) return needsFile(records->name);
      options.recordsFile = file;
    } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      return only(LaunchAction::HELP);
    } else if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) {
      return only(LaunchAction::VERSION);
    } else {
      LaunchOptions wrong = only(LaunchAction::USAGE_ERROR);
      std::snprintf(wrong.problem, kLaunchProblemSize,
                    arg[0] == '-' ? "unknown option '%.60s'" : "'%.60s': the game takes no file or other argument",
                    arg);
      return wrong;
    }
  }
  if (recordsAsked != nullptr) options.action = recordsAsked->action;
  return options;
}

uint8_t largestScale(int desktopWidth, int desktopHeight) {
  int scale = 1;
  while (scale < kMaxWindowScale && kScreenWidth * (scale + 1) <= desktopWidth &&
         kScreenHeight * (scale + 1) <= desktopHeight)
    ++scale;
  return static_cast<uint8_t>(scale);
}

uint8_t fitScale(uint8_t asked, int desktopWidth, int desktopHeight) {
  // MENU and PAUSE sit on the screen's bottom line: a window taller than the desktop would hide them.
  const uint8_t largest = largestScale(desktopWidth, desktopHeight);
  return asked != 0 && asked < largest ? asked : largest;
}

void printVersion(FILE* out) { std::fprintf(out, "Nibbex %s\n", kVersion); }

void printUsage(FILE* out, const char* program) {
  char images[kPathCapacity], sounds[kPathCapacity];
  if (!folderPath(images, sizeof images, kImagesFolder)) copyCut(images, sizeof images, "the images folder");
  if (!folderPath(sounds, sizeof sounds, kSoundsFolder)) copyCut(sounds, sizeof sounds, "the sounds folder");
  std::fprintf(out,
               "Usage: %s [--fullscreen | --window] [--scale N] [--calm-flashing]\n"
               "          [--record FILE | --playdemo FILE | --timedemo FILE] [--help] [--version]\n"
               "       %s --export-records FILE | --import-records FILE\n"
               "\n"
               "  --fullscreen      full screen, the game's 240 x 320 screen scaled to fit (the default)\n"
               "  --window          a window, scaled by the largest whole factor that fits the desktop\n"
               "  --scale N         a window scaled N times (1 to %d; less where the desktop is smaller)\n"
               "  --calm-flashing   the frightened ghosts' blinking changes at most 3 times a second, for this\n"
               "                    sitting (the options page's Calm flashing keeps it on for good)\n"
               "  --record FILE     play, and record the sitting from the first GET READY into the demo FILE\n"
               "  --playdemo FILE   play the demo FILE back at the game's pace; input is ignored but quitting\n"
               "                    and F11; at its end a summary and status 0 (1 if it went out of step)\n"
               "  --timedemo FILE   play the demo FILE back without waiting, then print the passes, seconds,\n"
               "                    passes per second and factor over real time (headless without a display);\n"
               "                    neither playback writes the preferences file\n"
               "  --export-records FILE\n"
               "                    write the hall of fame into the records FILE, to take to another copy\n"
               "                    of the game (another computer, a browser, a phone), then end\n"
               "  --import-records FILE\n"
               "                    merge the records FILE into the hall of fame (the best seven of both,\n"
               "                    each entry once), then end; a file that is not whole records is refused\n"
               "                    with status 2 and nothing changed\n"
               "  -h, --help        this text\n"
               "  -v, --version     the game's version\n"
               "\n"
               "Keys: arrows, W A S D, or F1 left, F2 up, F3 down, F4 right steer (W A S D type letters in the\n"
               "name entry); F11 or Alt+Return switch between full screen and a window. Tap MENU or press\n"
               "Escape for the menu (digits 1-5 pick a button, arrows move, Return presses, Escape goes back)\n"
               "and PAUSE or P to pause. A gamepad's d-pad or left stick steers, its south button presses,\n"
               "Start pauses and Back opens the menu; a pad plugged in while the game runs is found.\n"
               "\n"
               "Pictures are read from %s and sounds from %s.\n",
               program, program, kMaxWindowScale, images, sounds);
  char sdl[96];
  platform::onCompatibilityLayer(sdl, sizeof sdl);
  std::fprintf(out, "Runs on %s.\n", sdl);
  // The records' line comes last: a reader that stops at it (grep -q) cuts off nothing the game still writes.
  char data[kPathCapacity];
  if (!dataFolderPath(data, sizeof data)) {
    std::fprintf(out,
                 "No folder is known for the hall of fame and mazes of your own (%s): volumes and the hall\n"
                 "of fame are not kept.\n",
                 platform::fileError(errno));
    return;
  }
  std::fprintf(out, "Mazes of your own are read from %s (map21, map22, ...).\n", data);
  char folder[kPathCapacity] = "";
  bool missing = false;  // the player's own folder, which the first save makes
  if (preferencesFolderWritable(folder, &missing)) {
    std::fprintf(out, "Volumes and the hall of fame are kept in %s/preferences.ini%s.\n", data,
                 missing ? " (the folder is made on the first save)" : "");
  } else {
    std::fprintf(out,
                 "Volumes and the hall of fame would be kept in %s/preferences.ini, but %s cannot be %s\n"
                 "(%s): they are not kept.\n",
                 data, folder[0] != '\0' ? folder : data, missing ? "created" : "written", platform::fileError(errno));
  }
}
