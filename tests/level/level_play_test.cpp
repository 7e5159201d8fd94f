// The real levels played through the real input path: touches go in where the desktop and the
// scripts put them, and the hero must answer as a player expects.
#include "hero/player.hpp"
#include "platform/io/input.hpp"
#include "tests/level/level_fixture.hpp"

namespace {
using namespace level_test;

class level_play : public level_world {
 protected:
  // One step with a pointer event fed in before it, as the platform does.
  void Step(const char* what, vec2 at) {
    e->input().BeginFrame();
    if (std::string(what) == "press") e->input().Press(at);
    if (std::string(what) == "move") e->input().Move(at);
    if (std::string(what) == "release") e->input().Release(at);
    e->Step(1.0 / 60);
  }
};

// Every panel of the display is in the scene from the start, hidden through its material: a
// swipe in the open must still reach the hero.
TEST_F(level_play, AnUpwardSwipeInTheTutorialLeavesAtSixteenAndLandsIdle) {
  Enter("tutorial-level");
  ASSERT_GE(UntilCanStart(), 0);
  Step("press", {640, 200});  // the first touch starts play
  Step("release", {640, 200});
  Frames(30);
  scene_object* hero = Find("player");
  ASSERT_NE(hero, nullptr);
  player& p = *hero->FindBehaviour<player>();
  ASSERT_EQ(p.playerState, "idle");
  const float ground = hero->transform().position().y;

  Step("press", {640, 200});
  Step("move", {640, 300});
  Step("release", {640, 400});
  // The launch frame already carries one frame of gravity.
  EXPECT_GT(p.velocity.y, 15.0f);
  EXPECT_LE(p.velocity.y, 16.0f);
  EXPECT_NE(p.playerState, "idle");
  float highest = ground;
  int frames = 0;
  for (; frames < 240 && !(p.playerState == "idle" && frames > 5); ++frames) {
    Frames(1);
    highest = std::max(highest, hero->transform().position().y);
  }
  EXPECT_EQ(p.playerState, "idle");
  EXPECT_GT(highest, ground + 2) << "the hero left the ground";
}
}  // namespace
