// A per-test watchdog: a test that hangs (a menu that never gets its input, a loop that never ends) fails by
// name within a bound instead of holding up the whole run.
#pragma once

// Every test runs under this bound unless it arms its own: generous, since the sanitizer builds are slow.
constexpr unsigned kDefaultWatchdogSeconds = 60;
// Tests that open the menu feed it queued events; with the events used up it would wait for ever, so they
// allow far less.
constexpr unsigned kInputWatchdogSeconds = 30;
// Tests that wait on another thread take many times their usual time on a loaded machine; they get the most
// the suites' ctest bound (120 s) leaves.
constexpr unsigned kThreadRaceWatchdogSeconds = 110;

// The test programs' main calls this once: from then on each test starts with the default watchdog armed,
// and it is disarmed when the test ends.
void installWatchdog();
// Re-arms the watchdog for the running test: after `seconds` the program prints the test's name and ends
// with a failure status. Called by tests and fixtures that know their own bound.
void armWatchdog(unsigned seconds);
