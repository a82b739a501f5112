// The volume page: knob position, slider taps and drags, and Right and Left on the volume button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/sound.h"
#include "menu/buttons.h"
#include "menu/options.h"

namespace {

struct Step {
  enum Kind { KEY, TAP, RELEASE, DRAG } kind;
  int a, b;  // key, or tap, release or drag x and y
};
Step key(int k) { return {Step::KEY, k, 0}; }
Step tap(int x, int y) { return {Step::TAP, x, y}; }
Step release(int x, int y) { return {Step::RELEASE, x, y}; }
Step drag(int x, int y) { return {Step::DRAG, x, y}; }

struct VolumeCase {
  const char* what;
  uint8_t startVolume;
  uint8_t startFocus;
  std::vector<Step> steps;
  uint8_t volume;
  int16_t knob;
  uint8_t focus;
  // Calm flashing after the steps, from off, and whether the player chose it (the exit keeps it then).
  bool calm = false, chosen = false;
};

TEST(VolumePage, KeysAndTapsKeepTheVolumeWithinItsRange) {
  const std::vector<Step> tenRights(10, key(KEY_RIGHT));
  std::vector<Step> elevenRights(11, key(KEY_RIGHT));
  const VolumeCase cases[] = {
      {"ten Rights from 30", 30, BUTTON_VOLUME, tenRights, 130, 186, BUTTON_VOLUME},
      {"an eleventh Right", 30, BUTTON_VOLUME, elevenRights, 130, 186, BUTTON_VOLUME},
      {"tap at x 213, then Right", 30, BUTTON_VOLUME, {tap(213, 140), key(KEY_RIGHT)}, 130, 186, BUTTON_VOLUME},
      {"tap at x 213 alone", 30, BUTTON_VOLUME, {tap(213, 140)}, 122, 176, BUTTON_VOLUME},
      {"Left at 5", 5, BUTTON_VOLUME, {key(KEY_LEFT)}, 0, 26, BUTTON_VOLUME},
      {"Left at 11", 11, BUTTON_VOLUME, {key(KEY_LEFT)}, 1, 27, BUTTON_VOLUME},
      {"Left above the range", 200, BUTTON_VOLUME, {key(KEY_LEFT)}, 190, 26 + 190 * 160 / 130, BUTTON_VOLUME},
      {"Right above the range", 200, BUTTON_VOLUME, {key(KEY_RIGHT)}, 130, 186, BUTTON_VOLUME},
      {"tap at x 100", 30, BUTTON_BACK, {tap(100, 150)}, 46, 82, BUTTON_BACK},  // the focus does not move
      {"tap at x 25", 30, BUTTON_BACK, {tap(25, 150)}, 0, 26, BUTTON_BACK},
      {"tap at x 23, the slider's first pixel", 90, BUTTON_BACK, {tap(23, 150)}, 0, 26, BUTTON_BACK},
      {"tap on the slider's top edge", 30, BUTTON_BACK, {tap(100, 133)}, 30, 62, BUTTON_BACK},
      {"tap on the slider's bottom edge", 30, BUTTON_BACK, {tap(100, 160)}, 30, 62, BUTTON_BACK},
      {"tap on the drawn volume button", 30, BUTTON_BACK, {tap(100, 95)}, 30, 62, BUTTON_BACK},
      {"'6' then Right", 30, BUTTON_RECORDS, {key('6'), key(KEY_RIGHT)}, 40, 75, BUTTON_VOLUME},
      {"Right without the volume focus moves the focus", 30, BUTTON_RECORDS, {key(KEY_RIGHT)}, 30, 62, BUTTON_ABOUT},
      {"Left without the volume focus", 30, BUTTON_RECORDS, {key(KEY_LEFT)}, 30, 62, BUTTON_CALM},
      {"Up and Down leave the volume button", 30, BUTTON_VOLUME, {key(KEY_UP)}, 30, 62, BUTTON_OPTIONS},
      {"Down from the volume button",
       30,
       BUTTON_VOLUME,
       {key(KEY_DOWN), key(KEY_DOWN), key(KEY_RIGHT)},
       30,
       62,
       BUTTON_ABOUT},
      // The calm flashing button, 7: Right on, Left off, Return over; a tap on it turns it over, the focus stays.
      {"'7' then Right", 30, BUTTON_RECORDS, {key('7'), key(KEY_RIGHT)}, 30, 62, BUTTON_CALM, true, true},
      {"Right twice stays on", 30, BUTTON_CALM, {key(KEY_RIGHT), key(KEY_RIGHT)}, 30, 62, BUTTON_CALM, true, true},
      {"Right, then Left", 30, BUTTON_CALM, {key(KEY_RIGHT), key(KEY_LEFT)}, 30, 62, BUTTON_CALM, false, true},
      {"Return turns it over", 30, BUTTON_CALM, {key(KEY_RETURN)}, 30, 62, BUTTON_CALM, true, true},
      {"Return twice", 30, BUTTON_CALM, {key(KEY_RETURN), key(KEY_RETURN)}, 30, 62, BUTTON_CALM, false, true},
      {"Down from the volume button reaches it", 30, BUTTON_VOLUME, {key(KEY_DOWN)}, 30, 62, BUTTON_CALM},
      {"Up and Down leave it alone", 30, BUTTON_CALM, {key(KEY_DOWN), key(KEY_UP), key(KEY_UP)}, 30, 62, BUTTON_VOLUME},
      {"Right on the volume button is the volume's", 30, BUTTON_VOLUME, {key(KEY_RIGHT)}, 40, 75, BUTTON_VOLUME},
      {"'7' then '6' then Right", 30, BUTTON_BACK, {key('7'), key('6'), key(KEY_RIGHT)}, 40, 75, BUTTON_VOLUME},
      {"a tap on it", 30, BUTTON_BACK, {tap(172, 232)}, 30, 62, BUTTON_BACK, true, true},
      {"two taps on it", 30, BUTTON_VOLUME, {tap(151, 223), tap(193, 241)}, 30, 62, BUTTON_VOLUME, false, true},
      {"a tap beside it", 30, BUTTON_BACK, {tap(149, 232), tap(172, 243)}, 30, 62, BUTTON_BACK},
      {"digits still pick buttons", 30, BUTTON_VOLUME, {key('4'), key(KEY_LEFT)}, 30, 62, BUTTON_RECORDS},
      // A press on the track, moved and let go: the volume is where it is let go.
      {"pressed at x 60, let go at x 180", 30, BUTTON_BACK, {tap(60, 150), release(180, 150)}, 100, 149, BUTTON_BACK},
      {"let go off the track, below it", 30, BUTTON_BACK, {tap(180, 150), release(100, 300)}, 46, 82, BUTTON_BACK},
      {"let go beyond its right end", 30, BUTTON_BACK, {tap(60, 150), release(239, 150)}, 122, 176, BUTTON_BACK},
      {"let go beyond its left end", 90, BUTTON_BACK, {tap(100, 150), release(0, 150)}, 0, 26, BUTTON_BACK},
      {"let go where it was pressed", 30, BUTTON_BACK, {tap(100, 150), release(100, 150)}, 46, 82, BUTTON_BACK},
      {"a release without a press on the track", 30, BUTTON_BACK, {release(180, 150)}, 30, 62, BUTTON_BACK},
      {"pressed off the track, let go on it", 30, BUTTON_BACK, {tap(100, 95), release(180, 150)}, 30, 62, BUTTON_BACK},
      // While it is held, the knob follows the stylus; the release still has the last word.
      {"pressed at x 60, dragged to x 180, held",
       30,
       BUTTON_BACK,
       {tap(60, 150), drag(120, 150), drag(180, 150)},
       100,
       149,
       BUTTON_BACK},
      {"dragged off the track, below it", 30, BUTTON_BACK, {tap(180, 150), drag(100, 300)}, 46, 82, BUTTON_BACK},
      {"dragged beyond its right end", 30, BUTTON_BACK, {tap(60, 150), drag(239, 150)}, 122, 176, BUTTON_BACK},
      {"dragged, let go elsewhere",
       30,
       BUTTON_BACK,
       {tap(60, 150), drag(180, 150), release(120, 300)},
       59,
       98,
       BUTTON_BACK},
      {"a drag from a press off the track", 30, BUTTON_BACK, {tap(100, 95), drag(180, 150)}, 30, 62, BUTTON_BACK},
      {"a drag after the release of a press elsewhere",
       30,
       BUTTON_BACK,
       {tap(100, 95), drag(100, 96), release(100, 96), drag(60, 150), drag(180, 150)},
       100,
       149,
       BUTTON_BACK},
      // A finger on the web page reaches the menu first as a drag from where it went down.
      {"a finger put down on the track", 30, BUTTON_BACK, {drag(60, 150), drag(180, 150)}, 100, 149, BUTTON_BACK},
      {"a finger put down off the track", 30, BUTTON_BACK, {drag(100, 95), drag(180, 150)}, 30, 62, BUTTON_BACK},
      // A finger's drag along the track is a swipe too: its arrows neither step the volume nor move the focus.
      {"arrows while the knob is dragged",
       30,
       BUTTON_VOLUME,
       {drag(50, 150), drag(60, 150), key(KEY_RIGHT), key(KEY_DOWN), key(KEY_LEFT)},
       18,
       48,
       BUTTON_VOLUME},
      {"arrows once it is let go",
       30,
       BUTTON_VOLUME,
       {tap(50, 150), drag(60, 150), release(60, 150), key(KEY_RIGHT)},
       28,
       60,
       BUTTON_VOLUME},
      {"only the first release counts",
       30,
       BUTTON_BACK,
       {tap(100, 150), release(180, 150), release(40, 150)},
       100,
       149,
       BUTTON_BACK},
  };
  for (const VolumeCase& c : cases) {
    setSoundVolume(c.startVolume);
    menuState.page = PAGE_OPTIONS;
    menuState.sliderHeld = false;
    menuState.pressHeld = false;
    menuState.knobDragged = false;
    calmFlashing = calmFlashingChosen = false;
    focusButton(c.startFocus);
    for (const Step& s : c.steps) {
      if (s.kind == Step::RELEASE || s.kind == Step::DRAG) {
        (s.kind == Step::RELEASE ? handleMenuRelease : handleMenuDrag)(s.a, s.b);
        continue;
      }
      const uint8_t close = s.kind == Step::KEY ? handleMenuKey(s.a) : handleMenuTap(s.a, s.b);
      EXPECT_EQ(close, 0) << c.what;
    }
    EXPECT_EQ(soundVolume, c.volume) << c.what;
    EXPECT_EQ(knobX(soundVolume), c.knob) << c.what;
    EXPECT_EQ(menuState.focus, c.focus) << c.what;
    EXPECT_EQ(menuState.page, PAGE_OPTIONS) << c.what;
    EXPECT_EQ(calmFlashing, c.calm) << c.what;
    EXPECT_EQ(calmFlashingChosen, c.chosen) << c.what;
  }
  setSoundVolume(kDefaultSoundVolume);
  calmFlashing = calmFlashingChosen = false;
}

// The page's words on how to set the volume fit the way it is used: no keys on a touch screen.
TEST(VolumePage, ItsWordsNameKeysOnlyWhereThereAreKeys) {
  const std::string touch = volumeHowToLine(true), keys = volumeHowToLine(false);
  EXPECT_EQ(touch.find_first_of("6"), std::string::npos) << touch;
  EXPECT_EQ(touch.find("LEFT"), std::string::npos) << touch;
  EXPECT_NE(keys.find("press 6"), std::string::npos) << keys;
}

TEST(VolumePage, ButtonsStillWorkFromTheOptionsPage) {
  menuState.page = PAGE_OPTIONS;
  focusButton(BUTTON_VOLUME);
  EXPECT_EQ(handleMenuTap(60, 265), 0);  // records button, widened area
  EXPECT_EQ(menuState.page, PAGE_RECORDS);
  EXPECT_EQ(menuState.focus, BUTTON_RECORDS);
  menuState.page = PAGE_OPTIONS;
  EXPECT_EQ(handleMenuTap(200, 25), 1);  // back to the game
  EXPECT_EQ(menuState.page, PAGE_HOME);
}

}  // namespace
