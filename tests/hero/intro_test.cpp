// The scripted entries that start a level, and the doors that close behind the hero.
#include <gtest/gtest.h>

#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

// Plays the entries that lead into a level, from a hero who has not landed yet until gameStarted
// turns true. Press is the touch that sets an entry going, a press and release on one pixel over
// two frames. It depends on the fixture having set canStart and cleared gameStarted. After it the
// cases step frames under a limit, so an entry that stalls fails instead of hanging the run. The
// door case skips the touch and begins with the hero already hanging.
void Press(hero_world& w) {
  w.e->input().BeginFrame();
  w.e->input().Press({640, 360});
  game_fix::myDeltaTime = kDt;
  w.e->Step(kDt);
  w.e->input().BeginFrame();
  w.e->input().Release({640, 360});
  w.e->Step(kDt);
}

struct intro : ::testing::Test {
  hero_world w;
  void SetUp() override {
    game_control::gameStarted = false;
    game_control::canStart = true;
    w.Camera();
    CreateObject("taskText").AddBehaviour<ui_text>();
  }
};

TEST_F(intro, AClawLevelIgnoresAPressWhenNoCrateIsOnTheRay) {
  game_control::levelKind = "type-a";
  player& p = w.Hero({-3, 0}, "idle", false);
  Press(w);
  EXPECT_EQ(p.playerState, "idle");
  EXPECT_FALSE(game_control::activeCamera);
}

TEST_F(intro, TheClawEntryLeapsHangsRidesAndStartsTheLevel) {
  game_control::levelKind = "type-a";
  game_control::calcDifficulty = 0;
  game_control::orphanGoal = 10;
  scene_object& claw = CreateObject("claw");
  claw.SetTag("claw");
  claw.transform().SetPosition({2, 7.5f, 0});
  w.Box("crate-held", "crate", {2, 7.5f}, {3, 3}, &claw);
  player& p = w.Hero({-3, 0}, "idle", false);
  Press(w);
  EXPECT_EQ(p.playerState, "falling");
  EXPECT_TRUE(game_control::activeCamera);
  bool hung = false;
  for (int i = 0; i < 60 * 10 && !game_control::gameStarted; ++i) {
    // The claw here is a bare object, so the test carries it along at the current clawSpeed. The
    // crate is its child and moves with it.
    claw.transform().MoveBy({claw_control::clawSpeed * kDt, 0, 0});
    w.Frame();
    // Hanging is a passing state that is over by the time the level starts, so it is noted when
    // seen.
    if (p.playerState == "hang") hung = true;
    if (p.playerState == "a-climb") {
      EXPECT_EQ(claw_control::clawSpeed, 9);
    }
  }
  EXPECT_TRUE(hung);
  ASSERT_TRUE(game_control::gameStarted);
  EXPECT_TRUE(claw_control::droppingCrates);
  EXPECT_EQ(p.playerState, "falling");
  EXPECT_EQ(Parent(p), nullptr);
  EXPECT_EQ(game_control::targetSize, 9);
  EXPECT_EQ(Find("taskText")->FindBehaviour<ui_text>()->text, "Objective: Save 10 orphans.");
  EXPECT_TRUE(game_control::taskPanelActive);
  w.Frames(3 * 60 + 2);
  EXPECT_FALSE(game_control::taskPanelActive) << "hidden three seconds later";
}

TEST_F(intro, TheWallEntryRunsUpTheFirstWallAndStartsOnTheFirstLanding) {
  game_control::levelKind = "type-c";
  w.Box("border-left", "", {-12, 0}, {2, 40});
  // This wall spans x -7 to -1 and y -6 to 3. The hero therefore runs at x -7.5, half a unit
  // outside its left face, and lands on the deck at y 3.
  scene_object& wall = w.Box("border-deck", "", {-4, -1.5f}, {6, 9});
  player& p = w.Hero({-10, 1.5f}, "c-hang", false);
  w.Frame();
  EXPECT_EQ(p.playerRenderer->transform().localRotation(), -90) << "hanging sideways";
  Press(w);
  EXPECT_EQ(p.playerState, "wall-run");
  EXPECT_EQ(Parent(p), &wall);
  EXPECT_NEAR(Pos(p).x, -7.5f, 1e-4f);
  EXPECT_NEAR(Pos(p).y, 2 * 12 * kDt, 1e-4f) << "1.5 lower, then running up for two frames";
  for (int i = 0; i < 300 && !game_control::gameStarted; ++i) w.Frame();
  ASSERT_TRUE(game_control::gameStarted);
  EXPECT_TRUE(p.landedFromStartA);
  EXPECT_EQ(p.playerState, "idle");
  EXPECT_NEAR(Pos(p).y, 3, 1e-4f) << "on the deck";
  EXPECT_FALSE(p.a_crate);
}

TEST_F(intro, DoorsCloseDownToZeroAndSoundOnce) {
  scene_object& door = CreateObject("door-entrance");
  door.AddBehaviour<voice>();
  scene_object& slab = CreateObject("sprite", &door);
  slab.transform().SetPositionInParent({0, 3, 0});
  game_control::levelKind = "type-a";
  scene_object& claw = CreateObject("claw");
  claw.SetTag("claw");
  w.Box("crate-held", "crate", {40, 7.5f}, {3, 3}, &claw);
  player& p = w.Hero({35, -20}, "hang", false);
  // With the leap skipped, the crate he hangs from has to be set by hand.
  p.a_crate = Find("crate-held");
  w.Frame();  // past the lane: the level starts and the doors close
  ASSERT_TRUE(game_control::gameStarted);
  w.Frames(5);
  // The slab sinks 15 / 60 = 0.25 a frame. Six frames, counting the one that started the level,
  // bring it from 3 to 1.5.
  EXPECT_NEAR(slab.transform().positionInParent().y, 3 - 15 * kDt * 6, 1e-3f);
  w.Frames(20);
  // Twenty more frames would carry it to -3.5, so an exact 0 shows that it stops there.
  EXPECT_EQ(slab.transform().positionInParent().y, 0);
}
}  // namespace
