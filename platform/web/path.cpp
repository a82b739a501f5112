// The game's folder in the page's file system: the packed pictures and sounds beside a program file that is never
// there, and the data folder, which the page's script keeps in the browser's storage.
#include "platform/platform.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

// Where the page's script mounts the packed assets (web/CMakeLists.txt) and the browser's storage (web/page.js).
constexpr char kPageProgramFile[] = "/nibbex/nibbex";

void overrideProgramFile(const char*) {}

bool programFile(char* buf, size_t capacity) {
  if (capacity <= std::strlen(kPageProgramFile)) {
    if (capacity > 0) buf[0] = '\0';
    errno = ENAMETOOLONG;
    return false;
  }
  std::strcpy(buf, kPageProgramFile);
  return true;
}

bool isFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The data folder beside the program always exists on the page, so no other home is ever looked for.
bool userDataHome(char*, size_t) {
  errno = ENOENT;
  return false;
}

}  // namespace platform
