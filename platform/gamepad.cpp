// The gamepad's mapping onto the keys of the game.
#include "platform/gamepad.h"

namespace platform {

constexpr int kArrows[4] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};

// The hat's bit of each arrow, in the order of kArrows (SDL's bits: 1 up, 2 right, 4 down, 8 left).
constexpr uint8_t kHatBits[4] = {1, 4, 8, 2};

static int arrowBit(int key) {
  for (int bit = 0; bit < 4; ++bit)
    if (kArrows[bit] == key) return bit;
  return -1;
}

uint8_t heldArrows(const GamepadState& pad) {
  const bool stick[4] = {pad.stickY<-kStickThreshold, pad.stickY> kStickThreshold,
                         pad.stickX<-kStickThreshold, pad.stickX> kStickThreshold};
  uint8_t held = 0;
  for (int i = 0; i < 4; ++i)
    if ((pad.hat & kHatBits[i]) != 0 || stick[i]) held = static_cast<uint8_t>(held | 1 << i);
  for (const PadControl& control : kPadControls) {
    const int bit = arrowBit(control.key);
    if (control.held && bit >= 0 && pad.buttons[control.button]) held = static_cast<uint8_t>(held | 1 << bit);
  }
  return held;
}

int arrowKey(int bit) { return bit >= 0 && bit < 4 ? kArrows[bit] : KEY_NONE; }

int buttonKey(uint8_t button) {
  for (const PadControl& control : kPadControls)
    if (control.button == button && !control.held) return control.key;
  return KEY_NONE;  // the d-pad's buttons come through heldArrows, as held directions
}

}  // namespace platform
