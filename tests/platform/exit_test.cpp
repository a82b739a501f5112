// The exit registry: which steps each way out runs, in what order, and that they run once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/exit.h"

namespace {

// Each step writes its letter to standard error, which the death test reads back.
void say(const char* letter) { [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, letter, 1); }
void stepA() { say("A"); }
void stepB() { say("B"); }
void stepC() { say("C"); }
void leaveAgain() {
  say("L");
  platform::leave(7);
}

TEST(ExitRegistryDeathTest, StepsRunLastAddedFirstOnceAndOnlyTheMarkedOnesAfterAFatalError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto standUp = [] {
    platform::atExit(stepA, true);
    platform::atExit(stepB, false);
    platform::atExit(stepA, false);  // added again: keeps its first place and its mark
    platform::atExit(stepC, true);
  };
  EXPECT_EXIT(
      {
        standUp();
        platform::leave(0);
      },
      ::testing::ExitedWithCode(0), "^CBA$");
  EXPECT_EXIT(
      {
        standUp();
        platform::leave(1);
      },
      ::testing::ExitedWithCode(1), "^CBA$");
  EXPECT_EXIT(
      {
        standUp();
        platform::leaveAfterFatalError();
      },
      ::testing::ExitedWithCode(1), "^CA$");
  // A way out taken by a step (a fatal error inside it, a display lost during SDL's shutdown) ends the process
  // with its own status at once: nothing runs twice, and what was left of the first way is given up.
  EXPECT_EXIT(
      {
        standUp();
        platform::atExit(leaveAgain, true);
        platform::leave(0);
      },
      ::testing::ExitedWithCode(7), "^L$");
}

}  // namespace
