// openMenu itself under the dummy video driver: queued events drive its loop, and each ending of the name
// entry must close it at the right event and hand the typed name back to the caller's buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "assets/registry.h"
#include "common/system.h"
#include "menu/buttons.h"
#include "menu/keyboard.h"
#include "menu/menu.h"
#include "platform/clock.h"
#include "support/game_folder.h"
#include "support/pixels.h"
#include "support/watchdog.h"

namespace {

struct Input {
  enum Kind { KEY, TAP } kind;
  int a, b;
};
Input key(int k) { return {Input::KEY, k, 0}; }
Input tap(int x, int y) { return {Input::TAP, x, y}; }

// Queued after every scenario. It closes the menu in every mode (F1 ends the name entry; on the button pages
// '1' and Return go back to the game), so a menu that fails to close never hangs the test; and when the
// scenario closed the menu where it should, all three presses are still waiting.
const int kSentinelKeys[] = {SDLK_F1, '1', SDLK_RETURN};

void push(const Input& input) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  if (input.kind == Input::KEY) {
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(input.a);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
  } else {
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = static_cast<Uint16>(input.a);
    event.button.y = static_cast<Uint16>(input.b);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
  }
  ASSERT_EQ(SDL_PushEvent(&event), 0);  // the release only redraws
}

// Takes every queued event; true when the presses among them are exactly the sentinel's.
bool drainAndFindOnlySentinel() {
  std::vector<int> keys;
  bool tapLeft = false;
  SDL_Event events[64];
  int n;
  SDL_PumpEvents();
  while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_ALLEVENTS)) > 0) {
    for (int i = 0; i < n; ++i) {
      if (events[i].type == SDL_KEYDOWN) keys.push_back(events[i].key.keysym.sym);
      tapLeft |= events[i].type == SDL_MOUSEBUTTONDOWN;
    }
  }
  return !tapLeft && keys == std::vector<int>(std::begin(kSentinelKeys), std::end(kSentinelKeys));
}

class OpenMenu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = new ScratchGame;
    openHeadlessScreen();
    clearRegistries();
    loadMenuAssets();
  }
  static void TearDownTestSuite() {
    freeRegistries();
    closeHeadlessScreen();
    delete game;
  }
  void SetUp() override {
    armWatchdog(kInputWatchdogSeconds);  // a menu that ignores the sentinel would wait for ever
    drainAndFindOnlySentinel();
  }

  // Queues the inputs and the sentinel, runs openMenu to its end, and checks that just the sentinel was left.
  void run(const char* prompt1, const char* prompt2, char* buffer, uint8_t page, const std::vector<Input>& inputs,
           const std::string& what) {
    for (const Input& input : inputs) push(input);
    for (int sentinel : kSentinelKeys) push(key(sentinel));
    EXPECT_EQ(openMenu(prompt1, prompt2, buffer, page), 0) << what;
    EXPECT_TRUE(drainAndFindOnlySentinel()) << what << ": the menu closed early, or only on the sentinel";
    for (SDL_Surface* picture : menuState.pictures) EXPECT_EQ(picture, nullptr) << what << ": pictures not freed";
  }
  static ScratchGame* game;
};
ScratchGame* OpenMenu::game = nullptr;

TEST_F(OpenMenu, EveryEndingOfTheNameEntry) {
  struct Case {
    const char* what;
    std::vector<Input> inputs;
    const char* buffer;  // afterwards; every case starts with "OLD" in it
    uint8_t page;
  };
  const Case cases[] = {
      {"done button by Down and Return",
       {key('a'), key('b'), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_RETURN)},
       "AB",
       PAGE_KEYBOARD},
      {"F3", {key('a'), key('b'), key(SDLK_F3)}, "AB", PAGE_KEYBOARD},
      {"F3 with nothing typed", {key(SDLK_F3)}, "", PAGE_KEYBOARD},
      // Every ending keeps what was typed: a stray key or tap must not cost the record.
      {"F1", {key('a'), key(SDLK_F1)}, "A", PAGE_KEYBOARD},
      {"F2", {key('a'), key(SDLK_F2)}, "A", PAGE_KEYBOARD},
      {"F4", {key('a'), key(SDLK_F4)}, "A", PAGE_KEYBOARD},
      {"F1 with nothing typed", {key(SDLK_F1)}, "", PAGE_KEYBOARD},
      {"tap in the done area", {key('a'), tap(200, 225)}, "A", PAGE_KEYBOARD},
      {"tap on 'Y' inside the done area types", {tap(200, 212), tap(200, 225)}, "Y", PAGE_KEYBOARD},
      // A tap beside the keys and DONE does nothing: the letters typed after it join the name.
      {"tap beside the keys", {key('a'), tap(100, 100), key('b'), key(SDLK_F3)}, "AB", PAGE_KEYBOARD},
      {"tap on the name box", {key('a'), key('b'), tap(120, 146), key('c'), key(SDLK_F3)}, "ABC", PAGE_KEYBOARD},
      {"tap on the keyboard's edge", {tap(15, 170), key('z'), key(SDLK_F3)}, "Z", PAGE_KEYBOARD},
      {"tap on the prompt, nothing typed", {tap(120, 88), key(SDLK_F3)}, "", PAGE_KEYBOARD},
      // The menu's buttons around the page do what they do, the name typed so far kept.
      {"tap on the back button", {key('a'), tap(200, 25)}, "A", PAGE_HOME},
      {"tap on the records button", {key('a'), tap(60, 265), key(SDLK_ESCAPE)}, "A", PAGE_HOME},
      // Return finishes a name typed on a keyboard; after the arrows or a tap on a key it presses the lit key.
      {"bob and Return", {key('b'), key('o'), key('b'), key(SDLK_RETURN)}, "BOB", PAGE_KEYBOARD},
      {"typed, Backspace, Return", {key('b'), key('o'), key(SDLK_BACKSPACE), key(SDLK_RETURN)}, "B", PAGE_KEYBOARD},
      {"typed, an arrow, Return", {key('a'), key(SDLK_RIGHT), key(SDLK_RETURN), key(SDLK_F3)}, "A1", PAGE_KEYBOARD},
      {"typed, a key tapped, Return", {key('a'), tap(190, 170), key(SDLK_RETURN), key(SDLK_F3)}, "A--", PAGE_KEYBOARD},
      {"Return types the cursor's '0', then done",
       {key(SDLK_RETURN), key(SDLK_RETURN), key(SDLK_UP), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN),
        key(SDLK_DOWN), key(SDLK_RETURN)},
       "00",
       PAGE_KEYBOARD},
      {"fifteen characters and no more",
       {key('n'), key('i'), key('b'), key('b'), key('e'), key('x'), key('-'), key('1'), key('2'), key('3'), key('4'),
        key('5'), key('6'), key('7'), key('8'), key('9'), key(SDLK_F3)},
       "NIBBEX-12345678",
       PAGE_KEYBOARD},
  };
  for (const Case& c : cases) {
    char buffer[30] = "OLD";
    run("Please, enter", "your name!", buffer, PAGE_RECORDS, c.inputs, c.what);
    EXPECT_STREQ(buffer, c.buffer) << c.what;
    EXPECT_EQ(menuState.page, c.page) << c.what;
    EXPECT_STREQ(menuState.promptLine1, "Please, enter") << c.what;
    EXPECT_STREQ(menuState.promptLine2, "your name!") << c.what;
    EXPECT_EQ(menuState.resultText, nullptr) << c.what;
  }
}

TEST_F(OpenMenu, ButtonModeOpensOnTheGivenPageWithButtonZeroFocused) {
  menuState.page = PAGE_OPTIONS;
  focusButton(BUTTON_VOLUME);
  // Records page twice without closing, then back to the game.
  run(nullptr, nullptr, nullptr, PAGE_HOME,
      {key('3'), key(SDLK_RETURN), key(SDLK_RETURN), tap(300, 300), key('1'), key(SDLK_RETURN)}, "records");
  EXPECT_EQ(menuState.page, PAGE_HOME);
  EXPECT_EQ(menuState.focus, BUTTON_BACK);
  // Opening on another page still focuses button 0, so Return closes at once.
  run(nullptr, nullptr, nullptr, PAGE_OPTIONS, {key(SDLK_RETURN)}, "options, Return at once");
  EXPECT_EQ(menuState.page, PAGE_HOME);
}

TEST_F(OpenMenu, KeyboardModeShowsNoPressedButtonAndFreshLines) {
  run(nullptr, nullptr, nullptr, PAGE_HOME, {key(SDLK_RETURN)}, "closed with button 0 focused");
  char buffer[16] = "";
  run("Only one line", nullptr, buffer, PAGE_HOME, {key('q'), key(SDLK_F1)}, "first entry");
  for (const MenuButton& button : menuButtons) EXPECT_EQ(button.pressed, 0);
  EXPECT_EQ(menuState.focus, kNoFocus);
  EXPECT_STREQ(menuState.typedText, "Q");
  run("Again", nullptr, buffer, PAGE_HOME, {key(SDLK_F3)}, "second entry starts empty");
  EXPECT_STREQ(buffer, "");
  EXPECT_STREQ(menuState.promptLine2, "");
  EXPECT_EQ(menuState.cursor, '0');
  // A prompt longer than its line is cut to 255 characters.
  const std::string longPrompt(400, 'W');
  run(longPrompt.c_str(), longPrompt.c_str(), nullptr, PAGE_HOME, {key(SDLK_F3)}, "no buffer, long prompts");
  EXPECT_EQ(std::strlen(menuState.promptLine1), 255u);
  EXPECT_EQ(std::strlen(menuState.promptLine2), 255u);
}

// The page shows as soon as the menu opens, before any event: the click whose press ends the game-over wait
// sends its release along, which that wait drops, and nothing else may come for a long time. A second thread
// stands in for the player: it waits (ten seconds at most: two were once too few with every core kept busy beside
// the tests) for the screen to show something and hold still,
// keeps that picture, and only then queues the sentinel. The sentinel's keys change nothing on the screen
// before they close the menu, so the picture kept must be the one the menu leaves.
TEST_F(OpenMenu, ThePageShowsBeforeTheFirstEvent) {
  struct Opening {
    const char* what;
    const char* prompt1;
    uint8_t page;
  };
  const Opening openings[] = {{"the name entry", "Please, enter", PAGE_HOME},
                              {"the records page", nullptr, PAGE_RECORDS}};
  for (const Opening& o : openings) {
    SDL_FillRect(screen, nullptr, 0);
    const std::vector<uint32_t> blank = screenPixels();
    std::vector<uint32_t> seen = blank;
    std::thread player([&] {
      std::vector<uint32_t> last;
      for (int tries = 0; tries < 500; ++tries) {
        SDL_Delay(20);
        const std::vector<uint32_t> now = screenPixels();
        if (now != blank && now == last) {
          seen = now;
          break;
        }
        last = now;
      }
      for (int sentinel : kSentinelKeys) push(key(sentinel));
    });
    char buffer[16] = "";
    EXPECT_EQ(openMenu(o.prompt1, "your name!", buffer, o.page), 0) << o.what;
    player.join();
    drainAndFindOnlySentinel();
    EXPECT_TRUE(seen != blank && seen == screenPixels()) << o.what << " did not show before the first event";
  }
}

// Each event first redraws the menu as the event before it left it: the picture left when a tap on the back
// button closes the menu is the one from before that tap. Closing at once leaves button 0 drawn pressed; closing
// after '3' leaves button 2 pressed instead, and the rest of the screen the same.
TEST_F(OpenMenu, EachEventRedrawsTheStateTheEventBeforeLeft) {
  run(nullptr, nullptr, nullptr, PAGE_HOME, {tap(200, 25)}, "closed at once");
  const std::vector<uint32_t> atOnce = screenPixels();
  run(nullptr, nullptr, nullptr, PAGE_HOME, {key('3'), tap(200, 25)}, "closed after '3'");
  const std::vector<uint32_t> afterThree = screenPixels();
  int changedIn[kMenuButtonCount] = {}, changedElsewhere = 0;
  for (int y = 0; y < screen->h; ++y)
    for (int x = 0; x < screen->w; ++x) {
      const size_t at = static_cast<size_t>(y * screen->w + x);
      if (atOnce[at] == afterThree[at]) continue;
      int in = -1;
      for (int b = BUTTON_BACK; b <= BUTTON_EXIT; ++b) {
        const Rect& r = menuButtons[b].rect;
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) in = b;
      }
      (in < 0 ? changedElsewhere : changedIn[in]) += 1;
    }
  EXPECT_GT(changedIn[BUTTON_BACK], 0) << "button 0 looks the same";
  EXPECT_GT(changedIn[BUTTON_RECORDS], 0) << "button 2 looks the same";
  EXPECT_EQ(changedIn[BUTTON_OPTIONS] + changedIn[BUTTON_ABOUT] + changedIn[BUTTON_EXIT] + changedElsewhere, 0);
}

// The play field's menu spot lies inside the exit button's hit area: the second tap of a double tap on MENU must
// not end the game (the test program's exit guard fails the test if it does).
TEST_F(OpenMenu, TheSecondTapOfADoubleTapOnTheMenuSpotIsPassedOver) {
  constexpr Rect kSpot = {10, 295, 50, 20};
  guardOpeningTap(kSpot, platform::ticks());
  run(nullptr, nullptr, nullptr, PAGE_HOME, {tap(30, 305), key('1'), key(SDLK_RETURN)},
      "second tap of a double tap on MENU, then back to the game");
  EXPECT_FALSE(menuState.openingGuarded) << "the guard ends with the menu";
  EXPECT_FALSE(openingTapIgnored(30, 305, platform::ticks()));
}

// As long as the desktop's double click: a second click 400 ms after the first is still passed over.
TEST(OpeningTapGuard, HoldsOnTheSpotForFiveHundredMilliseconds) {
  constexpr Rect kSpot = {10, 295, 50, 20};
  struct Case {
    int x, y;
    uint32_t after;
    bool ignored;
  };
  const Case cases[] = {
      {11, 296, 0, true},
      {30, 305, 400, true},
      {59, 314, 499, true},
      {30, 305, 500, false},  // the time bound
      {10, 300, 0, false},
      {8, 300, 0, false},
      {30, 290, 0, false},            // off the spot, on the exit button
      {30, 305, 4294967295u, false},  // a clock that went back is no guard
  };
  for (const Case& c : cases) {
    guardOpeningTap(kSpot, 1000);
    EXPECT_EQ(openingTapIgnored(c.x, c.y, 1000 + c.after), c.ignored) << c.x << "," << c.y << " after " << c.after;
  }
  menuState.openingGuarded = false;
  EXPECT_FALSE(openingTapIgnored(30, 305, 1000)) << "not armed";
}

}  // namespace
