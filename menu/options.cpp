// The volume page's rules: knob position, slider taps and drags, and the volume button's Right and Left steps.
#include "menu/options.h"

#include <algorithm>

#include "assets/sound.h"
#include "menu/buttons.h"

// The knob travels 160 pixels over the full range of 0..130.
int16_t knobX(uint8_t volume) { return static_cast<int16_t>(26 + volume * 160 / kMaxSoundVolume); }

uint8_t volumeAtSliderX(int x) {
  const int volume = kMaxSoundVolume * (x - kSliderZeroX) / kSliderArea.w;
  return static_cast<uint8_t>(std::clamp(volume, 0, static_cast<int>(kMaxSoundVolume)));
}

uint8_t handleOptionsKey(int key) {
  if (key == '6') {
    focusButton(BUTTON_VOLUME);
    return 0;
  }
  // While the knob is dragged, it is the stylus's: a finger dragged along the track on the web page is a swipe
  // too, and its arrows would otherwise step the volume under the finger or walk the focus round the page.
  const bool arrow = key == KEY_RIGHT || key == KEY_LEFT || key == KEY_UP || key == KEY_DOWN;
  if (menuState.knobDragged && arrow) return 0;
  if (menuState.focus == BUTTON_VOLUME && (key == KEY_RIGHT || key == KEY_LEFT)) {
    // Worked in int so that a stored volume above 130 cannot wrap the byte.
    const int volume = soundVolume;
    const int stepped = key == KEY_RIGHT ? std::min(volume + kVolumeStep, static_cast<int>(kMaxSoundVolume))
                                         : (volume > kVolumeStep ? volume - kVolumeStep : 0);
    setSoundVolume(static_cast<uint8_t>(stepped));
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
