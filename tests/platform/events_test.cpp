// The desktop's quit requests reach the game's way out from every look at the event queue: polling, waiting and
// dropping input; a moving mouse never reaches the queue at all.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "platform/events.h"
#include "platform/exit.h"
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
// the name entry or end a pause. A plain Return is handed on.
TEST(FullScreenKeys, AreTakenAndNotHandedOn) {
  openHeadlessScreen();
  platform::initEvents(platform::QuitRequests::PASS_ON);
  auto press = [](SDLKey key, SDLMod mod) {
    SDL_Event e = keyDown(key, mod);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
  };
  press(SDLK_F11, KMOD_NONE);
  press(SDLK_RETURN, KMOD_LALT);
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
  EXPECT_EQ(event.kind, platform::EventKind::KEY_DOWN);
  EXPECT_FALSE(platform::pollEvent(&event));
  for (const SDL_Event& e : arrivals) push(e);
  platform::waitEvent(&event);
  EXPECT_EQ(event.kind, platform::EventKind::KEY_DOWN) << "a wait was ended by a focus event";
  closeHeadlessScreen();
}

}  // namespace
