// The desktop's quit requests reach the game's way out from every look at the event queue: polling, waiting and
// dropping input; a moving mouse never reaches the queue at all.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exit.h"
#include "platform/gamepad.h"
#include "platform/scripted/clock.h"
#include "support/game_folder.h"
#include "support/input.h"

namespace {

// Stands in for the game's way out: a status of its own, so the test tells it from any other exit.
constexpr int kQuitStatus = 42;
[[noreturn]] void quitForTest() { std::_Exit(kQuitStatus); }

struct Request {
  const char* what;
  std::function<void()> send;
};
const Request kRequests[] = {
    {"close button",
     [] {
       SDL_Event quit{};
       quit.type = SDL_QUIT;
       SDL_PushEvent(&quit);
     }},
    {"SIGINT", [] { raise(SIGINT); }},
    {"SIGTERM", [] { raise(SIGTERM); }},
    {"SIGHUP", [] { raise(SIGHUP); }},
};

struct Look {
  const char* what;
  std::function<void()> look;
};
const Look kLooks[] = {
    {"poll",
     [] {
       platform::GameEvent event;
       platform::pollEvent(&event);
     }},
    {"wait",
     [] {
       platform::GameEvent event;
       platform::waitEvent(&event);
     }},
    {"drop", [] { platform::dropEvents(32); }},
};

TEST(QuitRequestsDeathTest, EveryRequestReachesTheWayOutFromEveryLookAtTheQueue) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Request& request : kRequests) {
    for (const Look& look : kLooks) {
      EXPECT_EXIT(
          {
            alarm(5);  // a lost request would leave the wait waiting: the alarm ends it as a failure
            openHeadlessScreen();
            platform::atExit(quitForTest, false);  // stands in for the game's own steps
            platform::initEvents(platform::QuitRequests::LEAVE);
            request.send();
            look.look();
            std::_Exit(0);  // the request was lost
          },
          ::testing::ExitedWithCode(kQuitStatus), "")
          << request.what << ", " << look.what;
    }
  }
}

// F11 and Alt+Return switch full screen wherever the game is; they are used up there, so they never type into
// the name entry or end a pause, nor does the Alt pressed first. A plain Return is handed on.
TEST(FullScreenKeys, AreTakenAndNotHandedOn) {
  openHeadlessScreen();
  platform::initEvents(platform::QuitRequests::PASS_ON);
  auto push = [](SDLKey key, SDLMod mod, bool down) {
    SDL_Event e = keyDown(key, mod);
    if (!down) {
      e.type = e.key.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 0);
  };
  auto press = [&push](SDLKey key, SDLMod mod) { push(key, mod, true); };
  press(SDLK_F11, KMOD_NONE);
  for (const SDLKey alt : {SDLK_LALT, SDLK_RALT}) {  // as a player types it: Alt down, Return, Alt up
    const SDLMod held = alt == SDLK_LALT ? KMOD_LALT : KMOD_RALT;
    press(alt, KMOD_NONE);
    press(SDLK_RETURN, held);
    push(alt, KMOD_NONE, false);
  }
  press(SDLK_a, KMOD_NONE);
  press(SDLK_RETURN, KMOD_NONE);
  platform::GameEvent event;
  ASSERT_TRUE(platform::pollEvent(&event));
  EXPECT_EQ(event.key, SDLK_a);
  ASSERT_TRUE(platform::pollEvent(&event));
  EXPECT_EQ(event.key, SDLK_RETURN);
  EXPECT_FALSE(platform::pollEvent(&event));
  closeHeadlessScreen();
}

// Dropping input drops presses, not the window's asks for its picture: a window put full screen just after the
// splash was drawn asks for it while the wait for a tap drops what came before it. One ask, however many came,
// stays for the next look, which shows the screen again and hands on a REDRAW.
TEST(DroppedInput, KeepsTheWindowsAskForItsPicture) {
  openHeadlessScreen();
  platform::initEvents(platform::QuitRequests::PASS_ON);
  SDL_Event expose{};
  expose.type = SDL_VIDEOEXPOSE;
  SDL_Event resize{};
  resize.type = SDL_VIDEORESIZE;
  for (SDL_Event event : {keyDown(SDLK_a, KMOD_NONE), expose, keyDown(SDLK_b, KMOD_NONE), resize, expose})
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  platform::dropEvents(32);
  platform::GameEvent event;
  ASSERT_TRUE(platform::pollEvent(&event));
  EXPECT_EQ(event.kind, platform::EventKind::REDRAW);
  EXPECT_FALSE(platform::pollEvent(&event)) << "a dropped press came through, or the ask more than once";
  closeHeadlessScreen();
}

// A wait for a press that a message in the middle of play makes passes over the presses of its first moments,
// which the player meant for play; the first press after them ends it, and a release never does. The events come
// at set ticks from a source of the test's own, on a clock that shows the tick of the last one taken.
struct Arrival {
  uint32_t at;  // ms after the wait began
  platform::EventKind kind;
};
constexpr Arrival kArrivals[] = {{100, platform::EventKind::KEY_PRESS}, {300, platform::EventKind::TAP},
                                 {499, platform::EventKind::KEY_PRESS}, {550, platform::EventKind::KEY_RELEASE},
                                 {700, platform::EventKind::TAP_UP},    {800, platform::EventKind::KEY_PRESS},
                                 {900, platform::EventKind::TAP}};
constexpr int kArrivalCount = sizeof kArrivals / sizeof kArrivals[0];
constexpr uint32_t kWaitStart = 70000;
uint32_t arrivalNow;  // the tick of the last event taken
int arrivalsTaken;

bool noArrival(platform::GameEvent*) { return false; }
void takeArrival(platform::GameEvent* event, uint32_t) {
  if (arrivalsTaken >= kArrivalCount) {  // a wait that outlasts every press is ended by one long after
    ADD_FAILURE() << "the wait outlasted every press";
    arrivalNow = kWaitStart + 60000;
    *event = platform::GameEvent{platform::EventKind::KEY_PRESS, 0, 0, 0};
    return;
  }
  arrivalNow = kWaitStart + kArrivals[arrivalsTaken].at;
  *event = platform::GameEvent{kArrivals[arrivalsTaken++].kind, 0, 0, 0};
}
const uint8_t* noKeys() { return nullptr; }
void dropNothing(int) {}
uint32_t arrivalTicks() { return arrivalNow; }

TEST(WaitForPress, PassesOverThePressesOfItsFirstMoments) {
  const platform::EventSource arrivals{noArrival, takeArrival, noKeys, dropNothing};
  const platform::Clock clock{arrivalTicks,
                              [](uint32_t) {},
                              [](uint32_t, platform::EventTest) {},
                              [](uint32_t, platform::TimerCallback) {},
                              platform::takePressAfter,
                              [] {}};
  struct Case {
    uint32_t deafMs;
    int lastTaken;  // the index of the press that ended the wait
  };
  const Case cases[] = {{0, 0}, {300, 1}, {499, 2}, {500, 5}, {900, 6}};
  platform::useClock(clock);
  platform::useEventSource(arrivals);
  for (const Case& c : cases) {
    arrivalNow = kWaitStart;
    arrivalsTaken = 0;
    platform::GameEvent press;
    platform::waitForPress(c.deafMs, &press);
    EXPECT_EQ(arrivalsTaken - 1, c.lastTaken) << "deaf for " << c.deafMs << " ms";
  }
  platform::useEventSource(platform::liveEvents);
  platform::useClock(platform::scripted::clock);
}

// The desktop's frame wait ends as soon as a press it asks about is queued, a pad's button as the key it stands for,
// and leaves that press for the next look; with other events queued, it waits its whole time.
bool opensMenu(const platform::GameEvent& event) {
  return event.kind == platform::EventKind::KEY_PRESS && (event.key == SDLK_ESCAPE || event.key == SDLK_MENU);
}

TEST(FrameWait, EndsOnAQueuedPressItAsksAboutAndLeavesItQueued) {
  openHeadlessScreen();
  platform::initEvents(platform::QuitRequests::PASS_ON);
  SDL_Event padBack{};
  padBack.type = padBack.jbutton.type = SDL_JOYBUTTONDOWN;
  padBack.jbutton.button = platform::PAD_BACK;
  padBack.jbutton.state = SDL_PRESSED;
  struct Case {
    const char* what;
    SDL_Event queued;
    bool ends;
  };
  const Case cases[] = {
      {"Up", keyDown(SDLK_UP), false}, {"Escape", keyDown(SDLK_ESCAPE), true}, {"a pad's Back", padBack, true}};
  for (const Case& c : cases) {
    SDL_Event queued = c.queued;
    ASSERT_EQ(SDL_PushEvent(&queued), 0);
    const uint32_t start = SDL_GetTicks();
    platform::delayUnlessQueued(c.ends ? 3000 : 60, opensMenu);
    const uint32_t waited = SDL_GetTicks() - start;
    if (c.ends) {
      EXPECT_LT(waited, 1500u) << c.what << " queued did not end the wait";
    } else {
      EXPECT_GE(waited, 60u) << c.what << " ended the wait";
    }
    platform::GameEvent event;
    ASSERT_TRUE(platform::pollEvent(&event)) << c.what << " was not left for the game";
    EXPECT_EQ(event.kind, platform::EventKind::KEY_PRESS) << c.what;
    EXPECT_FALSE(platform::pollEvent(&event));
  }
  closeHeadlessScreen();
}

// Of the window's focus events only its loss of the keyboard and its minimising reach the game, and only the play
// loop's poll: the mouse coming and going, and the window coming back, mean nothing, and the menu and the waits
// for a press go on when the window is left.
TEST(FocusEvents, OnlyLeavingTheWindowReachesThePlayLoop) {
  openHeadlessScreen();
  platform::initEvents(platform::QuitRequests::PASS_ON);
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); };
  auto active = [](uint8_t gain, uint8_t state) {
    SDL_Event e{};
    e.type = e.active.type = SDL_ACTIVEEVENT;
    e.active.gain = gain;
    e.active.state = state;
    return e;
  };
  const SDL_Event arrivals[] = {active(0, SDL_APPMOUSEFOCUS), active(1, SDL_APPINPUTFOCUS),
                                active(0, SDL_APPINPUTFOCUS), active(1, SDL_APPACTIVE),
                                active(0, SDL_APPACTIVE),     keyDown(SDLK_a)};
  for (const SDL_Event& e : arrivals) push(e);
  platform::GameEvent event;
  for (int lost = 0; lost < 2; ++lost) {
    ASSERT_TRUE(platform::pollEvent(&event));
    EXPECT_EQ(event.kind, platform::EventKind::LEAVE_WINDOW) << "loss " << lost;
  }
  ASSERT_TRUE(platform::pollEvent(&event));
  EXPECT_EQ(event.kind, platform::EventKind::KEY_PRESS);
  EXPECT_FALSE(platform::pollEvent(&event));
  for (const SDL_Event& e : arrivals) push(e);
  platform::waitEvent(&event);
  EXPECT_EQ(event.kind, platform::EventKind::KEY_PRESS) << "a wait was ended by a focus event";
  closeHeadlessScreen();
}

}  // namespace
