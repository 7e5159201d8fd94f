#pragma once
// An sfxr-style effect generator plus a few building blocks (tones, noise, filters) for the
// effects sfxr alone cannot voice (applause, a child's cheer).
#include <cstdint>
#include <vector>

namespace bake {

using buffer = std::vector<float>;
constexpr int kSfxRate = 44100;

enum class wave { square, saw, sine, noise, triangle };

// The classic parameter set, each 0..1 (ramps -1..1).
struct sfxr_params {
  wave shape = wave::square;
  double baseFreq = 0.3, freqLimit = 0, freqRamp = 0, freqDeltaRamp = 0;
  double vibStrength = 0, vibSpeed = 0;
  double arpMod = 0, arpSpeed = 0;
  double duty = 0, dutyRamp = 0;
  double repeatSpeed = 0;
  double phaserOffset = 0, phaserRamp = 0;
  double lpfFreq = 1, lpfRamp = 0, lpfResonance = 0;
  double hpfFreq = 0, hpfRamp = 0;
  double attack = 0, sustain = 0.3, punch = 0, decay = 0.4;
  double volume = 0.5;
};

// sfxr's base frequency parameter for a pitch in Hz.
double FreqParam(double hz);
buffer Sfxr(const sfxr_params& p, uint64_t seed);

// Building blocks. Times in seconds.
buffer Silence(double seconds);
buffer Osc(wave w, double hzFrom, double hzTo, double seconds, uint64_t seed = 1);
buffer WhiteNoise(double seconds, uint64_t seed);
void Envelope(buffer& b, double attack, double hold, double release, double curve = 2);
void Lowpass(buffer& b, double hz, double q = 0.707);
void Highpass(buffer& b, double hz, double q = 0.707);
void Bandpass(buffer& b, double hz, double q);
// A sweeping low-pass, cutoff moving from a to b over the buffer.
void SweepLowpass(buffer& b, double hzFrom, double hzTo, double q = 0.9);
void AddAt(buffer& dst, const buffer& src, double atSeconds, double gain = 1);
void Normalize(buffer& b, double peak);
void FadeEdges(buffer& b, double seconds = 0.003);
void DcBlock(buffer& b);  // removes the offset of asymmetric waves

}  // namespace bake
