// The screen pointer, fatal errors and the wait for a tap.
#include "common/system.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/platform.h"

SDL_Surface* screen = nullptr;

static void (*fatalShutdown)() = nullptr;

void setFatalShutdown(void (*shutdown)()) { fatalShutdown = shutdown; }

constexpr int kFatalMessageCapacity = 512;  // 511 characters and the terminator

void fatalError(const char* format, ...) {
  char message[kFatalMessageCapacity];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);  // longer messages are cut at 511 characters
  va_end(arguments);
  platform::messageBox("Error", message);
  if (fatalShutdown != nullptr) fatalShutdown();
  std::exit(1);
}

void waitForTap() {
  platform::dropEvents(32);
  platform::waitForPress();
  platform::dropEvents(32);
}
