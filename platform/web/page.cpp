// The calls across to the page's script, on the Module object that web/page.js fills. (No "===" in these: the
// preprocessor that carries the JavaScript would split it.)
#include "platform/web/page.h"

#include <emscripten.h>

// The next queued event taken (`index` -1), or the one at `index` looked at and left: it crosses as four numbers,
// kind, key, x, y.
static bool pageEvent(int index, int* kind, int* key, int* x, int* y) {
  int fields[4] = {0, 0, 0, 0};
  const int found = EM_ASM_INT(
      {
        const event = $1 < 0 ? Module.nibbex.takeEvent() : Module.nibbex.peekEvent($1);
        if (!event) return 0;
        HEAP32.set(event, $0 >> 2);
        return 1;
      },
      fields, index);
  *kind = fields[0];
  *key = fields[1];
  *x = fields[2];
  *y = fields[3];
  return found != 0;
}

bool takePageEvent(int* kind, int* key, int* x, int* y) { return pageEvent(-1, kind, key, x, y); }

bool peekPageEvent(int index, int* kind, int* key, int* x, int* y) { return pageEvent(index, kind, key, x, y); }

// ASYNCIFY gives the browser its turn until the page's script wakes the game or the time is up.
EM_ASYNC_JS(void, awaitPageInput, (int ms, int queued), { await Module.nibbex.awaitEvent(ms, queued); });

void awaitPageEvent(uint32_t ms, int queued) { awaitPageInput(static_cast<int>(ms), queued); }

bool pageHoldsKey(int key) {
  return EM_ASM_INT({ return Module.nibbex.holds($0); }, key) != 0;
}

bool pageDataUnsaved() {
  return EM_ASM_INT({ return Module.nibbex.unsaved(); }) != 0;
}

// The game waits for the page's answer: ASYNCIFY gives the browser its turn meanwhile.
EM_ASYNC_JS(void, awaitPageFetch, (), { await Module.nibbex.fetchStorage(); });
EM_ASYNC_JS(void, awaitPageKeep, (), { await Module.nibbex.keepStorage(); });

void fetchPageStorage() { awaitPageFetch(); }

void keepPageStorage() { awaitPageKeep(); }

int takePageRecordsRequest(const char* path) {
  return EM_ASM_INT({ return Module.nibbex.recordsRequest(UTF8ToString($0)); }, path);
}

void answerPageRecords(bool done, const char* problem) {
  EM_ASM({ Module.nibbex.recordsAnswer($0, UTF8ToString($1)); }, done ? 1 : 0, problem);
}

void notePageWait(uint32_t ms) {
  EM_ASM({ Module.nibbex.noteWait($0); }, ms);
}

void notePageWaitCut() {
  EM_ASM({ Module.nibbex.noteWaitCut(); });
}

bool pageAsksReducedMotion() {
  return EM_ASM_INT({ return Module.nibbex.reducedMotion(); }) != 0;
}

bool pagePlayedByTouch() {
  return EM_ASM_INT({ return Module.nibbex.byTouch(); }) != 0;
}

void offerPageNameField(bool open) {
  EM_ASM({ Module.nibbex.nameEntry($0); }, open ? 1 : 0);
}

void showPageError(const char* text) {
  EM_ASM({ Module.nibbex.showError(UTF8ToString($0)); }, text);
}

void showPageLine(const char* text) {
  EM_ASM({ Module.nibbex.showLine(UTF8ToString($0)); }, text);
}

void showPageDemoRefused(const char* problem) {
  EM_ASM({ Module.nibbex.refuseDemo(UTF8ToString($0)); }, problem);
}

void showPageEnded() {
  EM_ASM({ Module.nibbex.showEnded(); });
}
