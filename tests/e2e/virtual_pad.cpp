// A pad for the end-to-end scripts, which have no real one: preloaded into the game (LD_PRELOAD), it attaches SDL 2's
// virtual joystick in the standard controller layout before the game looks for pads, and presses its buttons
// as the script says through the fifo NIBBEX_TEST_PAD names, one line a change: "BUTTON 1" presses, "BUTTON 0"
// lets go (the layout's numbers, as platform/gamepad.h names them); "unplug" takes the pad away and "plug" attaches
// a new one in its place, as a player pulls a pad's cable and plugs another in while the game runs. The game itself
// is not told of it: it meets the pad as it would meet one plugged in, through the compatibility layer.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// SDL 2's numbers and calls, by name, so that no SDL 2 headers are needed.
constexpr unsigned kInitJoystick = 0x200;
constexpr int kJoystickTypeGameController = 1;
constexpr int kAxes = 6;      // both sticks and both triggers
constexpr int kButtons = 15;  // south to the d-pad's right, as the layout numbers them

using InitSubSystem = int (*)(unsigned);
using AttachVirtual = int (*)(int type, int axes, int buttons, int hats);
using DetachVirtual = int (*)(int index);
using NumJoysticks = int (*)();
using IsVirtual = int (*)(int index);
using JoystickOpen = void* (*)(int index);
using JoystickClose = void (*)(void* joystick);
using SetVirtualButton = int (*)(void* joystick, int button, unsigned char value);
using GetButton = unsigned char (*)(void* joystick, int button);
using LockJoysticks = void (*)();
using GetError = const char* (*)();

struct Sdl2 {
  InitSubSystem init;
  AttachVirtual attach;
  DetachVirtual detach;
  NumJoysticks count;
  IsVirtual isVirtual;
  JoystickOpen open;
  JoystickClose close;
  SetVirtualButton setButton;
  GetButton button;
  LockJoysticks lock;
  LockJoysticks unlock;
  GetError error;
};

// Whether the game has read `button` as down: SDL 2 takes a virtual pad's buttons into the joystick's state only when
// the game looks at its events, and a press let go before that look is never seen (a loaded machine may not run the
// game for a tenth of a second), as a real pad's would be, whose presses come as events.
bool seenDown(const Sdl2& sdl2, void* pad, int button) {
  sdl2.lock();
  const bool down = sdl2.button(pad, button) != 0;
  sdl2.unlock();
  return down;
}

// A virtual pad of the standard layout attached and opened (for its buttons to be set), or null.
void* plug(const Sdl2& sdl2) {
  const int index = sdl2.attach(kJoystickTypeGameController, kAxes, kButtons, 0);
  void* pad = index >= 0 ? sdl2.open(index) : nullptr;
  if (pad == nullptr) std::fprintf(stderr, "virtual pad: not attached: %s\n", sdl2.error());
  return pad;
}

void unplug(const Sdl2& sdl2, void*& pad) {
  if (pad == nullptr) return;
  sdl2.close(pad);
  pad = nullptr;
  for (int i = 0; i < sdl2.count(); ++i)
    if (sdl2.isVirtual(i)) sdl2.detach(i);
}

// Reads the script's lines until the fifo's last writer is gone for good (the game then ends with the script).
void pressAsTold(const char* fifo, void* pad, Sdl2 sdl2) {
  for (;;) {
    FILE* commands = std::fopen(fifo, "r");  // waits for the script to open it for writing
    if (commands == nullptr) return;
    char line[64];
    while (std::fgets(line, sizeof line, commands) != nullptr) {
      int button, down;
      if (std::strncmp(line, "unplug", 6) == 0) {
        unplug(sdl2, pad);
      } else if (std::strncmp(line, "plug", 4) == 0) {
        if (pad == nullptr) pad = plug(sdl2);
      } else if (pad != nullptr && std::sscanf(line, "%d %d", &button, &down) == 2) {
        // A press is let go only once the game has seen it, or after 10 s (the game not looking at all).
        for (int waited = 0; down == 0 && waited < 1000 && !seenDown(sdl2, pad, button); ++waited)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sdl2.setButton(pad, button, down != 0 ? 1 : 0);
      }
    }
    std::fclose(commands);
  }
}

template <typename F>
F find(void* library, const char* name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

__attribute__((constructor)) void attachPad() {
  const char* fifo = std::getenv("NIBBEX_TEST_PAD");
  if (fifo == nullptr) return;
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) {
    std::fprintf(stderr, "virtual pad: no SDL 2: %s\n", dlerror());
    return;
  }
  const Sdl2 sdl2{find<InitSubSystem>(library, "SDL_InitSubSystem"),
                  find<AttachVirtual>(library, "SDL_JoystickAttachVirtual"),
                  find<DetachVirtual>(library, "SDL_JoystickDetachVirtual"),
                  find<NumJoysticks>(library, "SDL_NumJoysticks"),
                  find<IsVirtual>(library, "SDL_JoystickIsVirtual"),
                  find<JoystickOpen>(library, "SDL_JoystickOpen"),
                  find<JoystickClose>(library, "SDL_JoystickClose"),
                  find<SetVirtualButton>(library, "SDL_JoystickSetVirtualButton"),
                  find<GetButton>(library, "SDL_JoystickGetButton"),
                  find<LockJoysticks>(library, "SDL_LockJoysticks"),
                  find<LockJoysticks>(library, "SDL_UnlockJoysticks"),
                  find<GetError>(library, "SDL_GetError")};
  if (sdl2.init == nullptr || sdl2.attach == nullptr || sdl2.detach == nullptr || sdl2.count == nullptr ||
      sdl2.isVirtual == nullptr || sdl2.open == nullptr || sdl2.close == nullptr || sdl2.setButton == nullptr ||
      sdl2.button == nullptr || sdl2.lock == nullptr || sdl2.unlock == nullptr || sdl2.error == nullptr) {
    std::fprintf(stderr, "virtual pad: this SDL 2 has no virtual joysticks\n");
    return;
  }
  // Only the joysticks: whatever else SDL 2 makes of a pad is the game's to start.
  if (sdl2.init(kInitJoystick) != 0) {
    std::fprintf(stderr, "virtual pad: no joysticks: %s\n", sdl2.error());
    return;
  }
  void* pad = plug(sdl2);
  if (pad == nullptr) return;
  std::thread(pressAsTold, fifo, pad, sdl2).detach();
}

}  // namespace
