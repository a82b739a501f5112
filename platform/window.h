// The game's window on the desktop: its whole scale, the switch between full screen and a window, and the SDL 2
// window the compatibility layer draws the screen in. platform/window.cpp; on the page platform/web/window.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// Start-up, before the video mode is set: the whole factor by which a window shows the 240 x 320 screen, both
// for the window the game opens in and for every return to a window from full screen.
void setWindowScale(uint8_t factor);
// Once the video mode is set: the screen is shown at whole factors only, so that full screen, as the window,
// keeps every game pixel a square of whole screen pixels (the largest factor that fits, centred on black), where
// the layer would otherwise stretch it by any fraction. Called by start-up and by toggleFullScreen.
void keepWholePixels();
// Between full screen and a window at the scale in use, and the screen shown again at once. Called by the event
// reader for F11 and Alt+Return, wherever the game waits.
void toggleFullScreen();
// The last frame drawn shown again, as it is: the screen surface always holds it. Called after the switch, and
// by the event reader when the window was uncovered or resized, which may come a while after the switch while a
// window manager makes room: whatever the game is doing then (a pass, a wait for a tap, a menu page), the
// window never stays blank or shows an old size's picture.
void showScreenAgain();
// Whether the SDL 1.2 in use is its compatibility layer over SDL 2, which brings the window's scale, crisp pixels,
// pads in the standard layout and the error box; `name` gets its version in words for the player. Called by start-up,
// which says what a classic SDL 1.2 loses, and by --help.
bool onCompatibilityLayer(char* name, size_t capacity);
// A function of the SDL 2 library the compatibility layer runs on, found by name so that nothing depends on SDL 2's
// headers; null without that library (the classic SDL 1.2, the page). The layer keeps the library loaded for the
// whole run, so the function stays valid. For the window's size and place and the pads' events.
void* sdl2Function(const char* name);
// Whether the system asks for less motion on the screen: on the page the browser's prefers-reduced-motion, never on
// the desktop. Start-up's default for calm flashing, where the player has not chosen.
bool reducedMotionAsked();
// The SDL 2 window under the compatibility layer, or nullptr before the video mode is set. Used by the error box.
void* gameWindow();

}  // namespace platform
