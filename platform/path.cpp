// The program's own file name, read from /proc/self/exe unless a test names another.
#include "platform/platform.h"

#include <unistd.h>

#include <cstring>

namespace platform {

static char overridePath[1024];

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
  char name[4096];
  size_t length;
  if (overridePath[0] != '\0') {
    length = std::strlen(overridePath);
    std::memcpy(name, overridePath, length);
  } else {
    ssize_t n = readlink("/proc/self/exe", name, sizeof name);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof name) return false;
    length = static_cast<size_t>(n);
  }
  if (length >= capacity) return false;
  std::memcpy(buf, name, length);
  buf[length] = '\0';
  return true;
}

}  // namespace platform
