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
void stepD() { say("D"); }
void saveAndLeave() {
  say("S");
  platform::saveNow();  // a save asked for on the way out: the way out saves already
}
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

// A page can be closed without any way out: the steps that keep the player's data run on their own, in the order
// the way out runs them, and none of the others; they still run with the others when the game leaves.
TEST(ExitRegistryDeathTest, SavingNowRunsOnlyTheStepsThatKeepThePlayersDataInTheirOrder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto standUp = [] {
    platform::atExit(stepA, true, true);
    platform::atExit(stepB, false);
    platform::atExit(stepC, false, true);
    platform::atExit(stepD, true);
  };
  EXPECT_EXIT(
      {
        standUp();
        platform::saveNow();
        say("|");
        platform::saveNow();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^CA\\|CA$");
  EXPECT_EXIT(
      {
        standUp();
        platform::leave(0);
      },
      ::testing::ExitedWithCode(0), "^DCBA$");
  EXPECT_EXIT(
      {
        standUp();
        platform::atExit(saveAndLeave, false, true);
        platform::leave(0);
      },
      ::testing::ExitedWithCode(0), "^SDCBA$");
}

}  // namespace
