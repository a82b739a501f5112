// The seam between SDL's queue and the game: each key, tap and quit request pushed through SDL comes out of the
// platform layer as the game's own event, and what the game does not take never comes out at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/keys.h"
#include "platform/sdl_events.h"
#include "support/game_folder.h"

namespace {

using platform::EventKind;
using platform::GameEvent;

// Every key of the game's table, and the characters the name entry types, which come as themselves.
constexpr int kKeys[] = {KEY_BACKSPACE, KEY_RETURN, KEY_PAUSE, KEY_ESCAPE, KEY_P,  KEY_UP, KEY_DOWN,
                         KEY_RIGHT,     KEY_LEFT,   KEY_F1,    KEY_F2,     KEY_F3, KEY_F4, KEY_MENU,
                         'a',           'z',        '0',       '9',        ' '};

SDL_Event sdlKey(Uint8 type, int key) {
  SDL_Event e{};
  e.type = e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = static_cast<SDLKey>(key);
  return e;
}

SDL_Event sdlButton(Uint8 type, int x, int y) {
  SDL_Event e{};
  e.type = e.button.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  return e;
}

// The mouse moved to (x, y) with the left button held, or with none.
SDL_Event sdlMotion(int x, int y, bool held) {
  SDL_Event e{};
  e.type = e.motion.type = SDL_MOUSEMOTION;
  e.motion.state = held ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  return e;
}

SDL_Event sdlOfType(Uint8 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class GameEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    openHeadlessScreen();
    platform::initEvents(platform::QuitRequests::PASS_ON);
  }
  void TearDown() override { closeHeadlessScreen(); }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }
};

// A key pressed and let go through SDL's queue comes out as the same key of the game's table, down then up.
TEST_F(GameEvents, EveryKeyRoundTripsThroughTheQueue) {
  for (int key : kKeys) {
    push(sdlKey(SDL_KEYDOWN, key));
    push(sdlKey(SDL_KEYUP, key));
    GameEvent event;
    for (EventKind kind : {EventKind::KEY_PRESS, EventKind::KEY_RELEASE}) {
      ASSERT_TRUE(platform::pollEvent(&event)) << "key " << key;
      EXPECT_EQ(event.kind, kind) << "key " << key;
      EXPECT_EQ(event.key, key);
    }
    EXPECT_FALSE(platform::pollEvent(&event));
  }
}

// A stylus press and lift keep their place on the 240 x 320 screen, corners included; any button is the stylus.
TEST_F(GameEvents, ATapKeepsItsScreenPosition) {
  const int spots[][2] = {{0, 0}, {239, 0}, {0, 319}, {239, 319}, {11, 296}, {200, 300}};
  for (const auto& spot : spots) {
    push(sdlButton(SDL_MOUSEBUTTONDOWN, spot[0], spot[1]));
    push(sdlButton(SDL_MOUSEBUTTONUP, spot[0], spot[1]));
    GameEvent event;
    for (EventKind kind : {EventKind::TAP, EventKind::TAP_UP}) {
      ASSERT_TRUE(platform::pollEvent(&event));
      EXPECT_EQ(event.kind, kind);
      EXPECT_EQ(event.x, spot[0]);
      EXPECT_EQ(event.y, spot[1]);
      EXPECT_EQ(event.key, 0);
    }
  }
  SDL_Event right = sdlButton(SDL_MOUSEBUTTONDOWN, 5, 6);
  right.button.button = SDL_BUTTON_RIGHT;
  GameEvent event;
  ASSERT_TRUE(platform::gameEventOf(right, &event));
  EXPECT_TRUE(event.kind == EventKind::TAP && event.x == 5 && event.y == 6);
}

// The mouse moved with a button held is a drag; a run of motions queued one after the other comes out as one, the
// last, so a drag never fills the queue; a motion after the release keeps its place behind it.
TEST_F(GameEvents, AHeldMouseMovingIsOneDragWhereItIsNow) {
  push(sdlButton(SDL_MOUSEBUTTONDOWN, 60, 150));
  push(sdlMotion(80, 150, true));
  push(sdlMotion(120, 152, true));
  push(sdlMotion(180, 151, true));
  push(sdlButton(SDL_MOUSEBUTTONUP, 180, 151));
  push(sdlMotion(200, 160, true));
  struct Expected {
    EventKind kind;
    int x, y;
  };
  const Expected expected[] = {{EventKind::TAP, 60, 150},
                               {EventKind::DRAG, 180, 151},
                               {EventKind::TAP_UP, 180, 151},
                               {EventKind::DRAG, 200, 160}};
  for (const Expected& e : expected) {
    GameEvent event;
    ASSERT_TRUE(platform::pollEvent(&event));
    EXPECT_EQ(event.kind, e.kind);
    EXPECT_EQ(event.x, e.x);
    EXPECT_EQ(event.y, e.y);
  }
  GameEvent event;
  EXPECT_FALSE(platform::pollEvent(&event));

  // Held down, the mouse reports beyond the window too: the drag stays on the screen's edge.
  const int beyond[][4] = {{-5, -1, 0, 0}, {300, 400, 239, 319}, {-200, 100, 0, 100}, {239, 319, 239, 319}};
  for (const auto& b : beyond) {
    ASSERT_TRUE(platform::gameEventOf(sdlMotion(b[0], b[1], true), &event));
    EXPECT_TRUE(event.kind == EventKind::DRAG && event.x == b[2] && event.y == b[3]) << b[0] << ", " << b[1];
  }
  EXPECT_FALSE(platform::gameEventOf(sdlMotion(100, 100, false), &event));
}

// Where quit requests are passed on, the close button comes out as the game's quit request; the window wanting
// its picture again comes out for the menu to redraw; what the game never reads is passed over, so a press
// behind it is the next event.
TEST_F(GameEvents, QuitAndRedrawComeOutAndTheRestIsPassedOver) {
  struct Case {
    const char* what;
    SDL_Event sdl;
    bool taken;
    EventKind kind;
  };
  SDL_Event regained{};
  regained.type = regained.active.type = SDL_ACTIVEEVENT;
  regained.active.gain = 1;
  regained.active.state = SDL_APPINPUTFOCUS;
  const Case cases[] = {
      {"close button", sdlOfType(SDL_QUIT), true, EventKind::QUIT},
      {"uncovered", sdlOfType(SDL_VIDEOEXPOSE), true, EventKind::REDRAW},
      {"resized", sdlOfType(SDL_VIDEORESIZE), true, EventKind::REDRAW},
      {"the keyboard back", regained, false, EventKind::QUIT},
      {"a user event", sdlOfType(SDL_USEREVENT), false, EventKind::QUIT},
      {"mouse motion", sdlOfType(SDL_MOUSEMOTION), false, EventKind::QUIT},
  };
  for (const Case& c : cases) {
    push(c.sdl);
    push(sdlKey(SDL_KEYDOWN, KEY_P));
    GameEvent event;
    ASSERT_TRUE(platform::pollEvent(&event)) << c.what;
    if (c.taken) {
      EXPECT_EQ(event.kind, c.kind) << c.what;
      ASSERT_TRUE(platform::pollEvent(&event)) << c.what;
    }
    EXPECT_EQ(event.kind, EventKind::KEY_PRESS) << c.what << " was handed on";
    EXPECT_EQ(event.key, KEY_P) << c.what;
    EXPECT_FALSE(platform::pollEvent(&event)) << c.what;
  }
}

}  // namespace
