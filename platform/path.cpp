// The program's own file name, read from /proc/self/exe unless a test names another.
#include "platform/platform.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

// Twice the system's limit, so that a test can name a program file past it; a longer name is cut, and still
// too long to be used.
static char overridePath[2 * PATH_MAX];

void overrideProgramFile(const char* path) {
  overridePath[0] = '\0';
  if (path != nullptr) {
    std::strncpy(overridePath, path, sizeof overridePath - 1);
    overridePath[sizeof overridePath - 1] = '\0';
  }
}

bool programFile(char* buf, size_t capacity) {
  if (capacity == 0) return false;
  buf[0] = '\0';
  const char* name = overridePath;
  char link[PATH_MAX];
  size_t length;
  if (overridePath[0] != '\0') {
    length = std::strlen(overridePath);
  } else {
    // A name as long as the buffer may have been cut by readlink; the system refuses longer ones itself.
    ssize_t n = readlink("/proc/self/exe", link, sizeof link);
    if (n <= 0) return false;
    name = link;
    length = static_cast<size_t>(n);
  }
  if (length >= capacity || length >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(buf, name, length);
  buf[length] = '\0';
  return true;
}

}  // namespace platform
