// Replacing a file whole, written beside it and renamed over it: the one careful write every file the game's
// programs keep goes through; the read of a file's start up to a cap; and the folders such a write lands in, made
// and judged.
#include "platform/replace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool beginReplacement(FileReplacement* replacement, const char* path) {
  replacement->file = nullptr;
  const size_t length = std::strlen(path);
  if (length >= sizeof replacement->target) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(replacement->target, path, length + 1);
  if (!followLinks(replacement->target)) return false;
  std::snprintf(replacement->beside, sizeof replacement->beside, "%s.new", replacement->target);
  // The old file's permission bits; the creation mask would narrow them, hence fchmod.
  struct stat info;
  const bool exists = stat(replacement->target, &info) == 0;
  const mode_t mode = exists ? (info.st_mode & 07777) : 0666;
  const int descriptor = open(replacement->beside, O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (descriptor < 0) return false;
  if (!exists || fchmod(descriptor, mode) == 0) replacement->file = fdopen(descriptor, "wb");
  if (replacement->file == nullptr) {
    const int error = errno;
    close(descriptor);
    std::remove(replacement->beside);
    errno = error;
    return false;
  }
  return true;
}

bool finishReplacement(FileReplacement* replacement) {
  FILE* file = replacement->file;
  replacement->file = nullptr;
  int error = std::ferror(file) ? EIO : 0;
  if ((std::fflush(file) != 0 || fsync(fileno(file)) != 0) && error == 0) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(replacement->beside, replacement->target) != 0) error = errno;
  if (error == 0) return true;
  std::remove(replacement->beside);
  errno = error;
  return false;
}

void abandonReplacement(FileReplacement* replacement) {
  const int error = errno;
  if (replacement->file != nullptr) std::fclose(replacement->file);
  replacement->file = nullptr;
  std::remove(replacement->beside);
  errno = error;
}

bool mayReplace(const char* path) {
  // A folder of that name could not be replaced, and a file the player may not write is not the player's to
  // replace: both are refused, as when the file was written in place.
  FileReplacement replacement;
  if (!beginReplacement(&replacement, path)) return false;
  struct stat info;
  if (stat(replacement.target, &info) == 0 && (S_ISDIR(info.st_mode) || access(replacement.target, W_OK) != 0)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    abandonReplacement(&replacement);
    errno = error;
    return false;
  }
  abandonReplacement(&replacement);
  return true;
}

bool readFileStart(const char* path, char* bytes, size_t capacity, size_t* length) {
  *length = 0;
  FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return false;
  *length = std::fread(bytes, 1, capacity, in);
  const bool read = std::ferror(in) == 0;
  const int error = errno;
  std::fclose(in);
  errno = error;
  return read;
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
  char* slash = std::strrchr(target, '/');
  if (slash != nullptr) *slash = '\0';
  if (judged != nullptr) std::memcpy(judged, target, std::strlen(target) + 1);
  return access(target, W_OK | X_OK) == 0;
}

}  // namespace platform
