// A pad for the end-to-end scripts, which have no real one: preloaded into the game (LD_PRELOAD), it attaches SDL 2's
// virtual joystick in the standard controller layout before the game looks for pads, and presses its buttons
// as the script says through the fifo NIBBEX_TEST_PAD names, one line a change: "BUTTON 1" presses, "BUTTON 0"
// lets go (the layout's numbers, as platform/gamepad.h names them). The game itself is not told of it: it meets
// the pad as it would meet one plugged in, through the compatibility layer.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// SDL 2's numbers and calls, by name, so that no SDL 2 headers are needed.
constexpr unsigned kInitJoystick = 0x200;
constexpr int kJoystickTypeGameController = 1;
constexpr int kAxes = 6;      // both sticks and both triggers
constexpr int kButtons = 15;  // south to the d-pad's right, as the layout numbers them

using InitSubSystem = int (*)(unsigned);
using AttachVirtual = int (*)(int type, int axes, int buttons, int hats);
using JoystickOpen = void* (*)(int index);
using SetVirtualButton = int (*)(void* joystick, int button, unsigned char value);
using GetError = const char* (*)();

// Reads the script's lines until the fifo's last writer is gone for good (the game then ends with the script).
void pressAsTold(const char* fifo, void* pad, SetVirtualButton setButton) {
  for (;;) {
    FILE* commands = std::fopen(fifo, "r");  // waits for the script to open it for writing
    if (commands == nullptr) return;
    int button, down;
    while (std::fscanf(commands, "%d %d", &button, &down) == 2) setButton(pad, button, down != 0 ? 1 : 0);
    std::fclose(commands);
  }
}

__attribute__((constructor)) void attachPad() {
  const char* fifo = std::getenv("NIBBEX_TEST_PAD");
  if (fifo == nullptr) return;
  void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (sdl2 == nullptr) {
    std::fprintf(stderr, "virtual pad: no SDL 2: %s\n", dlerror());
    return;
  }
  auto init = reinterpret_cast<InitSubSystem>(dlsym(sdl2, "SDL_InitSubSystem"));
  auto attach = reinterpret_cast<AttachVirtual>(dlsym(sdl2, "SDL_JoystickAttachVirtual"));
  auto open = reinterpret_cast<JoystickOpen>(dlsym(sdl2, "SDL_JoystickOpen"));
  auto setButton = reinterpret_cast<SetVirtualButton>(dlsym(sdl2, "SDL_JoystickSetVirtualButton"));
  auto error = reinterpret_cast<GetError>(dlsym(sdl2, "SDL_GetError"));
  if (init == nullptr || attach == nullptr || open == nullptr || setButton == nullptr || error == nullptr) {
    std::fprintf(stderr, "virtual pad: this SDL 2 has no virtual joysticks\n");
    return;
  }
  // Only the joysticks: whatever else SDL 2 makes of a pad is the game's to start.
  void* pad = nullptr;
  const int index = init(kInitJoystick) == 0 ? attach(kJoystickTypeGameController, kAxes, kButtons, 0) : -1;
  if (index >= 0) pad = open(index);
  if (pad == nullptr) {
    std::fprintf(stderr, "virtual pad: not attached: %s\n", error());
    return;
  }
  std::thread(pressAsTold, fifo, pad, setButton).detach();
}

}  // namespace
