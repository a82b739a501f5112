// The gamepad's mapping onto the keys of the game.
#include "platform/gamepad.h"

namespace platform {

constexpr int kArrows[4] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};

struct ArrowSource {
  uint8_t hatBit;
  GamepadButton dpadButton;
};
constexpr ArrowSource kArrowSources[4] = {
    {1, PAD_DPAD_UP}, {4, PAD_DPAD_DOWN}, {8, PAD_DPAD_LEFT}, {2, PAD_DPAD_RIGHT}};

uint8_t heldArrows(const GamepadState& pad) {
  const bool stick[4] = {pad.stickY<-kStickThreshold, pad.stickY> kStickThreshold,
                         pad.stickX<-kStickThreshold, pad.stickX> kStickThreshold};
  uint8_t held = 0;
  for (int i = 0; i < 4; ++i) {
    if ((pad.hat & kArrowSources[i].hatBit) != 0 || pad.buttons[kArrowSources[i].dpadButton] || stick[i])
      held = static_cast<uint8_t>(held | 1 << i);
  }
  return held;
}

int arrowKey(int bit) { return bit >= 0 && bit < 4 ? kArrows[bit] : KEY_NONE; }

int buttonKey(uint8_t button) {
  switch (button) {
    case PAD_SOUTH: return KEY_RETURN;
    case PAD_START: return KEY_PAUSE;
    case PAD_BACK: return KEY_MENU;
    default: return KEY_NONE;  // the d-pad's buttons come through heldArrows, as held directions
  }
}

}  // namespace platform
