// The screen pointer, fatal errors and the wait for a tap.
#include "common/system.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "common/paths.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exit.h"
#include "platform/platform.h"

SDL_Surface* screen = nullptr;

// A message names at most one path, which it must hold whole up to the system's limit, with the words around it
// and SDL's reason (SDL keeps less than 1 KB of it).
constexpr size_t kFatalMessageCapacity = kPathCapacity + 2048;

void fatalError(const char* format, ...) {
  char message[kFatalMessageCapacity];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);  // a longer message is cut, never overrun
  va_end(arguments);
  platform::messageBox("Error", message);
  platform::leaveAfterFatalError();
}

platform::GameEvent waitForTap(uint32_t deafMs) {
  platform::dropEvents(32);
  platform::GameEvent press;
  platform::waitForPress(deafMs, &press);
  platform::dropEvents(32);
  return press;
}
