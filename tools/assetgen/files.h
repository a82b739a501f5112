// Writing finished pictures (PNG, 24-bit RGB) and sounds (RIFF WAVE, 16-bit mono) to disk.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

// The game's mixer runs at this rate, so every wave is written at it and needs no conversion.
constexpr int kSampleRate = 11025;

// Writes the canvas as an 8-bit-per-channel RGB PNG; false (with a message on stderr) on failure.
bool writePng(const std::string& path, const Canvas& canvas);
// Writes rgba (w x h pixels of red, green, blue and alpha, 8 bits each) as an RGBA PNG; false (with a message on
// stderr) on failure. For the desktop's icons, whose corners are truly see-through.
bool writePngRgba(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);
// Writes samples as a PCM wave, 11025 Hz, signed 16-bit, one channel; false on failure.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples);
