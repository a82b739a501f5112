// Shared pieces of the fuzz targets: invariant checks, and the scratch game folder they write files into.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A broken invariant prints where and why, then aborts, which libFuzzer and the corpus replay both report as
// a failure with the input that caused it.
[[noreturn]] void fuzzFailure(const char* file, int line, const char* condition);

#define FUZZ_CHECK(condition)                                      \
  do {                                                             \
    if (!(condition)) fuzzFailure(__FILE__, __LINE__, #condition); \
  } while (0)

// The data folder of a scratch game that the game's path functions point at for the whole run; removed at exit.
// It lives in $TMPDIR when that is set (the test run names its own folder and checks that it is left empty; `make
// fuzz` names /dev/shm), else in memory (/dev/shm) where there is one: the preferences target's saves sync their file.
const std::string& fuzzDataFolder();

// The entry point every target defines; libFuzzer or the replay program calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
