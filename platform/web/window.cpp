// The page's canvas has no window to size or switch: the page's script fits it to the browser's window itself.
#include "platform/window.h"

#include <cstdio>

#include "platform/web/page.h"

namespace platform {

void setWindowScale(uint8_t) {}

// The page's script sizes the canvas by whole factors itself.
void keepWholePixels() {}

// The browser's own full screen (F11) needs nothing of the game.
void toggleFullScreen() {}

// The browser's SDL 1.2 is emscripten's, and the page's script does what the layer does on the desktop.
bool onCompatibilityLayer(char* name, size_t capacity) {
  std::snprintf(name, capacity, "the browser's SDL 1.2");
  return true;
}

void* gameWindow() { return nullptr; }

bool reducedMotionAsked() { return pageAsksReducedMotion(); }

}  // namespace platform
