// Sound synthesis: soft-square and triangle voices with pitch curves, envelopes and a gentle limiter.
#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "files.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.42;  // of full scale: effects sit well below clipping

// A rounded square wave: few harmonics, so it does not alias harshly at 11025 Hz.
double softSquare(double phase) { return std::tanh(2.6 * std::sin(2 * kPi * phase)) / std::tanh(2.6); }
double triangle(double phase) {
  const double p = phase - std::floor(phase);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// Attack, then exponential-ish decay to zero at the end; short ramps at both ends prevent clicks.
double envelope(double t, double length, double attack, double decayPower) {
  if (t < 0 || t >= length) return 0;
  const double rise = std::min(1.0, t / attack);
  const double fall = std::pow(1.0 - t / length, decayPower);
  return rise * fall;
}

std::vector<int16_t> toSamples(const std::vector<double>& signal) {
  double peak = 1e-9;
  for (double v : signal) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> out(signal.size());
  for (size_t i = 0; i < signal.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(signal[i] / peak * kPeak * 32767));
  return out;
}

int samplesFor(double seconds) { return static_cast<int>(seconds * kSampleRate); }

}  // namespace

std::vector<int16_t> makeEatSound() {
  const double length = 0.080;
  std::vector<double> s(samplesFor(length));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Two bites: up then down, each with its own little envelope.
    const bool second = t >= 0.040;
    const double local = second ? t - 0.040 : t;
    const double f = second ? 880 - 4500 * local : 560 + 6000 * local;
    phase += f / kSampleRate;
    const double env = envelope(local, 0.040, 0.003, 1.6);
    s[i] = env * (0.65 * triangle(phase) + 0.35 * softSquare(phase));
  }
  return toSamples(s);
}

std::vector<int16_t> makeEnergizerSound() {
  const double length = 0.400;
  std::vector<double> s(samplesFor(length));
  double phase = 0, phase2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f = 240 * std::pow(2.0, 2.0 * t / length) * (1 + 0.03 * std::sin(2 * kPi * 14 * t));
    phase += f / kSampleRate;
    phase2 += f * 1.5 / kSampleRate;
    const double shimmer = 0.75 + 0.25 * std::sin(2 * kPi * 28 * t);
    const double env = envelope(t, length, 0.012, 0.7);
    s[i] = env * shimmer * (0.6 * softSquare(phase) + 0.3 * triangle(phase2));
  }
  return toSamples(s);
}

std::vector<int16_t> makeCaughtSound() {
  const double length = 0.700;
  std::vector<double> s(samplesFor(length));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double wobble = 1 + 0.07 * std::sin(2 * kPi * 7.5 * t);
    const double f = 720 * std::pow(2.0, -2.3 * t / length) * wobble;
    phase += f / kSampleRate;
    const double env = envelope(t, length, 0.010, 1.2);
    s[i] = env * (0.7 * triangle(phase) + 0.3 * softSquare(phase * 0.5));
  }
  return toSamples(s);
}

std::vector<int16_t> makeLevelUpSound() {
  struct Note {
    double start, length, freq;
  };
  // A rising figure that turns back once and lands on a held high note.
  constexpr Note kNotes[] = {
      {0.000, 0.20, 523.25}, {0.090, 0.20, 659.26}, {0.180, 0.20, 783.99},  {0.270, 0.20, 659.26},
      {0.360, 0.20, 783.99}, {0.450, 0.25, 987.77}, {0.540, 0.46, 1046.50}, {0.540, 0.46, 523.25},
  };
  const double length = 1.0;
  std::vector<double> s(samplesFor(length), 0.0);
  for (const Note& note : kNotes) {
    double phase = 0;
    const int first = samplesFor(note.start), count = samplesFor(note.length);
    for (int k = 0; k < count && first + k < static_cast<int>(s.size()); ++k) {
      const double t = static_cast<double>(k) / kSampleRate;
      const double vibrato = note.length > 0.3 ? 1 + 0.006 * std::sin(2 * kPi * 6 * t) : 1;
      phase += note.freq * vibrato / kSampleRate;
      const double env = envelope(t, note.length, 0.004, note.length > 0.3 ? 1.3 : 2.2);
      s[first + k] += env * (0.55 * softSquare(phase) + 0.45 * triangle(phase * 0.5));
    }
  }
  return toSamples(s);
}
