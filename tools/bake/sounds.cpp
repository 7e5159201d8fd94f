// The game's 28 sound effects. Each is an sfxr parameter set (seeded) or a short layering of
// tones, noise and filters, normalised so effects sit at a common loudness.
#include <cmath>
#include <functional>

#include "catalogue.hpp"
#include "rng.hpp"
#include "sfx.hpp"

namespace bake {

namespace {

buffer Blip(double hz, double seconds, wave w = wave::square, double duty = 0.3) {
  sfxr_params p;
  p.shape = w;
  p.baseFreq = FreqParam(hz);
  p.duty = duty;
  p.attack = 0;
  p.sustain = std::sqrt(seconds * 0.6 * kSfxRate / 100000.0);
  p.decay = std::sqrt(seconds * 0.4 * kSfxRate / 100000.0);
  p.punch = 0.3;
  return Sfxr(p, 1);
}

buffer Ping(double hz, double seconds, double gain = 1, wave w = wave::sine) {
  buffer b = Osc(w, hz, hz, seconds);
  Envelope(b, 0.002, 0, seconds - 0.002, 3);
  for (auto& s : b) s = float(s * gain);
  return b;
}

// Inharmonic partials of struck metal.
buffer Clang(double base, double seconds, uint64_t seed) {
  buffer b;
  rng r(seed);
  const double ratios[] = {1.0, 2.32, 3.97, 5.41, 6.8};
  for (int k = 0; k < 5; ++k) {
    double f = base * ratios[k] * r.Range(0.98, 1.02);
    AddAt(b, Ping(f, seconds * (1.0 - k * 0.15), 1.0 / (k + 1)), 0);
  }
  return b;
}

buffer Thud(double hz, double seconds, double noise, uint64_t seed) {
  buffer body = Osc(wave::sine, hz * 1.8, hz, seconds);
  Envelope(body, 0.002, 0, seconds, 3);
  buffer n = WhiteNoise(seconds * 0.5, seed);
  Lowpass(n, hz * 6);
  Envelope(n, 0.001, 0, seconds * 0.5, 4);
  AddAt(body, n, 0, noise);
  return body;
}

buffer Crunch(double seconds, double lp, uint64_t seed, int cracks) {
  buffer b = WhiteNoise(seconds, seed);
  Lowpass(b, lp);
  Envelope(b, 0.002, seconds * 0.1, seconds * 0.9, 2.5);
  rng r(seed + 1);
  for (int i = 0; i < cracks; ++i) {
    buffer c = WhiteNoise(0.025, seed + 10 + uint64_t(i));
    Bandpass(c, r.Range(800, 2500), 3);
    Envelope(c, 0.001, 0, 0.024, 2);
    AddAt(b, c, r.Range(0, seconds * 0.6), 3.0);
  }
  return b;
}

buffer Finish(buffer b, double peak = 0.85) {
  DcBlock(b);
  Normalize(b, peak);
  FadeEdges(b, 0.002);
  return b;
}

audio A(buffer b) { return {kSfxRate, std::move(b)}; }

buffer Applause() {
  buffer b = Silence(2.6);
  rng r(42);
  for (int i = 0; i < 420; ++i) {
    double t = r.Range(0, 2.3);
    double density = t < 0.3 ? t / 0.3 : t > 1.7 ? std::max(0.0, (2.3 - t) / 0.6) : 1.0;
    if (!r.Chance(density)) continue;
    buffer clap = WhiteNoise(0.03, 1000 + uint64_t(i));
    Bandpass(clap, r.Range(900, 2600), 1.4);
    Envelope(clap, 0.0005, 0.002, 0.025, 3);
    AddAt(b, clap, t, r.Range(0.4, 1.0));
  }
  // Crowd rumble under the claps.
  buffer crowd = WhiteNoise(2.5, 43);
  Bandpass(crowd, 500, 0.7);
  Envelope(crowd, 0.3, 1.4, 0.8, 2);
  AddAt(b, crowd, 0, 0.3);
  return b;
}

// A child's "yip-pee!": a voiced buzz through two moving formants, pitch rising.
buffer Yipee() {
  buffer out;
  auto syllable = [&](double at, double len, double f0, double f1, double formA, double formB) {
    buffer src = Osc(wave::saw, f0, f1, len, 7);
    buffer a = src, b = src;
    Bandpass(a, formA, 5);
    Bandpass(b, formB, 6);
    for (size_t i = 0; i < a.size(); ++i) a[i] = a[i] + 0.6f * b[i];
    Envelope(a, 0.015, len * 0.5, len * 0.5 - 0.015, 1.5);
    AddAt(out, a, at, 1);
  };
  syllable(0.0, 0.12, 520, 600, 400, 2400);    // "yi"
  syllable(0.16, 0.34, 640, 900, 380, 2800);   // "pee", rising
  return out;
}

buffer Bubbles() {
  buffer b = Silence(1.3);
  rng r(77);
  for (int i = 0; i < 26; ++i) {
    double t = r.Range(0, 1.1), f = r.Range(300, 900), len = r.Range(0.04, 0.09);
    buffer chirp = Osc(wave::sine, f, f * 2.2, len);
    Envelope(chirp, 0.003, 0, len - 0.003, 2);
    AddAt(b, chirp, t, r.Range(0.3, 0.8));
  }
  buffer gurgle = WhiteNoise(1.2, 78);
  Lowpass(gurgle, 300, 2);
  Envelope(gurgle, 0.05, 0.6, 0.5, 2);
  AddAt(b, gurgle, 0, 0.6);
  return b;
}

buffer Crackle(double seconds, uint64_t seed, int pops) {
  buffer b = WhiteNoise(seconds, seed);
  Highpass(b, 2500);
  Envelope(b, 0.05, seconds * 0.4, seconds * 0.55, 2);
  for (auto& s : b) s *= 0.25f;
  rng r(seed);
  for (int i = 0; i < pops; ++i) {
    buffer p = WhiteNoise(0.008, seed + 100 + uint64_t(i));
    Envelope(p, 0.0005, 0, 0.0075, 2);
    AddAt(b, p, r.Range(0, seconds * 0.9), r.Range(0.5, 1.0));
  }
  return b;
}

buffer Whoosh(double seconds, double from, double to, uint64_t seed) {
  buffer b = WhiteNoise(seconds, seed);
  SweepLowpass(b, from, to, 1.5);
  Envelope(b, seconds * 0.3, 0, seconds * 0.7, 1.8);
  return b;
}

void Add(catalogue& cat, const std::string& name, std::function<buffer()> make) {
  cat.Sound("sfx/" + name, [make] { return A(Finish(make())); });
}

}  // namespace

void AddSounds(catalogue& cat) {
  cat.Family("sounds");
  Add(cat, "add-extra-life", [] {
    buffer b;
    const double notes[] = {523.3, 659.3, 784.0, 1046.5, 1318.5};
    for (int i = 0; i < 5; ++i) AddAt(b, Blip(notes[i], 0.11, wave::square, 0.4), i * 0.07, 0.8);
    AddAt(b, Ping(2093, 0.5, 0.5), 0.35);
    return b;
  });
  Add(cat, "add-life", [] {
    buffer b;
    AddAt(b, Blip(659.3, 0.1, wave::square, 0.35), 0);
    AddAt(b, Blip(987.8, 0.18, wave::square, 0.35), 0.08);
    return b;
  });
  Add(cat, "applause", [] { return Applause(); });
  Add(cat, "bomb-beep", [] {
    buffer b = Blip(1480, 0.09, wave::square, 0.5);
    AddAt(b, Ping(2960, 0.06, 0.3), 0);
    return b;
  });
  Add(cat, "break-glass", [] {
    buffer b = WhiteNoise(0.5, 5);
    Highpass(b, 3000);
    Envelope(b, 0.001, 0.02, 0.45, 3);
    rng r(6);
    for (int i = 0; i < 14; ++i) AddAt(b, Ping(r.Range(2200, 6500), r.Range(0.08, 0.3), 0.5), r.Range(0.0, 0.35));
    return b;
  });
  Add(cat, "break-steel", [] {
    buffer b = Clang(310, 0.7, 8);
    AddAt(b, Crunch(0.35, 3000, 9, 5), 0, 0.8);
    AddAt(b, Thud(80, 0.3, 0.6, 10), 0, 0.8);
    return b;
  });
  Add(cat, "break-wood", [] {
    buffer b = Crunch(0.45, 1800, 11, 9);
    AddAt(b, Thud(110, 0.25, 0.5, 12), 0, 1.2);
    return b;
  });
  Add(cat, "coin", [] {
    sfxr_params p;
    p.shape = wave::square;
    p.baseFreq = FreqParam(1318.5);
    p.duty = 0.25;
    p.sustain = 0.08;
    p.punch = 0.45;
    p.decay = 0.35;
    p.arpSpeed = 0.6;
    p.arpMod = 0.53;  // up a fourth
    return Sfxr(p, 13);
  });
  Add(cat, "diamond", [] {
    buffer b;
    const double notes[] = {1568, 2093, 2637, 3136};
    for (int i = 0; i < 4; ++i) AddAt(b, Ping(notes[i], 0.35, 0.7, wave::triangle), i * 0.05);
    AddAt(b, Ping(4186, 0.5, 0.3), 0.2);
    return b;
  });
  Add(cat, "door-close", [] {
    buffer b = Thud(65, 0.5, 0.8, 14);
    AddAt(b, Clang(900, 0.18, 15), 0.02, 0.35);
    buffer rumble = WhiteNoise(0.6, 16);
    Lowpass(rumble, 180);
    Envelope(rumble, 0.005, 0.1, 0.5, 2);
    AddAt(b, rumble, 0, 0.9);
    return b;
  });
  Add(cat, "explosion", [] {
    sfxr_params p;
    p.shape = wave::noise;
    p.baseFreq = 0.18;
    p.freqRamp = -0.2;
    p.sustain = 0.35;
    p.punch = 0.6;
    p.decay = 0.6;
    p.lpfFreq = 0.7;
    p.lpfRamp = -0.2;
    buffer b = Sfxr(p, 17);
    AddAt(b, Thud(45, 1.0, 0.4, 18), 0, 1.4);
    return b;
  });
  Add(cat, "fireball", [] {
    buffer b = Whoosh(0.45, 400, 3000, 19);
    AddAt(b, Crackle(0.4, 20, 8), 0.05, 0.6);
    return b;
  });
  Add(cat, "goal", [] {
    buffer b;
    const double chord[] = {523.3, 659.3, 784.0, 1046.5};
    for (int i = 0; i < 4; ++i) AddAt(b, Blip(chord[i], 0.12, wave::square, 0.3), i * 0.06, 0.6);
    for (int i = 0; i < 3; ++i) AddAt(b, Ping(chord[i + 1], 0.6, 0.5, wave::triangle), 0.25);
    return b;
  });
  Add(cat, "health", [] {
    sfxr_params p;
    p.shape = wave::sine;
    p.baseFreq = FreqParam(440);
    p.freqRamp = 0.22;
    p.vibStrength = 0.3;
    p.vibSpeed = 0.5;
    p.attack = 0.05;
    p.sustain = 0.18;
    p.decay = 0.3;
    buffer b = Sfxr(p, 21);
    AddAt(b, Ping(1760, 0.3, 0.25), 0.12);
    return b;
  });
  Add(cat, "heartbeat-dead", [] {
    buffer b;
    for (int beat = 0; beat < 2; ++beat) {
      AddAt(b, Thud(55, 0.22, 0.2, 22), beat * 0.75, 1.0);
      AddAt(b, Thud(48, 0.2, 0.2, 23), beat * 0.75 + 0.2, 0.7);
    }
    AddAt(b, Silence(0.2), 1.3);
    return b;
  });
  Add(cat, "hit-border", [] { return Thud(90, 0.16, 0.7, 24); });
  Add(cat, "hit-steel", [] {
    buffer b = Clang(620, 0.32, 25);
    AddAt(b, Thud(140, 0.08, 0.8, 26), 0, 0.6);
    return b;
  });
  Add(cat, "hit-wood", [] {
    buffer b = WhiteNoise(0.12, 27);
    Bandpass(b, 650, 4);
    Envelope(b, 0.001, 0.005, 0.11, 3);
    AddAt(b, Ping(420, 0.09, 0.6, wave::triangle), 0);
    AddAt(b, Thud(150, 0.1, 0.3, 28), 0, 0.5);
    return b;
  });
  Add(cat, "open-crate", [] {
    buffer creak = Osc(wave::saw, 260, 180, 0.35, 29);
    // A wobbling pitch reads as old hinges.
    for (size_t i = 0; i < creak.size(); ++i) creak[i] *= float(0.6 + 0.4 * std::sin(i * 2 * M_PI * 23.0 / kSfxRate));
    Bandpass(creak, 900, 2);
    Envelope(creak, 0.02, 0.2, 0.13, 1.5);
    buffer b = creak;
    AddAt(b, Thud(200, 0.12, 0.8, 30), 0.33, 0.8);
    return b;
  });
  Add(cat, "orphan-yipee", [] { return Yipee(); });
  Add(cat, "player-burn", [] {
    buffer b = Crackle(0.8, 31, 24);
    AddAt(b, Whoosh(0.5, 300, 1500, 32), 0, 0.8);
    return b;
  });
  Add(cat, "player-drown", [] { return Bubbles(); });
  Add(cat, "player-hit", [] {
    buffer b = Thud(120, 0.2, 1.0, 33);
    buffer n = WhiteNoise(0.06, 34);
    Bandpass(n, 1500, 1);
    Envelope(n, 0.001, 0, 0.05, 2);
    AddAt(b, n, 0, 0.8);
    return b;
  });
  Add(cat, "player-jump", [] {
    sfxr_params p;
    p.shape = wave::square;
    p.baseFreq = FreqParam(300);
    p.freqRamp = 0.25;
    p.duty = 0.4;
    p.sustain = 0.16;
    p.decay = 0.22;
    p.hpfFreq = 0.1;
    buffer b = Sfxr(p, 35);
    for (auto& s : b) s *= 0.5f;
    AddAt(b, Whoosh(0.2, 800, 4000, 36), 0, 0.8);
    return b;
  });
  Add(cat, "player-land", [] { return Thud(100, 0.14, 0.9, 37); });
  Add(cat, "player-throw", [] { return Whoosh(0.18, 1500, 7000, 38); });
  Add(cat, "spitter-flame", [] {
    buffer b = Whoosh(0.5, 200, 2500, 39);
    AddAt(b, Crackle(0.45, 40, 10), 0.05, 0.7);
    AddAt(b, Thud(70, 0.2, 0.3, 41), 0, 0.5);
    return b;
  });
  Add(cat, "star", [] {
    buffer b;
    const double notes[] = {2637, 3136, 3951, 3136, 4699};
    for (int i = 0; i < 5; ++i) AddAt(b, Ping(notes[i], 0.25, 0.6, wave::triangle), i * 0.055);
    return b;
  });
}

}  // namespace bake
