// Test helpers: scratch game folders, headless video and running the real program.
#include "support/game_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/system.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "support/scratch.h"

static void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "command failed: " << command;
}

ScratchGame::ScratchGame() : root(makeScratchFolder("nibbex-test")) {
  shell("ln -s '" NIBBEX_GAME_DIR "/images' '" + root + "/images' && ln -s '" NIBBEX_GAME_DIR "/sounds' '" + root +
        "/sounds' && mkdir '" + root + "/data'");
  platform::overrideProgramFile((root + "/nibbex").c_str());
}

ScratchGame::~ScratchGame() {
  platform::overrideProgramFile(nullptr);
  if (!removeScratchFolder(root)) ADD_FAILURE() << "could not remove " << root;
}

GameCopy::GameCopy() : root(makeScratchFolder("nibbex-test")) {
  shell("cp -r '" NIBBEX_GAME_DIR "/nibbex' '" NIBBEX_GAME_DIR "/images' '" NIBBEX_GAME_DIR "/sounds' '" + root +
        "/' && mkdir -p '" + root + "/data'");
}

GameCopy::~GameCopy() {
  if (!removeScratchFolder(root)) ADD_FAILURE() << "could not remove " << root;
}

void openHeadlessScreen() {
  const char* failure = startHeadlessScreen();
  ASSERT_EQ(failure, nullptr) << failure;
}

void closeHeadlessScreen() { stopHeadlessScreen(); }

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Runs `command` (a shell command line) on the program with its standard error captured; the exit status or
// 128 + the signal that ended it.
static int runUnder(const std::string& command, const std::string& program, const std::string& arguments,
                    const std::string& environment, std::string* errors) {
  const std::string folder = makeScratchFolder("nibbex-run");
  const std::string errorFile = folder + "/stderr";
  const std::string line = "env " + environment + " " + command + " '" + program + "' " + arguments +
                           " </dev/null >/dev/null 2>'" + errorFile + "'";
  const int status = std::system(line.c_str());
  if (errors != nullptr) *errors = readFile(errorFile);
  removeScratchFolder(folder);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

int runProgram(const std::string& program, const std::string& environment, int timeoutSeconds, std::string* errors,
               const std::string& arguments) {
  return runUnder("timeout -s KILL " + std::to_string(timeoutSeconds), program, arguments, environment, errors);
}

int runProgramUntilSignal(const std::string& program, const std::string& environment, const char* signal,
                          int afterSeconds, std::string* errors) {
  return runUnder("timeout --preserve-status -k 5 -s " + std::string(signal) + " " + std::to_string(afterSeconds),
                  program, "", environment, errors);
}
