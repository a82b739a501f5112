// The desktop's data folder is the storage itself: a save reads and writes the files on disk as they are now, so
// there is nothing to fetch or hand back; every copy of the game on the machine shares it, so a save holds a lock
// on the folder while it reads, merges and writes.
#include "platform/storage.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/replace.h"

namespace platform {

namespace {

char dataFolder[PATH_MAX];  // the folder named by the preferences' first read
int heldFolder = -1;        // the folder's descriptor while its lock is held
int holds = 0;              // holds taken and not yet released: a save within a save takes the lock once

// A second: a save takes milliseconds, and a SIGTERM must end the game within two.
constexpr int kLockWaitMs = 1000;
constexpr int kLockPollMs = 5;

}  // namespace

bool playerDataUnsaved() { return false; }

void usePlayerDataFolder(const char* folder) {
  const size_t length = std::strlen(folder);
  if (length < sizeof dataFolder) std::memcpy(dataFolder, folder, length + 1);
}

void holdPlayerData() {
  if (holds++ > 0 || dataFolder[0] == '\0') return;
  // The folder itself is locked, so no file of the game's is added to it; the first save makes it anyway.
  if (!makeFolders(dataFolder)) return;  // the save will say what stops it
  heldFolder = open(dataFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (heldFolder < 0) return;
  for (int waited = 0; flock(heldFolder, LOCK_EX | LOCK_NB) != 0; waited += kLockPollMs) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockWaitMs) {
      std::fprintf(stderr, "%s stays locked by another program (%s): the save goes ahead without waiting longer\n",
                   dataFolder, errno == EWOULDBLOCK ? "for over a second" : std::strerror(errno));
      close(heldFolder);
      heldFolder = -1;
      return;
    }
    const timespec pause{0, kLockPollMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

void releasePlayerData() {
  if (holds == 0 || --holds > 0) return;
  if (heldFolder >= 0) close(heldFolder);  // closing lets the lock go
  heldFolder = -1;
}

void fetchPlayerData() {}

void handBackPlayerData() {}

void offerRecordsTransfer(RecordsExport, RecordsImport) {}

bool serveRecordsTransfer() { return false; }

}  // namespace platform
