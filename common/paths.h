// The game's folders beside the program and the path building every file access goes through.
#pragma once
#include <climits>
#include <cstddef>

// Paths are built in buffers of the system's own limit, which holds the longest path it accepts: PATH_MAX
// (4096 on Linux), at most 4095 characters and the terminator. A longer path is refused, never cut.
constexpr size_t kPathCapacity = PATH_MAX;
constexpr char kPathSeparator = '/';
constexpr const char* kImagesFolder = "/images";
constexpr const char* kSoundsFolder = "/sounds";
constexpr const char* kDataFolder = "/data";

// Each function below that says false sets errno to why: ENAMETOOLONG when the path does not fit, else the
// system's reason for not telling the program's own file.

// The program's file name up to its last separator; false when the name does not fit (buffer left empty).
bool programFolder(char* buf, size_t capacity);
// Program folder + subfolder (which starts with its separator); false, buffer untouched, when it does not fit.
bool folderPath(char* buf, size_t capacity, const char* subfolder);
// The data folder: preferences and maze files live there.
bool dataFolderPath(char* buf, size_t capacity);
// folder + separator + name into buf; false, buffer untouched, when it would not fit.
bool joinPath(char* buf, size_t capacity, const char* folder, const char* name);
