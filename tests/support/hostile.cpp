// Hostile files planted where the game reads or writes one (see hostile.h).
#include "support/hostile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// Makes a file that is not a regular one at a path, words it for messages, and later checks that
// it still stands. plantHostile wraps plant and prints the reason when that gives false, so a test
// can skip the kind; after the code under test has met the file, hostileStillThere looks at its
// type. No state is kept between calls: the caller passes the same kind and path each time.
const char* hostileName(Hostile kind) {
  switch (kind) {
    case Hostile::DEVICE: return "a device node";
    case Hostile::FIFO: return "a FIFO";
    case Hostile::SOCKET: return "a socket";
    case Hostile::LINK: return "a link to a FIFO";
  }
  return "?";
}

const char* hostileSaid(Hostile kind) {
  switch (kind) {
    case Hostile::DEVICE: return "a device, not a regular file";
    case Hostile::SOCKET: return "a socket, not a regular file";
    case Hostile::FIFO:
    case Hostile::LINK: return "a FIFO, not a regular file";
  }
  return "?";
}

// Plants the kind; false with the reason in *skipped when it cannot be made here.
static bool plant(Hostile kind, const std::string& path, std::string* skipped) {
  switch (kind) {
    case Hostile::DEVICE:
      // The same device as /dev/null: should a writer replace it after all, nothing of the machine's is touched.
      if (geteuid() != 0) {
        *skipped = "a device node needs root to be made (mknod)";
        return false;
      }
      return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Hostile::FIFO: return mkfifo(path.c_str(), 0666) == 0;
    case Hostile::SOCKET: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // Equality is refused too, since the copy below needs room for the closing zero byte.
      if (path.size() >= sizeof address.sun_path) {
        *skipped = "the scratch folder's path is too long for a socket";
        return false;
      }
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound = sock >= 0 && bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (sock >= 0) close(sock);  // the socket's file stays
      return bound;
    }
    case Hostile::LINK:
      // The link stores the path as given, and a relative one is resolved from the link's own
      // folder, so pass an absolute path.
      return mkfifo((path + ".fifo").c_str(), 0666) == 0 && symlink((path + ".fifo").c_str(), path.c_str()) == 0;
  }
  return false;
}

bool plantHostile(Hostile kind, const std::string& path) {
  // This wording stays when a system call fails; plant replaces it only for a missing root right
  // or an overlong socket path.
  std::string skipped = "it cannot be made here";
  if (plant(kind, path, &skipped)) return true;
  std::printf("skipped %s: %s\n", hostileName(kind), skipped.c_str());
  return false;
}

bool hostileStillThere(Hostile kind, const std::string& path) {
  struct stat info;
  // lstat looks at the link itself, where stat would report the FIFO behind it.
  if (lstat(path.c_str(), &info) != 0) return false;
  switch (kind) {
    case Hostile::DEVICE: return S_ISCHR(info.st_mode);
    case Hostile::FIFO: return S_ISFIFO(info.st_mode);
    case Hostile::SOCKET: return S_ISSOCK(info.st_mode);
    // The link test must come first, because stat then overwrites info with what the link leads
    // to.
    case Hostile::LINK: return S_ISLNK(info.st_mode) && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  }
  return false;
}

void plantSideLink(const std::string& target, const std::string& victim) {
  // A failed ASSERT_EQ returns from this function only; the calling test runs on unless it checks
  // for the failure.
  ASSERT_EQ(symlink(victim.c_str(), (target + ".new").c_str()), 0) << target;
}
