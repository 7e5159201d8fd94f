/*
 * Synthesises sound as float samples at kSfxRate. Sfxr runs a whole parameter set sample by sample
 * through pitch slide, envelope, filters and phaser; the rest are small steps that create a buffer
 * or change one in place. A layered sound can start from Osc or WhiteNoise, be filtered, shaped by
 * Envelope, and then mixed with AddAt. Randomness comes from the seeded rng, so equal arguments
 * repeat the same noise. No state outlives a call.
 */
#include "sfx.hpp"

#include <algorithm>
#include <cmath>

#include "rng.hpp"

namespace bake {

// Inverts Sfxr's period formula, where 8 * kSfxRate phase steps a second are divided by 100 /
// (baseFreq squared + 0.001). 440 Hz gives sqrt(0.1247 - 0.001), about 0.352; pitches under about
// 3.5 Hz clamp to 0.
double FreqParam(double hz) { return std::sqrt(std::max(0.0, 100.0 * hz / (8.0 * kSfxRate) - 0.001)); }

buffer Sfxr(const sfxr_params& p, uint64_t seed) {
  rng r(seed);
  auto frnd = [&](double range) { return r.Unit() * range; };
  int phase = 0;
  double fperiod, fmaxperiod, fslide, fdslide, squareDuty, squareSlide, arpMod;
  int period, arpTime, arpLimit, repTime = 0, repLimit;
  double fltp = 0, fltdp = 0, fltw, fltwD, fltdmp, fltphp = 0, flthp, flthpD;
  double vibPhase = 0, vibSpeed, vibAmp;
  double envVol = 0;
  int envStage = 0, envTime = 0, envLength[3];
  double fphase, fdphase;
  int iphase, ipp = 0;
  std::vector<double> phaserBuffer(1024, 0.0), noiseBuffer(32);
  auto reset = [&](bool restart) {
    if (!restart) phase = 0;
    fperiod = 100.0 / (p.baseFreq * p.baseFreq + 0.001);
    period = int(fperiod);
    fmaxperiod = 100.0 / (p.freqLimit * p.freqLimit + 0.001);
    // These factors act on the period, not the frequency, so a positive ramp gives a factor below
    // 1 and a rising pitch.
    fslide = 1.0 - std::pow(p.freqRamp, 3.0) * 0.01;
    fdslide = -std::pow(p.freqDeltaRamp, 3.0) * 0.000001;
    squareDuty = 0.5 - p.duty * 0.5;
    squareSlide = -p.dutyRamp * 0.00005;
    arpMod = p.arpMod >= 0 ? 1.0 - std::pow(p.arpMod, 2.0) * 0.9 : 1.0 + std::pow(p.arpMod, 2.0) * 10.0;
    arpTime = 0;
    arpLimit = p.arpSpeed >= 1.0 ? 0 : int(std::pow(1.0 - p.arpSpeed, 2.0) * 20000 + 32);
    if (p.arpMod == 0) arpLimit = 0;
    // A repeat restarts only pitch, duty and arpeggio. Envelope and filter state carry on, so the
    // envelope still brings a repeating sound to its end.
    if (!restart) {
      fltp = fltdp = 0;
      fltw = std::pow(p.lpfFreq, 3.0) * 0.1;
      fltwD = 1.0 + p.lpfRamp * 0.0001;
      fltdmp = std::min(0.8, 5.0 / (1.0 + std::pow(p.lpfResonance, 2.0) * 20.0) * (0.01 + fltw));
      fltphp = 0;
      flthp = std::pow(p.hpfFreq, 2.0) * 0.1;
      flthpD = 1.0 + p.hpfRamp * 0.0003;
      vibPhase = 0;
      vibSpeed = std::pow(p.vibSpeed, 2.0) * 0.01;
      vibAmp = p.vibStrength * 0.5;
      envVol = 0;
      envStage = 0;
      envTime = 0;
      envLength[0] = int(p.attack * p.attack * 100000.0);
      envLength[1] = int(p.sustain * p.sustain * 100000.0);
      envLength[2] = int(p.decay * p.decay * 100000.0);
      fphase = std::pow(p.phaserOffset, 2.0) * 1020.0 * (p.phaserOffset < 0 ? -1 : 1);
      fdphase = std::pow(p.phaserRamp, 2.0) * (p.phaserRamp < 0 ? -1 : 1);
      iphase = std::abs(int(fphase));
      ipp = 0;
      std::fill(phaserBuffer.begin(), phaserBuffer.end(), 0.0);
      for (auto& n : noiseBuffer) n = frnd(2) - 1;
      repTime = 0;
      repLimit = p.repeatSpeed == 0 ? 0 : int(std::pow(1.0 - p.repeatSpeed, 2.0) * 20000 + 32);
    }
  };
  reset(false);
  buffer out;
  bool playing = true;
  while (playing && out.size() < size_t(kSfxRate) * 8) {
    if (repLimit && ++repTime >= repLimit) {
      repTime = 0;
      reset(true);
    }
    if (arpLimit && ++arpTime >= arpLimit) {
      arpLimit = 0;
      fperiod *= arpMod;
    }
    fslide += fdslide;
    fperiod *= fslide;
    if (fperiod > fmaxperiod) {
      fperiod = fmaxperiod;
      // A freqLimit of 0 just holds the lowest pitch; above 0 the sound ends, after this last
      // sample is written.
      if (p.freqLimit > 0) playing = false;
    }
    double rfperiod = fperiod;
    if (vibAmp > 0) {
      vibPhase += vibSpeed;
      rfperiod = fperiod * (1.0 + std::sin(vibPhase) * vibAmp);
    }
    // The floor of 8 keeps the divisions and the modulo by period valid however high the pitch
    // slides.
    period = std::max(8, int(rfperiod));
    squareDuty = std::clamp(squareDuty + squareSlide, 0.0, 0.5);
    if (++envTime > envLength[envStage]) {
      envTime = 0;
      if (++envStage == 3) break;
    }
    if (envStage == 0) envVol = envLength[0] ? double(envTime) / envLength[0] : 1;
    // Punch starts the sustain louder and lets it sink to 1: 0.3 begins at 1.6.
    if (envStage == 1) envVol = 1.0 + (1.0 - (envLength[1] ? double(envTime) / envLength[1] : 1)) * 2.0 * p.punch;
    if (envStage == 2) envVol = 1.0 - (envLength[2] ? double(envTime) / envLength[2] : 1);
    fphase += fdphase;
    iphase = std::min(1023, std::abs(int(fphase)));
    if (flthpD != 0) flthp = std::clamp(flthp * flthpD, 0.00001, 0.1);
    double ssample = 0;
    // Eight phase steps are averaged into each output sample, which softens the aliasing of hard
    // wave edges.
    for (int si = 0; si < 8; ++si) {
      double sample = 0;
      if (++phase >= period) {
        phase %= period;
        // Fresh noise each period means the pitch parameters set how fast the 32 held values pass.
        if (p.shape == wave::noise)
          for (auto& n : noiseBuffer) n = frnd(2) - 1;
      }
      double fp = double(phase) / period;
      switch (p.shape) {
        case wave::square: sample = fp < squareDuty ? 0.5 : -0.5; break;
        case wave::saw: sample = 1.0 - fp * 2; break;
        case wave::sine: sample = std::sin(fp * 2 * M_PI); break;
        case wave::noise: sample = noiseBuffer[size_t(phase * 32 / period) % 32]; break;
        case wave::triangle: sample = fp < 0.5 ? 4 * fp - 1 : 3 - 4 * fp; break;
      }
      double pp = fltp;
      fltw = std::clamp(fltw * fltwD, 0.0, 0.1);
      if (p.lpfFreq != 1.0) {
        fltdp += (sample - fltp) * fltw;
        fltdp -= fltdp * fltdmp;
      } else {
        fltp = sample;
        fltdp = 0;
      }
      fltp += fltdp;
      fltphp += fltp - pp;
      fltphp -= fltphp * flthp;
      sample = fltphp;
      phaserBuffer[size_t(ipp & 1023)] = sample;
      // With iphase 0 this reads the sample just stored, so an unphased sound is doubled rather
      // than left alone.
      sample += phaserBuffer[size_t((ipp - iphase + 1024) & 1023)];
      ipp = (ipp + 1) & 1023;
      ssample += sample * envVol;
    }
    out.push_back(float(std::clamp(ssample / 8 * 2 * p.volume, -1.0, 1.0)));
  }
  return out;
}

buffer Silence(double s) { return buffer(size_t(s * kSfxRate), 0.0f); }

buffer Osc(wave w, double a, double b, double s, uint64_t seed) {
  buffer out(size_t(s * kSfxRate));
  rng r(seed);
  double ph = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / out.size();
    // The glide is geometric, so equal times cover equal musical intervals: 100 to 400 Hz passes
    // 200 halfway. Both ends must be above zero.
    double f = a * std::pow(b / a, t);
    ph += f / kSfxRate;
    ph -= std::floor(ph);
    double v = 0;
    switch (w) {
      case wave::square: v = ph < 0.5 ? 0.6 : -0.6; break;
      case wave::saw: v = 1 - 2 * ph; break;
      case wave::sine: v = std::sin(2 * M_PI * ph); break;
      case wave::noise: v = r.Range(-1, 1); break;
      case wave::triangle: v = ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph; break;
    }
    out[i] = float(v);
  }
  return out;
}

buffer WhiteNoise(double s, uint64_t seed) { return Osc(wave::noise, 1, 1, s, seed); }

// Gains go by sample index, and whatever lies beyond the three parts is silenced. A curve above 1
// makes the release drop quickly first and then tail off.
void Envelope(buffer& b, double attack, double hold, double release, double curve) {
  size_t a = size_t(attack * kSfxRate), h = size_t(hold * kSfxRate), r = size_t(release * kSfxRate);
  for (size_t i = 0; i < b.size(); ++i) {
    double g;
    if (i < a) g = double(i) / std::max<size_t>(1, a);
    else if (i < a + h) g = 1;
    else if (i < a + h + r) g = std::pow(1 - double(i - a - h) / std::max<size_t>(1, r), curve);
    else g = 0;
    b[i] = float(b[i] * g);
  }
}

namespace {
// RBJ biquad, run once over the buffer.
struct biquad {
  double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};
// Kind 0 is low-pass, 1 high-pass, and other values a band-pass with unit gain at its centre. The
// clamp keeps the cutoff below half the sample rate, where the formulas stop working.
biquad Design(int kind, double hz, double q) {
  double w = 2 * M_PI * std::clamp(hz, 10.0, kSfxRate * 0.45) / kSfxRate, cs = std::cos(w),
         alpha = std::sin(w) / (2 * q);
  double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
  if (kind == 0) {
    b0 = (1 - cs) / 2, b1 = 1 - cs, b2 = (1 - cs) / 2;
  } else if (kind == 1) {
    b0 = (1 + cs) / 2, b1 = -(1 + cs), b2 = (1 + cs) / 2;
  } else {
    b0 = alpha, b1 = 0, b2 = -alpha;
  }
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}
void Run(buffer& b, int kind, double hz, double q) {
  biquad f = Design(kind, hz, q);
  for (auto& s : b) s = float(f.Run(s));
}
}  // namespace

void Lowpass(buffer& b, double hz, double q) { Run(b, 0, hz, q); }
void Highpass(buffer& b, double hz, double q) { Run(b, 1, hz, q); }
void Bandpass(buffer& b, double hz, double q) { Run(b, 2, hz, q); }

void SweepLowpass(buffer& b, double from, double to, double q) {
  biquad f = Design(0, from, q);
  for (size_t i = 0; i < b.size(); ++i) {
    if (i % 64 == 0) {
      double t = double(i) / b.size();
      biquad g = Design(0, from * std::pow(to / from, t), q);
      // Only coefficients are copied. Replacing the whole filter would clear its history and could
      // click every 64 samples, about 1.5 ms.
      f.b0 = g.b0, f.b1 = g.b1, f.b2 = g.b2, f.a1 = g.a1, f.a2 = g.a2;
    }
    b[i] = float(f.Run(b[i]));
  }
}

// Grows dst with silence when src reaches past its end, so layers can start from an empty buffer;
// a negative time counts as 0.
void AddAt(buffer& dst, const buffer& src, double at, double gain) {
  size_t o = size_t(std::max(0.0, at) * kSfxRate);
  if (dst.size() < o + src.size()) dst.resize(o + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[o + i] += float(src[i] * gain);
}

void Normalize(buffer& b, double peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  // A practically silent buffer is left as it is, which avoids dividing by zero.
  if (m > 1e-6f)
    for (auto& s : b) s = float(s * peak / m);
}

void DcBlock(buffer& b) {
  double x1 = 0, y1 = 0;
  for (auto& s : b) {
    // A one-pole high-pass with its corner near 35 Hz.
    double y = s - x1 + 0.995 * y1;
    x1 = s;
    y1 = y;
    s = float(y);
  }
}

void FadeEdges(buffer& b, double seconds) {
  // Half the length at most, so the two fades never overlap; an empty buffer gives n = 0 and skips
  // the loop.
  size_t n = std::min(b.size() / 2, size_t(seconds * kSfxRate));
  for (size_t i = 0; i < n; ++i) {
    double g = double(i) / n;
    b[i] = float(b[i] * g);
    b[b.size() - 1 - i] = float(b[b.size() - 1 - i] * g);
  }
}

}  // namespace bake
