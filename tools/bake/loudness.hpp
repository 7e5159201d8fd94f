#pragma once
// How loud a sound is to the ear, and the mix the baker puts every sound at. Loudness is the
// loudest 400 ms window of the K-weighted signal (the short-term loudness meters show), in
// dB relative to full scale; a sound shorter than the window counts as padded with silence,
// so a click is quieter than a held tone of the same peak.
#include <string>
#include <vector>

namespace bake {

double Loudness(const std::vector<float>& samples, int rate);
// Loudness of the part of the sound between lo and hi Hz (two band-pass stages at the band's
// centre), e.g. what a small phone speaker plays of it.
double BandLoudness(const std::vector<float>& samples, int rate, double lo, double hi);
// The band itself, for other measures of it.
std::vector<float> Band(const std::vector<float>& samples, int rate, double lo, double hi);
// What a phone's small speaker plays: about 500 Hz to 8 kHz.
constexpr double kPhoneLow = 500, kPhoneHigh = 8000;
double PhoneLoudness(const std::vector<float>& samples, int rate);

// Momentary loudness: every 400 ms window of the K-weighted signal, one every 100 ms, in dB.
std::vector<double> MomentaryLoudness(const std::vector<float>& samples, int rate);
// The level a listener hears most of the time: the median momentary loudness.
double TypicalLoudness(const std::vector<float>& samples, int rate);

// Octave-band levels (centres 63 Hz to 4 kHz), in dB relative to the sound's whole energy:
// the shape of its long-term spectrum whatever its level.
std::vector<double> SpectralEnvelope(const std::vector<float>& samples, int rate);
// Root-mean-square difference of two envelopes, in dB.
double EnvelopeDistance(const std::vector<double>& a, const std::vector<double>& b);
// Share of the signal's energy below `hz` (a fourth-order low-pass), 0..1.
double EnergyBelow(const std::vector<float>& samples, int rate, double hz);
float Peak(const std::vector<float>& samples);

// Scales to `target` loudness; peaks above `ceiling` are held down by a fast limiter, so
// sounds with sharp transients still reach the target.
void NormalizeLoudness(std::vector<float>& samples, int rate, double target, double ceiling = 0.97);
// The same for a sound heard on headphones and on a phone alike: the mean of its full-band and
// phone-band loudness meets the target, so a sound that loses more through a phone's speaker
// is set a little louder and one group's sounds stay close on both.
void NormalizeHeardLoudness(std::vector<float>& samples, int rate, double target, double ceiling);
double HeardLoudness(const std::vector<float>& samples, int rate);

// A look-ahead peak limiter over x. Circular treats x as one turn of a loop: the gain at its end
// runs on into its start, so the limited buffer still repeats seamlessly.
void LimitPeaks(std::vector<double>& x, int rate, double ceiling, bool circular);

// A track's own colour: a tilt (a low shelf at 300 Hz cut by `tiltDb`, a high shelf at 3 kHz
// raised by it) and a bell of `bellDb` at `bellHz`. Circular as for LimitPeaks.
void Colour(std::vector<double>& x, int rate, double tiltDb, double bellHz, double bellDb, bool circular);

// Effects fall in groups mixed to one loudness each (the mean of full band and phone band):
// impacts on top, pick-ups and cues (voices, fire, signals) a little under them. The music's
// target is its typical (median momentary) loudness in the file: at game_fix.musicVolume
// (0.6, -4.4 dB) it sits about 10 LU under the effects.
enum class mix_group { impact, pickup, cue, music };
double MixTarget(mix_group g);
// Effects and each music track peak at most here, so the game's mix of the music's two voices
// and the effects over them stays under full scale.
constexpr double kEffectCeiling = 0.35;
constexpr double kMusicCeiling = 0.35;
// The group of an effect by its name (the part after "sfx/").
mix_group EffectGroup(const std::string& name);
const char* GroupName(mix_group g);

}  // namespace bake
