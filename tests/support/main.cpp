// The test programs' entry: every unit and integration test runs headless and on the scripted clock unless told
// otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scripted/clock.h"
#include "support/watchdog.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  installWatchdog();
  platform::useClock(platform::scripted::clock);
  return RUN_ALL_TESTS();
}
