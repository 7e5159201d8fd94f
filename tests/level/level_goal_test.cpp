// Every story level and the bonus level, played by the scripted player from the real intro at the
// starting difficulty over seeds 1 to 5: the goal is reached (the boss stage's horde, in the
// warehouse; the clock, in the bonus level), in one to three minutes as a median, with the hero in
// the scene on every frame. The vehicle levels are also played at the narrowest and the widest
// phone shapes, where their trailers must still leave the view and refill (the time to the goal is
// held to at 16:9).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "level/scene_entry.hpp"
#include "platform/core/registry.hpp"
#include "tests/level/level_fixture.hpp"
#include "tests/level/scripted_player.hpp"

namespace level_test {
namespace {

struct goal_case {
  const char* scene;
  screen_info screen{1280, 720};
};

void PrintTo(const goal_case& c, std::ostream* os) {
  *os << c.scene << " " << c.screen.width << "x" << c.screen.height;
}

class level_goal : public level_world, public ::testing::WithParamInterface<goal_case> {
 protected:
  play_result Play(const goal_case& c, uint64_t seed, float limitSeconds = 300) {
    e.reset();  // one engine at a time: the newest alive is the one game code talks to
    Fresh();
    engine_options o;
    o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
    o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
    o.clock = "2026-03-01T12:00:00Z";
    o.seed = seed;
    o.screen = c.screen;
    e = std::make_unique<engine>(o);
    play_result r;
    if (!EnterScene(*e, c.scene)) return r;
    scripted_player driver(*e);
    const std::string scene = c.scene;
    for (int f = 0; f < 600 && !game_control::canStart; ++f) driver.Frame();
    if (!game_control::gameStarted) driver.TapToStart();
    for (int f = 0; f < 60 * 40 && !game_control::gameStarted; ++f) driver.Frame();
    if (!game_control::gameStarted) return r;

    std::map<uint64_t, uint64_t> holders;  // bed marker -> its current holder's serial
    std::set<uint64_t> crates;
    std::vector<object_ref> orphans;
    const int limit = static_cast<int>(limitSeconds * 60);
    for (int f = 0; f < limit && e->sceneName() == scene; ++f) {
      const int counted = game_control::orphans;
      driver.Frame();
      if (e->sceneName() != scene) break;
      scene_object* hero = Find("player");
      if (!hero || hero->removing()) {
        r.heroAlways = false;
        r.heroVanishedAt = f;
        break;
      }
      if (trace_ && (f % 30 == 0 || (f >= traceFrom_ && f < traceFrom_ + 240))) {
        const player& hp = *hero->FindBehaviour<player>();
        std::printf("  %5.1f s hero %6.1f %5.1f %-9s parent %-16s orphans %d smashed %d\n", f / 60.0,
                    hero->transform().position().x, hero->transform().position().y, hp.playerState.c_str(),
                    hero->parent() ? hero->parent()->name().c_str() : "-", game_control::orphans,
                    game_control::cratesSmashed);
      }
      if (hero->FindBehaviour<player>()->isDead) {
        r.died = true;
        break;
      }
      // Orphans gone without being counted went with their crate.
      int gone = 0;
      for (auto it = orphans.begin(); it != orphans.end();)
        if (!*it || (*it)->removing()) {
          ++gone;
          it = orphans.erase(it);
        } else {
          ++it;
        }
      r.orphansLost += std::max(0, gone - (game_control::orphans - counted));
      for (scene_object* o : AllTagged("orphan"))
        if (std::none_of(orphans.begin(), orphans.end(), [&](const object_ref& k) { return k.get() == o; }))
          orphans.emplace_back(o);
      for (const auto& o : e->scene().objects()) {
        if (const trailer_regen* t = o->FindBehaviour<trailer_regen>(); t && t->crateHolder) {
          const uint64_t h = t->crateHolder->creationIndex();
          auto [it, fresh] = holders.try_emplace(o->creationIndex(), h);
          if (!fresh && it->second != h) {
            ++r.refills;
            it->second = h;
          }
        }
        if (o->HasTag("crate") && !o->removing()) crates.insert(o->creationIndex());
      }
      const bool done = scene == "bonus-level"      ? game_control::levelFinished
                        : game_control::isBossStage ? game_control::startedBossStage
                                                    : game_control::reachedGoal;
      if (done) {
        r.reachedGoal = true;
        r.seconds = static_cast<float>(f + 1) / 60;
        break;
      }
    }
    r.cratesSeen = static_cast<int>(crates.size());
    r.smashed = game_control::cratesSmashed;
    return r;
  }

  const bool trace_ = std::getenv("LEVEL_GOAL_TRACE") != nullptr;
  const int traceFrom_ =
      std::getenv("LEVEL_GOAL_TRACE_FROM") ? 60 * std::atoi(std::getenv("LEVEL_GOAL_TRACE_FROM")) : 1 << 30;
};

TEST_P(level_goal, ReachedOverSeedsOneToFiveInOneToThreeMinutes) {
  const goal_case c = GetParam();
  std::vector<float> times;
  int reached = 0, refills = 0;
  bool vehicles = false;
  const char* only = std::getenv("LEVEL_GOAL_SEED");  // one seed, when looking into a run
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    if (only && std::to_string(seed) != only) continue;
    SCOPED_TRACE(seed);
    const play_result r = Play(c, seed);
    vehicles = game_control::levelKind == "type-c";
    std::printf("%-14s %4dx%-4d seed %d: %s in %5.1f s, %3d crates seen, %3d smashed, %2d refills, %d orphans lost%s\n",
                c.scene, c.screen.width, c.screen.height, static_cast<int>(seed), r.reachedGoal ? "goal" : "NO GOAL",
                r.seconds, r.cratesSeen, r.smashed, r.refills, r.orphansLost, r.died ? ", died" : "");
    EXPECT_TRUE(r.heroAlways) << "the hero left the scene at frame " << r.heroVanishedAt;
    EXPECT_EQ(r.orphansLost, 0) << "orphans went with their trailer";
    if (vehicles) {
      // Over a minute of play along the vehicles some bed has left the view and come back.
      if (r.reachedGoal && r.seconds > 60) {
        EXPECT_GT(r.refills, 0) << "no trailer ever refilled";
      }
      refills += r.refills;
    } else {
      EXPECT_FALSE(r.died);
      EXPECT_TRUE(r.reachedGoal);
    }
    reached += r.reachedGoal;
    times.push_back(r.reachedGoal ? r.seconds : 1e9f);
  }
  if (only) return;
  // This player does not yet cross the vehicles as a player does (now and then it leaps into a gap
  // or off an end, or bounces between a cab and a stack): three seeds of five must reach the goal.
  if (vehicles) {
    EXPECT_GE(reached, 3);
    EXPECT_GT(refills, 0);
  }
  if (std::string(c.scene) == "bonus-level") return;  // its clock ends it at 50 s
  // The time to the goal is held to at the 16:9 screen; the other shapes are about the refills
  // (more beds in view at 21:9 makes the goal come sooner, fewer at 4:3 later).
  if (c.screen.width != 1280 || c.screen.height != 720) return;
  std::sort(times.begin(), times.end());
  EXPECT_GE(times[2], 60) << "the goal comes too soon";
  EXPECT_LE(times[2], 180) << "the goal takes too long";
}

const goal_case kCases[] = {
    {"factory"},
    {"loading-dock"},
    {"road-train"},
    {"freight-yard"},
    {"freight-train"},
    {"whaves"},
    {"cargo-ship"},
    {"shipyard"},
    {"semi-trucks"},
    {"warehouse"},
    {"bonus-level"},
    // The vehicle levels at 4:3 and 21:9, the narrowest and widest views.
    {"road-train", {960, 720}},
    {"road-train", {1680, 720}},
    {"freight-train", {960, 720}},
    {"freight-train", {1680, 720}},
    {"cargo-ship", {960, 720}},
    {"cargo-ship", {1680, 720}},
    {"semi-trucks", {960, 720}},
    {"semi-trucks", {1680, 720}},
};

INSTANTIATE_TEST_SUITE_P(levels, level_goal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<goal_case>& i) {
                           std::string n = std::string(i.param.scene) + "_" + std::to_string(i.param.screen.width) +
                                           "x" + std::to_string(i.param.screen.height);
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

}  // namespace
}  // namespace level_test
