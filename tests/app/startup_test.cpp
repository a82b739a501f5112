// The real program's fatal paths: the message, the exit status and what happens to the preferences file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/system.h"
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
      {"sounds/levelup.wav", "Sound Volume=300\n", "sounds/levelup.wav", "Sound Volume=44\nMusic Volume=128\n"},
      {"images/font01.png", "Last Level=3\nSound Volume=abc\n", "images/font01.png",
       "Last Level=3\nSound Volume=30\nMusic Volume=128\n"},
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

TEST(FatalErrors, SdlThatCannotStartLeavesThePreferencesAlone) {
  GameCopy game;
  writeFile(game.root + "/data/preferences.ini", "Sound Volume=77\n");
  std::string errors;
  EXPECT_EQ(runProgram(game.program(), "SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy", 30, &errors), 1);
  EXPECT_EQ(errors, "Error: Initializing SDL\n");
  EXPECT_EQ(readFile(game.root + "/data/preferences.ini"), "Sound Volume=77\n");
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
  const Case cases[] = {
      {"SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver", "TERM", "Audio target 'no-such-driver' not available"},
      // An empty sound configuration: the driver starts, but no device opens.
      {"SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null", "INT", "ALSA: Couldn't open audio"},
      {kHeadless, "HUP", nullptr},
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

}  // namespace
