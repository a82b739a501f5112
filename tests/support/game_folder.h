// Test helpers: a scratch game folder the game's path functions point at, headless video, small file tools.
#pragma once
#include <string>

// A fresh folder in the run's temp folder, laid out like build/game: images/ and sounds/ link to the built assets,
// data/ is empty. While it lives, the game believes its program file is <root>/nibbex.
struct ScratchGame {
  ScratchGame();
  ~ScratchGame();
  std::string root;
  std::string data() const { return root + "/data"; }
};

// startHeadlessScreen of support/headless.h for a test: a screen that cannot be opened fails the test.
void openHeadlessScreen();
void closeHeadlessScreen();

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// Runs a program with extra environment and the given arguments (shell words, quoted by the caller); returns
// its exit status (or 128 + signal), killing it after timeoutSeconds. Standard error goes into *errors if given, and
// standard output into *output.
int runProgram(const std::string& program, const std::string& environment, int timeoutSeconds,
               std::string* errors = nullptr, const std::string& arguments = "", std::string* output = nullptr);
// The same, but the program is sent `signal` (a name: "TERM", "INT", "HUP") once it waits for input with that
// signal caught (at the latest after afterSeconds), and killed 5 s later should it still run; returns its exit
// status (or 128 + signal).
int runProgramUntilSignal(const std::string& program, const std::string& environment, const char* signal,
                          int afterSeconds, std::string* errors = nullptr);
// The same for `copies` (at most 8) of the program side by side, all sent the signal at one moment once every one
// of them waits for input (at the latest after afterSeconds); each one's status goes into statuses[k], and their
// standard errors, one after another, into *errors if given. For saves made at the same moment.
void runTogetherUntilSignal(const std::string& program, const std::string& environment, const char* signal,
                            int afterSeconds, int copies, int* statuses, std::string* errors = nullptr);

// A copy of the built game (program, images, sounds, empty data) in a scratch folder, for start-up tests.
struct GameCopy {
  GameCopy();
  ~GameCopy();
  std::string root;
  std::string program() const { return root + "/nibbex"; }
};
