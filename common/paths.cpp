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

bool folderPath(char* buf, size_t capacity, const char* subfolder) {
  char folder[kPathCapacity];
  // A program name too long to hold gives no folder at all, rather than the root folder: the game would
  // otherwise read and write "/data" of the whole machine.
  if (!programFolder(folder, sizeof folder)) return false;
  size_t folderLength = std::strlen(folder), subLength = std::strlen(subfolder);
  if (capacity < folderLength + subLength + 1) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(buf, folder, folderLength);
  std::memcpy(buf + folderLength, subfolder, subLength + 1);
  return true;
}

bool dataFolderPath(char* buf, size_t capacity) { return folderPath(buf, capacity, kDataFolder); }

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
