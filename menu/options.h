// The volume options page (menu page 1): slider, knob that follows a drag, and the keys that step the sound volume.
// No SDL here: the rules run in tests without a screen.
#pragma once
#include <cstdint>

#include "platform/events.h"

#include "common/settings.h"
#include "common/types.h"

constexpr Rect kSliderArea = {22, 133, 192, 27};
// A tap sets the volume by its distance from x 32, 0 there and below, the full range per slider width further
// right; the slider's edges take no taps, so its last pixel, at most 122, is the loudest a tap can set.
constexpr int kSliderZeroX = 32;
constexpr int kSliderLastX = kSliderArea.x + kSliderArea.w - 1;
constexpr int16_t kKnobY = 138;
constexpr uint8_t kMaxSoundVolume = setting(SETTING_SOUND_VOLUME).maximum;
constexpr uint8_t kVolumeStep = 10;

// Calm flashing: the frightened ghosts blink slower (play/modes.h), only what is drawn changes. Start-up sets it
// from the preferences, else the platform's default, and --calm-flashing for the sitting; the options page's
// button (BUTTON_CALM, which says ON or OFF) turns it on and off. Read by the play field's drawing.
extern bool calmFlashing;
// The player set it on the options page this sitting: the exit then keeps it. Until then a stored choice stays as
// the file holds it, and a sitting's --calm-flashing is not kept.
extern bool calmFlashingChosen;

// Left edge of the knob for a volume: 26 at 0, 186 at 130.
int16_t knobX(uint8_t volume);
// The volume a tap at x on the slider picks: 0 at x 32 and below, 122 at the slider's last pixel.
uint8_t volumeAtSliderX(int x);
// Keys of the options page: '6' focuses the volume button, which then takes Right and Left; '7' the calm flashing
// button, on which Right turns calm flashing on, Left off, and Return turns it over.
uint8_t handleOptionsKey(int key);
// Right or Left held on the volume button steps again, as a held key repeats: first this long after its press, then
// at this pace, for as long as the key is held and nothing else comes.
constexpr uint32_t kVolumeRepeatDelayMs = 400;
constexpr uint32_t kVolumeRepeatMs = 100;
// How long the menu may wait at time `now` (ms) before the held step is due; platform::kWaitUnlimited when no step
// repeats. Called by the menu's loop, which then waits no longer.
uint32_t volumeRepeatLeft(uint32_t now);
// The menu's wait ran out at `now`: when a held step is due and its key is still down in `keys` (the held keys), the
// volume steps again and the next step is due a repeat later; true when it stepped. Any event ends the repeat
// (stopVolumeRepeat). Called by the menu's loop.
bool repeatVolumeStep(const uint8_t* keys, uint32_t now);
// Ends the repeat of a held step. Called by the menu's loop for every event it takes, before handling it.
void stopVolumeRepeat();
// The second line of the page's words on how to set the volume, under the picture's "Tap the bar to set the volume,":
// the keys, or, for a player on a touch screen, the slide along the bar. Called by drawOptionsPage.
constexpr const char* kVolumeKeysLine = "or press 6 and then LEFT / RIGHT.";
constexpr const char* kVolumeTouchLine = "or slide along it.";
constexpr int16_t kVolumeHowToY = 206;  // the picture's first line of them stands 16 pixels higher
const char* volumeHowToLine(bool byTouch);
// A tap on the slider sets the volume and holds the knob until the release; one on the calm flashing button turns it
// over (the focus stays where it was); elsewhere the buttons are tested.
uint8_t handleOptionsTap(int x, int y);
// The release of a press that began on the slider sets the volume where it is let go: a press moved along the
// track ends where the player took it, wherever the release lands (its x held to the track's ends). Called by
// the menu's release dispatch.
void releaseOptionsTap(int x, int y);
// The stylus moved while held at (x, y): with the slider held the knob follows, the volume set as a release there
// would set it. `unseenPress` says the press itself never reached the menu (the web page's finger comes as a tap
// only when lifted unmoved): this first drag is where it went down, and takes the knob when that is on the
// slider. Called by the menu's drag dispatch.
void dragOptionsKnob(int x, int y, bool unseenPress);
