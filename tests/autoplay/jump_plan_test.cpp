// The autoplay's jumps on the real hero: whatever way up a steel stack it plans, swiped as planned,
// lands the hero on top, never against the stack's side (where he would run up it and kick back).
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/aim.hpp"
#include "autoplay/autoplayer.hpp"
#include "platform/view/scene_view.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

constexpr float kCrate = 2.4f;  // a crate's side

class jump_plan_world : public hero_world, public ::testing::Test {
 protected:
  // A floor whose top is y 0 and a column of `high` steel crates whose near side is at x `side`.
  void Build(int high, float side) {
    Camera({side, 5});
    floor_ = &Box("border-floor", "", {0, -1}, {80, 2});
    for (int i = 0; i < high; ++i)
      top_ = &Box("crate-steel", "crate", {side + kCrate / 2, kCrate * (float(i) + 0.5f)}, {kCrate, kCrate});
    topY_ = kCrate * float(high);
    centre_ = side + kCrate / 2;
  }
  player& Stand(float x) {
    player& p = Hero({x, 0});
    StandOn(p, *floor_);
    Frames(2);
    return p;
  }
  sight Sight(const scene_view& v, const player& p) const {
    sight s;
    s.view = &v;
    s.hero = v.Find("player");
    s.heroAt = Pos(p).xy();
    s.heroVelocity = p.velocity.xy();
    s.heroState = p.playerState;
    s.jumpCount = p.jumpCount;
    s.cratesStandStill = true;  // a stack level
    s.groundHeight = -24;
    s.ceilingHeight = 40;
    return s;
  }
  void SwipeAlong(vec2 dir) { SwipeBy({dir.x * 150, dir.y * 150}); }

  scene_object* floor_ = nullptr;
  scene_object* top_ = nullptr;
  float topY_ = 0, centre_ = 0;
};

// Plans the way onto the stack from `start` and plays it on the hero: the first swipe and, for a
// way in two jumps, the second near the time planned, aimed from where the hero then is, as the
// autoplay aims it. Returns whether a plan was made; `landedOnTop` and `ranUpTheSide` say how it went.
struct outcome {
  bool planned = false, twoJumps = false, landedOnTop = false, ranUpTheSide = false;
};

class plans_onto_a_stack : public jump_plan_world, public ::testing::WithParamInterface<std::tuple<int, float>> {
 protected:
  outcome Play(int high, float start) {
    Build(high, 4);
    player& p = Stand(start);
    scene_view view(*e);
    autoplayer player(1);
    const vec2 spot{centre_, topY_};
    outcome o;
    auto plan = player.PlanJump(Sight(view, p), spot);
    if (!plan) return o;
    o.planned = true;
    o.twoJumps = plan->second.has_value();
    SwipeAlong(plan->first);
    if (plan->second) {
      for (int f = 2; f < int(std::lround(plan->second->after * 60)); ++f) {
        Frame();
        o.ranUpTheSide |= p.playerState == "wall-run";
      }
      auto dir = aim::JumpTowards(Pos(p).xy(), {spot.x, spot.y + 0.2f}, {});
      if (dir) SwipeAlong(*dir);
    }
    for (int f = 0; f < 240 && p.playerState != "idle"; ++f) {
      Frame();
      o.ranUpTheSide |= p.playerState == "wall-run";
    }
    o.landedOnTop = p.playerState == "idle" && Parent(p) == top_;
    return o;
  }
};

TEST_P(plans_onto_a_stack, APlannedJumpLandsOnTopAndNeverMeetsTheSide) {
  const auto [high, start] = GetParam();
  const outcome o = Play(high, start);
  if (!o.planned) GTEST_SKIP() << "no way up from there";
  EXPECT_FALSE(o.ranUpTheSide) << high << " high, from x " << start;
  EXPECT_TRUE(o.landedOnTop) << high << " high, from x " << start << (o.twoJumps ? " (two jumps)" : " (one jump)");
}

// Stacks of one to three crates (three is above one jump's reach), from right beside the near side
// to well back from it.
INSTANTIATE_TEST_SUITE_P(heights_and_starts, plans_onto_a_stack,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::Values(3.7f, 3.2f, 2.0f, 0.0f, -3.0f)));

TEST_F(jump_plan_world, AThreeHighStackIsClimbedInTwoJumps) {
  Build(3, 4);
  player& p = Stand(0);
  scene_view view(*e);
  auto plan = autoplayer(1).PlanJump(Sight(view, p), {centre_, topY_});
  ASSERT_TRUE(plan) << "a three-high stack is within two jumps";
  EXPECT_TRUE(plan->second) << "and beyond one";
}

TEST_F(jump_plan_world, AStackPastTwoJumpsIsLeftRatherThanLeaptAt) {
  Build(5, 4);
  player& p = Stand(0);
  scene_view view(*e);
  EXPECT_FALSE(autoplayer(1).PlanJump(Sight(view, p), {centre_, topY_}));
}
}  // namespace
