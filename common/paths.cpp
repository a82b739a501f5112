// Folders beside the program and joined paths; a path that does not fit is refused, never cut.
#include "common/paths.h"

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

bool programFolder(char* buf, size_t capacity) {
  std::memset(buf, 0, capacity);
  if (!platform::programFile(buf, capacity)) {
    std::memset(buf, 0, capacity);
    return false;
  }
  // Cut at the last separator; a name without one (or of one character) gives an empty folder.
  char* last = std::strrchr(buf, kPathSeparator);
  if (last == nullptr || std::strlen(buf) == 1) {
    buf[0] = '\0';
  } else {
    *last = '\0';
  }
  return true;
}

// head + tail into buf, or false (ENAMETOOLONG), buf untouched, when it does not fit.
static bool append(char* buf, size_t capacity, const char* head, const char* tail) {
  const size_t headLength = std::strlen(head), tailLength = std::strlen(tail);
  if (capacity < headLength + tailLength + 1) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(buf, head, headLength);
  std::memcpy(buf + headLength, tail, tailLength + 1);
  return true;
}

bool folderPath(char* buf, size_t capacity, const char* subfolder) {
  char folder[kPathCapacity], beside[kPathCapacity];
  // A program name too long to hold gives no folder at all, rather than the root folder: the game would
  // otherwise read and write "/data" of the whole machine.
  if (!programFolder(folder, sizeof folder) || !append(beside, sizeof beside, folder, subfolder)) return false;
  if (!platform::isFolder(beside)) {
    // The installed layouts: the share folder hangs off the folder above the program's (/usr of /usr/games).
    char* last = std::strrchr(folder, kPathSeparator);
    if (last != nullptr) *last = '\0';
    for (const char* share : kInstalledShareFolders) {
      char base[kPathCapacity], installed[kPathCapacity];
      if (append(base, sizeof base, folder, share) && append(installed, sizeof installed, base, subfolder) &&
          platform::isFolder(installed))
        return append(buf, capacity, installed, "");
    }
  }
  return append(buf, capacity, beside, "");
}

bool dataFolderPath(char* buf, size_t capacity) {
  char folder[kPathCapacity], beside[kPathCapacity], home[kPathCapacity];
  if (!programFolder(folder, sizeof folder) || !append(beside, sizeof beside, folder, kDataFolder)) return false;
  if (platform::isFolder(beside)) return append(buf, capacity, beside, "");
  return platform::userDataHome(home, sizeof home) && append(buf, capacity, home, kUserDataFolder);
}

bool joinPath(char* buf, size_t capacity, const char* folder, const char* name) {
  size_t folderLength = std::strlen(folder), nameLength = std::strlen(name);
  if (capacity < folderLength + 1 + nameLength + 1) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(buf, folder, folderLength);
  buf[folderLength] = kPathSeparator;
  std::memcpy(buf + folderLength + 1, name, nameLength + 1);
  return true;
}
