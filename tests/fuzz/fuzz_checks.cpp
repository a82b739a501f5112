// The failure path of FUZZ_CHECK and the fuzz targets' scratch game folder.
#include "fuzz_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

void fuzzFailure(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

static std::string scratchRoot;

static void removeScratch() {
  platform::overrideProgramFile(nullptr);
  const std::string command = "rm -rf '" + scratchRoot + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", scratchRoot.c_str());
}

const std::string& fuzzDataFolder() {
  static const std::string data = [] {
    // The test run names its own temp folder, which must be left empty; a fuzzing run works in memory.
    struct stat info;
    const char* named = std::getenv("TMPDIR");
    std::string pattern = named != nullptr && named[0] != '\0'                    ? named
                          : stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm"
                                                                                  : "/tmp";
    pattern += "/nibbex-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) fuzzFailure(__FILE__, __LINE__, "mkdtemp");
    scratchRoot = pattern;
    std::atexit(removeScratch);
    const std::string folder = scratchRoot + "/data";
    if (mkdir(folder.c_str(), 0755) != 0) fuzzFailure(__FILE__, __LINE__, "mkdir data");
    // The game takes the folder of its program file; the program itself need not exist there.
    platform::overrideProgramFile((scratchRoot + "/nibbex").c_str());
    return folder;
  }();
  return data;
}
