// The mix as a phone plays it: effect groups level on headphones and through a phone's band,
// blows carry on a small speaker, the music sits under the effects in play, bright enough for
// the speaker, every track its own tempo and colour, and the boss stage's mix under full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "catalogue.hpp"
#include "game_mix.hpp"
#include "loudness.hpp"
#include "music.hpp"

namespace {

struct track {
  std::string path;
  bake::track_plan plan;
  bake::audio audio;
};

const std::vector<track>& Tracks() {
  static const std::vector<track> all = [] {
    std::vector<track> out;
    for (auto& [path, plan] : bake::Soundtrack()) out.push_back({path, plan, bake::ComposeTrack(plan)});
    return out;
  }();
  return all;
}

const track& Track(const std::string& path) {
  for (auto& t : Tracks())
    if (t.path == path) return t;
  throw std::runtime_error("no track " + path);
}

const std::vector<bake::effect_level>& Effects() {
  static const std::vector<bake::effect_level> all = bake::EffectLevels();
  return all;
}

const bake::effect_level& Effect(const std::string& name) {
  for (auto& e : Effects())
    if (e.name == name) return e;
  throw std::runtime_error("no effect " + name);
}

double Db(double gain) { return 20 * std::log10(gain); }

}  // namespace

TEST(mix, each_group_spreads_at_most_4_db_on_headphones_and_on_a_phone) {
  struct span {
    double lo = 1e9, hi = -1e9;
    void Add(double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
  };
  std::map<bake::mix_group, std::pair<span, span>> groups;  // full band, phone band
  for (auto& e : Effects()) {
    bake::mix_group g = bake::EffectGroup(e.name);
    std::printf("%-18s %-8s full %6.1f  phone %6.1f\n", e.name.c_str(), bake::GroupName(g), e.full, e.phone);
    groups[g].first.Add(e.full);
    groups[g].second.Add(e.phone);
  }
  ASSERT_EQ(groups.size(), 3u);
  for (auto& [g, s] : groups) {
    EXPECT_LE(s.first.hi - s.first.lo, 4.0) << bake::GroupName(g) << " full band";
    EXPECT_LE(s.second.hi - s.second.lo, 4.0) << bake::GroupName(g) << " phone band";
  }
  EXPECT_LT(groups[bake::mix_group::pickup].first.hi, groups[bake::mix_group::impact].first.hi);
  // Being hit must not be drowned on a phone by the coin chimes of the same moment.
  for (auto& e : Effects()) {
    if (bake::EffectGroup(e.name) != bake::mix_group::pickup) continue;
    EXPECT_LT(e.phone, Effect("player-hit").phone) << e.name << " is louder on a phone than being hit";
  }
}

// A blow is a crack, a click or a ring a phone speaker plays, over whatever boom headphones add;
// "hit-wood" is also the menu's click.
TEST(mix, blows_have_their_body_at_1_to_4_khz) {
  for (auto& e : Effects()) {
    if (bake::EffectGroup(e.name) != bake::mix_group::impact) continue;
    bake::audio a = bake::Catalogue().Find("sfx/" + e.name)->sound();
    double body = e.full - bake::BandLoudness(a.samples, a.rate, 1000, 4000);
    std::printf("%-18s 1-4 kHz %4.1f dB under the whole, phone band %4.1f\n", e.name.c_str(), body, e.full - e.phone);
    EXPECT_LT(body, 8) << e.name << " has little at 1-4 kHz";
    EXPECT_LT(e.full - e.phone, 5) << e.name << " is lost through a phone's speaker";
  }
}

// In play the music (its voice at game_fix.musicVolume, or the boss stage's two voices) sits
// 8-12 LU under the effects: heard under them, never lost.
TEST(mix, music_sits_8_to_12_lu_under_the_effects_in_play) {
  double effects = bake::EffectsInPlay(Effects());
  auto check = [&](const std::string& what, double music) {
    std::printf("%-40s %6.1f LUFS in play, %5.1f LU under the effects (%.1f)\n", what.c_str(), music, effects - music,
                effects);
    EXPECT_GE(effects - music, 8) << what << " is too loud in play";
    EXPECT_LE(effects - music, 12) << what << " is lost under the effects";
  };
  for (auto& t : Tracks()) check(t.path, bake::MusicInPlay(t.audio, t.plan));
  // Both boss-stage voices once the music settles.
  const track& level = Track("soundtrack/warehouse");
  const track& boss = Track("soundtrack/warehouse-boss");
  std::vector<float> both(level.audio.samples.size());
  for (size_t i = 0; i < both.size(); ++i)
    both[i] = float(bake::kBossMixVolume * (level.audio.samples[i] + boss.audio.samples[i]));
  check("warehouse + boss layer", bake::MusicInPlay({level.audio.rate, both}, level.plan, 1.0));
}

// The tune plays where the speaker does: melody and arpeggio at 0.5-4 kHz, and no more than
// 30 % of a track's energy under 150 Hz.
TEST(mix, music_is_bright_enough_for_a_phone) {
  for (auto& t : Tracks()) {
    std::vector<double> tune = bake::TuneFundamentals(t.plan);
    ASSERT_FALSE(tune.empty()) << t.path;
    auto [lo, hi] = std::minmax_element(tune.begin(), tune.end());
    double low = bake::EnergyBelow(bake::LoopBody(t.audio, t.plan), t.audio.rate, 150);
    std::printf("%-30s tune %5.0f-%5.0f Hz, %2.0f %% under 150 Hz\n", t.path.c_str(), *lo, *hi, 100 * low);
    EXPECT_GE(*lo, 500) << t.path;
    EXPECT_LE(*hi, 4000) << t.path;
    EXPECT_LE(low, 0.30) << t.path;
  }
}

// Every level sounds like its own place: no two tracks within 4 BPM or within 2.5 dB of
// spectral envelope (the boss layer keeps the warehouse's tempo, so that pair only differs in
// colour).
TEST(mix, tracks_differ_in_tempo_and_colour) {
  std::vector<std::vector<double>> envelopes;
  for (auto& t : Tracks()) {
    envelopes.push_back(bake::SpectralEnvelope(bake::LoopBody(t.audio, t.plan), t.audio.rate));
    std::printf("%-30s %6.1f BPM, octaves from 63 Hz:", t.path.c_str(), 240 / bake::BarSeconds(t.plan));
    for (double b : envelopes.back()) std::printf(" %5.1f", b);
    std::printf("\n");
  }
  const auto& all = Tracks();
  double closest = 1e9;
  std::string pair;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      double bpm = std::fabs(240 / bake::BarSeconds(all[i].plan) - 240 / bake::BarSeconds(all[j].plan));
      double colour = bake::EnvelopeDistance(envelopes[i], envelopes[j]);
      if (colour < closest) closest = colour, pair = all[i].path + " and " + all[j].path;
      bool layered = all[j].plan.bossLayer && all[i].plan.loopEnd == all[j].plan.loopEnd;
      if (!layered) {
        EXPECT_GE(bpm, 4) << all[i].path << " and " << all[j].path << " share a tempo";
      }
      EXPECT_GE(colour, 2.5) << all[i].path << " and " << all[j].path << " sound alike (" << colour << " dB apart)";
    }
  std::printf("closest colours: %s, %.2f dB apart\n", pair.c_str(), closest);
}

// A minute of the boss stage, where both music voices and the most effects sound together, from
// several places in the track: the sum of every voice at its volume stays under -1 dBFS.
TEST(mix, boss_stage_mix_peaks_under_minus_1_dbfs) {
  const track& level = Track("soundtrack/warehouse");
  const track& boss = Track("soundtrack/warehouse-boss");
  for (double start : {0.5, 20.0, 40.0, 60.0}) {
    std::vector<float> mix = bake::BossStageMinute(level.audio, boss.audio, level.plan, start);
    double peak = Db(bake::Peak(mix));
    std::printf("boss stage from %4.1f s: peak %5.1f dBFS\n", start, peak);
    EXPECT_LT(peak, -1.0) << "from " << start << " s";
  }
}
