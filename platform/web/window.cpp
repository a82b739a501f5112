// The page's canvas has no window to size or switch: the page's script fits it to the browser's window itself.
#include "platform/window.h"

namespace platform {

void setWindowScale(uint8_t) {}

// The browser's own full screen (F11) needs nothing of the game.
void toggleFullScreen() {}

void* gameWindow() { return nullptr; }

}  // namespace platform
