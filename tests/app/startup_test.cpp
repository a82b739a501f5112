// The real program's fatal paths: the message, the exit status and what happens to the preferences file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/sdl_stand_in.h"
#include "common/system.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"

namespace {

constexpr const char* kHeadless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

struct FatalCase {
  const char* removed;      // asset taken out of the copy before the start
  const char* storedPrefs;  // preferences file before the start ("" for none)
  const char* message;      // the path the error display must name, after "Error: Error loading <root>/"
  const char* savedPrefs;   // the preferences file afterwards
};

TEST(FatalErrors, AMissingAssetEndsWithItsFullPathAndTheSettingsSaved) {
  const FatalCase cases[] = {
      {"images/splash.png", "", "images/splash.png", "Sound Volume=30\nMusic Volume=128\n"},
      {"sounds/levelup.wav", "Sound Volume=300\n", "sounds/levelup.wav", "Sound Volume=130\nMusic Volume=128\n"},
      {"images/font01.png", "Last Level=3\nSound Volume=abc\n", "images/font01.png",
       "Last Level=3\nSound Volume=30\nMusic Volume=128\n"},
      // Calm flashing is written only once chosen on the options page: a stored one, even a bad one, stays as it is.
      {"images/splash.png", "Calm Flashing=7\nSound Volume=40\n", "images/splash.png",
       "Calm Flashing=7\nSound Volume=40\nMusic Volume=128\n"},
  };
  for (const FatalCase& c : cases) {
    GameCopy game;
    ASSERT_EQ(std::remove((game.root + "/" + c.removed).c_str()), 0) << c.removed;
    if (c.storedPrefs[0] != '\0') writeFile(game.root + "/data/preferences.ini", c.storedPrefs);
    std::string errors;
    EXPECT_EQ(runProgram(game.program(), kHeadless, 30, &errors), 1) << c.removed;
    // SDL's reason follows the path, on the same one line.
    const std::string named = "Error: Error loading " + game.root + "/" + c.message + ": ";
    EXPECT_EQ(errors.rfind(named, 0), 0u) << errors;
    EXPECT_GT(errors.size(), named.size() + 1) << "no reason given: " << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    EXPECT_EQ(readFile(game.root + "/data/preferences.ini"), c.savedPrefs) << c.removed;
  }
}

// Every fatal failure point of start-up before the preferences are read says why, with SDL's own reason, ends with
// status 1 and leaves the preferences file byte for byte as it was: SDL that cannot start (its timer, or its video
// with a driver it does not have), no display while no video driver was named (the game would otherwise run
// unseen on SDL's off-screen driver), and a screen that cannot be opened. The failures SDL would not give on this
// machine are made by a stand-in for its call.
TEST(FatalErrors, EveryFailureBeforeThePreferencesAreReadLeavesTheFileAsItWas) {
  struct Case {
    std::string environment;
    const char* message;
  };
  const Case cases[] = {
      {injected("SDL_Init") + "SDL_VIDEODRIVER=dummy", "Error: Initializing SDL: injected failure\n"},
      {injected("SDL_InitSubSystem") + "SDL_VIDEODRIVER=dummy", "Error: Initializing SDL: injected failure\n"},
      {"SDL_VIDEODRIVER=no-such-driver", "Error: Initializing SDL: no-such-driver not available\n"},
      {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
       "Error: No display to show the game on: DISPLAY is not set\n"},
      {injected("SDL_SetVideoMode") + "SDL_VIDEODRIVER=dummy", "Error: error setting 16bpp mode:injected failure\n"},
  };
  const std::string stored = "Sound Volume=77\nhof-0-name=KEPT\r\nno line end";
  for (const Case& c : cases) {
    GameCopy game;
    writeFile(game.root + "/data/preferences.ini", stored);
    std::string errors;
    EXPECT_EQ(runProgram(game.program(), c.environment + " SDL_AUDIODRIVER=dummy", 10, &errors), 1) << c.environment;
    // Only the game's own lines: a video driver SDL tried on the way may have said something of its own.
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Error:"), errors.rfind("Error:")) << errors;
    EXPECT_EQ(readFile(game.root + "/data/preferences.ini"), stored) << c.environment;
  }
}

// A message holds a path at the system's limit whole, with SDL's reason after it; longer ones are cut.
TEST(FatalErrors, LongMessagesHoldAWholePathAndAreCutAt6143Characters) {
  const std::string path = "/" + std::string(4094, 'p'), reason(1023, 'r');
  EXPECT_EXIT(fatalError("Error loading %s: %s", path.c_str(), reason.c_str()), ::testing::ExitedWithCode(1),
              "^Error: Error loading /p{1000}p{1000}p{1000}p{1000}p{94}: r{1000}r{23}\n$");
  const std::string longText(7000, 'x');
  EXPECT_EXIT(fatalError("%s", longText.c_str()), ::testing::ExitedWithCode(1),
              "^Error: x{1000}x{1000}x{1000}x{1000}x{1000}x{1000}x{143}\n$");
}

// Headless the game waits at its splash until a signal ends it, the way the exit button would: status 0 and
// the preferences written. A machine without a usable sound device starts all the same, says so once, and
// plays silently; a wave that is really missing is still fatal.
TEST(DesktopStartUp, WithoutASoundDeviceTheGamePlaysOnAndASignalEndsItLikeTheExitButton) {
  struct Case {
    const char* environment;
    const char* signal;
    const char* reason;  // what the one line about the sound device must give as SDL's reason; none for no line
  };
  const std::string slowShutdown = injected("SDL_Quit") + kHeadless;
  const Case cases[] = {
      {"SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver", "TERM", "Audio target 'no-such-driver' not available"},
      // An empty sound configuration: the driver starts, but no device opens.
      {"SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null", "INT", "ALSA: Couldn't open audio"},
      {kHeadless, "HUP", nullptr},
      // SDL's shutdown slower than the bound the game sets on it, as on a busy machine: the game still ends with
      // the way out's status, everything saved, once the bound is up.
      {slowShutdown.c_str(), "TERM", nullptr},
  };
  for (const Case& c : cases) {
    GameCopy game;
    writeFile(game.root + "/data/preferences.ini", "Sound Volume=77\n");
    std::string errors;
    EXPECT_EQ(runProgramUntilSignal(game.program(), c.environment, c.signal, 2, &errors), 0) << c.signal << errors;
    const size_t line = errors.find("No audio device (");
    if (c.reason == nullptr) {
      EXPECT_EQ(line, std::string::npos) << errors;
    } else {
      EXPECT_EQ(errors.find(std::string("No audio device (") + c.reason), line) << errors;
      EXPECT_NE(errors.find("): playing without sound\n", line), std::string::npos) << errors;
      EXPECT_EQ(errors.find("No audio device", line + 1), std::string::npos) << "said more than once: " << errors;
    }
    const std::string saved = readFile(game.root + "/data/preferences.ini");
    EXPECT_EQ(saved.rfind("Sound Volume=77\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("hof-6-score=4000\n"), std::string::npos) << c.signal << ": records not stored: " << saved;
  }
  GameCopy game;
  ASSERT_EQ(std::remove((game.root + "/sounds/eat.wav").c_str()), 0);
  std::string errors;
  EXPECT_EQ(runProgram(game.program(), "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver", 30, &errors), 1);
  EXPECT_NE(errors.find("Error: Error loading " + game.root + "/sounds/eat.wav: "), std::string::npos) << errors;
}

// The mixer opens as soon as the audio starts, whatever comes between: SDL's ALSA driver starts a thread with the
// audio that looks for devices 5 s later, and alsa-lib's configuration is not safe from two threads at once. With
// the audio started before the window, a window manager slow to show it (tens of seconds on a busy machine) had
// that thread meet the mixer's opening, and the game crashed at start-up in the thread (seen once).
TEST(DesktopStartUp, TheMixerOpensAtOnceAfterTheAudioStartsHoweverLongTheWindowTakes) {
  GameCopy game;
  std::string errors;
  EXPECT_EQ(runProgramUntilSignal(game.program(), injected("slow-window") + kHeadless, "TERM", 30, &errors), 0);
  EXPECT_EQ(errors.find("the audio device opened"), std::string::npos) << errors;
}

// When the settings of a sitting cannot be kept the game says why on standard error, once each, and leaves the
// old file as it was: a file longer than the game reads (said at start-up), a save that fails (said at the exit,
// with the system's reason), a data folder it cannot write (said at start-up, and again when the save fails): here,
// without a data folder beside the game, a folder of the player's own that cannot be made. On the classic SDL 1.2
// in place of its compatibility layer, the game says once what the player goes without, and plays and saves on.
TEST(DesktopStartUp, WhatASittingGoesWithoutIsSaidOnceAndTheOldFileStaysAsItWas) {
  const std::string tooLong = "Sound Volume=77\n" + std::string(kPrefReadLimit, '\n') + "Music Volume=5\n";
  const std::string kept = "Sound Volume=77\nhof-0-name=KEEPME\n";
  struct Case {
    const char* what;
    std::string prefs;  // the file before the start
    // BLOCKED: the save's rename fails at the end; UNFLUSHED: the folder's flush after it; CLASSIC_SDL: SDL
    // reports the classic library
    enum { NONE, BLOCKED, UNFLUSHED, NO_DATA_FOLDER, CLASSIC_SDL } obstacle;
    const char* said;  // what standard error must say, with ROOT for the game's folder
  };
  const Case cases[] = {
      {"a writable folder", kept, Case::NONE, ""},
      {"a file over the read limit", tooLong, Case::NONE,
       "ROOT/data/preferences.ini is over 1 MiB, more than the game reads: it is left untouched, and the volumes and "
       "records of this sitting will not be saved\n"},
      {"a save that fails", kept, Case::BLOCKED,
       "ROOT/data/preferences.ini could not be saved (Input/output error): it is left as it was, and the volumes and "
       "records of this sitting are lost\n"},
      {"a folder that cannot be flushed", kept, Case::UNFLUSHED,
       "ROOT/data/preferences.ini is in place, but its folder could not be flushed to the disk (Input/output "
       "error): a power cut may yet bring the old file back\n"},
      {"no data folder", "", Case::NO_DATA_FOLDER,
       "ROOT/not-a-folder/nibbex cannot be created (Not a directory): the volumes and records of this sitting will "
       "not be saved\nROOT/not-a-folder/nibbex/preferences.ini could not be saved (Not a directory): it is left as "
       "it was, and the volumes and records of this sitting are lost\n"},
      {"the classic SDL 1.2", kept, Case::CLASSIC_SDL,
       "Nibbex runs on SDL 1.2.15, the classic SDL 1.2 library, not on SDL 1.2's compatibility layer over SDL 2: the "
       "window is not scaled to the desktop, pixels are not kept crisp, gamepads are not read in the standard layout "
       "and an error may show in no box. Install the compatibility layer (on Debian, the package "
       "libsdl1.2-compat-shim) to have them.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameCopy game;
    const std::string file = game.root + "/data/preferences.ini";
    if (!c.prefs.empty()) writeFile(file, c.prefs);
    if (c.obstacle == Case::NO_DATA_FOLDER) {
      ASSERT_EQ(rmdir((game.root + "/data").c_str()), 0);
      writeFile(game.root + "/not-a-folder", "");
    }
    std::string errors;
    const std::string home = (c.obstacle == Case::CLASSIC_SDL ? injected("SDL_Linked_Version")
                              : c.obstacle == Case::BLOCKED   ? injected("rename")
                              : c.obstacle == Case::UNFLUSHED ? injected("fsync")
                                                              : "") +
                             kHeadless + " XDG_DATA_HOME=" + game.root + "/not-a-folder";
    EXPECT_EQ(runProgramUntilSignal(game.program(), home, "TERM", 2, &errors), 0);
    std::string said = c.said;
    for (size_t at; (at = said.find("ROOT")) != std::string::npos;) said.replace(at, 4, game.root);
    EXPECT_EQ(errors, said);
    if (c.obstacle == Case::BLOCKED || c.obstacle == Case::NO_DATA_FOLDER || c.prefs == tooLong) {
      EXPECT_TRUE(readFile(file) == c.prefs) << "the old file changed";
    } else {
      EXPECT_NE(readFile(file).find("hof-6-score=4000\n"), std::string::npos) << "not saved";
    }
  }
}

}  // namespace
