// Test helpers: scratch game folders, headless video and running the real program.
#include "support/game_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/system.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "support/scratch.h"

// A non-zero status is recorded as a test failure without stopping the caller, so a constructor
// that uses this runs on to its end. Callers put paths in single quotes, so a path that itself
// holds a single quote would break the command.
static void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "command failed: " << command;
}

// The images and sounds are links to the real folders, so a write through them would change the
// originals; only `data` belongs to this scratch folder.
ScratchGame::ScratchGame() : root(makeScratchFolder("nibbex-test")) {
  shell("ln -s '" NIBBEX_GAME_DIR "/images' '" + root + "/images' && ln -s '" NIBBEX_GAME_DIR "/sounds' '" + root +
        "/sounds' && mkdir '" + root + "/data'");
  platform::overrideProgramFile((root + "/nibbex").c_str());
}

ScratchGame::~ScratchGame() {
  // The override goes first, so that the program path no longer points into the folder about to be
  // removed.
  platform::overrideProgramFile(nullptr);
  if (!removeScratchFolder(root)) ADD_FAILURE() << "could not remove " << root;
}

// Unlike ScratchGame, this copies the program and its files and leaves the program path of the
// test process as it is.
GameCopy::GameCopy() : root(makeScratchFolder("nibbex-test")) {
  shell("cp -r '" NIBBEX_GAME_DIR "/nibbex' '" NIBBEX_GAME_DIR "/images' '" NIBBEX_GAME_DIR "/sounds' '" + root +
        "/' && mkdir -p '" + root + "/data'");
}

GameCopy::~GameCopy() {
  if (!removeScratchFolder(root)) ADD_FAILURE() << "could not remove " << root;
}

// The ASSERT returns from this function only: the calling test runs on unless it checks for a
// fatal failure itself.
void openHeadlessScreen() {
  const char* failure = startHeadlessScreen();
  ASSERT_EQ(failure, nullptr) << failure;
}

void closeHeadlessScreen() { stopHeadlessScreen(); }

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A file that cannot be opened reads as an empty string, which waitsForInput relies on when a
// process has gone. Reading to the end of the stream also suits files under /proc, which report a
// size of 0.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// stat follows links, so a link whose target is missing counts as not there.
bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Runs `command` (a shell command line) on the program with its standard error captured; the exit status or
// 128 + the signal that ended it.
static int runUnder(const std::string& command, const std::string& program, const std::string& arguments,
                    const std::string& environment, std::string* errors, std::string* output = nullptr) {
  const std::string folder = makeScratchFolder("nibbex-run");
  // `environment` and `arguments` stay unquoted, so the shell splits them into separate words; the
  // program and the output paths are quoted and stay whole.
  const std::string errorFile = folder + "/stderr", outputFile = folder + "/stdout";
  const std::string line = "env " + environment + " " + command + " '" + program + "' " + arguments + " </dev/null >'" +
                           (output != nullptr ? outputFile : "/dev/null") + "' 2>'" + errorFile + "'";
  const int status = std::system(line.c_str());
  if (errors != nullptr) *errors = readFile(errorFile);
  if (output != nullptr) *output = readFile(outputFile);
  removeScratchFolder(folder);
  // A program ended by a signal usually shows up here as the shell's own exit status, already 128
  // + the signal; the line below covers a signal that ended the shell itself.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

int runProgram(const std::string& program, const std::string& environment, int timeoutSeconds, std::string* errors,
               const std::string& arguments, std::string* output) {
  // `timeout` sends KILL, signal 9, so a run that takes too long comes back as 128 + 9 = 137.
  return runUnder("timeout -s KILL " + std::to_string(timeoutSeconds), program, arguments, environment, errors, output);
}

// Whether a process catches the signal and its main thread sleeps in a timed wait: the game's waits for input poll
// the event queue and sleep 10 ms between looks, while its start-up never sleeps.
static bool waitsForInput(pid_t pid, int signalNumber) {
  const std::string process = "/proc/" + std::to_string(pid);
  const std::string status = readFile(process + "/status");
  const size_t caught = status.find("SigCgt:");
  if (caught == std::string::npos) return false;
  // The mask is hexadecimal, with signal n at bit n - 1: SIGTERM, 15, is bit 14, or 0x4000. Until
  // that bit is set the signal would not reach a handler of the program.
  const unsigned long long mask = std::strtoull(status.c_str() + caught + 7, nullptr, 16);
  if ((mask >> (signalNumber - 1) & 1) == 0) return false;
  // The syscall file begins with the number of the call the process is blocked in. If it cannot be
  // read the number comes out as 0, and the name in wchan decides.
  return std::strtol(readFile(process + "/syscall").c_str(), nullptr, 10) == SYS_clock_nanosleep ||
         readFile(process + "/wchan").find("nanosleep") != std::string::npos;
}

// Signal 0 delivers nothing and only tests that the process exists; one that has ended but was not
// yet waited for still counts. The pid must be positive, as 0 would mean the caller's own process
// group.
static bool running(pid_t pid) { return kill(pid, 0) == 0; }

static void sleepFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

int runProgramUntilSignal(const std::string& program, const std::string& environment, const char* signal,
                          int afterSeconds, std::string* errors) {
  int status = -1;
  runTogetherUntilSignal(program, environment, signal, afterSeconds, 1, &status, errors);
  return status;
}

void runTogetherUntilSignal(const std::string& program, const std::string& environment, const char* signal,
                            int afterSeconds, int copies, int* statuses, std::string* errors) {
  struct Name {
    const char* name;
    int number;
  };
  static constexpr Name kSignals[] = {{"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}};
  int signalNumber = 0;
  // Filled before the checks, so that each early return leaves -1 for every copy.
  for (int k = 0; k < copies; ++k) statuses[k] = -1;
  for (const Name& known : kSignals)
    if (std::strcmp(known.name, signal) == 0) signalNumber = known.number;
  // The upper bound matches the size of `pids` below.
  if (signalNumber == 0 || copies < 1 || copies > 8) {
    ADD_FAILURE() << "no such signal, or too many copies: " << signal << " " << copies;
    return;
  }
  const std::string folder = makeScratchFolder("nibbex-run");
  // The shell starts each copy and says its process number, then waits for each and says how it ended.
  std::string line;
  // `env` replaces itself with the program, so `$!` is the program's own process number and
  // signals reach it directly. Its standard output is discarded, which leaves the pipe to the
  // shell's numbers alone.
  for (int k = 0; k < copies; ++k)
    line += "env " + environment + " '" + program + "' </dev/null >/dev/null 2>'" + folder + "/stderr" +
            std::to_string(k) + "' & p" + std::to_string(k) + "=$!; echo $p" + std::to_string(k) + "; ";
  for (int k = 0; k < copies; ++k) line += "wait $p" + std::to_string(k) + "; echo $?; ";
  FILE* shell = popen(line.c_str(), "r");
  if (shell == nullptr) {
    ADD_FAILURE() << "cannot start " << line;
    removeScratchFolder(folder);
    return;
  }
  char text[64] = "";
  pid_t pids[8] = {};
  // The shell prints all process numbers before any status, so the first `copies` lines are these.
  // A missing line gives 0, which the steps below skip.
  for (int k = 0; k < copies; ++k) pids[k] = std::fgets(text, sizeof text, shell) != nullptr ? std::atoi(text) : 0;
  // Every copy is signalled at the same moment, once all of them wait for input.
  for (int waited = 0; waited < afterSeconds * 1000; waited += 20) {
    // A copy that never started or has already ended counts as ready, so it cannot hold up the
    // others. `afterSeconds` is only the longest wait: once it is used up, the signals go out
    // anyway.
    bool allWait = true;
    for (int k = 0; k < copies; ++k)
      allWait &= pids[k] <= 0 || !running(pids[k]) || waitsForInput(pids[k], signalNumber);
    if (allWait) break;
    sleepFor(20);
  }
  for (int k = 0; k < copies; ++k)
    if (pids[k] > 0) kill(pids[k], signalNumber);
  // A copy that outlives the signal by about 5 s is killed, as the shell's `wait`, and with it the
  // reading of the statuses below, would otherwise block for as long as it runs.
  for (int k = 0; k < copies; ++k) {
    for (int waited = 0; pids[k] > 0 && waited < 5000 && running(pids[k]); waited += 20) sleepFor(20);
    if (pids[k] > 0 && running(pids[k])) kill(pids[k], SIGKILL);
  }
  // The shell waits in the order it started the copies, so line k belongs to copy k whichever
  // ended first.
  for (int k = 0; k < copies; ++k) statuses[k] = std::fgets(text, sizeof text, shell) != nullptr ? std::atoi(text) : -1;
  pclose(shell);
  if (errors != nullptr) {
    errors->clear();
    for (int k = 0; k < copies; ++k) *errors += readFile(folder + "/stderr" + std::to_string(k));
  }
  removeScratchFolder(folder);
}
