// The watchdog behind every GoogleTest program: SIGALRM names the running test and ends the program.
// SDL turns SIGTERM and SIGINT into quit events that a waiting menu ignores, so a plain `timeout` cannot stop
// such a test; an alarm whose handler leaves with _exit always can.
#include "support/watchdog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Exit status of a test program stopped by its watchdog (distinct from 1, a failed test).
constexpr int kWatchdogStatus = 3;
constexpr size_t kMessageSize = 512;

// Written before each test so that the handler needs no allocation and no library call but write().
char message[kMessageSize];
size_t messageLength;
unsigned armedSeconds;

void onAlarm(int) {
  ssize_t written = write(STDERR_FILENO, message, messageLength);
  (void)written;  // nothing more can be done if standard error is gone
  _exit(kWatchdogStatus);
}

void prepareMessage(const char* suite, const char* name) {
  const int length = std::snprintf(message, kMessageSize,
                                   "\nwatchdog: %s.%s still running after %u s: a hang (a menu or a wait for a "
                                   "tap left without input?)\n",
                                   suite, name, armedSeconds);
  messageLength = length < 0 ? 0 : std::min(static_cast<size_t>(length), kMessageSize - 1);
}

class WatchdogListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { armWatchdog(kDefaultWatchdogSeconds); }
  void OnTestEnd(const ::testing::TestInfo&) override { alarm(0); }
};

}  // namespace

void installWatchdog() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = onAlarm;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  ::testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener);  // gtest owns it
}

void armWatchdog(unsigned seconds) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  armedSeconds = seconds;
  prepareMessage(test != nullptr ? test->test_suite_name() : "(no test)", test != nullptr ? test->name() : "");
  alarm(seconds);
}
