// The maze checker program: its verdict and its explanation for good and bad maze files.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "support/game_folder.h"
#include "support/hostile.h"
#include "support/maze_text.h"

namespace {

struct CheckRun {
  int status;
  std::string output;
};

// Runs the built checker on the files and collects what it prints.
CheckRun runChecker(const std::vector<std::string>& files) {
  std::string command = "timeout 20 '" NIBBEX_GAME_DIR "/nibbex-mazecheck'";  // a checker that hangs fails
  for (const std::string& file : files) command += " '" + file + "'";
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot start " + command};
  CheckRun run{0, ""};
  char chunk[512];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string asFile(const MazeText& text) { return text.joined("\r\n"); }

MazeText firstMazeWith(int row, int column, char c) {
  MazeText text = MazeText::builtin(0);
  text.at(row, column) = c;
  return text;
}

}  // namespace

TEST(MazeChecker, PassesEveryBuiltinMazeWrittenAsAFile) {
  ScratchGame game;
  std::vector<std::string> files;
  for (int level = 0; level < kBuiltinMazeCount; ++level) {
    files.push_back(game.data() + "/map" + std::to_string(level + 21));
    writeFile(files.back(), asFile(MazeText::builtin(level)));
  }
  const CheckRun run = runChecker(files);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("map40: good: the game would play this maze as written"), std::string::npos) << run.output;
}

TEST(MazeChecker, ExplainsWhatTheGameWouldRefuseOrPlayBadly) {
  MazeText shortLine = MazeText::builtin(0);
  shortLine.rows[5].pop_back();
  MazeText shifted = shortLine;
  shifted.rows[6] += "*";
  std::string fewCells = MazeText::builtin(0).joined().substr(0, 1500);
  fewCells.resize(1599, '\n');
  MazeText noStart = firstMazeWith(34, 18, ' ');
  MazeText noGhost2 = firstMazeWith(20, 20, ' ');
  MazeText onePortal = firstMazeWith(18, 36, ' ');
  MazeText threePortals = firstMazeWith(40, 20, 'N');
  MazeText walledDot = firstMazeWith(8, 16, '.');  // a dot in the middle of a wall between two corridors
  MazeText ghostByTheWall = firstMazeWith(18, 16, ' ');
  ghostByTheWall.at(18, 15) = '1';
  MazeText trailingSpaces = MazeText::builtin(0);
  trailingSpaces.rows[5] += "   ";
  MazeText noItems = MazeText::builtin(0);
  for (std::string& row : noItems.rows)
    for (char& c : row)
      if (c == '.' || c == 'o') c = ' ';

  const struct {
    const char* what;
    std::string bytes;
    const char* says;
    const char* never = nullptr;  // a false complaint it must not make
  } cases[] = {
      {"line feeds alone", MazeText::builtin(0).joined("\n"), "line 1 ends with a line feed but no carriage return"},
      {"line feeds alone, refused", MazeText::builtin(0).joined("\n"), "the file has 1558 bytes"},
      {"a short line", asFile(shortLine), "line 6 has 36 characters"},
      {"a short line, refused", asFile(shortLine), "would not use this file"},
      {"a short and a long line", asFile(shifted), "line 7 has 38 characters"},
      {"a short and a long line, read", asFile(shifted), "not as the lines are laid out"},
      {"three spaces after a line", asFile(trailingSpaces), "line 6 has 40 characters", "cannot reach"},
      {"1599 bytes short of maze characters", fewCells, "holds 1500 maze characters"},
      {"an empty file", "", "the file has 0 bytes"},
      {"no P", asFile(noStart), "there is no P"},
      {"no ghost 2", asFile(noGhost2), "there is no digit 2"},
      {"one portal", asFile(onePortal), "line 19, column 1: the only portal"},
      {"three portals", asFile(threePortals), "there are 3 portals"},
      {"a dot out of reach", asFile(walledDot), "line 9, column 17: the player cannot reach this dot"},
      {"a ghost home by a wall", asFile(ghostByTheWall), "line 19, column 16: ghost 1's home lies within one cell"},
      {"nothing to eat", asFile(noItems), "no dots or energizers"},
      {"line feeds alone, the way out", MazeText::builtin(0).joined("\n"), "run: nibbex-mazecheck --fix '"},
      {"a look-alike character", asFile(firstMazeWith(4, 2, 'O')), "line 5, column 3: 'O' is not a maze character"},
      {"a tab", asFile(firstMazeWith(4, 2, '\t')), "line 5, column 3: character code 9 is not a maze character"},
      {"a byte of a UTF-8 letter", asFile(firstMazeWith(4, 2, '\xc3')), "column 3: character code 195 is not"},
  };
  ScratchGame game;
  const std::string path = game.data() + "/map21";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.bytes);
    const CheckRun run = runChecker({path});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.never != nullptr) {
      EXPECT_EQ(run.output.find(c.never), std::string::npos) << run.output;
    }
    EXPECT_EQ(run.output.find("good:"), std::string::npos) << run.output;
  }
}

TEST(MazeChecker, OneBadFileAmongGoodOnesFailsTheRun) {
  ScratchGame game;
  writeFile(game.data() + "/map21", asFile(MazeText::builtin(4)));
  writeFile(game.data() + "/map22", asFile(firstMazeWith(34, 18, ' ')));
  EXPECT_EQ(runChecker({game.data() + "/map21"}).status, 0);
  const CheckRun run = runChecker({game.data() + "/map21", game.data() + "/map22", game.data() + "/map99"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("map21: good"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("map99: cannot be read (No such file or directory)"), std::string::npos) << run.output;
  EXPECT_EQ(runChecker({game.data()}).status, 1);  // a folder
}

TEST(MazeChecker, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  const CheckRun help = runChecker({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("usage: "), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--fix"), std::string::npos) << help.output;
  const CheckRun version = runChecker({"-v"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("nibbex-mazecheck ", 0), 0u) << version.output;
  const CheckRun wrong = runChecker({"--check"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.output.find("unknown option '--check'"), std::string::npos) << wrong.output;
  EXPECT_EQ(runChecker({}).status, 2);
  // "--" ends the options: a file named like one is checked.
  ScratchGame game;
  writeFile(game.data() + "/--check", asFile(MazeText::builtin(4)));
  const std::string folder = game.data();
  const CheckRun named = runChecker({"--", "--check"});
  EXPECT_EQ(named.status, 1) << named.output;  // not there in this folder: but read as a file, not an option
  EXPECT_NE(named.output.find("--check: cannot be read (No such file or directory)"), std::string::npos)
      << named.output;
  EXPECT_EQ(runChecker({"--fix", "--", folder + "/--check"}).status, 0);
}

// A device, a FIFO, a socket or a link to one named as a maze is refused at once, with what it is, by the check
// and by --fix, which leaves it as it is; a link planted where --fix used to write beside the file leads nowhere.
TEST(MazeChecker, RefusesAnythingButARegularFileAtOnceAndReplacesNothingElse) {
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    ScratchGame game;
    const std::string path = game.data() + "/map21";
    if (!plantHostile(kind, path)) continue;
    for (const bool fix : {false, true}) {
      const CheckRun run = fix ? runChecker({"--fix", path}) : runChecker({path});
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_EQ(run.output, path + ": cannot be read (" + hostileSaid(kind) + ")\n");
      EXPECT_TRUE(hostileStillThere(kind, path));
    }
  }
  ScratchGame game;
  const std::string path = game.data() + "/map21", victim = game.root + "/victim";
  writeFile(path, MazeText::builtin(2).joined("\n"));
  writeFile(victim, "victim\n");
  plantSideLink(path, victim);
  EXPECT_EQ(runChecker({"--fix", path}).status, 0);
  EXPECT_EQ(readFile(path), asFile(MazeText::builtin(2)));
  EXPECT_EQ(readFile(victim), "victim\n") << "the planted link redirected the write";
}

// --fix turns bare line feeds into CR LF (a missing last line end included) and nothing else, then checks.
TEST(MazeChecker, FixRewritesBareLineFeedsAsTheGameReadsThem) {
  ScratchGame game;
  const std::string path = game.data() + "/map21";
  const std::string good = asFile(MazeText::builtin(3));
  std::string unixStyle = MazeText::builtin(3).joined("\n");
  unixStyle.pop_back();  // an editor that leaves the last line open
  writeFile(path, unixStyle);
  const CheckRun fixed = runChecker({"--fix", path});
  EXPECT_EQ(fixed.status, 0) << fixed.output;
  EXPECT_NE(fixed.output.find("map21: line ends rewritten"), std::string::npos) << fixed.output;
  EXPECT_NE(fixed.output.find("map21: good"), std::string::npos) << fixed.output;
  EXPECT_EQ(readFile(path), good);

  const CheckRun again = runChecker({"--fix", path});
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("left as it is"), std::string::npos) << again.output;
  EXPECT_EQ(readFile(path), good);

  // A bad maze keeps its other faults: --fix mends line ends only, and the check still says what is wrong.
  writeFile(path, firstMazeWith(34, 18, ' ').joined("\n"));
  const CheckRun stillBad = runChecker({"--fix", path});
  EXPECT_EQ(stillBad.status, 1) << stillBad.output;
  EXPECT_NE(stillBad.output.find("there is no P"), std::string::npos) << stillBad.output;
  EXPECT_EQ(readFile(path), asFile(firstMazeWith(34, 18, ' ')));
}

// --fix replaces a file as the game's own save does: the permission bits stay, a symbolic link stays a link with
// the file it leads to mended, and nothing is left beside it.
TEST(MazeChecker, FixReplacesTheFileAsTheGameSavesItsOwn) {
  const struct {
    const char* what;
    const char* link;  // map21 made a link to this, relative to the data folder; nullptr for a plain file
    mode_t mode;
  } cases[] = {
      {"a plain file", nullptr, 0644},
      {"a file only its owner reads", nullptr, 0600},
      {"a file the group may write", nullptr, 0664},
      {"a link to a file beside", "mine/maze.txt", 0640},
      {"a link to a link", "hop", 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchGame game;
    const std::string path = game.data() + "/map21";
    std::string real = path;
    if (c.link != nullptr) {
      ASSERT_EQ(mkdir((game.data() + "/mine").c_str(), 0755), 0);
      real = game.data() + "/mine/maze.txt";
      ASSERT_EQ(symlink(c.link, path.c_str()), 0);
      if (std::string(c.link) == "hop") {
        ASSERT_EQ(symlink("mine/maze.txt", (game.data() + "/hop").c_str()), 0);
      }
    }
    writeFile(real, MazeText::builtin(2).joined("\n"));
    ASSERT_EQ(chmod(real.c_str(), c.mode), 0);
    const CheckRun run = runChecker({"--fix", path});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readFile(real), asFile(MazeText::builtin(2)));
    struct stat info;
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_EQ(S_ISLNK(info.st_mode), c.link != nullptr);
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    for (const std::string& folder : {game.data(), game.data() + "/mine"}) {
      DIR* listing = opendir(folder.c_str());
      if (listing == nullptr) continue;
      while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        EXPECT_TRUE(name == "." || name == ".." || name == "map21" || name == "mine" || name == "maze.txt" ||
                    name == "hop" || name == "preferences.ini")
            << "left beside: " << folder << "/" << name;
      }
      closedir(listing);
    }
  }
}
