// Sound effects and the volume setting: mixer effects on channel 0, the system player, and the click.
#pragma once
#include <cstdint>

#include "common/settings.h"
#include "common/types.h"

constexpr uint8_t kDefaultSoundVolume = setting(SETTING_SOUND_VOLUME).fallback;
constexpr uint8_t kDefaultMusicVolume = setting(SETTING_MUSIC_VOLUME).fallback;
constexpr uint8_t kMaxMusicVolume = setting(SETTING_MUSIC_VOLUME).maximum;  // the mixer's full loudness

extern uint8_t soundVolume;  // 0 silences every sound; the volume page keeps it within 0..130
extern uint8_t musicVolume;  // no music plays, yet kept: preferences.ini stores it and start-up applies it
extern bool audioOpen;       // the mixer's device opened at start-up

// Start-up: opens the mixer's device (11025 Hz, signed 16-bit, mono, 2048-byte chunks) and applies the volumes.
// Without a usable device, because SDL's audio part did not start (its reason given here) or the device does not
// open, it says so once and opens SDL's silent dummy device instead: every wave still loads, every sound is silent.
void openAudioDevice(const char* audioStartFailure);
// Starts an effect on mixer channel 0, cutting whatever played there. Called by the player and the death.
void playSound(SoundHandle handle);

// Plays a wave from the sounds folder through the system player (energizer and fruit) without waiting for it;
// skipped at volume 0.
void playSystemSound(const char* name);
// The short click of taps and buttons; skipped at volume 0.
void clickSound();
// Stores the volume and applies it to every mixer channel. Called by the volume page.
void setSoundVolume(uint8_t volume);
