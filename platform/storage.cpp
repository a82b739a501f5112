// The desktop's data folder is the storage itself: a save reads and writes the files on disk as they are now, so
// there is nothing to fetch or hand back.
#include "platform/storage.h"

namespace platform {

bool playerDataUnsaved() { return false; }

void fetchPlayerData() {}

void handBackPlayerData() {}

void offerRecordsTransfer(RecordsExport, RecordsImport) {}

bool serveRecordsTransfer() { return false; }

}  // namespace platform
