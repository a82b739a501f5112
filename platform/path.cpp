// The program's own file name, read from /proc/self/exe unless a test names another, and the player's folders.
#include "platform/platform.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

bool isFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The desktop's convention: only an absolute path counts, and an empty or relative setting is passed over.
static bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// head (less any separators it ends in, so that "/" and "/home/ann/" join cleanly) + tail into buf, or false
// (ENAMETOOLONG), buf untouched, when it does not fit.
static bool joined(char* buf, size_t capacity, const char* head, const char* tail) {
  size_t headLength = std::strlen(head);
  while (headLength > 0 && head[headLength - 1] == '/') --headLength;
  const size_t tailLength = std::strlen(tail);
  if (headLength + tailLength >= capacity || headLength + tailLength >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(buf, head, headLength);
  std::memcpy(buf + headLength, tail, tailLength + 1);
  return true;
}

bool userDataHome(char* buf, size_t capacity) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (absolute(dataHome)) return joined(buf, capacity, dataHome, "");
  const char* home = std::getenv("HOME");
  if (!absolute(home)) {
    const struct passwd* account = getpwuid(getuid());
    home = account != nullptr ? account->pw_dir : nullptr;
  }
  if (!absolute(home)) {
    errno = ENOENT;
    return false;
  }
  return joined(buf, capacity, home, "/.local/share");
}

}  // namespace platform
