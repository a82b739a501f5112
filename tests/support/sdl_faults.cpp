// A stand-in for three of SDL's start-up calls, SDL's shutdown and the system's rename, preloaded into the real game
// by tests (LD_PRELOAD), that fails the one NIBBEX_SDL_FAULT names as SDL would, with SDL's error text "injected
// failure"; the others reach SDL itself. So each fatal failure point of start-up can be met on any machine.
// NIBBEX_SDL_FAULT=SDL_Linked_Version makes SDL's version the classic library's last, 1.2.15, for the game's word on
// what it lacks without the compatibility layer; NIBBEX_SDL_FAULT=SDL_Quit makes SDL's shutdown take 5 s, as a busy
// machine may; NIBBEX_SDL_FAULT=rename fails the system's rename with EIO, for a save that can fail only at its very
// end: every other way a save fails is seen before the sitting starts; NIBBEX_SDL_FAULT=fsync fails the flush of a
// folder with EIO, as a failing disk may once the new file is in place; NIBBEX_SDL_FAULT=slow-window makes the
// window take 6 s to be set up, as a window manager on a busy machine may, and says on standard error when the
// audio device was opened more than 4 s after the audio started (SDL's ALSA driver starts a thread then that looks
// for devices 5 s later, which must not meet the mixer's opening).
#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool faultIs(const char* name) {
  const char* fault = std::getenv("NIBBEX_SDL_FAULT");
  return fault != nullptr && std::strcmp(fault, name) == 0;
}

bool failing(const char* call) {
  const char* fault = std::getenv("NIBBEX_SDL_FAULT");
  if (fault == nullptr || std::strcmp(fault, call) != 0) return false;
  SDL_SetError("injected failure");
  return true;
}

template <typename Function>
Function real(const char* call) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, call));
}

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
  if (failing("SDL_Init")) return -1;
  return real<int (*)(Uint32)>("SDL_Init")(flags);
}

Uint32 audioStarted = 0;  // SDL's ticks when the audio last started, for slow-window

int SDL_InitSubSystem(Uint32 flags) {
  if ((flags & SDL_INIT_VIDEO) != 0 && failing("SDL_InitSubSystem")) return -1;
  const int started = real<int (*)(Uint32)>("SDL_InitSubSystem")(flags);
  if ((flags & SDL_INIT_AUDIO) != 0) audioStarted = SDL_GetTicks();
  return started;
}

int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
  const Uint32 late = SDL_GetTicks() - audioStarted;
  if (faultIs("slow-window") && late > 4000)
    std::fprintf(stderr, "the audio device opened %u ms after the audio started\n", static_cast<unsigned>(late));
  return real<int (*)(SDL_AudioSpec*, SDL_AudioSpec*)>("SDL_OpenAudio")(desired, obtained);
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bits, Uint32 flags) {
  if (failing("SDL_SetVideoMode")) return nullptr;
  if (faultIs("slow-window")) poll(nullptr, 0, 6000);  // not a nap: the tests take one for a wait for input
  return real<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode")(width, height, bits, flags);
}

const SDL_version* SDL_Linked_Version() {
  static const SDL_version classic = {1, 2, 15};
  if (failing("SDL_Linked_Version")) return &classic;
  return real<const SDL_version* (*)()>("SDL_Linked_Version")();
}

int rename(const char* from, const char* to) {
  if (failing("rename")) {
    errno = EIO;
    return -1;
  }
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int fsync(int descriptor) {
  struct stat info;
  if (fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) && failing("fsync")) {
    errno = EIO;
    return -1;
  }
  return real<int (*)(int)>("fsync")(descriptor);
}

void SDL_Quit() {
  if (failing("SDL_Quit")) sleep(5);
  real<void (*)()>("SDL_Quit")();
}

}  // extern "C"
