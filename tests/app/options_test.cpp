// The command line: what each option asks for, the window's scale, and what the program prints and returns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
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
    const char* records = nullptr;  // the records file of --export-records and --import-records
    bool calm = false;              // --calm-flashing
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
      {{"--calm-flashing", "--window"}, LaunchAction::PLAY, DemoUse::NONE, nullptr, false, nullptr, true},
      {{"--playdemo", "d", "--calm-flashing"}, LaunchAction::PLAY, DemoUse::PLAY, "d", true, nullptr, true},
      {{"--calm-flashing=1"}, LaunchAction::USAGE_ERROR, DemoUse::NONE, "unknown option '--calm-flashing=1'"},
      // The records' options name their file the same way, and play no sitting around it.
      {{"--export-records", "r.txt"}, LaunchAction::EXPORT_RECORDS, DemoUse::NONE, nullptr, true, "r.txt"},
      {{"--window", "--import-records=r.txt"}, LaunchAction::IMPORT_RECORDS, DemoUse::NONE, nullptr, false, "r.txt"},
      {{"--import-records", "a", "--import-records", "b"},
       LaunchAction::IMPORT_RECORDS,
       DemoUse::NONE,
       nullptr,
       true,
       "b"},
      {{"--export-records", "a", "--import-records", "b"},
       LaunchAction::USAGE_ERROR,
       DemoUse::NONE,
       "--export-records and --import-records cannot go together: records go out or come in, one file a run"},
      {{"--record", "a", "--import-records", "b"},
       LaunchAction::USAGE_ERROR,
       DemoUse::NONE,
       "--record and --import-records cannot go together: records travel without a sitting"},
      {{"--export-records=b", "--playdemo", "a"},
       LaunchAction::USAGE_ERROR,
       DemoUse::NONE,
       "--export-records and --playdemo cannot go together: records travel without a sitting"},
      {{"--import-records"}, LaunchAction::USAGE_ERROR, DemoUse::NONE, "--import-records needs a file"},
      {{"--export-records="}, LaunchAction::USAGE_ERROR, DemoUse::NONE, "--export-records needs a file"},
      {{"--export-records", "a", "-v"}, LaunchAction::VERSION, DemoUse::NONE, nullptr},
  };
  for (const Case& c : cases) {
    std::string what;
    const LaunchOptions options = parsed(c.args, &what);
    EXPECT_EQ(options.action, c.action) << what;
    if (c.action == LaunchAction::USAGE_ERROR) {
      EXPECT_STREQ(options.problem, c.file) << what;
    }
    if (c.action == LaunchAction::EXPORT_RECORDS || c.action == LaunchAction::IMPORT_RECORDS) {
      EXPECT_STREQ(options.recordsFile, c.records) << what;
      EXPECT_EQ(options.demo, DemoUse::NONE) << what;
    }
    if (c.action != LaunchAction::PLAY) continue;
    EXPECT_EQ(options.recordsFile, nullptr) << what;
    EXPECT_EQ(options.demo, c.demo) << what;
    EXPECT_EQ(options.fullscreen, c.fullscreen) << what;
    EXPECT_EQ(options.calmFlashing, c.calm) << what;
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

// Records travel: exported from one data folder, imported into another, they merge as two copies' records do (the
// best seven of both, each entry once), the score of any size and an empty name included; the export leaves its
// folder alone, and the same file imported again changes nothing. A file that is not whole records is refused
// with its name, what is wrong and status 2, and the preferences file stays byte for byte as it was. Each success
// says what it did: how many records went out, how many came in and which is now the best.
TEST(CommandLine, RecordsExportedFromOneDataFolderMergeIntoAnother) {
  GameCopy from, to;
  const std::string headless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  const std::string fromPrefs =
      "Sound Volume=40\nhof-0-name=TRAVEL\nhof-0-level=6\nhof-0-score=9000\nhof-1-name=\n"
      "hof-1-score=4294967295\n";
  writeFile(from.root + "/data/preferences.ini", fromPrefs);
  const std::string toPrefs = to.root + "/data/preferences.ini";
  writeFile(toPrefs, "Sound Volume=70\nhof-0-name=HOME\nhof-0-level=2\nhof-0-score=8000\n");
  const std::string records = from.root + "/my records.txt";
  std::string errors;
  std::string said;
  ASSERT_EQ(runProgram(from.program(), headless, 10, &errors, "--export-records '" + records + "'", &said), 0)
      << errors;
  EXPECT_EQ(said, from.program() + ": 7 records written into " + records + "\n");
  const std::string exported = readFile(records);
  EXPECT_EQ(exported,
            "Nibbex records, version 1\nhof-0-name=\nhof-0-level=1\nhof-0-score=4294967295\nhof-1-name=TRAVEL\n"
            "hof-1-level=6\nhof-1-score=9000\nhof-2-name=TANDRUM\nhof-2-level=1\nhof-2-score=4400\n"
            "hof-3-name=FLOBIX\nhof-3-level=1\nhof-3-score=4300\nhof-4-name=DELK\nhof-4-level=1\nhof-4-score=4200\n"
            "hof-5-name=MORVINE\nhof-5-level=1\nhof-5-score=4100\nhof-6-name=PEZA\nhof-6-level=1\nhof-6-score=4000\n");
  EXPECT_EQ(readFile(from.root + "/data/preferences.ini"), fromPrefs) << "the export changed its own folder";
  const std::string merged =
      "Sound Volume=70\nhof-0-name=\nhof-0-level=1\nhof-0-score=4294967295\nhof-1-name=TRAVEL\nhof-1-level=6\n"
      "hof-1-score=9000\nhof-2-name=HOME\nhof-2-level=2\nhof-2-score=8000\nhof-3-name=BIMSA\nhof-3-level=1\n"
      "hof-3-score=4500\nhof-4-name=TANDRUM\nhof-4-level=1\nhof-4-score=4400\nhof-5-name=FLOBIX\nhof-5-level=1\n"
      "hof-5-score=4300\nhof-6-name=DELK\nhof-6-level=1\nhof-6-score=4200\n";
  // The first import brings in the two records HOME's folder lacked; the second, none.
  for (const char* cameIn : {"2 records", "0 records"}) {
    EXPECT_EQ(runProgram(to.program(), headless, 10, &errors, "--import-records '" + records + "'", &said), 0)
        << errors;
    EXPECT_EQ(readFile(toPrefs), merged) << cameIn;
    EXPECT_EQ(said, to.program() + ": " + cameIn + " came in from " + records +
                        "; the best is now \"\", 4294967295 points on maze 2\n");
  }

  struct Case {
    const char* what;
    std::string bytes;  // the file offered; none at all when empty
    const char* said;
  };
  std::string overLong = exported, twice = exported, badScore = exported;
  overLong.replace(overLong.find("=TRAVEL"), 7, "=ABCDEFGHIJKLMNOP");
  twice.replace(twice.find("hof-6-score"), 11, "hof-5-score");
  badScore.replace(badScore.find("4294967295"), 10, "4294967296");
  const Case cases[] = {
      {"a foreign file", "Sound Volume=40\n", "not a file of Nibbex records"},
      {"a later version", "Nibbex records, version 2\n" + exported.substr(26), "records of version '2', and this"},
      {"a line cut off", exported.substr(0, exported.size() - 16), "damaged: line 22 has no line end"},
      {"the last line gone", exported.substr(0, exported.size() - 17), "damaged: its 21 lines lack hof-6-score"},
      {"a name over 15 characters", overLong, "damaged: line 5, hof-1-name, is too long"},
      {"a key twice", twice, "damaged: line 22 gives hof-5-score a second time"},
      {"a score out of range", badScore, "damaged: line 4, hof-0-score, is not a whole number"},
      {"an unknown key", exported + "note=x\n", "damaged: line 23 holds no key of the records"},
      {"too large", exported + std::string(4096, '#'), "too large to be records"},
      {"no file at all", "", "cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) {
    const std::string offered = to.root + "/offered.txt";
    std::remove(offered.c_str());
    if (!c.bytes.empty()) writeFile(offered, c.bytes);
    EXPECT_EQ(runProgram(to.program(), headless, 10, &errors, "--import-records '" + offered + "'"), 2) << c.what;
    EXPECT_EQ(errors.rfind(to.program() + ": " + offered + ": " + c.said, 0), 0u) << c.what << ": " << errors;
    EXPECT_EQ(readFile(toPrefs), merged) << c.what << ": the preferences changed";
  }
}

}  // namespace
