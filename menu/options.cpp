// The volume page's rules: knob position, slider taps and drags, and the volume button's Right and Left steps.
#include "menu/options.h"

#include <algorithm>

#include "assets/sound.h"
#include "menu/buttons.h"
#include "platform/clock.h"

bool calmFlashing = false;
bool calmFlashingChosen = false;

// The player's own choice of calm flashing, on or off, kept at the exit.
static void chooseCalmFlashing(bool on) {
  calmFlashing = on;
  calmFlashingChosen = true;
}

// The knob travels 160 pixels over the full range of 0..130.
int16_t knobX(uint8_t volume) { return static_cast<int16_t>(26 + volume * 160 / kMaxSoundVolume); }

uint8_t volumeAtSliderX(int x) {
  const int volume = kMaxSoundVolume * (x - kSliderZeroX) / kSliderArea.w;
  return static_cast<uint8_t>(std::clamp(volume, 0, static_cast<int>(kMaxSoundVolume)));
}

// The held step: its key, and the tick its next step is due at; KEY_NONE while none repeats.
static int repeatKey = KEY_NONE;
static uint32_t repeatDue = 0;

// One step of the volume button, up or down by kVolumeStep within 0..130.
static void stepVolume(int key) {
  // Worked in int so that a stored volume above 130 cannot wrap the byte.
  const int volume = soundVolume;
  const int stepped = key == KEY_RIGHT ? std::min(volume + kVolumeStep, static_cast<int>(kMaxSoundVolume))
                                       : (volume > kVolumeStep ? volume - kVolumeStep : 0);
  setSoundVolume(static_cast<uint8_t>(stepped));
}

uint32_t volumeRepeatLeft(uint32_t now) {
  if (repeatKey == KEY_NONE) return platform::kWaitUnlimited;
  // Signed: a step overdue is due at once.
  const int32_t left = static_cast<int32_t>(repeatDue - now);
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

bool repeatVolumeStep(const uint8_t* keys, uint32_t now) {
  if (repeatKey == KEY_NONE || volumeRepeatLeft(now) > 0) return false;
  // A key let go where the menu did not see it (another window took the keyboard) repeats no more.
  if (keys[repeatKey] == 0 || menuState.page != PAGE_OPTIONS || menuState.focus != BUTTON_VOLUME) {
    stopVolumeRepeat();
    return false;
  }
  stepVolume(repeatKey);
  repeatDue = now + kVolumeRepeatMs;
  return true;
}

void stopVolumeRepeat() { repeatKey = KEY_NONE; }

const char* volumeHowToLine(bool byTouch) { return byTouch ? kVolumeTouchLine : kVolumeKeysLine; }

uint8_t handleOptionsKey(int key) {
  if (key == '6' || key == '7') {
    focusButton(key == '6' ? BUTTON_VOLUME : BUTTON_CALM);
    return 0;
  }
  // While the knob is dragged, it is the stylus's: a finger dragged along the track on the web page is a swipe
  // too, and its arrows would otherwise step the volume under the finger or walk the focus round the page.
  const bool arrow = key == KEY_RIGHT || key == KEY_LEFT || key == KEY_UP || key == KEY_DOWN;
  if (menuState.knobDragged && arrow) return 0;
  if (menuState.focus == BUTTON_VOLUME && (key == KEY_RIGHT || key == KEY_LEFT)) {
    stepVolume(key);
    repeatKey = key;
    repeatDue = platform::ticks() + kVolumeRepeatDelayMs;
    return 0;
  }
  if (menuState.focus == BUTTON_CALM && (key == KEY_RIGHT || key == KEY_LEFT || key == KEY_RETURN)) {
    chooseCalmFlashing(key == KEY_RETURN ? !calmFlashing : key == KEY_RIGHT);
    return 0;
  }
  return handleButtonKey(key);
}

uint8_t handleOptionsTap(int x, int y) {
  if (pointInRect(x, y, kSliderArea)) {
    setSoundVolume(volumeAtSliderX(x));  // silent, and the focus stays where it was
    menuState.sliderHeld = true;
    return 0;
  }
  if (pointInRect(x, y, menuButtons[BUTTON_CALM].rect)) {
    chooseCalmFlashing(!calmFlashing);  // as the slider: the focus stays where it was
    return 0;
  }
  return tapButtons(x, y);
}

// The volume where the held knob is taken to at x: the track's own pixels, so beyond either end is that end.
static void setVolumeAtHeldX(int x) { setSoundVolume(volumeAtSliderX(std::clamp(x, kSliderArea.x + 1, kSliderLastX))); }

void releaseOptionsTap(int x, int) {
  if (menuState.sliderHeld) setVolumeAtHeldX(x);
}

void dragOptionsKnob(int x, int y, bool unseenPress) {
  if (unseenPress && pointInRect(x, y, kSliderArea)) menuState.sliderHeld = true;
  if (!menuState.sliderHeld) return;
  menuState.knobDragged = true;
  setVolumeAtHeldX(x);
}
