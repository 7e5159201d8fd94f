// Whole little scenes driven by scripted touches, as a player would play them.
#include <gtest/gtest.h>

#include "platform/io/input_script.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

// Plays `frames` frames of a fixture with a scripted input file.
void Play(hero_world& w, const std::string& inputFile, int frames, const std::function<void(int)>& each = {}) {
  // A failed ASSERT returns from Play only, so the calling test still goes on to its own checks.
  input_script script;
  std::string error;
  ASSERT_TRUE(script.Load(std::string(HERO_FIXTURES) + "/" + inputFile, &error)) << error;
  // Frames count from 1, for the script and for `each` alike. The script's touches are applied
  // after BeginFrame and before Step, so the step sees them in their own frame.
  for (int f = 1; f <= frames; ++f) {
    w.e->input().BeginFrame();
    script.Apply(f, w.e->input());
    game_fix::myDeltaTime = kDt;
    w.e->Step(kDt);
    if (each) each(f);
  }
}

TEST(hero_scenario, SwipesTakeTheHeroFromTheFirstTutorialPlatformToTheGoal) {
  hero_world w;
  game_control::isTutorial = true;
  game_control::ceilingHeight = 37.5f;
  game_control::groundHeight = -24;
  game_control::levelKind = "tutorial";
  player* p = w.LoadFixture("tutorial-stage0");
  ASSERT_NE(p, nullptr);
  p->landedFromStartA = false;  // the tutorial's first landing opens the touch input
  float leaving = 0;
  Play(w, "tutorial-stage0-swipes.txt", 200, [&](int f) {
    // Sampled just after the swipe, because a later jump could overwrite the force. Its length is
    // 16 whatever the swipe's direction.
    if (f == 32) leaving = p->jumpInitialForce.magnitude();
  });
  EXPECT_NEAR(leaving, 16, 1e-3f);
  EXPECT_EQ(Parent(*p), Find("border1"));
  EXPECT_EQ(p->playerState, "idle");
  EXPECT_EQ(game_control::tutorialStage, 1);
}

TEST(hero_scenario, AnUpwardSwipeLeavesAtSixteenAndLandsBackIdle) {
  hero_world w;
  player* p = w.LoadFixture("yard");
  ASSERT_NE(p, nullptr);
  // The flag is cleared so that the hero has to land by itself; the ten frames give it time before
  // the swipe.
  p->landedFromStartA = false;
  w.Frames(10);
  ASSERT_TRUE(p->landedFromStartA);
  ASSERT_EQ(p->playerState, "idle");
  w.SwipeBy({0, 200});
  EXPECT_NEAR(p->jumpInitialForce.y, 16, 1e-4f);
  EXPECT_EQ(p->jumpInitialForce.x, 0);
  float highest = 0;
  // 120 frames are two seconds, and the flight takes 2 * 16 / 20 = 1.6, so the hero peaks near 256
  // / 40 = 6.4 and is down again before the last checks.
  for (int i = 0; i < 120; ++i) {
    w.Frame();
    highest = std::max(highest, Pos(*p).y);
  }
  EXPECT_NEAR(highest, 16 * 16 / 40.0f, 0.15f) << "v^2 / 2g under the hero's own gravity of 20";
  EXPECT_EQ(p->playerState, "idle");
  EXPECT_NEAR(Pos(*p).y, 0, 1e-4f);
}
}  // namespace
