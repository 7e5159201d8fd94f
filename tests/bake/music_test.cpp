// Music: every track outlasts its loop end, and the jump from the loop end back to the loop
// start lands on the same audio, so it cannot click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalogue.hpp"
#include "music.hpp"

namespace {

struct track_case {
  std::string path;
  bake::track_plan plan;
};

std::vector<track_case> Tracks() {
  std::vector<track_case> out;
  for (auto& [p, s] : bake::Soundtrack()) out.push_back({p, s});
  return out;
}

void PrintTo(const track_case& t, std::ostream* os) { *os << t.path; }

class music_track : public ::testing::TestWithParam<track_case> {};

}  // namespace

TEST_P(music_track, outlasts_its_loop_end_and_loops_without_a_click) {
  const track_case& t = GetParam();
  ASSERT_NE(bake::Catalogue().Find(t.path), nullptr);
  bake::audio a = bake::ComposeTrack(t.plan);
  const auto& x = a.samples;
  double rate = a.rate;
  ASSERT_GT(x.size() / rate, t.plan.loopEnd + 1.0);
  // The game jumps as soon as the play position passes the loop end.
  size_t i = size_t(std::ceil(t.plan.loopEnd * rate));
  size_t j = i - size_t(std::lround((t.plan.loopEnd - t.plan.loopBack) * rate));
  double normal = 0;
  for (size_t n = 1; n < x.size(); ++n) normal = std::max(normal, double(std::fabs(x[n] - x[n - 1])));
  ASSERT_GT(normal, 0.01) << "silent track";
  double seam = std::fabs(x[j] - x[i - 1]);
  EXPECT_LE(seam, normal) << "step at the loop seam";
  // Past the seam the audio continues exactly where it left off.
  const size_t window = size_t(rate * 0.5);
  double diff = 0, energy = 0;
  for (size_t k = 0; k < window; ++k) {
    diff += std::pow(x[i + k] - x[j + k], 2);
    energy += std::pow(x[i + k], 2);
  }
  EXPECT_LT(std::sqrt(diff / window), 0.01 * std::sqrt(energy / window) + 1e-4);
  // Whole 8-bar phrases at a playable tempo, so the loop end closes a phrase.
  EXPECT_EQ(t.plan.bars % 8, 0) << "the loop ends half way through a phrase";
  double bpm = 240.0 / bake::BarSeconds(t.plan);
  EXPECT_GE(bpm, 80);
  EXPECT_LE(bpm, 180);
}

INSTANTIATE_TEST_SUITE_P(soundtrack, music_track, ::testing::ValuesIn(Tracks()), [](const auto& info) {
  std::string n = info.param.path.substr(info.param.path.find('/') + 1);
  std::replace(n.begin(), n.end(), '-', '_');
  return n;
});

TEST(music, boss_layer_runs_in_step_with_the_warehouse_track) {
  const bake::track_plan* level = nullptr;
  const bake::track_plan* boss = nullptr;
  for (auto& [p, s] : bake::Soundtrack()) {
    if (p == "soundtrack/warehouse") level = &s;
    if (p == "soundtrack/warehouse-boss") boss = &s;
  }
  ASSERT_TRUE(level && boss);
  EXPECT_EQ(level->loopEnd, boss->loopEnd);
  EXPECT_EQ(level->loopBack, boss->loopBack);
  EXPECT_EQ(bake::BarSeconds(*level), bake::BarSeconds(*boss));
  EXPECT_EQ(level->root, boss->root);
  bake::audio a = bake::ComposeTrack(*level), b = bake::ComposeTrack(*boss);
  EXPECT_EQ(a.rate, b.rate);
  EXPECT_EQ(a.samples.size(), b.samples.size());
}

TEST(music, every_level_scene_and_the_title_have_a_track) {
  for (const char* scene :
       {"main-track", "tutorial-level", "factory", "loading-dock", "road-train", "freight-yard", "freight-train",
        "whaves", "cargo-ship", "shipyard", "semi-trucks", "warehouse", "bonus-level"})
    EXPECT_TRUE(std::any_of(bake::Soundtrack().begin(), bake::Soundtrack().end(), [&](auto& t) {
      return t.first == std::string("soundtrack/") + scene;
    })) << scene;
}
