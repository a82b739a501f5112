// The environment that preloads the SDL stand-in (tests/support/sdl_faults.cpp) into the real game, for the app tests.
#pragma once
#include <cstdlib>
#include <string>

// Has the stand-in fail SDL's `call` or, for SDL_Linked_Version, report the classic SDL 1.2; ends with a space. A
// sanitizer's runtime must otherwise come first among the libraries; the stand-in is not instrumented.
inline std::string injected(const char* call) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return std::string("LD_PRELOAD=") + NIBBEX_SDL_FAULTS + " NIBBEX_SDL_FAULT=" + call + " ASAN_OPTIONS='" +
         (asan != nullptr ? asan : "") + ":verify_asan_link_order=0' ";
}
