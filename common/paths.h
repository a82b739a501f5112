// The game's folders beside the program and the path building every file access goes through.
#pragma once
#include <cstddef>

// Paths are built in buffers of this size: at most 259 characters and the terminator.
constexpr size_t kPathCapacity = 260;
constexpr char kPathSeparator = '/';
constexpr const char* kImagesFolder = "/images";
constexpr const char* kSoundsFolder = "/sounds";
constexpr const char* kDataFolder = "/data";

// The program's file name up to its last separator; false when the name does not fit (buffer left empty).
bool programFolder(char* buf, size_t capacity);
// Program folder + subfolder (which starts with its separator); false, buffer untouched, when it does not fit.
bool folderPath(char* buf, size_t capacity, const char* subfolder);
// The data folder: preferences and maze files live there.
bool dataFolderPath(char* buf, size_t capacity);
// folder + separator + name into buf; false, buffer untouched, when it would not fit.
bool joinPath(char* buf, size_t capacity, const char* folder, const char* name);
