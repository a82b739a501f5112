// The page's data folder is the tab's own copy of the browser's storage, which every tab of the game saves into:
// the page's script reads it in and hands it back, holding the storage's lock in between (web/page.js).
#include "platform/storage.h"

#include "platform/web/page.h"

namespace platform {

bool playerDataUnsaved() { return pageDataUnsaved(); }

void fetchPlayerData() { fetchPageStorage(); }

void handBackPlayerData() { keepPageStorage(); }

}  // namespace platform
