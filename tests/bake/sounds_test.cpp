// Sound effects: audible, short, and starting and ending at rest so one-shots do not click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <map>

#include "catalogue.hpp"
#include "loudness.hpp"
#include "music.hpp"

TEST(sounds, effects_are_audible_short_and_click_free) {
  int effects = 0;
  for (const auto& e : bake::Catalogue().Entries()) {
    if (e.kind != bake::asset_kind::sound || e.path.rfind("sfx/", 0) != 0) continue;
    bake::audio a = e.sound();
    ASSERT_FALSE(a.samples.empty()) << e.path;
    EXPECT_TRUE(a.rate == 44100 || a.rate == 22050) << e.path;
    double seconds = double(a.samples.size()) / a.rate;
    EXPECT_GE(seconds, 0.05) << e.path;
    EXPECT_LE(seconds, 3.0) << e.path;
    float peak = 0;
    double mean = 0;
    for (float s : a.samples) peak = std::max(peak, std::fabs(s)), mean += s;
    mean /= double(a.samples.size());
    EXPECT_GT(peak, 0.3f) << e.path;
    EXPECT_LE(peak, 1.0f) << e.path;
    EXPECT_LT(std::fabs(mean), 0.05) << e.path << " carries a DC offset";
    EXPECT_LT(std::fabs(a.samples.front()), 0.02f) << e.path;
    EXPECT_LT(std::fabs(a.samples.back()), 0.02f) << e.path;
    ++effects;
  }
  EXPECT_EQ(effects, 28);
}

// Effects sit at one loudness per group (impacts, pick-ups a little under them, cues), and the
// music bed under all of them, so no effect jumps out of the mix or drowns in it.
TEST(sounds, loudness_per_group_stays_within_4_db_and_music_sits_under_effects) {
  std::map<bake::mix_group, std::pair<double, double>> range;  // quietest, loudest
  for (const auto& e : bake::Catalogue().Entries()) {
    if (e.kind != bake::asset_kind::sound || e.path.rfind("sfx/", 0) != 0) continue;
    bake::audio a = e.sound();
    bake::mix_group g = bake::EffectGroup(e.path.substr(4));
    double l = bake::Loudness(a.samples, a.rate);
    std::printf("%-22s %-8s %6.1f dB\n", e.path.c_str(), bake::GroupName(g), l);
    auto [it, fresh] = range.try_emplace(g, l, l);
    if (!fresh) it->second = {std::min(it->second.first, l), std::max(it->second.second, l)};
  }
  for (auto& [g, r] : range) EXPECT_LE(r.second - r.first, 4.0) << bake::GroupName(g) << " spreads over " << r.second - r.first << " dB";
  ASSERT_TRUE(range.count(bake::mix_group::impact) && range.count(bake::mix_group::pickup));
  EXPECT_LT(range[bake::mix_group::pickup].second, range[bake::mix_group::impact].second);
  double quietestEffect = 0;
  for (auto& [g, r] : range) quietestEffect = std::min(quietestEffect, r.first);
  for (auto& [path, plan] : bake::Soundtrack()) {
    bake::audio a = bake::ComposeTrack(plan);
    double l = bake::Loudness(a.samples, a.rate);
    std::printf("%-28s music    %6.1f dB\n", path.c_str(), l);
    EXPECT_LT(l, quietestEffect - 2) << path << " is not under the effects";
  }
}

// A phone speaker plays little below 300 Hz: impacts keep part of their energy in the
// 1-4 kHz band so they are heard there too.
TEST(sounds, impacts_reach_a_phone_speaker) {
  for (const auto& e : bake::Catalogue().Entries()) {
    if (e.kind != bake::asset_kind::sound || e.path.rfind("sfx/", 0) != 0) continue;
    if (bake::EffectGroup(e.path.substr(4)) != bake::mix_group::impact) continue;
    bake::audio a = e.sound();
    double below = bake::Loudness(a.samples, a.rate) - bake::BandLoudness(a.samples, a.rate, 1000, 4000);
    std::printf("%-22s 1-4 kHz %5.1f dB under the whole\n", e.path.c_str(), below);
    EXPECT_LT(below, 12) << e.path << " is nearly all bass";
  }
}

// The bomb's beep repeats: each one ends in silence rather than a cut-off tone.
TEST(sounds, bomb_beep_ends_in_silence) {
  bake::audio a = bake::Catalogue().Find("sfx/bomb-beep")->sound();
  size_t tail = size_t(0.02 * a.rate);
  ASSERT_GT(a.samples.size(), tail);
  float peak = 0, end = 0;
  for (size_t i = 0; i < a.samples.size(); ++i) {
    peak = std::max(peak, std::fabs(a.samples[i]));
    if (i + tail >= a.samples.size()) end = std::max(end, std::fabs(a.samples[i]));
  }
  EXPECT_LT(end, 0.01f * peak);
}
