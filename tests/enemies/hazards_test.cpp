// Bombs and explosions, flame spitters and fireballs, and the idle thug figures.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/bomb.hpp"
#include "enemies/spitter.hpp"
#include "enemies/thug_a.hpp"
#include "enemies_kit.hpp"
#include "menus/title_script.hpp"
#include "state/signals.hpp"

using namespace enemies_test;

namespace {

// Copies hazard prefabs into a small test yard, steps it frame by frame and checks how long they
// live, how they move and what they leave behind. A prefab is copied first, then FlushStarts runs,
// and just then are its fields read or overwritten. Lifetimes are measured through an object_ref,
// which turns false once the object is gone; raw pointers and references to it must not be used
// after that. Difficulty, frame time and game start are shared globals, so tests set them before
// the step that depends on them.
bomb& Bomb(yard& y, vec2 at) {
  scene_object* o = CopyTemplate(y.e->resources().Template("prefabs/bomb"), {at.x, at.y, 0});
  y.e->scene().FlushStarts();
  return *o->FindBehaviour<bomb>();
}

// Dropped from a crate, each comes to rest on the floor instead of falling through it: their
// templates leave the outline to the picture.
TEST(Hazards, ABombAndASpitterLandOnTheFloor) {
  for (const char* name : {"prefabs/bomb", "prefabs/spitter"}) {
    SCOPED_TRACE(name);
    yard y;
    y.Floor(-20, 20, 0);
    scene_object* o = CopyTemplate(y.e->resources().Template(name), {0, 3, 0});
    y.e->scene().FlushStarts();
    object_ref ref = o;
    y.Frames(90);
    // Checked before o is used again, since the raw pointer would dangle if the object had been
    // removed.
    ASSERT_TRUE(ref);
    const polygon_shape* shape = o->FindBehaviour<polygon_shape>();
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->points().empty());
    // The start height is 3, so ending below 2 shows it fell, and staying above 0 shows the floor
    // held it.
    EXPECT_GT(o->transform().position().y, 0.0f);
    EXPECT_LT(o->transform().position().y, 2.0f);
    EXPECT_NEAR(o->FindBehaviour<physics_body>()->velocity.y, 0.0f, 0.2f);
  }
}

TEST(Bomb, FuseByDifficultyThenOneExplosion) {
  for (float difficulty : {0.0f, 0.5f}) {
    SCOPED_TRACE(difficulty);
    yard y;
    // Set before the bomb is made, because fuseLength is already fixed when the start has run: 8 s
    // at 0, 6.5 s at 0.5.
    game_control::calcDifficulty = difficulty;
    y.Floor(-20, 20, -1);
    bomb& b = Bomb(y, {0, 0});
    EXPECT_FLOAT_EQ(b.fuseLength, 8 - 3 * difficulty);
    ASSERT_TRUE(b.fuse);
    EXPECT_FLOAT_EQ(b.fuse->transform().localScale().x, b.fuseLength);
    object_ref ref = &b.object();
    // The limit of 540 frames lies beyond the longest fuse, so a bomb that never goes off fails
    // the test instead of hanging it.
    const int frames = y.FramesUntil([&] { return !ref; }, 60 * 9);
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 8 - 3 * difficulty, 2 * kDt);
    EXPECT_EQ(AllTagged("explosion").size(), 1u);
  }
}

TEST(Bomb, FirstBlinkAtATenthOfTheFuseAndBlinksQuicken) {
  yard y;
  y.Floor(-20, 20, -1);
  bomb& b = Bomb(y, {0, 0});
  std::vector<float> lights;
  int last = 0;
  // Stops two frames short of eight seconds, while the bomb still exists; a shorter fuse would
  // leave b dangling inside the loop.
  for (int i = 0; i < 60 * 8 - 2; ++i) {
    y.Frame();
    // Notes just the change from frame 0 to 1, so a light that stays on for several frames counts
    // once.
    if (b.animationFrame == 1 && last == 0) lights.push_back(b.time);
    last = b.animationFrame;
  }
  // Also guards the indexing below, which needs at least two entries.
  ASSERT_GT(lights.size(), 10u);
  EXPECT_NEAR(lights[0] / b.fuseLength, 0.1f, 0.03f);
  EXPECT_LT(lights.back() - lights[lights.size() - 2], lights[1] - lights[0]);
}

TEST(Bomb, PushedAwayByExplosionsByInverseDistance) {
  struct row {
    float distance, push;
  };
  // The push is one over the distance, 1 at 1 and 0.5 at 2, but at 5 it is 0 rather than 0.2: the
  // blast has a limited reach.
  for (const row r : {row{1, 1}, row{2, 0.5f}, row{5, 0}}) {
    yard y;
    bomb& b = Bomb(y, {0, 10});
    b.rigidBody->gravityScale = 0;
    y.Marker("explosion", {-r.distance, 10});
    y.Frame();
    EXPECT_NEAR(b.rigidBody->velocity.x, r.push, 0.02f) << r.distance;
  }
}

TEST(Bomb, TapFlicksItUpwards) {
  yard y;
  bomb& b = Bomb(y, {0, 10});
  for (int i = 0; i < 20; ++i) {
    b.OnTap();
    const vec2 v = b.rigidBody->velocity;
    // Still 2 after twenty taps with no frame between them, so a tap replaces the velocity instead
    // of adding to it.
    EXPECT_NEAR(v.magnitude(), 2, 1e-4f);
    // The lowest angle gives 2 * sin(30) = 1; the bound leaves a little room for rounding.
    EXPECT_GT(v.y, 0.99f);  // 30 to 149 degrees
    EXPECT_GE(b.rigidBody->angularVelocity, -60);
    EXPECT_LT(b.rigidBody->angularVelocity, 60);
  }
}

TEST(Bomb, WaterFirstStaysInWater) {
  yard y;
  bomb& b = Bomb(y, {0, 10});
  scene_object& water = y.Box("border-road-water", "", {0, -30}, {10, 1});
  scene_object& road = y.Box("border-road", "", {0, -40}, {10, 1});
  // The contacts are passed in by hand because their order is the point: after water, the road
  // must not set hitRoad.
  b.OnContact(water);
  b.OnContact(road);
  EXPECT_TRUE(b.inWater);
  EXPECT_FALSE(b.hitRoad);
  EXPECT_FALSE(b.bombCollider->enabled());
}

TEST(Explosion, LivesForItsFramesAtTenASecond) {
  yard y;
  scene_object* o = CopyTemplate(y.e->resources().Template("prefabs/explosion"), {0, 0, 0});
  y.e->scene().FlushStarts();
  object_ref ref = o;
  // One picture lasts a tenth of a second, so twelve of them would make 1.2 s.
  const float n = static_cast<float>(game_fix::animation_explosion.size());
  ASSERT_GT(n, 0);
  const int frames = y.FramesUntil([&] { return !ref; }, 600);
  EXPECT_NEAR(static_cast<float>(frames) * kDt, n / 10, 2 * kDt);
}

TEST(Spitter, TwoFireballsASecondForFourSeconds) {
  // The coarse step is four times the fine one, yet the count must stay at eight: spitting follows
  // elapsed time, not frames.
  for (float dt : {1.0f / 60, 1.0f / 15}) {
    SCOPED_TRACE(dt);
    yard y;
    y.Floor(-20, 20, -1);
    scene_object* o = CopyTemplate(y.e->resources().Template("prefabs/spitter"), {0, 0, 0});
    y.e->scene().FlushStarts();
    object_ref ref = o;
    int frames = 0, spat = 0;
    while (ref && frames < 600) {
      // Read before the step, as the step may remove the spitter; spat therefore keeps the count
      // from before its last frame.
      spat = o->FindBehaviour<spitter>()->flameCount;
      // The game's own frame time has to match the engine's step, or the two clocks would drift
      // apart.
      game_fix::myDeltaTime = dt;
      y.e->Step(dt);
      ++frames;
    }
    EXPECT_FALSE(ref);
    EXPECT_NEAR(static_cast<float>(frames) * dt, 4, dt * 1.01f);
    EXPECT_EQ(spat, 8);
  }
}

TEST(Fireball, VanishesOnASolidAndBurnsAThug) {
  yard y;
  scene_object& floor = y.Floor(-20, 20);
  y.Hero({-15, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  scene_object* f = CopyTemplate(y.e->resources().Template("prefabs/fireball"), {-0.5f, 4, 0});
  y.e->scene().FlushStarts();
  fireball& ball = *f->FindBehaviour<fireball>();
  EXPECT_GE(ball.velocity.x, -8);
  EXPECT_LT(ball.velocity.x, 8);
  EXPECT_FLOAT_EQ(ball.velocity.y, 12);
  ball.velocity = {0, -30, 0};  // straight down onto the thug, faster than it can flee
  object_ref ref = f;
  y.FramesUntil([&] { return !ref; }, 120);
  EXPECT_FALSE(ref);
  // One more frame lets the thug take the hit if it was still waiting when the ball vanished.
  y.Frame();
  // A thug starts with 80 and a fireball costs it 4.
  EXPECT_FLOAT_EQ(t.health, 76);
  EXPECT_GT(t.burnTime, 0);

  scene_object* g = CopyTemplate(y.e->resources().Template("prefabs/fireball"), {10, 3, 0});
  y.e->scene().FlushStarts();
  g->FindBehaviour<fireball>()->velocity = {0, -6, 0};
  object_ref gone = g;
  y.FramesUntil([&] { return !gone; }, 120);
  EXPECT_FALSE(gone);  // met the floor
}

TEST(IdleFigure, LooksTurningOnceAndLeavingAtTheStart) {
  struct row {
    int randomThugsA;
    const char* name;
    int look;
  };
  // For either value of randomThugsA the two names get different looks, so the pair never matches.
  for (const row r : {row{1, "thug-a1", 2}, row{1, "thug-a", 1}, row{0, "thug-a1", 1}, row{0, "thug-a", 2}}) {
    yard y;
    game_control::gameStarted = false;
    title_script::randomThugsA = r.randomThugsA;
    y.Hero({5, 0});
    scene_object& o = CreateObject(r.name);
    o.AddBehaviour<sprite_view>().mirrorX = true;
    thug_a& a = o.AddBehaviour<thug_a>();
    y.e->scene().FlushStarts();
    EXPECT_EQ(a.thugVariation, r.look) << r.name;
    EXPECT_FALSE(a.animation_idle.empty());
    // A turn shifts the figure by 0.5, so turning again in these three frames would carry it past
    // the 0.5 expected below.
    y.Frames(3);
    EXPECT_TRUE(a.flipped);
    EXPECT_FALSE(a.thugRenderer->mirrorX);
    EXPECT_NEAR(a.transform().position().x, 0.5f, 1e-4f);  // turned once
    object_ref ref = &o;
    game_control::gameStarted = true;
    y.Frame();
    EXPECT_FALSE(ref);
  }
}

TEST(IdleFigure, HeroOnTheLeftNeverTurns) {
  yard y;
  game_control::gameStarted = false;
  // With the hero on this side the mirrored picture is left as it is, even over ten frames.
  y.Hero({-5, 0});
  scene_object& o = CreateObject("thug-a");
  o.AddBehaviour<sprite_view>().mirrorX = true;
  thug_a& a = o.AddBehaviour<thug_a>();
  y.e->scene().FlushStarts();
  y.Frames(10);
  EXPECT_FALSE(a.flipped);
  EXPECT_TRUE(a.thugRenderer->mirrorX);
}

}  // namespace
