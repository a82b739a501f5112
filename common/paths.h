// The game's folders (beside the program, or where an installed game keeps them) and the path building every file
// access goes through.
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
// An installed game has no images/ and sounds/ beside its program: they sit in the folder that the convention of
// its layout names, found from the folder above the program's, so that any prefix works. Debian's games first
// (/usr/games/nibbex with /usr/share/games/nibbex), then the usual one (bin/nibbex with share/nibbex).
constexpr const char* kInstalledShareFolders[] = {"/share/games/nibbex", "/share/nibbex"};
// The player's own folder for records and maze files in the desktop's data folder (userDataHome), used when
// there is no data folder beside the program: an installed game cannot write beside itself.
constexpr const char* kUserDataFolder = "/nibbex";

// Each function below that says false sets errno to why: ENAMETOOLONG when the path does not fit, else the
// system's reason for not telling the program's own file.

// The program's file name up to its last separator; false when the name does not fit (buffer left empty).
bool programFolder(char* buf, size_t capacity);
// The game's read-only folder `subfolder` (which starts with its separator: kImagesFolder, kSoundsFolder): program
// folder + subfolder when that is a folder (the build tree, an unpacked copy), else the first installed share
// folder that holds it, else program folder + subfolder all the same (for the messages of a missing picture).
// False, buffer untouched, when it does not fit. Called wherever a picture or sound is loaded.
bool folderPath(char* buf, size_t capacity, const char* subfolder);
// The data folder, where the preferences and the player's maze files live: the `data` folder beside the program
// when there is one, as in the build tree; else kUserDataFolder in the player's data home, made on the first save.
// False, buffer untouched, when it does not fit or no home is known.
bool dataFolderPath(char* buf, size_t capacity);
// folder + separator + name into buf; false, buffer untouched, when it would not fit.
bool joinPath(char* buf, size_t capacity, const char* folder, const char* name);
