// Scratch folders for the tests, the fuzz targets and the benchmarks, made in the run's temp folder.
#pragma once
#include <string>

// Where temporary files go: $TMPDIR when it is set (ctest sets it to a folder of the run's own and checks that the
// run leaves it empty), else /tmp.
std::string tempFolder();
// Makes a new folder <temp folder>/<name>-XXXXXX and returns its path; ends the program when none can be made.
std::string makeScratchFolder(const char* name);
// Removes a folder and everything in it, also what a test made read-only on the way; false when it failed.
bool removeScratchFolder(const std::string& folder);
