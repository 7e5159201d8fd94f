/*
 * Measures how loud, bright or bassy a run of samples is, and brings sounds to a target level
 * without passing a peak ceiling. Most measures push the samples through small second-order
 * filters and then sum squares; the loudness ones add a 0.4 s window that slides along the sound.
 * Normalize ties the two halves together: it measures, applies a gain, limits the peaks and
 * measures again. LimitPeaks and Colour can treat their input as a loop, going round it twice so
 * that the seam matches. The mix groups give each effect its target.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace bake {

namespace {

// One second-order filter whose coefficients are already divided by a0. z1 and z2 carry the
// signal's past, so each signal needs its own fresh copy; the defaults pass samples through
// unchanged.
struct biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  double Run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a +4 dB shelf above ~1.7 kHz, a high-pass at ~38 Hz), designed
// for any rate by the bilinear transform.
biquad Shelf(int rate) {
  const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  // The tangent makes up for the frequency warping of the bilinear transform, so the shelf sits at
  // f0 at any rate well above it. Low frequencies pass unchanged and the top is raised by vh,
  // about 1.585.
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
  // The coefficients add up to zero, which removes any constant offset. They are not divided by
  // a0, so the gain at the top is a hair above 1.
  f.b0 = 1, f.b1 = -2, f.b2 = 1;
  f.a1 = 2 * (k * k - 1) / a0;
  f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

biquad BandPass(int rate, double hz, double q) {
  // The gain is 1 at the centre frequency and falls off on both sides; a higher q makes the band
  // narrower.
  double w = 2 * M_PI * hz / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  biquad f;
  f.b0 = alpha / a0, f.b1 = 0, f.b2 = -alpha / a0;
  f.a1 = -2 * std::cos(w) / a0;
  f.a2 = (1 - alpha) / a0;
  return f;
}

}  // namespace

namespace {

// The K-weighted signal squared, sample by sample.
std::vector<double> Weighted(const std::vector<float>& samples, int rate) {
  biquad a = Shelf(rate), b = HighPass(rate);
  std::vector<double> sq(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double y = b.Run(a.Run(samples[i]));
    sq[i] = y * y;
  }
  return sq;
}

// The floor keeps silence finite: it reads -0.691 - 120 = -120.691 rather than minus infinity.
double Lufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-12)); }

}  // namespace

// Returns the loudest 0.4 s window. A sound shorter than the window is still divided by the full
// length, so a steady 0.1 s burst reads about 6 dB below the same level held for 0.4 s.
double Loudness(const std::vector<float>& samples, int rate) {
  std::vector<double> sq = Weighted(samples, rate);
  const size_t window = size_t(0.4 * rate), hop = size_t(0.1 * rate);
  double best = 0, sum = 0;
  // Running window sum, read every hop; windows run past the end into silence.
  size_t n = sq.size();
  // Runs a window's length past the last sample so the sum drains as silence comes in; samples
  // enter at `end` and leave one window later.
  for (size_t end = 0; end < n + window; ++end) {
    if (end < n) sum += sq[end];
    if (end >= window && end - window < n) sum -= sq[end - window];
    // The second test adds a reading at the very last sample, which may fall between two hops.
    if (end % hop == 0 || end + 1 == n) best = std::max(best, sum / double(window));
  }
  return Lufs(best);
}

// Unlike Loudness, it reads only full windows, so anything under 0.4 s returns an empty list. One
// second at 48000 Hz gives (48000 - 19200) / 4800 + 1 = 7 readings.
std::vector<double> MomentaryLoudness(const std::vector<float>& samples, int rate) {
  std::vector<double> sq = Weighted(samples, rate);
  const size_t window = size_t(0.4 * rate), hop = size_t(0.1 * rate);
  std::vector<double> out;
  double sum = 0;
  for (size_t i = 0; i < sq.size(); ++i) {
    sum += sq[i];
    if (i >= window) sum -= sq[i - window];
    if (i + 1 >= window && (i + 1 - window) % hop == 0) out.push_back(Lufs(std::max(0.0, sum) / double(window)));
  }
  return out;
}

// The median keeps a short loud passage or a pause from moving the result much. With an even count
// it takes the upper of the two middle readings; with no reading it returns the floor for silence.
double TypicalLoudness(const std::vector<float>& samples, int rate) {
  std::vector<double> m = MomentaryLoudness(samples, rate);
  if (m.empty()) return Lufs(0);
  std::nth_element(m.begin(), m.begin() + long(m.size() / 2), m.end());
  return m[m.size() / 2];
}

std::vector<float> Band(const std::vector<float>& samples, int rate, double lo, double hi) {
  // Needs hi above lo, both positive. 500 to 2000 Hz gives a centre of 1000 and q = 0.667; each
  // stage is about 3 dB down at the edges, so the pair is about 6 dB down.
  double centre = std::sqrt(lo * hi), q = centre / (hi - lo);
  biquad f = BandPass(rate, centre, q), g = BandPass(rate, centre, q);
  std::vector<float> band(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) band[i] = float(g.Run(f.Run(samples[i])));
  return band;
}

double BandLoudness(const std::vector<float>& samples, int rate, double lo, double hi) {
  return Loudness(Band(samples, rate, lo, hi), rate);
}

double PhoneLoudness(const std::vector<float>& samples, int rate) {
  return BandLoudness(samples, rate, kPhoneLow, kPhoneHigh);
}

namespace {

double Energy(const std::vector<float>& x) {
  double e = 0;
  for (float v : x) e += double(v) * v;
  return e;
}

// A constant signal passes with gain 1, and the cut starts around hz.
biquad LowPass(int rate, double hz, double q) {
  double w = 2 * M_PI * hz / rate, cs = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  biquad f;
  f.b0 = (1 - cs) / 2 / a0, f.b1 = (1 - cs) / a0, f.b2 = (1 - cs) / 2 / a0;
  f.a1 = -2 * cs / a0;
  f.a2 = (1 - alpha) / a0;
  return f;
}

}  // namespace

std::vector<double> SpectralEnvelope(const std::vector<float>& samples, int rate) {
  std::vector<double> bands;
  double total = 0;
  // Seven octave bands, from 62.5 Hz doubling up to 4000 Hz.
  for (double centre = 62.5; centre <= 4000; centre *= 2) {
    // Two stages of an octave-wide band-pass: about -6 dB at the band edges.
    biquad f = BandPass(rate, centre, std::sqrt(2.0)), g = BandPass(rate, centre, std::sqrt(2.0));
    double e = 0;
    for (float v : samples) {
      double y = g.Run(f.Run(v));
      e += y * y;
    }
    bands.push_back(e);
    total += e;
  }
  // Each band is given as its share of the bands' sum, so overall volume drops out and only the
  // tone's balance remains. A band holding half the energy reads -3 dB; in silence each one reads
  // -120.
  for (auto& b : bands) b = 10 * std::log10(std::max(b / std::max(total, 1e-30), 1e-12));
  return bands;
}

// Root mean square difference in dB over the bands both lists have. Differences of 3 and 4 dB give
// sqrt(25 / 2) = 3.54; an empty list gives 0.
double EnvelopeDistance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return n ? std::sqrt(sum / double(n)) : 0;
}

double EnergyBelow(const std::vector<float>& samples, int rate, double hz) {
  // Fourth-order Butterworth: two stages at Q 0.54 and 1.31.
  biquad f = LowPass(rate, hz, 0.5412), g = LowPass(rate, hz, 1.3066);
  double low = 0;
  for (float v : samples) {
    double y = g.Run(f.Run(v));
    low += y * y;
  }
  // A share of the whole energy, not a level; the floor makes silence return 0 instead of dividing
  // by zero.
  return low / std::max(Energy(samples), 1e-30);
}

float Peak(const std::vector<float>& samples) {
  float m = 0;
  for (float v : samples) m = std::max(m, std::fabs(v));
  return m;
}

namespace {

// A look-ahead peak limiter: gain drops instantly ahead of a peak and recovers over ~40 ms.
void Limit(std::vector<float>& x, int rate, double ceiling) {
  const size_t ahead = size_t(0.0015 * rate);
  std::vector<double> need(x.size(), 1.0);
  for (size_t i = 0; i < x.size(); ++i) {
    double m = std::fabs(x[i]);
    if (m <= ceiling) continue;
    // A peak lowers the allowed gain for the 1.5 ms before it as well, so the drop comes ahead of
    // it. A peak of 2 under a ceiling of 0.9 asks for 0.45. The test on `ahead` stops the unsigned
    // index from wrapping at the start.
    for (size_t k = i >= ahead ? i - ahead : 0; k <= i; ++k) need[k] = std::min(need[k], ceiling / m);
  }
  double g = 1, release = 1 - std::exp(-1.0 / (0.04 * rate));
  for (size_t i = 0; i < x.size(); ++i) {
    // The gain falls at once but climbs back by a small fraction of the gap per sample, so it does
    // not rise above what the current sample allows. The clamp below catches rounding.
    g = need[i] < g ? need[i] : g + (need[i] - g) * release;
    x[i] = float(std::clamp(x[i] * g, -ceiling, ceiling));
  }
}

}  // namespace

namespace {

// Limiting takes some loudness away again, so one gain is rarely enough and the loop corrects what
// is left, up to 12 times. `loudness` must return dB that follow the gain, as a 6 dB shortfall is
// answered by a factor of about 2.
template <class measure>
void Normalize(std::vector<float>& samples, int rate, double target, double ceiling, measure loudness) {
  for (int pass = 0; pass < 12; ++pass) {
    double l = loudness(samples, rate);
    double gain = std::pow(10.0, (target - l) / 20);
    // Input already within 0.1 dB comes back exactly as it was, without passing the limiter.
    if (std::fabs(target - l) < 0.1) break;
    for (auto& s : samples) s = float(s * gain);
    Limit(samples, rate, ceiling);
  }
}

}  // namespace

void LimitPeaks(std::vector<double>& x, int rate, double ceiling, bool circular) {
  // Signed, because the look-ahead counts back past index 0.
  const long n = long(x.size()), ahead = long(0.0015 * rate);
  if (n == 0) return;
  std::vector<double> need(x.size(), 1.0);
  for (long i = 0; i < n; ++i) {
    double m = std::fabs(x[size_t(i)]);
    if (m <= ceiling) continue;
    for (long k = i - ahead; k <= i; ++k) {
      if (k < 0 && !circular) continue;
      // In a loop, a peak near the start also lowers the end: with n = 1000, k = -3 lands on 997.
      // This needs a loop at least as long as the look-ahead.
      size_t j = size_t((k + n) % n);
      need[j] = std::min(need[j], ceiling / m);
    }
  }
  double g = 1, release = 1 - std::exp(-1.0 / (0.04 * rate));
  // Round a loop twice: the second turn starts with the gain the first one ended with.
  for (int turn = circular ? 0 : 1; turn < 2; ++turn)
    for (size_t i = 0; i < x.size(); ++i) {
      g = need[i] < g ? need[i] : g + (need[i] - g) * release;
      // The first turn only settles the gain; writing then would scale the samples twice.
      if (turn == 1) x[i] = std::clamp(x[i] * g, -ceiling, ceiling);
    }
}

namespace {

// Shelves and a bell from the audio EQ cookbook.
biquad Shelf(int rate, double hz, double db, bool high) {
  // A is the square root of the wanted gain, so the shelf reaches A * A = 10^(db / 20) at its far
  // end. With db = 0 numerator and denominator match and the signal passes unchanged.
  double A = std::pow(10.0, db / 40), w = 2 * M_PI * hz / rate, cs = std::cos(w), sn = std::sin(w);
  double alpha = sn / 2 * std::sqrt(2.0), sq = 2 * std::sqrt(A) * alpha;
  double b0, b1, b2, a0, a1, a2;
  if (high) {
    b0 = A * ((A + 1) + (A - 1) * cs + sq), b1 = -2 * A * ((A - 1) + (A + 1) * cs),
    b2 = A * ((A + 1) + (A - 1) * cs - sq);
    a0 = (A + 1) - (A - 1) * cs + sq, a1 = 2 * ((A - 1) - (A + 1) * cs), a2 = (A + 1) - (A - 1) * cs - sq;
  } else {
    b0 = A * ((A + 1) - (A - 1) * cs + sq), b1 = 2 * A * ((A - 1) - (A + 1) * cs),
    b2 = A * ((A + 1) - (A - 1) * cs - sq);
    a0 = (A + 1) + (A - 1) * cs + sq, a1 = -2 * ((A - 1) + (A + 1) * cs), a2 = (A + 1) + (A - 1) * cs - sq;
  }
  biquad f;
  f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
  return f;
}

biquad Bell(int rate, double hz, double db, double q) {
  double A = std::pow(10.0, db / 40), w = 2 * M_PI * hz / rate, alpha = std::sin(w) / (2 * q), cs = std::cos(w);
  // Multiplying alpha by A above and dividing by it below gives the full db at hz and fades to no
  // change away from it; a negative db makes a dip.
  double a0 = 1 + alpha / A;
  biquad f;
  f.b0 = (1 + alpha * A) / a0, f.b1 = -2 * cs / a0, f.b2 = (1 - alpha * A) / a0;
  f.a1 = -2 * cs / a0, f.a2 = (1 - alpha / A) / a0;
  return f;
}

}  // namespace

void Colour(std::vector<double>& x, int rate, double tiltDb, double bellHz, double bellDb, bool circular) {
  // A positive tilt brightens by working from both ends: tiltDb = 2 takes 2 dB off the lows and
  // adds 2 dB to the highs, leaving the middle mostly alone.
  std::vector<biquad> chain = {Shelf(rate, 300, -tiltDb, false), Shelf(rate, 3000, tiltDb, true)};
  if (bellHz > 0 && bellDb != 0) chain.push_back(Bell(rate, bellHz, bellDb, 1.2));
  // Round a loop twice, as the limiter does: the filters' state runs on from its end.
  for (int turn = circular ? 0 : 1; turn < 2; ++turn)
    for (auto& v : x) {
      double y = v;
      for (auto& f : chain) y = f.Run(y);
      // The first turn's output is dropped, so the second still reads the original samples, now
      // with the filters warmed up.
      if (turn == 1) v = y;
    }
}

void NormalizeLoudness(std::vector<float>& samples, int rate, double target, double ceiling) {
  Normalize(samples, rate, target, ceiling, Loudness);
}

// The mean of the two dB figures marks down a sound that lives on bass a phone cannot play: -18 in
// full and -26 on the phone band count as -22.
double HeardLoudness(const std::vector<float>& samples, int rate) {
  return 0.5 * (Loudness(samples, rate) + PhoneLoudness(samples, rate));
}

void NormalizeHeardLoudness(std::vector<float>& samples, int rate, double target, double ceiling) {
  Normalize(samples, rate, target, ceiling, HeardLoudness);
}

// Targets in the units Loudness returns; impacts sit 2 dB above pick-ups and cues, and the default
// is the lowest.
double MixTarget(mix_group g) {
  switch (g) {
    case mix_group::impact: return -20.0;
    case mix_group::pickup: return -22.0;
    case mix_group::cue: return -22.0;
    default: return -26.5;
  }
}

// Takes the bare name, without a folder. A name not listed is treated as a cue without any
// warning, so a new impact or pick-up has to be added here to get its own target.
mix_group EffectGroup(const std::string& name) {
  static const std::map<std::string, mix_group> groups = {
      {"break-glass", mix_group::impact},    {"break-steel", mix_group::impact}, {"break-wood", mix_group::impact},
      {"door-close", mix_group::impact},     {"explosion", mix_group::impact},   {"hit-border", mix_group::impact},
      {"hit-steel", mix_group::impact},      {"hit-wood", mix_group::impact},    {"player-hit", mix_group::impact},
      {"player-land", mix_group::impact},    {"open-crate", mix_group::impact},  {"heartbeat-dead", mix_group::impact},
      {"add-extra-life", mix_group::pickup}, {"add-life", mix_group::pickup},    {"coin", mix_group::pickup},
      {"diamond", mix_group::pickup},        {"health", mix_group::pickup},      {"star", mix_group::pickup},
      {"goal", mix_group::pickup},
  };
  auto it = groups.find(name);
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
