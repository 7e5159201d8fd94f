/*
 * Measures how loud a clip sounds and scales it towards a target level. Loudness passes the
 * samples through two filters in a row and reports the loudest 400 ms window; BandLoudness narrows
 * the signal to a band before doing the same. NormalizeLoudness repeats measuring, gain and Limit,
 * because limiting peaks takes away some of the loudness just added. The remaining functions map
 * effect names to mix groups, and groups to targets and labels.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace bake {

namespace {

// z1 and z2 carry the filter's memory, so each signal and stage needs its own fresh copy.
struct biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  double Run(double x) {
    double y = b0 * x + z1;
    // z1 must be updated first, while z2 still holds the value from the previous sample.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a +4 dB shelf above ~1.7 kHz, a high-pass at ~38 Hz), designed
// for any rate by the bilinear transform.
biquad Shelf(int rate) {
  const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  // tan bends the frequency to suit the bilinear transform, keeping the corner at f0 whatever the
  // rate. Lows pass at gain 1 and the top at vh, about 1.58.
  double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  biquad f;
  f.b0 = (vh + vb * k / q + k * k) / a0;
  f.b1 = 2 * (k * k - vh) / a0;
  f.b2 = (vh - vb * k / q + k * k) / a0;
  f.a1 = 2 * (k * k - 1) / a0;
  f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

biquad HighPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  double k = std::tan(M_PI * f0 / rate), a0 = 1 + k / q + k * k;
  biquad f;
  // These coefficients add up to zero, which removes a constant offset.
  f.b0 = 1, f.b1 = -2, f.b2 = 1;
  f.a1 = 2 * (k * k - 1) / a0;
  f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

biquad BandPass(int rate, double hz, double q) {
  double w = 2 * M_PI * hz / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  biquad f;
  f.b0 = alpha / a0, f.b1 = 0, f.b2 = -alpha / a0;
  f.a1 = -2 * std::cos(w) / a0;
  f.a2 = (1 - alpha) / a0;
  return f;
}

}  // namespace

double Loudness(const std::vector<float>& samples, int rate) {
  biquad a = Shelf(rate), b = HighPass(rate);
  std::vector<double> sq(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double y = b.Run(a.Run(samples[i]));
    sq[i] = y * y;
  }
  const size_t window = size_t(0.4 * rate), hop = size_t(0.1 * rate);
  double best = 0, sum = 0;
  // Running window sum, read every hop; windows run past the end into silence.
  size_t n = sq.size();
  for (size_t end = 0; end < n + window; ++end) {
    if (end < n) sum += sq[end];
    if (end >= window && end - window < n) sum -= sq[end - window];
    // The sum is divided by the full window even when the clip is shorter, so a steady 0.1 s tone
    // reads about 6 dB lower than a long one. The clip's last sample is read as well, in case it
    // falls between hops.
    if (end % hop == 0 || end + 1 == n) best = std::max(best, sum / double(window));
  }
  // The floor keeps silence or an empty clip out of log10(0) and returns about -120.7.
  return -0.691 + 10 * std::log10(std::max(best, 1e-12));
}

double BandLoudness(const std::vector<float>& samples, int rate, double lo, double hi) {
  // The centre is the geometric mean: 200 to 800 Hz gives 400 and q = 400 / 600. lo must be above
  // zero and below hi.
  double centre = std::sqrt(lo * hi), q = centre / (hi - lo);
  biquad f = BandPass(rate, centre, q), g = BandPass(rate, centre, q);
  std::vector<float> band(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) band[i] = float(g.Run(f.Run(samples[i])));
  return Loudness(band, rate);
}

namespace {

// A look-ahead peak limiter: gain drops instantly ahead of a peak and recovers over ~40 ms.
void Limit(std::vector<float>& x, int rate, double ceiling) {
  const size_t ahead = size_t(0.0015 * rate);
  std::vector<double> need(x.size(), 1.0);
  for (size_t i = 0; i < x.size(); ++i) {
    double m = std::fabs(x[i]);
    if (m <= ceiling) continue;
    // Spreads the needed gain back over the look-ahead, 66 samples at 44100; the smallest wins
    // where peaks overlap.
    for (size_t k = i >= ahead ? i - ahead : 0; k <= i; ++k) need[k] = std::min(need[k], ceiling / m);
  }
  double g = 1, release = 1 - std::exp(-1.0 / (0.04 * rate));
  for (size_t i = 0; i < x.size(); ++i) {
    g = need[i] < g ? need[i] : g + (need[i] - g) * release;
    // g never rises above need[i], so the clamp only catches rounding.
    x[i] = float(std::clamp(x[i] * g, -ceiling, ceiling));
  }
}

}  // namespace

void NormalizeLoudness(std::vector<float>& samples, int rate, double target, double ceiling) {
  for (int pass = 0; pass < 6; ++pass) {
    double l = Loudness(samples, rate);
    // A clip 6 dB short of the target gets a gain of about 2.
    double gain = std::pow(10.0, (target - l) / 20);
    if (std::fabs(target - l) < 0.1) break;
    for (auto& s : samples) s = float(s * gain);
    Limit(samples, rate, ceiling);
  }
}

double MixTarget(mix_group g) {
  switch (g) {
    case mix_group::impact: return -14.0;
    case mix_group::pickup: return -16.0;
    case mix_group::cue: return -16.0;
    default: return -21.0;
  }
}

mix_group EffectGroup(const std::string& name) {
  static const std::map<std::string, mix_group> groups = {
      {"break-glass", mix_group::impact},  {"break-steel", mix_group::impact},  {"break-wood", mix_group::impact},
      {"door-close", mix_group::impact},   {"explosion", mix_group::impact},    {"hit-border", mix_group::impact},
      {"hit-steel", mix_group::impact},    {"hit-wood", mix_group::impact},     {"player-hit", mix_group::impact},
      {"player-land", mix_group::impact},  {"open-crate", mix_group::impact},   {"heartbeat-dead", mix_group::impact},
      {"add-extra-life", mix_group::pickup}, {"add-life", mix_group::pickup},   {"coin", mix_group::pickup},
      {"diamond", mix_group::pickup},      {"health", mix_group::pickup},       {"star", mix_group::pickup},
      {"goal", mix_group::pickup},
  };
  auto it = groups.find(name);
  // Unlisted names, misspelt ones included, count as cues.
  return it == groups.end() ? mix_group::cue : it->second;
}

const char* GroupName(mix_group g) {
  switch (g) {
    case mix_group::impact: return "impact";
    case mix_group::pickup: return "pick-up";
    case mix_group::cue: return "cue";
    default: return "music";
  }
}

}  // namespace bake
