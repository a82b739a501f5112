// The error display: there is no modal box to wait on, so title and text go to standard error.
#include "platform/platform.h"

#include <cstdio>

namespace platform {

void messageBox(const char* title, const char* text) {
  std::fprintf(stderr, "%s: %s\n", title, text);
  std::fflush(stderr);
}

}  // namespace platform
