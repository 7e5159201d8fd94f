/*
 * Measures how loud effects and music are at their playing volumes, and renders a minute of the
 * boss stage as one mix. Effects are synthesised from the catalogue, measured, and reduced to a
 * median that the music is compared with; tracks are judged on their looped part alone.
 * PrintLoudnessTable reports these figures, while BossStageMinute adds two looping tracks and a
 * scripted run of effects sample by sample.
 */
#include "game_mix.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "loudness.hpp"
#include "rng.hpp"
#include "sfx.hpp"

namespace bake {

// Linear gain by effect name without the "sfx/" prefix; a name not listed here plays at full
// volume, which adds 0 dB.
double PlayVolume(const std::string& effect) {
  if (effect == "star") return 0.3;
  if (effect == "heartbeat-dead") return 0.6;
  return 1.0;
}

namespace {

std::map<std::string, audio> Effects() {
  std::map<std::string, audio> out;
  for (const auto& e : Catalogue().Entries())
    if (e.kind == asset_kind::sound && e.path.rfind("sfx/", 0) == 0) out[e.path.substr(4)] = e.sound();
  return out;
}

// Turns a linear gain into an offset that can be added to a loudness: 0.3 gives about -10.5 dB. A
// gain of 0 gives minus infinity.
double Db(double gain) { return 20 * std::log10(gain); }

}  // namespace

std::vector<effect_level> EffectLevels() {
  std::vector<effect_level> out;
  for (auto& [name, a] : Effects()) {
    effect_level l;
    l.name = name;
    l.full = Loudness(a.samples, a.rate);
    l.phone = PhoneLoudness(a.samples, a.rate);
    l.inPlay = l.full + Db(PlayVolume(name));
    out.push_back(l);
  }
  return out;
}

// The median, so one very loud or quiet effect hardly moves it. An even count averages the middle
// two: -20, -14, -12 and -10 give -13. No effects at all gives -120.
double EffectsInPlay(const std::vector<effect_level>& levels) {
  std::vector<double> v;
  for (auto& l : levels) v.push_back(l.inPlay);
  if (v.empty()) return -120;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

std::vector<float> LoopBody(const audio& track, const track_plan& plan) {
  size_t from = size_t(std::lround(plan.loopBack * track.rate));
  size_t to = std::min(track.samples.size(), size_t(std::lround(plan.loopEnd * track.rate)));
  // Also covers a track that ends before its loop starts, because `to` is held to the sample count
  // and `from` is not.
  if (from >= to) return {};
  return {track.samples.begin() + long(from), track.samples.begin() + long(to)};
}

double MusicInPlay(const audio& track, const track_plan& plan, double volume) {
  return TypicalLoudness(LoopBody(track, plan), track.rate) + Db(volume);
}

namespace {

// The music voice's sample at play time t (seconds), looping as the game does.
double MusicAt(const audio& a, const track_plan& plan, double t) {
  // The plan's loopEnd must lie after loopBack, or the subtraction below never brings t back. With
  // a loop from 4 to 20, t = 45 becomes 29, then 13.
  double period = plan.loopEnd - plan.loopBack;
  while (t > plan.loopEnd) t -= period;
  double x = t * a.rate;
  size_t i = size_t(x);
  // Interpolation needs the following sample too, so the last sample and anything beyond it read
  // as silence.
  if (i + 1 >= a.samples.size()) return 0;
  double f = x - double(i);
  return a.samples[i] * (1 - f) + a.samples[i + 1] * f;
}

// The voices' volumes t seconds into the boss stage (the crossfade routines of the boss level).
void BossVolumes(double t, double& level, double& layer) {
  const double a = kMusicVolume, h = kBossMixVolume, half = 25;
  if (t < 2) {
    level = (2 - t) * 0.5 * a;
    layer = t * 0.5 * a;
  } else if (t < half) {
    level = 0, layer = a;
  } else if (t < half + 2) {
    double u = t - half;
    // Both voices slide linearly to h over two seconds: at t = 26, u is 1, so level is h / 2 and
    // layer is halfway between a and h.
    level = h + (2 - u) * 0.5 * (0 - h);
    layer = h + (2 - u) * 0.5 * (a - h);
  } else {
    level = layer = h;
  }
}

}  // namespace

std::vector<float> BossStageMinute(const audio& level, const audio& boss, const track_plan& plan, double start) {
  const double seconds = 60;
  const size_t n = size_t(seconds * kSfxRate);
  std::vector<double> mix(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kSfxRate, a, b;
    BossVolumes(t, a, b);
    // Both tracks are read at the same position with one plan, which keeps them in step through
    // the crossfades.
    mix[i] = a * MusicAt(level, plan, start + t) + b * MusicAt(boss, plan, start + t);
  }
  // Synthesised on the first call and kept for later ones.
  static const std::map<std::string, audio> fx = Effects();
  auto play = [&](const std::string& name, double at) {
    auto it = fx.find(name);
    if (it == fx.end()) return;
    double g = PlayVolume(name);
    size_t o = size_t(at * kSfxRate);
    // Samples are added one for one without resampling, so effects have to be at kSfxRate. A tail
    // that runs past the minute is cut off.
    for (size_t k = 0; k < it->second.samples.size() && o + k < n; ++k) mix[o + k] += g * it->second.samples[k];
  };
  // The field's crates burst as the stage begins.
  play("break-wood", 0.0);
  play("break-steel", 0.05);
  play("break-glass", 0.1);
  // The horde: slashes, thugs struck, thrown, landing and jumping, the hero hurt now and then.
  const char* fight[] = {"player-throw", "player-hit", "hit-wood",  "player-land",
                         "player-jump",  "player-hit", "explosion", "hit-border"};
  rng r(2501);
  for (double t = 1.0; t < seconds - 0.5; t += r.Range(0.3, 0.9)) play(fight[r.Int(0, 8)], t);
  for (double t = 8; t < seconds; t += 12) play("health", t);
  // Half the horde: three bombs fall, tick and go off.
  for (int k = 0; k < 3; ++k) {
    // The first bomb lands at 25 s, as the second crossfade begins, beeps until 26.5 and explodes
    // at 27; the third explodes at 28.4.
    double land = 25 + 0.7 * k;
    for (int beep = 0; beep < 4; ++beep) play("bomb-beep", land + 0.5 * beep);
    play("explosion", land + 2.0);
  }
  play("goal", 58);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = float(mix[i]);
  return out;
}

void PrintLoudnessTable(std::FILE* out, const std::string& only) {
  auto wanted = [&](const std::string& path) { return path.rfind(only, 0) == 0; };
  // Markdown, so docs/art/README.md can take it as it is.
  std::vector<effect_level> fx = EffectLevels();
  // Needed even when only tracks are listed, since each track's row shows its distance below this
  // median.
  double effects = EffectsInPlay(fx);
  if (wanted("sfx/")) {
    std::fprintf(out, "| effect | group | full band dB | phone band dB | in play dB |\n|---|---|---:|---:|---:|\n");
    for (auto& l : fx)
      if (wanted("sfx/" + l.name))
        std::fprintf(out, "| sfx/%s | %s | %.1f | %.1f | %.1f |\n", l.name.c_str(), GroupName(EffectGroup(l.name)),
                     l.full, l.phone, l.inPlay);
    std::fprintf(out, "\nEffects in play (the median of their short-term peaks): %.1f dB.\n\n", effects);
  }
  bool header = false;
  for (auto& [path, plan] : Soundtrack()) {
    if (!wanted(path)) continue;
    if (!header) {
      std::fprintf(out,
                   "| track | BPM | typical dB | phone band typical dB | in play dB | LU under the effects | energy "
                   "under 150 Hz | peak |\n"
                   "|---|---:|---:|---:|---:|---:|---:|---:|\n");
      header = true;
    }
    audio a = ComposeTrack(plan);
    std::vector<float> body = LoopBody(a, plan);
    double play = MusicInPlay(a, plan);
    // BPM assumes four beats to a bar: 240 / 2 s is 120. Peak covers the entire track, the other
    // measurements only its loop.
    std::fprintf(out, "| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.0f %% | %.2f |\n", path.c_str(),
                 240.0 / BarSeconds(plan), TypicalLoudness(body, a.rate),
                 TypicalLoudness(Band(body, a.rate, kPhoneLow, kPhoneHigh), a.rate), play, effects - play,
                 100 * EnergyBelow(body, a.rate, 150), Peak(a.samples));
  }
}

}  // namespace bake
