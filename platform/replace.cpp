// Replacing a file whole, written beside it and renamed over it: the one careful write every file the game's
// programs keep goes through; the reads of regular files only, never waiting on anything else; and the folders such
// a write lands in, made and judged.
#include "platform/replace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

bool followLinks(char* path) {
  constexpr int kMaxLinks = 16;  // as far as the system itself follows a chain
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return true;  // a missing file is made where named
    char target[PATH_MAX];
    const ssize_t length = readlink(path, target, sizeof target);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof target)) {
      if (length > 0) errno = ENAMETOOLONG;
      return false;
    }
    target[length] = '\0';
    if (target[0] == '/') {
      std::memcpy(path, target, static_cast<size_t>(length) + 1);
      continue;
    }
    // A relative target is relative to the folder that holds the link.
    char* slash = std::strrchr(path, '/');
    const size_t folderLength = slash == nullptr ? 0 : static_cast<size_t>(slash - path + 1);
    if (folderLength + static_cast<size_t>(length) >= PATH_MAX) {
      errno = ENAMETOOLONG;
      return false;
    }
    std::memcpy(path + folderLength, target, static_cast<size_t>(length) + 1);
  }
  errno = ELOOP;
  return false;
}

const char* fileError(int error) {
  switch (error) {
    case kIsFifo: return "a FIFO, not a regular file";
    case kIsDevice: return "a device, not a regular file";
    case kIsSocket: return "a socket, not a regular file";
    default: return std::strerror(error);
  }
}

// Whether the file of `mode` is a regular one; errno says what it is instead when not.
static bool regular(mode_t mode) {
  if (S_ISREG(mode)) return true;
  errno = S_ISDIR(mode) ? EISDIR : S_ISFIFO(mode) ? kIsFifo : S_ISSOCK(mode) ? kIsSocket : kIsDevice;
  return false;
}

int openRegularFile(const char* path) {
  // What the name leads to is judged first, so that a device, a FIFO or a socket is not even opened (an open may
  // move a device). Something put there since would be opened without waiting (O_NONBLOCK: the open of a FIFO
  // would wait for a writer, and that of some devices for the device), and what was opened is judged again before
  // anything is read from it.
  struct stat info;
  if (stat(path, &info) == 0 && !regular(info.st_mode)) return -1;
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  if (fstat(descriptor, &info) != 0 || !regular(info.st_mode) ||
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(descriptor);
    errno = error;
    return -1;
  }
  return descriptor;
}

bool isRegularFile(const char* path) {
  const int descriptor = openRegularFile(path);
  if (descriptor < 0) return false;
  close(descriptor);
  return true;
}

bool somethingThere(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Whether the target of a replacement may be replaced: missing, or a regular file this process may write. False
// with errno telling why.
static bool replaceable(const char* target, struct stat* info, bool* exists) {
  *exists = lstat(target, info) == 0;
  if (!*exists) return errno == ENOENT;
  return regular(info->st_mode) && access(target, W_OK) == 0;
}

// A name of its own for the file beside `target`: the target's name, six letters made from the process, the time
// and a count, and ".new". False (ENAMETOOLONG) when it does not fit.
static bool besideName(char* beside, const char* target) {
  static unsigned count;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t mix = (static_cast<uint64_t>(getpid()) << 40) ^ (static_cast<uint64_t>(now.tv_nsec) << 8) ^
                 static_cast<uint64_t>(now.tv_sec) ^ (static_cast<uint64_t>(++count) << 24);
  char letters[7];
  for (char& letter : letters) {
    mix = mix * 6364136223846793005u + 1442695040888963407u;
    letter = "abcdefghijklmnopqrstuvwxyz0123456789"[(mix >> 33) % 36];
  }
  letters[6] = '\0';
  const int length = std::snprintf(beside, PATH_MAX, "%s.%s.new", target, letters);
  if (length >= 0 && length < PATH_MAX) return true;
  errno = ENAMETOOLONG;
  return false;
}

bool beginReplacement(FileReplacement* replacement, const char* path) {
  replacement->file = nullptr;
  replacement->beside[0] = '\0';
  const size_t length = std::strlen(path);
  if (length >= sizeof replacement->target) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(replacement->target, path, length + 1);
  // What the name leads to as the system follows it, which knows links that name no path (/dev/stdout on a pipe).
  struct stat info;
  if (stat(path, &info) == 0 && !regular(info.st_mode)) return false;
  if (!followLinks(replacement->target)) return false;
  // The old file's permission bits; the creation mask would narrow them, hence fchmod.
  bool exists = false;
  if (!replaceable(replacement->target, &info, &exists)) return false;
  const mode_t mode = exists ? (info.st_mode & 07777) : 0666;
  // A new file of a name no one else uses; anything already there under it, a link included, is left alone and
  // another name tried.
  int descriptor = -1;
  for (int tries = 0; descriptor < 0 && tries < 16; ++tries) {
    if (!besideName(replacement->beside, replacement->target)) return false;
    descriptor = open(replacement->beside, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0 && errno != EEXIST) return false;
  }
  if (descriptor < 0) return false;
  if (!exists || fchmod(descriptor, mode) == 0) replacement->file = fdopen(descriptor, "wb");
  if (replacement->file == nullptr) {
    const int error = errno;
    close(descriptor);
    unlink(replacement->beside);
    errno = error;
    return false;
  }
  return true;
}

// Flushes the folder that holds `path` to the disk, so that a rename in it lasts. A file system that cannot flush
// a folder (EINVAL) keeps its names as it can.
static bool flushFolderOf(const char* path) {
  char folder[PATH_MAX];
  std::memcpy(folder, path, std::strlen(path) + 1);
  char* slash = std::strrchr(folder, '/');
  if (slash == nullptr)
    std::memcpy(folder, ".", 2);
  else
    slash[slash == folder ? 1 : 0] = '\0';
  const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool flushed = fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int error = errno;
  close(descriptor);
  errno = error;
  return flushed;
}

bool finishReplacement(FileReplacement* replacement) {
  FILE* file = replacement->file;
  replacement->file = nullptr;
  int error = std::ferror(file) ? EIO : 0;
  if ((std::fflush(file) != 0 || fsync(fileno(file)) != 0) && error == 0) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  // Judged again just before: what was put at the target meanwhile is no more replaced than what stood there.
  struct stat info;
  bool exists = false;
  if (error == 0 && !replaceable(replacement->target, &info, &exists)) error = errno;
  if (error == 0 && std::rename(replacement->beside, replacement->target) != 0) error = errno;
  if (error == 0) {
    // The new file is in place: a folder that cannot be flushed leaves only the rename's lasting in doubt, which is
    // said, and no save is called failed that did replace the file.
    if (!flushFolderOf(replacement->target)) {
      std::fprintf(stderr,
                   "%s is in place, but its folder could not be flushed to the disk (%s): a power cut may "
                   "yet bring the old file back\n",
                   replacement->target, std::strerror(errno));
    }
    return true;
  }
  unlink(replacement->beside);
  errno = error;
  return false;
}

void abandonReplacement(FileReplacement* replacement) {
  const int error = errno;
  if (replacement->file != nullptr) std::fclose(replacement->file);
  replacement->file = nullptr;
  if (replacement->beside[0] != '\0') unlink(replacement->beside);
  errno = error;
}

bool mayReplace(const char* path) {
  FileReplacement replacement;
  if (!beginReplacement(&replacement, path)) return false;
  abandonReplacement(&replacement);
  return true;
}

bool readFileStart(const char* path, char* bytes, size_t capacity, size_t* length) {
  *length = 0;
  const int descriptor = openRegularFile(path);
  if (descriptor < 0) return false;
  bool read = true;
  while (*length < capacity) {
    const ssize_t got = ::read(descriptor, bytes + *length, capacity - *length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      read = got == 0;
      break;
    }
    *length += static_cast<size_t>(got);
  }
  const int error = errno;
  close(descriptor);
  errno = error;
  return read;
}

char* readWholeFile(const char* path, size_t limit, size_t* length) {
  *length = 0;
  const int descriptor = openRegularFile(path);
  if (descriptor < 0) return nullptr;
  struct stat info;
  char* bytes = nullptr;
  int error = 0;
  if (fstat(descriptor, &info) != 0) {
    error = errno;
  } else if (static_cast<uint64_t>(info.st_size) > limit) {
    error = EFBIG;
  } else {
    // One byte more than the file holds, so that one grown since shows.
    const size_t capacity = static_cast<size_t>(info.st_size) + 1;
    bytes = static_cast<char*>(std::malloc(capacity));
    if (bytes == nullptr) error = ENOMEM;
    while (bytes != nullptr && *length < capacity) {
      const ssize_t got = ::read(descriptor, bytes + *length, capacity - *length);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got < 0) error = errno;
        break;
      }
      *length += static_cast<size_t>(got);
    }
    if (error == 0 && *length > limit) error = EFBIG;
  }
  close(descriptor);
  if (error != 0) {
    std::free(bytes);
    *length = 0;
    errno = error;
    return nullptr;
  }
  return bytes;
}

bool makeFolders(const char* folder) {
  char made[PATH_MAX];
  const size_t length = std::strlen(folder);
  if (length >= sizeof made) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(made, folder, length + 1);
  struct stat info;
  if (stat(made, &info) == 0) return true;  // what is there is for the write to judge
  for (char* at = made + 1;; ++at) {
    if (*at != '/' && *at != '\0') continue;
    const char end = *at;
    *at = '\0';
    if (mkdir(made, 0700) != 0 && errno != EEXIST) return false;
    if (end == '\0') return true;
    *at = end;
  }
}

// Whether a missing `folder` could be made: the nearest folder above it that is there must let this process make
// folders in it. False with errno telling why.
static bool folderCanBeMade(const char* folder) {
  char above[PATH_MAX];
  std::memcpy(above, folder, std::strlen(folder) + 1);
  for (;;) {
    char* slash = std::strrchr(above, '/');
    if (slash == nullptr) {
      errno = ENOENT;
      return false;
    }
    slash[slash == above ? 1 : 0] = '\0';  // the root folder keeps its separator
    struct stat info;
    if (stat(above, &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
      }
      return access(above, W_OK | X_OK) == 0;
    }
    if ((errno != ENOENT && errno != ENOTDIR) || slash == above) return false;
  }
}

bool mayWriteIn(const char* folder, const char* path, char* judged, bool* missing) {
  if (missing != nullptr) *missing = false;
  const size_t folderLength = std::strlen(folder), pathLength = std::strlen(path);
  if (folderLength >= PATH_MAX || pathLength >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  struct stat info;
  const bool there = stat(folder, &info) == 0;
  if (!there && (errno == ENOENT || errno == ENOTDIR)) {
    if (judged != nullptr) std::memcpy(judged, folder, folderLength + 1);
    if (missing != nullptr) *missing = true;
    return folderCanBeMade(folder);
  }
  if (there && !S_ISDIR(info.st_mode)) {
    if (judged != nullptr) std::memcpy(judged, folder, folderLength + 1);
    errno = ENOTDIR;
    return false;
  }
  char target[PATH_MAX];
  std::memcpy(target, path, pathLength + 1);
  if (!followLinks(target)) return false;
  // The folder first, then a file there: replaced only when it is a regular one this process may write, as every
  // writer judges it.
  char folderOfTarget[PATH_MAX];
  std::memcpy(folderOfTarget, target, std::strlen(target) + 1);
  char* slash = std::strrchr(folderOfTarget, '/');
  if (slash != nullptr) *slash = '\0';
  if (judged != nullptr) std::memcpy(judged, folderOfTarget, std::strlen(folderOfTarget) + 1);
  if (access(folderOfTarget, W_OK | X_OK) != 0) return false;
  struct stat file;
  bool exists = false;
  if (replaceable(target, &file, &exists)) return true;
  if (judged != nullptr) std::memcpy(judged, target, std::strlen(target) + 1);
  return false;
}

}  // namespace platform
