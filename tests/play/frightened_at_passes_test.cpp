// The frightened timer kept on the main thread, as demos run it: each stage fires at the first pass boundary at
// or after the tick the timer's own thread would have fired it, and never between passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/records.h"
#include "platform/clock.h"
#include "platform/scripted/clock.h"
#include "play/level.h"
#include "play/loop.h"
#include "play/modes.h"

namespace {

// Scripted ticks that pass only when the test says so, with the pass timer in place of the scripted one.
const platform::Clock kPassTimerOnScriptedTicks{platform::scripted::clock.ticks,        platform::scripted::advance,
                                                platform::scripted::clock.delayUnless,  platform::setPassTimer,
                                                platform::scripted::clock.waitForPress, platform::runPassTimer};

class PassTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::scripted::reset();
    platform::useClock(kPassTimerOnScriptedTicks);
    platform::setPassTimer(0, nullptr);
    fired.clear();
  }
  void TearDown() override {
    platform::setPassTimer(0, nullptr);
    platform::useClock(platform::scripted::clock);
  }
  // Stages as the frightened timer has them, shortened: 8 s, then five of 100 ms, then stop. Each firing notes
  // the pass it ran in.
  static uint32_t stage(uint32_t) {
    fired.push_back(pass);
    return fired.size() < 6 ? 100 : 0;
  }
  static std::vector<int> fired;
  static int pass;
};
std::vector<int> PassTimer::fired;
int PassTimer::pass;

// Passes of uneven length, among them one long enough for three stages: those all run at its end, in order, and
// the stages after them keep the thread timer's times instead of counting from that late pass.
TEST_F(PassTimer, EachStageRunsAtThePassBoundaryAtOrAfterItsTick) {
  // Boundaries at ticks 15, 30, 8000, 8015 ... 8105, then 8455 after the long pass, 8470 ... 8530.
  const uint32_t passMs[] = {15, 15, 7970, 15, 15, 15, 15, 15, 15, 15, 350, 15, 15, 15, 15, 15};
  std::vector<uint32_t> ticksAt;  // the tick at each pass boundary
  platform::setTimer(8000, stage);
  for (pass = 0; pass < static_cast<int>(std::size(passMs)); ++pass) {
    platform::scripted::advance(passMs[pass]);
    const size_t before = fired.size();
    ticksAt.push_back(platform::ticks());
    EXPECT_EQ(fired.size(), before) << "a stage ran between passes";
    platform::atPass();
  }
  // The thread timer's times: 8000, 8100, 8200, 8300, 8400, 8500. Each runs at the first boundary that reached it.
  std::vector<int> expected;
  for (uint32_t due = 8000; due <= 8500; due += 100) {
    size_t p = 0;
    while (p < ticksAt.size() && ticksAt[p] < due) ++p;
    expected.push_back(static_cast<int>(p));
  }
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), 10), 3) << "the long pass' end runs three stages";
}

// A second energizer starts the stages afresh from its own tick, and a cleared maze stops them.
TEST_F(PassTimer, SettingItAgainRestartsAndZeroStops) {
  pass = 0;
  platform::setTimer(8000, stage);
  platform::scripted::advance(7990);
  platform::atPass();
  platform::setTimer(8000, stage);
  platform::scripted::advance(7999);
  platform::atPass();
  EXPECT_TRUE(fired.empty()) << "the first start was not replaced";
  platform::scripted::advance(1);
  platform::atPass();
  EXPECT_EQ(fired.size(), 1u);
  platform::setTimer(0, nullptr);
  platform::scripted::advance(1000);
  platform::atPass();
  EXPECT_EQ(fired.size(), 1u) << "a stopped timer fired";
}

// The play loop runs the timer at the start of each pass: the frightened ghosts blink no sooner than the pass
// after their 8 s are up, while the test's clock ran the timer on its thread in the delay itself.
TEST_F(PassTimer, ThePlayLoopRunsTheFrightenedStagesBeforeEachPass) {
  startLevel(0);
  for (GhostRecord& g : ghosts) g.movePeriod = 250;  // kept in their house
  gameState.paused = 1;                              // and the player where it is
  uint8_t keys[512];
  std::memset(keys, 0, sizeof keys);
  startFrightened();
  platform::scripted::advance(8000);
  EXPECT_EQ(ghostMode(0), GHOST_FRIGHTENED) << "the stage ran off the pass";
  advancePlay(keys, nullptr);
  EXPECT_EQ(ghostMode(0), GHOST_FRIGHTENED_HIDDEN);
  platform::scripted::advance(100);
  advancePlay(keys, nullptr);
  EXPECT_EQ(ghostMode(0), GHOST_FRIGHTENED);
  stopFrightenedTimer();
  gameState.paused = 0;
}

}  // namespace
