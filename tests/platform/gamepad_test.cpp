// A gamepad as a second keyboard: which arrows its d-pad, hat and stick hold, which keys its buttons press, and
// the events of a pad coming out of the queue as those keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/gamepad.h"
#include "support/game_folder.h"

namespace {

using namespace platform;

constexpr uint8_t kUp = 1, kDown = 2, kLeft = 4, kRight = 8;  // bits of heldArrows

TEST(Gamepad, DpadHatAndStickHoldTheArrows) {
  struct Case {
    const char* what;
    GamepadState pad;
    uint8_t held;
  };
  auto dpad = [](GamepadButton b) {
    GamepadState s{};
    s.buttons[b] = true;
    return s;
  };
  const Case cases[] = {
      {"at rest", {}, 0},
      {"hat up", {1, 0, 0, {}}, kUp},
      {"hat down-left", {4 | 8, 0, 0, {}}, kDown | kLeft},
      {"hat right", {2, 0, 0, {}}, kRight},
      {"d-pad up", dpad(PAD_DPAD_UP), kUp},
      {"d-pad down", dpad(PAD_DPAD_DOWN), kDown},
      {"d-pad left", dpad(PAD_DPAD_LEFT), kLeft},
      {"d-pad right", dpad(PAD_DPAD_RIGHT), kRight},
      {"stick full left, y grows downward", {0, -32768, 32767, {}}, kLeft | kDown},
      {"stick up and right", {0, 20000, -20000, {}}, kUp | kRight},
      {"stick drifting at the threshold", {0, kStickThreshold, -kStickThreshold, {}}, 0},
      {"stick just past it", {0, kStickThreshold + 1, -kStickThreshold - 1, {}}, kUp | kRight},
      {"other buttons hold nothing", dpad(PAD_SOUTH), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(heldArrows(c.pad), c.held) << c.what;
  const int arrows[4] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
  for (int bit = 0; bit < 4; ++bit) EXPECT_EQ(arrowKey(bit), arrows[bit]);
}

TEST(Gamepad, SouthStartAndBackPressReturnPauseAndMenu) {
  for (int button = 0; button < kGamepadButtons; ++button) {
    const int expected = button == PAD_SOUTH   ? SDLK_RETURN
                         : button == PAD_START ? SDLK_PAUSE
                         : button == PAD_BACK  ? SDLK_MENU
                                               : 0;
    EXPECT_EQ(buttonKey(static_cast<uint8_t>(button)), expected) << "button " << button;
  }
}

SDL_Event hat(uint8_t value) {
  SDL_Event e{};
  e.type = e.jhat.type = SDL_JOYHATMOTION;
  e.jhat.which = 0;
  e.jhat.hat = 0;
  e.jhat.value = value;
  return e;
}

SDL_Event button(uint8_t b, bool down) {
  SDL_Event e{};
  e.type = e.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.which = 0;
  e.jbutton.button = b;
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// Through the queue, as a keyboard sends them: an arrow pushed is a press and stays held for steering until let go,
// which is its release; both arrows of a diagonal are pressed; buttons press and let go of their keys; the other
// buttons send nothing. The menu redraws at every event, so a pad's press shows at its release, as a key's does.
TEST(Gamepad, PadEventsComeOutOfTheQueueAsKeyPressesAndReleases) {
  openHeadlessScreen();
  platform::initEvents(platform::QuitRequests::PASS_ON);
  SDL_Event pushed[] = {hat(1),
                        hat(1 | 2),
                        hat(0),
                        hat(2 | 4),
                        hat(0),
                        button(PAD_WEST, true),
                        button(PAD_START, true),
                        button(PAD_START, false),
                        button(PAD_BACK, true),
                        button(PAD_SOUTH, true)};
  for (SDL_Event& e : pushed) ASSERT_EQ(SDL_PushEvent(&e), 0);
  GameEvent event;
  ASSERT_TRUE(pollEvent(&event));
  EXPECT_EQ(event.kind, EventKind::KEY_PRESS);
  EXPECT_EQ(event.key, SDLK_UP);
  EXPECT_TRUE(keyState()[SDLK_UP]) << "held for steering";
  ASSERT_TRUE(pollEvent(&event));
  EXPECT_EQ(event.key, SDLK_RIGHT) << "only the newly pushed arrow is pressed";
  EXPECT_TRUE(keyState()[SDLK_UP] && keyState()[SDLK_RIGHT]);
  struct Sent {
    EventKind kind;
    int key;
  };
  const Sent sent[] = {
      {EventKind::KEY_RELEASE, SDLK_UP},   {EventKind::KEY_RELEASE, SDLK_RIGHT},  // the hat let go
      {EventKind::KEY_PRESS, SDLK_DOWN},   {EventKind::KEY_PRESS, SDLK_RIGHT},    // pushed diagonally from rest
      {EventKind::KEY_RELEASE, SDLK_DOWN}, {EventKind::KEY_RELEASE, SDLK_RIGHT},
      {EventKind::KEY_PRESS, SDLK_PAUSE},  {EventKind::KEY_RELEASE, SDLK_PAUSE},  // West sent nothing before Start
      {EventKind::KEY_PRESS, SDLK_MENU},   {EventKind::KEY_PRESS, SDLK_RETURN},
  };
  for (const Sent& s : sent) {
    ASSERT_TRUE(pollEvent(&event));
    EXPECT_EQ(event.kind, s.kind) << "key " << s.key;
    EXPECT_EQ(event.key, s.key);
  }
  EXPECT_FALSE(keyState()[SDLK_UP] || keyState()[SDLK_RIGHT] || keyState()[SDLK_DOWN]) << "let go";
  EXPECT_FALSE(pollEvent(&event));
  closeHeadlessScreen();
}

// Input thrown away (at a maze's end) still tells what the pad holds: an arrow let go meanwhile no longer steers.
TEST(Gamepad, ADropKeepsWhatThePadHolds) {
  openHeadlessScreen();
  platform::initEvents(platform::QuitRequests::PASS_ON);
  SDL_Event pushed[] = {hat(1), hat(0), hat(8)};
  ASSERT_EQ(SDL_PushEvent(&pushed[0]), 0);
  GameEvent event;
  ASSERT_TRUE(pollEvent(&event));
  ASSERT_TRUE(keyState()[SDLK_UP]);
  ASSERT_EQ(SDL_PushEvent(&pushed[1]), 0);
  ASSERT_EQ(SDL_PushEvent(&pushed[2]), 0);
  dropEvents(-1);
  EXPECT_FALSE(keyState()[SDLK_UP]) << "the arrow let go while input was dropped still steers";
  EXPECT_TRUE(keyState()[SDLK_LEFT]);
  EXPECT_FALSE(pollEvent(&event)) << "a dropped pad event still pressed its key";
  closeHeadlessScreen();
}

}  // namespace
