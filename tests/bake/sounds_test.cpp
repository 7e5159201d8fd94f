// Sound effects: audible, short, and starting and ending at rest so one-shots do not click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalogue.hpp"

TEST(sounds, effects_are_audible_short_and_click_free) {
  int effects = 0;
  for (const auto& e : bake::Catalogue().Entries()) {
    // rfind with position 0 is a "starts with" test. Music has the same kind but lies under
    // soundtrack/, so it is passed over here.
    if (e.kind != bake::asset_kind::sound || e.path.rfind("sfx/", 0) != 0) continue;
    bake::audio a = e.sound();
    ASSERT_FALSE(a.samples.empty()) << e.path;
    EXPECT_TRUE(a.rate == 44100 || a.rate == 22050) << e.path;
    double seconds = double(a.samples.size()) / a.rate;
    EXPECT_GE(seconds, 0.05) << e.path;
    EXPECT_LE(seconds, 3.0) << e.path;
    float peak = 0;
    double mean = 0;
    // The comma keeps both updates in the loop body; mean holds the plain sum until the division
    // below.
    for (float s : a.samples) peak = std::max(peak, std::fabs(s)), mean += s;
    mean /= double(a.samples.size());
    EXPECT_GT(peak, 0.15f) << e.path;
    EXPECT_LE(peak, 1.0f) << e.path;
    EXPECT_LT(std::fabs(mean), 0.05) << e.path << " carries a DC offset";
    EXPECT_LT(std::fabs(a.samples.front()), 0.02f) << e.path;
    EXPECT_LT(std::fabs(a.samples.back()), 0.02f) << e.path;
    ++effects;
  }
  // Guards against a loop that skips entries and so passes without testing them.
  EXPECT_EQ(effects, 28);
}

// The bomb's beep repeats: each one ends in silence rather than a cut-off tone.
TEST(sounds, bomb_beep_ends_in_silence) {
  bake::audio a = bake::Catalogue().Find("sfx/bomb-beep")->sound();
  // The last 20 ms, which is 882 samples at 44100 Hz.
  size_t tail = size_t(0.02 * a.rate);
  ASSERT_GT(a.samples.size(), tail);
  float peak = 0, end = 0;
  for (size_t i = 0; i < a.samples.size(); ++i) {
    peak = std::max(peak, std::fabs(a.samples[i]));
    if (i + tail >= a.samples.size()) end = std::max(end, std::fabs(a.samples[i]));
  }
  // Measured against the beep's own peak, so a quiet beep is held to the same 40 dB drop.
  EXPECT_LT(end, 0.01f * peak);
}
