// The menu's button rules: focus rings, digit and arrow keys, the widened tap areas and the button actions.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "common/records.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/keyboard.h"
#include "platform/exit.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/scripted/clock.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"

namespace {

// The exit button ends the process with status 0; should a test reach it by mistake, the test program must
// not end as if every test had passed. The guard is armed once gtest runs and disarmed when all tests are done.
bool exitExpected = false;
bool testsDone = false;
struct ExitGuard : ::testing::Environment {
  void SetUp() override {
    std::atexit([] {
      if (exitExpected || testsDone) return;
      std::fputs("the program exited in the middle of a test\n", stderr);
      std::_Exit(1);
    });
  }
  void TearDown() override { testsDone = true; }
};
const auto* const exitGuard = ::testing::AddGlobalTestEnvironment(new ExitGuard);

// Puts the menu on a page with a focus, as openMenu would leave it.
void showPage(uint8_t page, uint8_t focus) {
  menuState.page = page;
  focusButton(focus);
}

TEST(MenuFocus, ExactlyTheFocusedButtonIsPressed) {
  showPage(PAGE_HOME, BUTTON_RECORDS);
  focusButton(BUTTON_DONE);
  focusButton(BUTTON_ABOUT);
  for (uint8_t i = 0; i < kMenuButtonCount; ++i) EXPECT_EQ(menuButtons[i].pressed, i == BUTTON_ABOUT ? 1 : 0) << +i;
  focusButton(kNoFocus);
  for (const MenuButton& button : menuButtons) EXPECT_EQ(button.pressed, 0);
}

TEST(MenuFocus, RingsDependOnThePage) {
  struct Case {
    uint8_t focus, next, previous;
  };
  // Pages 0, 2 and 3: 0 1 2 3 4; page 1 puts the volume button and the calm flashing button, 7, between 1 and 2.
  const Case buttonPages[] = {{0, 1, 4}, {1, 2, 0}, {2, 3, 1}, {3, 4, 2}, {4, 0, 3}};
  const Case optionsPage[] = {{0, 1, 4}, {1, 5, 0}, {5, 7, 1}, {7, 2, 5}, {2, 3, 7}, {3, 4, 2}, {4, 0, 3}};
  for (uint8_t page : {PAGE_HOME, PAGE_RECORDS, PAGE_ABOUT}) {
    for (const Case& c : buttonPages) {
      showPage(page, c.focus);
      focusNext();
      EXPECT_EQ(menuState.focus, c.next) << "page " << +page << " next from " << +c.focus;
      showPage(page, c.focus);
      focusPrevious();
      EXPECT_EQ(menuState.focus, c.previous) << "page " << +page << " previous from " << +c.focus;
    }
  }
  for (const Case& c : optionsPage) {
    showPage(PAGE_OPTIONS, c.focus);
    focusNext();
    EXPECT_EQ(menuState.focus, c.next) << "options next from " << +c.focus;
    showPage(PAGE_OPTIONS, c.focus);
    focusPrevious();
    EXPECT_EQ(menuState.focus, c.previous) << "options previous from " << +c.focus;
  }
}

TEST(MenuKeys, DigitsArrowsReturnAndEscape) {
  struct Case {
    uint8_t page, focus;
    int key;
    uint8_t close, pageAfter, focusAfter;
  };
  const Case cases[] = {
      {PAGE_HOME, 0, '3', 0, PAGE_HOME, 2},
      {PAGE_HOME, 0, '5', 0, PAGE_HOME, 4},
      {PAGE_HOME, 2, '6', 0, PAGE_HOME, 2},  // the volume digit means nothing off the options page
      {PAGE_RECORDS, 1, KEY_DOWN, 0, PAGE_RECORDS, 2},
      {PAGE_RECORDS, 1, KEY_RIGHT, 0, PAGE_RECORDS, 2},
      {PAGE_ABOUT, 0, KEY_UP, 0, PAGE_ABOUT, 4},
      {PAGE_ABOUT, 0, KEY_LEFT, 0, PAGE_ABOUT, 4},
      {PAGE_HOME, 4, KEY_DOWN, 0, PAGE_HOME, 0},
      {PAGE_HOME, 2, KEY_RETURN, 0, PAGE_RECORDS, 2},     // the page changes, the focus stays
      {PAGE_RECORDS, 2, KEY_RETURN, 0, PAGE_RECORDS, 2},  // the shown page's own button: same page again
      {PAGE_HOME, 1, KEY_RETURN, 0, PAGE_OPTIONS, 1},
      {PAGE_ABOUT, 0, KEY_RETURN, 1, PAGE_HOME, 0},  // back to the game closes the menu
      {PAGE_HOME, 3, ' ', 0, PAGE_HOME, 3},
      {PAGE_HOME, 3, KEY_F1, 0, PAGE_HOME, 3},
      // Escape does what the back button does, whatever holds the focus; typing a name it leaves alone.
      {PAGE_RECORDS, 2, KEY_ESCAPE, 1, PAGE_HOME, 0},
      {PAGE_ABOUT, 4, KEY_ESCAPE, 1, PAGE_HOME, 0},
      {PAGE_HOME, 0, KEY_ESCAPE, 1, PAGE_HOME, 0},
      {PAGE_OPTIONS, BUTTON_VOLUME, KEY_ESCAPE, 1, PAGE_HOME, 0},
      {PAGE_KEYBOARD, kNoFocus, KEY_ESCAPE, 0, PAGE_KEYBOARD, kNoFocus},
      // A pad's Back (Menu) and Start (Pause) close the menu as Escape does.
      {PAGE_ABOUT, 3, KEY_MENU, 1, PAGE_HOME, 0},
      {PAGE_OPTIONS, BUTTON_VOLUME, KEY_PAUSE, 1, PAGE_HOME, 0},
      {PAGE_KEYBOARD, kNoFocus, KEY_MENU, 0, PAGE_KEYBOARD, kNoFocus},
  };
  for (const Case& c : cases) {
    showPage(c.page, c.focus);
    EXPECT_EQ(handleMenuKey(c.key), c.close) << "page " << +c.page << " key " << c.key;
    EXPECT_EQ(menuState.page, c.pageAfter) << "page " << +c.page << " key " << c.key;
    EXPECT_EQ(menuState.focus, c.focusAfter) << "page " << +c.page << " key " << c.key;
  }
}

// Page 4 is never shown; a tap that reaches a button replaces it, so it marks "nothing happened".
constexpr uint8_t kUnusedPage = 4;

TEST(MenuTaps, HitAreasReachTwelvePixelsLeftAndUpWithEdgesExcluded) {
  // Open intervals of each hit area: x from..to, y from..to. Button 4 ends the program: tested below.
  struct Area {
    uint8_t button;
    int x0, x1, y0, y1;
    uint8_t close;
  };
  const Area areas[] = {
      {0, 165, 227, 6, 40, 1}, {1, 41, 123, 22, 56, 0}, {2, 43, 125, 248, 282, 0}, {3, 138, 200, 272, 306, 0}};
  for (const Area& a : areas) {
    const int inside[][2] = {{a.x0 + 1, a.y0 + 1}, {a.x1 - 1, a.y1 - 1}, {a.x0 + 1, a.y1 - 1}, {a.x1 - 1, a.y0 + 1}};
    for (const auto& p : inside) {
      showPage(kUnusedPage, kNoFocus);
      EXPECT_EQ(tapButtons(p[0], p[1]), a.close) << p[0] << "," << p[1];
      EXPECT_EQ(menuState.focus, a.button) << p[0] << "," << p[1];
      EXPECT_EQ(menuState.page, a.button) << p[0] << "," << p[1];  // buttons 0 to 3 show the page of their index
    }
    const int xMid = (a.x0 + a.x1) / 2, yMid = (a.y0 + a.y1) / 2;
    const int outside[][2] = {{a.x0, yMid}, {a.x1, yMid}, {xMid, a.y0}, {xMid, a.y1}};
    for (const auto& p : outside) {
      showPage(kUnusedPage, kNoFocus);
      EXPECT_EQ(tapButtons(p[0], p[1]), 0) << p[0] << "," << p[1];
      EXPECT_EQ(menuState.focus, kNoFocus) << p[0] << "," << p[1];
      EXPECT_EQ(menuState.page, kUnusedPage) << p[0] << "," << p[1];
    }
  }
  // Outside the drawn button 0 but inside its widened area; right of it; below it.
  showPage(kUnusedPage, kNoFocus);
  EXPECT_EQ(tapButtons(166, 7), 1);
  EXPECT_EQ(menuState.focus, BUTTON_BACK);
  for (const auto& p : {std::pair{227, 20}, std::pair{200, 40}, std::pair{6, 300}, std::pair{54, 300},
                        std::pair{30, 281}, std::pair{30, 315}}) {
    showPage(kUnusedPage, kNoFocus);
    EXPECT_EQ(tapButtons(p.first, p.second), 0) << p.first << "," << p.second;
    EXPECT_EQ(menuState.page, kUnusedPage) << p.first << "," << p.second;
  }
}

TEST(MenuTaps, VolumeAndDoneButtonsAreNeverTapped) {
  showPage(kUnusedPage, kNoFocus);
  EXPECT_EQ(tapButtons(100, 95), 0);   // drawn volume button
  EXPECT_EQ(tapButtons(200, 230), 0);  // drawn done button
  EXPECT_EQ(menuState.focus, kNoFocus);
  showPage(PAGE_OPTIONS, BUTTON_VOLUME);
  EXPECT_EQ(handleMenuKey(KEY_RETURN), 0);  // the volume button has no action
  EXPECT_EQ(menuState.page, PAGE_OPTIONS);
}

// The beep sounds when a button acts (by tap or key), also when a tap beside the name entry's keyboard acts
// for the back button; moving the focus, typing and setting the volume make no click.
TEST(MenuClicks, ButtonActionsClickAndFocusVolumeAndTypingStaySilent) {
  using platform::kBeepChannel;  // the platform beep's own mixer channel
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(11025, AUDIO_S16LSB, 1, 2048), 0) << Mix_GetError();
  buildKeyboardMap();
  setSoundVolume(kDefaultSoundVolume);
  const struct {
    const char* what;
    uint8_t page, focus;
    int key, x, y;  // a key press, or with key 0 a tap at (x, y)
    bool clicks;
  } cases[] = {
      {"a tap on the records button", PAGE_OPTIONS, BUTTON_VOLUME, 0, 60, 265, true},
      {"Return on the options button", PAGE_HOME, BUTTON_OPTIONS, KEY_RETURN, 0, 0, true},
      {"Return on the back button", PAGE_RECORDS, BUTTON_BACK, KEY_RETURN, 0, 0, true},
      {"Escape on the options page", PAGE_OPTIONS, BUTTON_VOLUME, KEY_ESCAPE, 0, 0, true},
      {"Escape in the name entry", PAGE_KEYBOARD, kNoFocus, KEY_ESCAPE, 0, 0, false},
      {"a tap beside the name entry's keyboard", PAGE_KEYBOARD, kNoFocus, 0, 100, 100, false},
      {"a tap on the back button in the name entry", PAGE_KEYBOARD, kNoFocus, 0, 200, 25, true},
      {"a digit", PAGE_HOME, BUTTON_BACK, '3', 0, 0, false},
      {"an arrow", PAGE_HOME, BUTTON_BACK, KEY_DOWN, 0, 0, false},
      {"a tap outside every button", PAGE_HOME, BUTTON_BACK, 0, 120, 150, false},
      {"a tap on the slider", PAGE_OPTIONS, BUTTON_BACK, 0, 100, 150, false},
      {"Right on the volume button", PAGE_OPTIONS, BUTTON_VOLUME, KEY_RIGHT, 0, 0, false},
      {"Return on the volume button", PAGE_OPTIONS, BUTTON_VOLUME, KEY_RETURN, 0, 0, false},
      {"a tap on a key of the name entry", PAGE_KEYBOARD, kNoFocus, 0, 190, 170, false},
      {"Return on a key of the name entry", PAGE_KEYBOARD, kNoFocus, KEY_RETURN, 0, 0, false},
  };
  for (const auto& c : cases) {
    Mix_HaltChannel(-1);
    showPage(c.page, c.focus);
    menuState.cursor = '0';
    menuState.typedText[0] = '\0';
    if (c.key != 0) {
      handleMenuKey(c.key);
    } else {
      handleMenuTap(c.x, c.y);
    }
    EXPECT_EQ(Mix_Playing(kBeepChannel) != 0, c.clicks) << c.what;
  }
  Mix_HaltChannel(-1);
  platform::shutdownSound();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The exit button must leave through the exit registry with status 0, its steps putting the hall of fame into
// the store before the store is written. The step that writes it here stands in for start-up's own.
TEST(MenuExitDeathTest, ExitButtonSavesTheRecordsAndEndsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ScratchGame game;
  releasePreferences();
  const auto kept = hallOfFame;
  const std::string file = game.data() + "/preferences.ini";
  // Start-up's order: the settings' step first, then the hall of fame's, added as it is read.
  const auto standUp = [] {
    platform::atExit([] { savePreferences(); }, true);
    loadHallOfFame();
    hallOfFame[4].score = 4242;
  };
  EXPECT_EXIT(
      {
        exitExpected = true;
        standUp();
        showPage(PAGE_HOME, kNoFocus);
        tapButtons(7, 282);  // inside the exit button's widened area, near its top-left corner
      },
      ::testing::ExitedWithCode(0), "");
  const std::string saved = readFile(file);
  EXPECT_NE(saved.find("hof-4-score=4242\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("hof-6-name=PEZA\n"), std::string::npos) << saved;
  EXPECT_EXIT(
      {
        exitExpected = true;
        standUp();
        showPage(PAGE_RECORDS, BUTTON_EXIT);
        handleMenuKey(KEY_RETURN);
      },
      ::testing::ExitedWithCode(0), "");
  hallOfFame = kept;
}

// EXIT lies where the play field's MENU spot is. While a game is in progress its first press asks; only EXIT
// again or Return within the time leaves, and any other press forgets the question. Before play has begun, and
// after the last life, it leaves at once.
TEST(MenuExitDeathTest, ExitAsksFirstWhileAGameIsInProgress) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Press {
    uint32_t after;  // ms since the press before
    int key, x, y;   // a key press, or with key 0 a tap at (x, y)
  };
  const Press exitTap = {0, 0, 30, 305}, exitTapLater = {800, 0, 30, 305}, exitDigit = {0, '5', 0, 0};
  const Press returnKey = {300, KEY_RETURN, 0, 0};
  struct Case {
    const char* what;
    int32_t score;
    uint32_t dots;
    uint8_t level, lives;
    std::vector<Press> presses;
    bool leaves;
  };
  const Case cases[] = {
      {"before play has begun", 0, 0, 0, 3, {exitTap}, true},
      {"after the last life", 6000, 40, 3, 0, {exitTap}, true},
      {"a dot eaten: the first tap asks", 50, 1, 0, 3, {exitTap}, false},
      {"past maze 1, nothing eaten yet", 0, 0, 1, 3, {exitTap}, false},
      {"a score kept over a new maze 1", 9000, 0, 0, 2, {exitTap}, false},
      {"a second tap 0.8 s later leaves", 50, 1, 0, 3, {exitTap, exitTapLater}, true},
      {"Return after the tap leaves", 50, 1, 0, 3, {exitTap, returnKey}, true},
      {"'5', Return, Return", 50, 1, 0, 3, {exitDigit, {0, KEY_RETURN, 0, 0}, returnKey}, true},
      {"'5', Return asks only", 50, 1, 0, 3, {exitDigit, {0, KEY_RETURN, 0, 0}}, false},
      {"a second tap after the time asks again", 50, 1, 0, 3, {exitTap, {kExitAskMs, 0, 30, 305}}, false},
      {"a tap elsewhere forgets the question", 50, 1, 0, 3, {exitTap, {100, 0, 120, 150}, exitTapLater}, false},
      {"a key forgets it", 50, 1, 0, 3, {exitTap, {100, '3', 0, 0}, exitTapLater}, false},
  };
  platform::useClock(platform::scripted::clock);
  for (const Case& c : cases) {
    const auto pressAll = [&c] {
      gameState.score = c.score;
      gameState.dotsEaten = c.dots;
      gameState.levelIndex = c.level;
      gameState.lives = c.lives;
      showPage(PAGE_HOME, BUTTON_BACK);
      forgetExitQuestion();
      platform::scripted::reset();
      for (const Press& press : c.presses) {
        platform::scripted::advance(press.after);
        if (press.key != 0) {
          handleMenuKey(press.key);
        } else {
          handleMenuTap(press.x, press.y);
        }
      }
    };
    if (c.leaves) {
      EXPECT_EXIT(
          {
            exitExpected = true;
            pressAll();
          },
          ::testing::ExitedWithCode(0), "")
          << c.what;
    } else {
      pressAll();  // a press that left would end the test program (the exit guard above)
      EXPECT_TRUE(exitQuestionOpen(platform::ticks())) << c.what << ": the question shows";
      EXPECT_EQ(menuState.focus, BUTTON_EXIT) << c.what << ": Return answers it";
    }
  }
  gameState = GameState{};
  forgetExitQuestion();
  platform::useClock(platform::sdlClock);
}

}  // namespace
