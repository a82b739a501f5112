// The error display of the page: standard error (the browser's console) and the message in words on the page.
#include <cstdio>

#include "platform/platform.h"
#include "platform/web/page.h"

namespace platform {

void messageBox(const char* title, const char* text) {
  std::fprintf(stderr, "%s: %s\n", title, text);
  showPageError(text);
}

}  // namespace platform
