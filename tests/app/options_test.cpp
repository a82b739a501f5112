// The command line: what each option asks for, the window's scale, and what the program prints and returns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/sdl_stand_in.h"
#include "support/game_folder.h"

namespace {

// The command line "nibbex ARGS...", parsed; `what` names the arguments for a failure's message.
LaunchOptions parsed(const std::vector<const char*>& args, std::string* what) {
  std::vector<const char*> argv = {"nibbex"};
  argv.insert(argv.end(), args.begin(), args.end());
  for (const char* a : args) *what += std::string(a) + " ";
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, OptionsPickFullScreenOrAScaledWindow) {
  struct Case {
    std::vector<const char*> args;
    LaunchAction action;
    bool fullscreen;
    uint8_t scale;
    const char* problem = "";  // what a wrong command line is told, before the usage
  };
  const Case cases[] = {
      {{}, LaunchAction::PLAY, true, 0},
      {{"--window"}, LaunchAction::PLAY, false, 0},
      {{"--fullscreen"}, LaunchAction::PLAY, true, 0},
      {{"--window", "--fullscreen"}, LaunchAction::PLAY, true, 0},
      {{"--scale", "2"}, LaunchAction::PLAY, false, 2},
      {{"--window", "--scale=3"}, LaunchAction::PLAY, false, 3},
      {{"--scale", "8"}, LaunchAction::PLAY, false, 8},
      {{"--help"}, LaunchAction::HELP, true, 0},
      {{"--window", "-h"}, LaunchAction::HELP, true, 0},
      {{"--version"}, LaunchAction::VERSION, true, 0},
      {{"-v"}, LaunchAction::VERSION, true, 0},
      {{"--scale"}, LaunchAction::USAGE_ERROR, true, 0, "--scale needs a number from 1 to 8"},
      {{"--scale", "0"}, LaunchAction::USAGE_ERROR, true, 0, "--scale: 0 is not between 1 and 8"},
      {{"--scale", "9"}, LaunchAction::USAGE_ERROR, true, 0, "--scale: 9 is not between 1 and 8"},
      {{"--scale=100000000000"}, LaunchAction::USAGE_ERROR, true, 0, "--scale: 100000000000 is not between 1 and 8"},
      {{"--scale", "2x"}, LaunchAction::USAGE_ERROR, true, 0, "--scale: '2x' is not a whole number from 1 to 8"},
      {{"--scale", "-2"}, LaunchAction::USAGE_ERROR, true, 0, "--scale: '-2' is not a whole number from 1 to 8"},
      {{"--scale="}, LaunchAction::USAGE_ERROR, true, 0, "--scale: '' is not a whole number from 1 to 8"},
      {{"--scale", "2", "--fullscreen"},
       LaunchAction::USAGE_ERROR,
       true,
       0,
       "--scale and --fullscreen cannot go together: a scale is for a window"},
      {{"--fullscreen", "--window", "--scale=2"},
       LaunchAction::USAGE_ERROR,
       true,
       0,
       "--fullscreen and --scale cannot go together: a scale is for a window"},
      {{"--windowed"}, LaunchAction::USAGE_ERROR, true, 0, "unknown option '--windowed'"},
      {{"level5"}, LaunchAction::USAGE_ERROR, true, 0, "'level5': the game takes no file or other argument"},
  };
  for (const Case& c : cases) {
    std::string what;
    const LaunchOptions options = parsed(c.args, &what);
    EXPECT_EQ(options.action, c.action) << what;
    if (c.action == LaunchAction::USAGE_ERROR) {
      EXPECT_STREQ(options.problem, c.problem) << what;
    }
    if (c.action != LaunchAction::PLAY) continue;
    EXPECT_EQ(options.fullscreen, c.fullscreen) << what;
    EXPECT_EQ(options.scale, c.scale) << what;
  }
}

// A demo option takes its file from the next argument or after '='; one demo a sitting, the last option named; the
// window options still apply beside it.
TEST(CommandLine, DemoOptionsNameTheirFile) {
  struct Case {
    std::vector<const char*> args;
    LaunchAction action;
    DemoUse demo;
    const char* file;  // or the problem, for USAGE_ERROR
    bool fullscreen = true;
  };
  const Case cases[] = {
      {{}, LaunchAction::PLAY, DemoUse::NONE, nullptr},
      {{"--record", "a.demo"}, LaunchAction::PLAY, DemoUse::RECORD, "a.demo"},
      {{"--playdemo=b.demo", "--window"}, LaunchAction::PLAY, DemoUse::PLAY, "b.demo", false},
      {{"--window", "--timedemo", "--c"}, LaunchAction::PLAY, DemoUse::TIME, "--c", false},
      {{"--playdemo", "a", "--timedemo", "b"}, LaunchAction::PLAY, DemoUse::TIME, "b"},
      {{"--record", "a", "--timedemo", "b"},
       LaunchAction::USAGE_ERROR,
       DemoUse::NONE,
       "--record and --timedemo cannot go together: a sitting records a demo or plays one back"},
      {{"--playdemo=a", "--window", "--record=b"},
       LaunchAction::USAGE_ERROR,
       DemoUse::NONE,
       "--playdemo and --record cannot go together: a sitting records a demo or plays one back"},
      {{"--record"}, LaunchAction::USAGE_ERROR, DemoUse::NONE, "--record needs a file"},
      {{"--playdemo="}, LaunchAction::USAGE_ERROR, DemoUse::NONE, "--playdemo needs a file"},
      {{"--timedemo", ""}, LaunchAction::USAGE_ERROR, DemoUse::NONE, "--timedemo needs a file"},
      {{"--recordings"}, LaunchAction::USAGE_ERROR, DemoUse::NONE, "unknown option '--recordings'"},
      {{"--record", "a", "--help"}, LaunchAction::HELP, DemoUse::NONE, nullptr},
  };
  for (const Case& c : cases) {
    std::string what;
    const LaunchOptions options = parsed(c.args, &what);
    EXPECT_EQ(options.action, c.action) << what;
    if (c.action == LaunchAction::USAGE_ERROR) {
      EXPECT_STREQ(options.problem, c.file) << what;
    }
    if (c.action != LaunchAction::PLAY) continue;
    EXPECT_EQ(options.demo, c.demo) << what;
    EXPECT_EQ(options.fullscreen, c.fullscreen) << what;
    if (c.file == nullptr)
      EXPECT_EQ(options.demoFile, nullptr) << what;
    else
      EXPECT_STREQ(options.demoFile, c.file) << what;
  }
}

TEST(CommandLine, TheWindowTakesTheLargestWholeScaleThatFits) {
  struct Case {
    int w, h;
    uint8_t scale;
  };
  const Case cases[] = {{240, 320, 1},   {479, 1000, 1},  {480, 640, 2},
                        {1920, 1080, 3}, {1920, 1279, 3}, {1920, 1280, 4},
                        {3840, 2160, 6}, {100, 100, 1},   {20000, 20000, kMaxWindowScale}};
  for (const Case& c : cases) EXPECT_EQ(largestScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

// --scale is kept while its window fits the desktop and brought down to the largest that fits otherwise, so that
// MENU and PAUSE on the screen's bottom line stay on the desktop; no --scale takes the largest.
TEST(CommandLine, AScaleThatDoesNotFitTheDesktopComesDownToTheLargestThatDoes) {
  struct Case {
    uint8_t asked;
    int w, h;
    uint8_t scale;
  };
  const Case cases[] = {{2, 1920, 1080, 2}, {3, 1920, 1080, 3}, {4, 1920, 1080, 3},
                        {8, 1920, 1080, 3}, {8, 800, 900, 2},   {2, 800, 600, 1},
                        {1, 100, 100, 1},   {0, 1920, 1080, 3}, {8, 3840, 2160, 6}};
  for (const Case& c : cases)
    EXPECT_EQ(fitScale(c.asked, c.w, c.h), c.scale) << int(c.asked) << " on " << c.w << "x" << c.h;
}

TEST(CommandLine, HelpAndVersionPrintAndEndWrongOptionsFailWithUsage) {
  GameCopy game;
  const std::string headless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  std::string errors;
  EXPECT_EQ(runProgram(game.program(), headless, 10, &errors, "--version"), 0);
  EXPECT_EQ(runProgram(game.program(), headless, 10, &errors, "--help"), 0);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(runProgram(game.program(), headless, 10, &errors, "--bogus"), 2);
  EXPECT_EQ(errors.rfind(game.program() + ": unknown option '--bogus'\n\nUsage: ", 0), 0u) << errors;
  // Options that contradict each other are refused as a wrong one is, and the demo file is left alone.
  EXPECT_EQ(runProgram(game.program(), headless, 10, &errors, "--record '" + game.root + "/a.demo' --timedemo b"), 2);
  EXPECT_EQ(errors.rfind(game.program() + ": --record and --timedemo cannot go together", 0), 0u) << errors;
  EXPECT_FALSE(fileExists(game.root + "/a.demo"));
  EXPECT_NE(errors.find(game.root + "/data/preferences.ini"), std::string::npos) << "where the preferences live";
  EXPECT_NE(errors.find("F11"), std::string::npos) << "the keys";
  // Which SDL 1.2 the game runs on: here its compatibility layer; the classic library's 1.2.15 through a stand-in.
  EXPECT_NE(errors.find("\nRuns on SDL 1.2."), std::string::npos) << errors;
  EXPECT_NE(errors.find(", the compatibility layer over SDL 2.\n"), std::string::npos) << errors;
  std::string classic;
  EXPECT_EQ(runProgram(game.program(), injected("SDL_Linked_Version") + headless, 10, &classic, "--bogus"), 2);
  EXPECT_NE(classic.find("\nRuns on SDL 1.2.15, the classic SDL 1.2 library.\n"), std::string::npos) << classic;
  EXPECT_NE(errors.find("are kept in " + game.root + "/data/preferences.ini.\n"), std::string::npos) << errors;
  // Without a data folder beside it the game keeps them in the player's own folder; when that cannot be made
  // either, the usage says that nothing is kept, and why.
  ASSERT_EQ(rmdir((game.root + "/data").c_str()), 0);
  writeFile(game.root + "/not-a-folder", "");
  EXPECT_EQ(
      runProgram(game.program(), headless + " XDG_DATA_HOME=" + game.root + "/not-a-folder", 10, &errors, "--bogus"),
      2);
  EXPECT_NE(errors.find("would be kept in " + game.root + "/not-a-folder/nibbex/preferences.ini, but " + game.root +
                        "/not-a-folder/nibbex cannot be created\n(Not a directory): they are not kept.\n"),
            std::string::npos)
      << errors;
}

}  // namespace
