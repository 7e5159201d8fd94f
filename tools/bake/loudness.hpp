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

// Scales to `target` loudness; peaks above `ceiling` are held down by a fast limiter, so
// sounds with sharp transients still reach the target.
void NormalizeLoudness(std::vector<float>& samples, int rate, double target, double ceiling = 0.97);

// Effects fall in groups mixed to one loudness each: pick-ups a little under impacts, cues
// (voices, fire, signals) between, the music bed under all of them.
enum class mix_group { impact, pickup, cue, music };
double MixTarget(mix_group g);
// The group of an effect by its name (the part after "sfx/").
mix_group EffectGroup(const std::string& name);
const char* GroupName(mix_group g);

}  // namespace bake
