// The game's 28 sound effects. Each is an sfxr parameter set (seeded) or a short layering of
// tones, noise and filters, brought to its mix group's loudness (loudness.hpp).
#include <cmath>
#include <functional>

#include "catalogue.hpp"
#include "loudness.hpp"
#include "rng.hpp"
#include "sfx.hpp"

namespace bake {

namespace {

// Sfxr stages last the square of their parameter times 100000 samples, so the square root converts
// seconds back to a parameter. For 0.11 s the sustain is 0.066 s, or about 2911 samples, which
// gives 0.171. The split is 60% sustain and 40% decay.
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

buffer Ping(double hz, double seconds, double gain = 1, wave w = wave::sine, double curve = 3) {
  buffer b = Osc(w, hz, hz, seconds);
  Envelope(b, 0.002, 0, seconds - 0.002, curve);
  for (auto& s : b) s = float(s * gain);
  return b;
}

// Struck metal: inharmonic partials of a free bar, each doubled a few cents apart so the
// ring beats, the low ones ringing longest, over a bright strike tick.
buffer Clang(double base, double seconds, uint64_t seed) {
  // Starts empty and relies on AddAt to lengthen it to fit what is mixed in. Several recipes below
  // do the same.
  buffer b;
  rng r(seed);
  const double ratios[] = {1.0, 2.76, 5.40, 8.93, 13.34};
  for (int k = 0; k < 5; ++k) {
    double f = base * ratios[k] * r.Range(0.99, 1.01);
    // Higher partials are shorter as well as quieter: the fifth lasts 0.44 of the full length, at
    // a gain of about 0.29.
    double len = seconds * (1.0 - k * 0.14);
    buffer p = Osc(wave::sine, f, f, len);
    // A 0.6% detune makes a 240 Hz partial beat about 1.4 times a second, and higher partials
    // proportionally faster. Both copies share one length, so they can be averaged sample by
    // sample.
    buffer q = Osc(wave::sine, f * 1.006, f * 1.006, len);
    for (size_t i = 0; i < p.size(); ++i) p[i] = 0.5f * (p[i] + q[i]);
    Envelope(p, 0.001, 0, len - 0.001, 1.6 + k * 0.5);
    AddAt(b, p, 0, 1.0 / (1 + k * 0.6));
  }
  buffer tick = WhiteNoise(0.012, seed + 50);
  Highpass(tick, 3000);
  Envelope(tick, 0.0005, 0, 0.011, 2);
  AddAt(b, tick, 0, 0.8);
  return b;
}

buffer Scaled(buffer b, double gain) {
  for (auto& v : b) v = float(v * gain);
  return b;
}

// White noise through a band-pass, shaped attack-hold-release over its length.
buffer BandNoise(double seconds, uint64_t seed, double hz, double q, double attack, double hold, double curve = 2) {
  buffer n = WhiteNoise(seconds, seed);
  Bandpass(n, hz, q);
  Envelope(n, attack, hold, seconds - attack - hold, curve);
  return n;
}

// The body a phone speaker plays of a blow: a noise crack at `hz` with a short ring of two
// partials over it, all inside 1-4 kHz.
buffer Crack(double hz, double seconds, uint64_t seed, double ring = 0.5) {
  buffer b = WhiteNoise(seconds, seed);
  Bandpass(b, hz, 1.2);
  Bandpass(b, hz, 1.2);
  Envelope(b, 0.0005, 0.004, seconds - 0.0045, 3);
  Normalize(b, 1.0);
  for (double ratio : {1.0, 1.47}) {
    double f = hz * 0.8 * ratio, len = seconds * 1.6;
    buffer p = Osc(wave::sine, f, f * 0.985, len);
    Envelope(p, 0.0005, 0, len - 0.0005, 3.5);
    AddAt(b, p, 0, ring / ratio);
  }
  return b;
}

// The pitch drops from 1.8 times hz to hz, so 55 starts at 99 Hz. A noise burst half as long,
// low-passed at six times hz, gives the contact; the noise argument is its mix gain.
buffer Thud(double hz, double seconds, double noise, uint64_t seed) {
  buffer body = Osc(wave::sine, hz * 1.8, hz, seconds);
  Envelope(body, 0.002, 0, seconds, 3);
  buffer n = WhiteNoise(seconds * 0.5, seed);
  Lowpass(n, hz * 6);
  Envelope(n, 0.001, 0, seconds * 0.5, 4);
  AddAt(body, n, 0, noise);
  return body;
}

// A low-passed noise bed with short band-passed cracks scattered over its first 60%. The bed, the
// random draws and each crack use separate seeds, so no crack repeats the bed's noise.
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

buffer Finish(buffer b, const std::string& name) {
  DcBlock(b);
  Normalize(b, 0.85);
  NormalizeHeardLoudness(b, kSfxRate, MixTarget(EffectGroup(name)), kEffectCeiling);
  FadeEdges(b, 0.002);
  return b;
}

audio A(buffer b) { return {kSfxRate, std::move(b)}; }

buffer Applause() {
  buffer b = Silence(2.6);
  rng r(42);
  for (int i = 0; i < 420; ++i) {
    double t = r.Range(0, 2.3);
    // Chance of keeping a clap: it rises over the first 0.3 s, holds at 1 until 1.7 s, then falls
    // to 0 at 2.3 s. At t = 0.15 or t = 2.0 it is 0.5. About 338 of the 420 tries survive on
    // average.
    double density = t < 0.3 ? t / 0.3 : t > 1.7 ? std::max(0.0, (2.3 - t) / 0.6) : 1.0;
    // A rejected try skips the later draws, so changing the density curve also changes the tone
    // and level of the claps that follow.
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
  syllable(0.0, 0.12, 520, 600, 400, 2400);   // "yi"
  syllable(0.16, 0.34, 640, 900, 380, 2800);  // "pee", rising
  return out;
}

// Each bubble is a sine gliding up to 2.2 times its starting pitch within 40 to 90 ms. The latest
// can end at 1.19 s, inside the 1.3 s buffer.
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
  // The hiss is cut to a quarter before the pops go in, so that they stand out from it.
  for (auto& s : b) s *= 0.25f;
  rng r(seed);
  for (int i = 0; i < pops; ++i) {
    buffer p = WhiteNoise(0.008, seed + 100 + uint64_t(i));
    Envelope(p, 0.0005, 0, 0.0075, 2);
    AddAt(b, p, r.Range(0, seconds * 0.9), r.Range(0.5, 1.0));
  }
  return b;
}

// Loudness peaks 30% of the way in, while the cutoff keeps moving from one frequency to the other
// for the whole length.
buffer Whoosh(double seconds, double from, double to, uint64_t seed) {
  buffer b = WhiteNoise(seconds, seed);
  SweepLowpass(b, from, to, 1.5);
  Envelope(b, seconds * 0.3, 0, seconds * 0.7, 1.8);
  return b;
}

// Registers a recipe without running it. The lambda holds copies of make and name because it can
// be called after this function's arguments are gone. The name sets both the catalogue path and
// the mix group, so renaming a sound can also change its loudness.
void Add(catalogue& cat, const std::string& name, std::function<buffer()> make) {
  cat.Sound("sfx/" + name, [make, name] { return A(Finish(make(), name)); });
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
    // A clean square beep that dies away fully, then a beat of silence before the next.
    buffer b = Osc(wave::square, 1480, 1480, 0.1);
    Lowpass(b, 5000);
    Envelope(b, 0.002, 0.04, 0.058, 2);
    buffer top = Osc(wave::sine, 2960, 2960, 0.07);
    Envelope(top, 0.002, 0.01, 0.058, 2);
    AddAt(b, top, 0, 0.3);
    AddAt(b, Silence(0.05), 0.1);
    return b;
  });
  Add(cat, "break-glass", [] {
    // A dull knock of the pane giving way, the crash of the break, then falling shards.
    buffer b = Thud(220, 0.12, 0.6, 5);
    buffer crash = WhiteNoise(0.35, 4);
    Bandpass(crash, 2600, 0.8);
    Envelope(crash, 0.001, 0.015, 0.33, 2.5);
    AddAt(b, crash, 0, 1.3);
    buffer sparkle = WhiteNoise(0.5, 3);
    Highpass(sparkle, 4500);
    Envelope(sparkle, 0.002, 0.03, 0.45, 3);
    AddAt(b, sparkle, 0, 0.5);
    rng r(6);
    for (int i = 0; i < 22; ++i) {
      double at = i < 8 ? r.Range(0.0, 0.08) : r.Range(0.1, 0.55);
      AddAt(b, Ping(r.Range(1800, 6000), r.Range(0.05, 0.2), r.Range(0.25, 0.5)), at);
    }
    return b;
  });
  Add(cat, "break-steel", [] {
    // The crate's clang as it bursts, then its panels clattering down.
    buffer b = Clang(240, 0.9, 8);
    AddAt(b, Thud(80, 0.3, 0.5, 10), 0, 0.8);
    buffer tear = WhiteNoise(0.18, 9);
    Bandpass(tear, 1800, 1.2);
    Envelope(tear, 0.001, 0.02, 0.16, 2);
    AddAt(b, tear, 0, 0.9);
    AddAt(b, Clang(1300, 0.5, 56), 0.01, 0.5);  // a bright panel rings over the body
    rng r(7);
    for (int i = 0; i < 4; ++i)
      AddAt(b, Clang(r.Range(420, 900), 0.3, 60 + uint64_t(i)), 0.12 + i * r.Range(0.06, 0.1), 0.35);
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
    // A heavy door slams: the panel's boom is felt, but the latch's crack and the frame's
    // ring are what carry on a phone.
    buffer b = Scaled(Thud(70, 0.4, 0.5, 14), 0.45);
    AddAt(b, BandNoise(0.22, 16, 700, 1.5, 0.001, 0.01, 3), 0, 1.2);  // the panel
    AddAt(b, Crack(2200, 0.05, 13, 0.6), 0, 1.1);                     // the latch
    AddAt(b, Clang(780, 0.4, 15), 0.01, 0.6);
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
    AddAt(b, Thud(45, 1.0, 0.4, 18), 0, 1.0);
    // The blast's crack and the debris after it, so a phone plays more than a hiss.
    AddAt(b, Crack(1600, 0.12, 54, 0.5), 0, 0.9);
    AddAt(b, BandNoise(0.6, 55, 2200, 0.9, 0.01, 0.1, 2.5), 0.05, 0.35);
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
      // Lub-dub: each beat a soft thump under the valve's knock, which a phone can play.
      AddAt(b, Thud(60, 0.22, 0.2, 22), beat * 0.75, 0.15);
      AddAt(b, Crack(1200, 0.08, 42 + uint64_t(beat), 0.9), beat * 0.75, 0.9);
      AddAt(b, Thud(52, 0.2, 0.2, 23), beat * 0.75 + 0.2, 0.1);
      AddAt(b, Crack(1000, 0.07, 44 + uint64_t(beat), 0.9), beat * 0.75 + 0.2, 0.65);
    }
    AddAt(b, Silence(0.2), 1.3);
    return b;
  });
  Add(cat, "hit-border", [] {
    // A blade on a wall: a hard crack and the wall's short ring.
    buffer b = Scaled(Thud(90, 0.16, 0.7, 24), 0.4);
    AddAt(b, Crack(1900, 0.07, 45, 0.7), 0, 1.0);
    AddAt(b, Clang(1150, 0.25, 49), 0.003, 0.45);
    return b;
  });
  Add(cat, "hit-steel", [] {
    buffer b = Clang(520, 0.55, 25);
    AddAt(b, Thud(140, 0.08, 0.6, 26), 0, 0.5);
    return b;
  });
  Add(cat, "hit-wood", [] {
    // A hollow knock (also the menu's click): a crisp click over the box's ring, all a phone plays.
    buffer b = WhiteNoise(0.14, 27);
    Bandpass(b, 1050, 4);
    Envelope(b, 0.001, 0.01, 0.13, 2.5);
    // The box rings on a little (a slow decay carries the knock without a taller peak).
    AddAt(b, Ping(780, 0.2, 0.7, wave::triangle, 1.6), 0);
    AddAt(b, Ping(1240, 0.16, 0.4, wave::sine, 1.6), 0);
    AddAt(b, Ping(520, 0.14, 0.35, wave::sine, 1.6), 0);
    for (auto& v : b) v *= 0.45f;
    AddAt(b, Crack(1800, 0.05, 46, 0.8), 0, 1.0);  // the click of the knock
    AddAt(b, Thud(150, 0.12, 0.3, 28), 0, 0.2);
    return b;
  });
  Add(cat, "open-crate", [] {
    buffer creak = Osc(wave::saw, 260, 180, 0.35, 29);
    // A wobbling pitch reads as old hinges.
    for (size_t i = 0; i < creak.size(); ++i) creak[i] *= float(0.6 + 0.4 * std::sin(i * 2 * M_PI * 23.0 / kSfxRate));
    Bandpass(creak, 1300, 2);
    Envelope(creak, 0.02, 0.2, 0.13, 1.5);
    buffer b = creak;
    AddAt(b, Thud(200, 0.12, 0.8, 30), 0.33, 0.4);
    AddAt(b, Crack(1600, 0.04, 52, 0.4), 0.33, 0.6);  // the lid drops shut
    return b;
  });
  Add(cat, "orphan-yipee", [] { return Yipee(); });
  Add(cat, "player-burn", [] {
    // Flame: a low roar that flickers, breathing up and down, with spitting crackles on top.
    const double len = 0.9;
    buffer roar = WhiteNoise(len, 31);
    Lowpass(roar, 700, 0.9);
    buffer flick = WhiteNoise(len, 32);
    Lowpass(flick, 9);  // slow random flicker
    float fmax = 1e-6f;
    for (float v : flick) fmax = std::max(fmax, std::fabs(v));
    for (size_t i = 0; i < roar.size(); ++i) roar[i] *= float(0.6 + 0.4 * flick[i] / fmax);
    Envelope(roar, 0.06, 0.45, 0.39, 1.5);
    buffer b = roar;
    buffer hiss = WhiteNoise(len, 33);
    Bandpass(hiss, 1600, 0.9);
    Envelope(hiss, 0.1, 0.4, 0.4, 2);
    AddAt(b, hiss, 0, 0.35);
    AddAt(b, Crackle(0.85, 34, 16), 0.02, 0.5);
    return b;
  });
  Add(cat, "player-drown", [] { return Bubbles(); });
  Add(cat, "player-hit", [] {
    // The smack of the blow leads; the body's thump sits under it.
    buffer b = Scaled(Thud(120, 0.2, 1.0, 33), 0.22);
    AddAt(b, BandNoise(0.09, 34, 1300, 1, 0.001, 0.005), 0, 0.7);
    AddAt(b, Crack(2400, 0.09, 47, 0.8), 0, 1.0);  // the smack
    AddAt(b, Crack(1250, 0.12, 53, 0.9), 0.03, 0.6);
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
  Add(cat, "player-land", [] {
    // Soles slapping down, then a short scuff.
    buffer b = Scaled(Thud(100, 0.14, 0.9, 37), 0.3);
    AddAt(b, Crack(1400, 0.06, 50, 0.5), 0, 0.9);
    AddAt(b, BandNoise(0.15, 48, 2600, 1.2, 0.004, 0.02), 0.01, 1.4);  // the scuff
    return b;
  });
  Add(cat, "player-throw", [] { return Whoosh(0.18, 1500, 7000, 38); });
  Add(cat, "spitter-flame", [] {
    buffer b = Whoosh(0.5, 400, 3000, 39);
    AddAt(b, BandNoise(0.45, 51, 1800, 0.9, 0.05, 0.2), 0.03, 0.4);
    AddAt(b, Crackle(0.45, 40, 10), 0.05, 0.8);
    AddAt(b, Thud(70, 0.2, 0.3, 41), 0, 0.25);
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
