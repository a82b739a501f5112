// The error display of the page: standard error (the browser's console) and the message in words on the page; and
// the lines on how a sitting went and a demo refused, written under the game too.
#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"
#include "platform/web/page.h"

namespace platform {

void messageBox(const char* title, const char* text) {
  std::fprintf(stderr, "%s: %s\n", title, text);
  showPageError(text);
}

void tell(FILE* stream, const char* format, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  std::fprintf(stream, "%s\n", line);
  std::fflush(stream);
  showPageLine(line);
}

void refuseDemo(const char* program, const char* file, const char* problem) {
  std::fprintf(stderr, "%s: %s: %s\n", program, file, problem);
  showPageDemoRefused(problem);
}

}  // namespace platform
