// The page's data folder is the tab's own copy of the browser's storage, which every tab of the game saves into:
// the page's script reads it in and hands it back, holding the storage's lock in between (web/page.js). The records
// file of the page's "Save records" and "Load records" passes through here too.
#include "platform/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/exit.h"
#include "platform/replace.h"
#include "platform/web/page.h"

namespace platform {

namespace {

// The hall of fame's ways in and out of a records file, as start-up offered them.
struct RecordsTransfer {
  RecordsExport exportTo;
  RecordsImport importFrom;
};
RecordsTransfer recordsTransfer = {nullptr, nullptr};

// Where the records file passes between the page and the game: outside the data folder, so never in the storage.
constexpr const char* kRecordsPassage = "/nibbex/records.txt";

// The bytes the page wrote at the passage, up to one more than a records file holds; false when they cannot be read.
bool readPassage(char* bytes, size_t* length) {
  const bool read = readFileStart(kRecordsPassage, bytes, kRecordsFileLimit + 1, length);
  std::remove(kRecordsPassage);
  return read;
}

}  // namespace

bool playerDataUnsaved() { return pageDataUnsaved(); }

// The page's storage is reached through fetchPlayerData, which takes the storage's lock itself.
void usePlayerDataFolder(const char*) {}

void holdPlayerData() {}

void releasePlayerData() {}

void fetchPlayerData() { fetchPageStorage(); }

void handBackPlayerData() { keepPageStorage(); }

void offerRecordsTransfer(RecordsExport exportTo, RecordsImport importFrom) {
  recordsTransfer = {exportTo, importFrom};
}

bool serveRecordsTransfer() {
  const int asked = takePageRecordsRequest(kRecordsPassage);
  if (asked == 0) return false;
  char problem[kRecordsProblemSize] = "the game is not ready for records yet";
  bool done = false;
  if (recordsTransfer.exportTo == nullptr) {
    // Asked before start-up read the hall of fame: the page says so and the player asks again.
  } else if (asked == 1) {
    // Saved first, merged with the storage: the file holds what this tab and every other kept.
    saveNow();
    done = recordsTransfer.exportTo(kRecordsPassage);
    if (!done) std::snprintf(problem, sizeof problem, "the records could not be written (%s)", std::strerror(errno));
  } else {
    static char bytes[kRecordsFileLimit + 1];
    size_t length = 0;
    if (!readPassage(bytes, &length)) {
      std::snprintf(problem, sizeof problem, "the file could not be read");
    } else if (length > kRecordsFileLimit) {
      std::snprintf(problem, sizeof problem, "too large to be records");
    } else {
      done = recordsTransfer.importFrom(bytes, length, problem);
      // Kept at once, merged with the storage as every save is.
      if (done) saveNow();
    }
  }
  answerPageRecords(done, done ? "" : problem);
  return done && asked == 2;
}

}  // namespace platform
