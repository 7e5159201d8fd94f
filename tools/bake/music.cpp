#include "music.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "loudness.hpp"
#include "rng.hpp"

namespace bake {

namespace {

const int kModes[5][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
};

// Scale degree (any integer, 0 = root) to a MIDI note.
int Degree(const track_plan& s, int d) {
  int oct = int(std::floor(d / 7.0));
  int i = d - oct * 7;
  return s.root + oct * 12 + kModes[int(s.scale)][i];
}

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Melody and arpeggio sit where a phone speaker is loudest: octaves fold into C5..E7
// (523 Hz to 2.6 kHz), so no tune lives under the speaker's low end.
constexpr int kBrightLow = 72, kBrightHigh = 100;
int Bright(int midi) {
  while (midi < kBrightLow) midi += 12;
  while (midi > kBrightHigh) midi -= 12;
  return midi;
}

// Waves: 0 narrow pulse, 1 square, 2 triangle, 3 saw, 4 sine, 5 organ (sine, octave, twelfth),
// 6 thin reed (12 % pulse).
struct instruments {
  int lead, bass, arp, pad;  // waves
  double leadCut, bassCut, arpCut, padCut;
  double leadGain, arpGain, padGain;
  bool vibrato;
  double kickLow, kickHigh, kickDecay;  // pitch sweep (Hz) and decay rate
  double snareTone, snareSnap;          // body pitch, noise share
  double hatGain, hatBright;            // hat level, high-pass strength (0..1)
};

const instruments& Kit(band b) {
  static const instruments kits[] = {
      // title: the house sound, pulse lead over saw bass
      {0, 3, 1, 3, 5200, 900, 3200, 1100, 0.20, 0.075, 0.07, true, 45, 95, 11, 185, 0.7, 0.12, 0.6},
      // tutorial: soft triangles and sines, light drums
      {2, 4, 2, 4, 4000, 700, 3000, 1400, 0.24, 0.08, 0.09, true, 50, 80, 14, 200, 0.4, 0.07, 0.5},
      // industry: hard squares, buzzing saw bass, bright clanking hats
      {1, 3, 0, 1, 6500, 1500, 4500, 1300, 0.17, 0.07, 0.05, false, 42, 120, 9, 170, 0.9, 0.16, 0.85},
      // rail: reedy lead with vibrato, plucked triangle bass, shuffling hats
      {6, 2, 2, 3, 4200, 1100, 2600, 900, 0.22, 0.08, 0.06, true, 48, 100, 12, 220, 0.6, 0.11, 0.55},
      // harbour: triangle lead, round sine bass, organ pad like an accordion
      {2, 4, 4, 5, 3800, 600, 2800, 1600, 0.26, 0.08, 0.06, true, 52, 85, 13, 190, 0.5, 0.09, 0.45},
      // road: rock saw lead, growling square bass, heavy kick and snare
      {3, 1, 1, 3, 3600, 1200, 3000, 1000, 0.16, 0.06, 0.06, false, 40, 130, 8, 160, 0.8, 0.13, 0.7},
      // warehouse: dark narrow pulse, low triangle bass, muffled pad
      {0, 2, 6, 3, 2600, 900, 2200, 700, 0.20, 0.07, 0.09, true, 50, 90, 12, 150, 0.65, 0.08, 0.4},
      // bonus: bright squares and an organ bell arp
      {1, 3, 5, 5, 7000, 1000, 6000, 1800, 0.18, 0.08, 0.06, false, 48, 110, 12, 200, 0.7, 0.14, 0.75},
  };
  return kits[int(b)];
}

enum class voice { lead, bass, pad, arp, kick, snare, hat, openHat, crash, riser };

struct note {
  double start = 0, length = 0;  // seconds
  double pitch = 0;              // MIDI
  double velocity = 1;
  voice v = voice::lead;
};

// Renders notes additively. In circular mode a note that runs past the end continues at the
// start, which makes the buffer an exact loop.
class mixer {
 public:
  mixer(size_t samples, bool circular) : buf_(samples, 0.0), circular_(circular) {}
  std::vector<double>& Samples() { return buf_; }

  void Play(const note& n, const track_plan& s, uint64_t seed) {
    const instruments& k = Kit(s.palette);
    int lead = s.lead >= 0 ? s.lead : k.lead;
    switch (n.v) {
      case voice::lead: Tonal(n, lead, 0.012, 0.08, 0.7, 0.09, k.leadGain, k.vibrato, k.leadCut, seed); break;
      case voice::bass:
        Tonal(n, s.bossLayer ? 1 : k.bass, 0.004, 0.05, 0.8, 0.05, 0.22, false, s.bossLayer ? 1400 : k.bassCut, seed);
        break;
      case voice::pad: Pad(n, k.pad, k.padCut, s.bossLayer ? k.padGain * 0.7 : k.padGain); break;
      case voice::arp: Tonal(n, k.arp, 0.002, 0.09, 0.0, 0.05, k.arpGain, false, k.arpCut, seed); break;
      case voice::kick: Kick(n, k); break;
      case voice::snare: Snare(n, k, seed); break;
      case voice::hat: Hat(n, 0.035, seed, k.hatGain, k.hatBright); break;
      case voice::openHat: Hat(n, 0.16, seed, k.hatGain, k.hatBright); break;
      case voice::crash: Hat(n, 0.9, seed, 0.6, 0.6); break;
      case voice::riser: Riser(n, seed); break;
    }
  }

 private:
  void Put(long i, double v) {
    long n = long(buf_.size());
    if (circular_) i = ((i % n) + n) % n;
    else if (i < 0 || i >= n) return;
    buf_[size_t(i)] += v;
  }

  // Sine and organ read from one-cycle tables: a track sounds thousands of notes.
  static double Table(int which, double ph) {
    constexpr int n = 4096;
    static const std::array<std::vector<double>, 2> tables = [] {
      std::array<std::vector<double>, 2> t = {std::vector<double>(n + 1), std::vector<double>(n + 1)};
      for (int i = 0; i <= n; ++i) {
        double x = 2 * M_PI * i / n;
        t[0][size_t(i)] = std::sin(x);
        t[1][size_t(i)] = 0.6 * std::sin(x) + 0.3 * std::sin(2 * x) + 0.15 * std::sin(3 * x);
      }
      return t;
    }();
    double f = ph * n;
    int i = int(f);
    double frac = f - i;
    const auto& t = tables[which];
    return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * frac;
  }

  static double Wave(int w, double ph) {
    switch (w) {
      case 0: return ph < 0.25 ? 0.8 : -0.27;  // narrow pulse
      case 1: return ph < 0.5 ? 0.6 : -0.6;    // square
      case 2: return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
      case 4: return Table(0, ph);
      case 5: return Table(1, ph);
      case 6: return ph < 0.12 ? 0.85 : -0.12;  // thin reed
      default: return 1 - 2 * ph;               // saw
    }
  }

  // ADSR voice with an optional vibrato and a one-pole low-pass.
  void Tonal(const note& n, int w, double a, double d, double sus, double r, double gain, bool vibrato, double cutoff,
             uint64_t seed) {
    double f = Hz(n.pitch);
    long start = long(std::lround(n.start * kMusicRate));
    long len = long((n.length + r) * kMusicRate);
    double k = 1 - std::exp(-2 * M_PI * cutoff / kMusicRate);
    double lp = 0, ph = double(seed % 97) / 97.0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / kMusicRate;
      double env;
      if (t < a) env = t / a;
      else if (t < a + d) env = 1 - (1 - sus) * (t - a) / d;
      else if (t < n.length) env = sus > 0 ? sus : std::max(0.0, 1 - (t - a) / std::max(1e-3, d * 2.5));
      else
        env = (sus > 0 ? sus : std::max(0.0, 1 - (n.length - a) / std::max(1e-3, d * 2.5))) *
              std::max(0.0, 1 - (t - n.length) / r);
      double vib = vibrato && t > 0.18 ? 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) : 1;
      ph += f * vib / kMusicRate;
      ph -= std::floor(ph);
      lp += (Wave(w, ph) - lp) * k;
      Put(start + i, lp * env * gain * n.velocity);
    }
  }

  void Pad(const note& n, int w, double cutoff, double gain) {
    long start = long(std::lround(n.start * kMusicRate));
    long len = long((n.length + 0.4) * kMusicRate);
    double f = Hz(n.pitch);
    double ph[3] = {0.1, 0.4, 0.7}, det[3] = {0.996, 1.0, 1.004};
    double lp = 0, k = 1 - std::exp(-2 * M_PI * cutoff / kMusicRate);
    for (long i = 0; i < len; ++i) {
      double t = double(i) / kMusicRate;
      double env = std::min(1.0, t / 0.25) * (t < n.length ? 1 : std::max(0.0, 1 - (t - n.length) / 0.4));
      double v = 0;
      for (int j = 0; j < 3; ++j) {
        ph[j] += f * det[j] / kMusicRate;
        ph[j] -= std::floor(ph[j]);
        v += Wave(w, ph[j]);
      }
      lp += (v / 3 - lp) * k;
      Put(start + i, lp * env * gain * n.velocity);
    }
  }

  void Kick(const note& n, const instruments& kit) {
    long start = long(std::lround(n.start * kMusicRate));
    long len = long(0.32 * kMusicRate);
    double ph = 0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / kMusicRate;
      // A tight kick with a beater click on top: a long low boom would only fill the bottom
      // octave a phone cannot play.
      double f = kit.kickLow + 12 + kit.kickHigh * std::exp(-t * 28);
      ph += f / kMusicRate;
      double env = std::exp(-t * kit.kickDecay * 2.2) * std::min(1.0, t * 2000);
      double click = std::exp(-t * 400) * std::sin(2 * M_PI * 1800 * t);
      Put(start + i, (std::sin(2 * M_PI * ph) * env * 0.27 + click * 0.07) * n.velocity);
    }
  }

  void Snare(const note& n, const instruments& kit, uint64_t seed) {
    rng r(seed);
    long start = long(std::lround(n.start * kMusicRate));
    long len = long(0.2 * kMusicRate);
    double hp = 0, prev = 0, ph = 0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / kMusicRate;
      double noise = r.Range(-1, 1);
      hp = 0.85 * (hp + noise - prev);
      prev = noise;
      ph += kit.snareTone / kMusicRate;
      double env = std::exp(-t * 22) * std::min(1.0, t * 3000);
      Put(start + i, (hp * kit.snareSnap + std::sin(2 * M_PI * ph) * 0.5 * std::exp(-t * 30)) * env * 0.3 * n.velocity);
    }
  }

  void Hat(const note& n, double decay, uint64_t seed, double gain, double bright) {
    rng r(seed);
    long start = long(std::lround(n.start * kMusicRate));
    long len = long(decay * 4 * kMusicRate);
    double hp = 0, prev = 0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / kMusicRate;
      double noise = r.Range(-1, 1);
      hp = bright * (hp + noise - prev);
      prev = noise;
      double env = std::exp(-t / decay) * std::min(1.0, t * 4000);
      Put(start + i, hp * env * gain * n.velocity);
    }
  }

  void Riser(const note& n, uint64_t seed) {
    rng r(seed);
    long start = long(std::lround(n.start * kMusicRate));
    long len = long(n.length * kMusicRate);
    double lp = 0;
    for (long i = 0; i < len; ++i) {
      double t = double(i) / std::max(1L, len);
      double k = 0.02 + 0.5 * t * t;
      lp += (r.Range(-1, 1) - lp) * k;
      Put(start + i, lp * t * t * 0.25 * n.velocity);
    }
  }

  std::vector<double> buf_;
  bool circular_;
};

struct progression {
  int degrees[4];
};

// Writes the notes of `bars` bars starting at time t0 (the bar grid starts there).
class composer {
 public:
  composer(const track_plan& s) : s_(s), bar_(BarSeconds(s)), beat_(bar_ / 4), r_(s.seed) {}

  std::vector<note> Body() {
    std::vector<note> out;
    const progression majors[] = {{{0, 4, 5, 3}}, {{0, 3, 4, 3}}, {{5, 3, 0, 4}}, {{0, 5, 3, 4}}};
    const progression minors[] = {{{0, 5, 2, 6}}, {{0, 3, 6, 2}}, {{0, 5, 3, 4}}, {{0, 6, 5, 6}}};
    bool major = s_.scale == mode::major || s_.scale == mode::mixolydian;
    // Four sections' progressions, A B A C, drawn once so the boss layer shares them.
    rng harmony(s_.seed * 31 + 7);
    progression sec[4];
    for (auto& p : sec) p = major ? majors[harmony.Int(0, 4)] : minors[harmony.Int(0, 4)];
    sec[2] = sec[0];
    std::vector<int> motif = Motif(harmony);
    for (int b = 0; b < s_.bars; ++b) {
      int section = (b / 8) % 4;
      int inSection = b % 8;
      int chord = sec[section].degrees[inSection % 4];
      double t = b * bar_;
      bool sectionEnd = inSection == 7 || b == s_.bars - 1;
      bool sectionStart = inSection == 0;
      size_t first = out.size();
      Drums(out, t, sectionEnd, sectionStart, section);
      Bass(out, t, chord, section);
      if (s_.pad) Chord(out, t, chord);
      if (s_.arp && (section % 2 == 1 || s_.energy > 0.75)) Arp(out, t, chord);
      if (!s_.bossLayer || section >= 1) Melody(out, t, chord, section, inSection, motif);
      // Dynamics: the opening section holds back, the last one is the fullest, and the
      // repeat of the theme opens with four bars without kick and snare that build back in.
      const double level[4] = {0.72, 0.88, 0.8, 1.0};
      bool breakdown = section == 2 && inSection < 4;
      std::vector<note> bar;
      for (size_t i = first; i < out.size(); ++i) {
        note n = out[i];
        if (breakdown && (n.v == voice::kick || n.v == voice::snare || n.v == voice::crash)) continue;
        if (breakdown && (n.v == voice::hat || n.v == voice::openHat)) n.velocity *= 0.6;
        n.velocity *= level[section];
        bar.push_back(n);
      }
      if (breakdown && inSection == 3) bar.push_back({t, bar_, 0, 0.7, voice::riser});
      out.resize(first);
      out.insert(out.end(), bar.begin(), bar.end());
    }
    return out;
  }

  // The part before the loop: a calmer statement of the theme ending on the bar grid at `end`.
  std::vector<note> Intro(double end) {
    std::vector<note> out;
    int bars = int(std::floor(end / bar_ + 1e-9));
    double t0 = end - bars * bar_;
    if (t0 > 0.05) out.push_back({0, t0, 0, 0.6, voice::riser});
    rng harmony(s_.seed * 31 + 7);
    std::vector<int> motif = Motif(harmony);
    bool major = s_.scale == mode::major || s_.scale == mode::mixolydian;
    const int prog[4] = {0, major ? 5 : 5, major ? 3 : 3, 4};
    for (int b = 0; b < bars; ++b) {
      double t = t0 + b * bar_;
      int chord = prog[b % 4];
      bool last = b == bars - 1;
      if (s_.pad) Chord(out, t, chord);
      Bass(out, t, chord, 0);
      if (bars > 4 && b >= bars / 2) Drums(out, t, last, b == bars / 2, 0);
      else if (last) out.push_back({t + bar_ - beat_, beat_, 0, 0.8, voice::riser});
      if (bars > 8 && b >= bars / 4) Melody(out, t, chord, 0, b % 8, motif);
    }
    // Keep the intro inside its span: the loop must not carry its echoes.
    for (auto& n : out) n.length = std::min(n.length, std::max(0.01, end - n.start - 0.45));
    return out;
  }

 private:
  std::vector<int> Motif(rng& g) {
    // A one-bar rhythm-and-contour motif the melody keeps returning to.
    std::vector<int> m;
    int d = 0;
    for (int i = 0; i < 8; ++i) {
      d += g.Int(-2, 3);
      d = std::clamp(d, -3, 5);
      m.push_back(g.Chance(0.2) ? 99 : d);  // 99 = rest
    }
    return m;
  }

  void Drums(std::vector<note>& out, double t, bool fill, bool crash, int section) {
    double e = s_.energy + (s_.bossLayer ? 0.25 : 0);
    if (crash) out.push_back({t, 0.5, 0, 0.8, voice::crash});
    for (int i = 0; i < 16; ++i) {
      double at = t + i * beat_ / 4;
      if (s_.beat == groove::shuffle && i % 2) at += beat_ / 12;
      bool kick = false, snare = false;
      switch (s_.beat) {
        case groove::fourFloor:
          kick = i % 4 == 0;
          snare = i == 4 || i == 12;
          break;
        case groove::halfTime:
          kick = i == 0 || i == 10;
          snare = i == 8;
          break;
        case groove::gallop:
          kick = i == 0 || i == 3 || i == 8 || i == 11;
          snare = i == 4 || i == 12;
          break;
        default:
          kick = i == 0 || i == 8 || (e > 0.6 && i == 10);
          snare = i == 4 || i == 12;
          break;
      }
      if (s_.bossLayer && i % 2 == 0 && i != 4 && i != 12) kick = true;
      if (fill && i >= 12) {
        snare = true;
        kick = i == 12;
      }
      if (kick) out.push_back({at, 0.2, 0, 1.0, voice::kick});
      if (snare) out.push_back({at, 0.15, 0, fill && i >= 12 ? 0.6 + 0.1 * (i - 12) : 0.9, voice::snare});
      bool hat = e > 0.8 ? true : i % 2 == 0;
      if (hat && !(fill && i >= 12))
        out.push_back({at, 0.05, 0, i % 4 == 2 ? 0.9 : 0.55, i % 8 == 6 && section % 2 ? voice::openHat : voice::hat});
    }
  }

  void Bass(std::vector<note>& out, double t, int chord, int section) {
    // A bass from about 110 Hz up: its notes still read on a phone, and it leaves the room
    // under 150 Hz to the kick.
    int root = Degree(s_, chord) - 12;
    while (root < 45) root += 12;
    while (root > 56) root -= 12;
    for (int i = 0; i < 8; ++i) {
      double at = t + i * beat_ / 2;
      int p = root;
      bool play = true;
      switch ((section + int(s_.seed)) % 3) {
        case 0: p = i % 2 ? root + 12 : root; break;  // octave bounce
        case 1:
          play = i != 3 && i != 7;
          p = i == 6 ? root + 7 : root;
          break;  // syncopated
        default: p = i < 4 ? root : root + (i % 2 ? 7 : 12); break;
      }
      if (play) out.push_back({at, beat_ / 2 * 0.85, double(p), 0.9, voice::bass});
    }
  }

  void Chord(std::vector<note>& out, double t, int chord) {
    for (int k : {0, 2, 4}) out.push_back({t, bar_ * 0.98, double(Degree(s_, chord + k)), 0.6, voice::pad});
  }

  void Arp(std::vector<note>& out, double t, int chord) {
    const int shape[8] = {0, 2, 4, 7, 4, 2, 4, 7};
    for (int i = 0; i < 16; ++i)
      out.push_back({t + i * beat_ / 4, beat_ / 4 * 0.7, double(Bright(Degree(s_, chord + shape[i % 8]) + 12)),
                     0.5 + 0.2 * (i % 4 == 0), voice::arp});
  }

  void Melody(std::vector<note>& out, double t, int chord, int section, int inSection, const std::vector<int>& motif) {
    // Statement of the motif on the chord, answered by freer phrases; the last bar of a
    // section holds a long chord tone.
    if (inSection == 7) {
      out.push_back({t, beat_ * 3, double(Bright(Degree(s_, chord + 7 + (section % 2 ? 2 : 0)))), 0.8, voice::lead});
      return;
    }
    bool statement = inSection % 2 == 0;
    int lift = section == 3 ? 2 : 0;
    for (int i = 0; i < 8; ++i) {
      double at = t + i * beat_ / 2;
      int d;
      if (statement) {
        if (motif[size_t(i)] == 99) continue;
        d = chord + motif[size_t(i)] + 7 + lift;
      } else {
        if (r_.Chance(0.3 - 0.2 * s_.energy)) continue;
        d = chord + 7 + r_.Int(-2, 5) + lift;
      }
      // Long notes on strong beats.
      double len = (i % 4 == 0 && r_.Chance(0.4)) ? beat_ : beat_ / 2;
      if (s_.bossLayer) d -= 7;
      out.push_back({at, len * 0.9, double(Bright(Degree(s_, d))), i % 2 ? 0.75 : 0.95, voice::lead});
      if (len > beat_ / 2) ++i;
    }
  }

  const track_plan& s_;
  double bar_, beat_;
  rng r_;
};

}  // namespace

std::vector<double> TuneFundamentals(const track_plan& s) {
  std::vector<double> out;
  for (const note& n : composer(s).Body())
    if (n.v == voice::lead || n.v == voice::arp) out.push_back(Hz(n.pitch));
  return out;
}

double BarSeconds(const track_plan& s) { return (s.loopEnd - s.loopBack) / s.bars; }

audio ComposeTrack(const track_plan& s) {
  const double period = s.loopEnd - s.loopBack;
  const size_t bodyLen = size_t(std::lround(period * kMusicRate));
  const size_t backAt = size_t(std::lround(s.loopBack * kMusicRate));
  composer cmp(s);
  mixer body(bodyLen, true);
  uint64_t k = 0;
  for (const note& n : cmp.Body()) body.Play(n, s, s.seed * 1000003 + ++k);
  mixer intro(backAt + size_t(kMusicRate), false);
  if (s.loopBack > 0.2)
    for (const note& n : cmp.Intro(s.loopBack)) intro.Play(n, s, s.seed * 7919 + ++k);
  // The music bed sits under the effects: one gain for the whole track brings the loop to its
  // typical loudness, and a limiter that runs round the loop holds its peaks.
  std::vector<double>& loop = body.Samples();
  std::vector<double>& lead = intro.Samples();
  Colour(loop, kMusicRate, s.tilt, s.bellHz, s.bellDb, true);
  Colour(lead, kMusicRate, s.tilt, s.bellHz, s.bellDb, false);
  for (int pass = 0; pass < 3; ++pass) {
    double typical = TypicalLoudness(std::vector<float>(loop.begin(), loop.end()), kMusicRate);
    double gain = std::pow(10.0, (MixTarget(mix_group::music) - typical) / 20);
    for (auto& v : loop) v *= gain;
    for (auto& v : lead) v *= gain;
    LimitPeaks(loop, kMusicRate, kMusicCeiling, true);
    LimitPeaks(lead, kMusicRate, kMusicCeiling, false);
  }
  // Everything from loopBack on is the circular body, so the audio at loopEnd + x equals the
  // audio at loopBack + x and the jump is seamless.
  size_t total = size_t(std::lround((s.loopEnd + s.tail) * kMusicRate));
  audio a;
  a.rate = kMusicRate;
  a.samples.resize(total);
  auto loopAt = [&](size_t i) {
    return loop[((long(i) - long(backAt)) % long(bodyLen) + long(bodyLen)) % long(bodyLen)];
  };
  const size_t fade = std::min(backAt, size_t(0.03 * kMusicRate));
  for (size_t i = 0; i < total; ++i) {
    double v;
    if (i >= backAt) {
      v = loopAt(i);
    } else if (i + fade >= backAt && fade > 0) {
      // Cross-fade into the loop just before loopBack, so the intro hands over without a step.
      double w = double(i + fade - backAt) / fade;
      v = lead[i] * (1 - w) + loopAt(i) * w;
    } else {
      v = lead[i];
    }
    a.samples[i] = float(v);
  }
  // The very start may hold the loop's own echoes: fade them in over a few milliseconds.
  for (size_t i = 0; i < std::min<size_t>(total, 64); ++i) a.samples[i] *= float(i / 64.0);
  return a;
}

}  // namespace bake
