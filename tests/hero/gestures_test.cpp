// Swipes jump, taps attack; the jump itself with its limits, walls and dives.
#include <gtest/gtest.h>

#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

// Sends swipes through the real input and reads the hero's state, velocity, jump force and
// somersault list back. A case starts from one of two fixtures: here the hero has landed on a
// floor whose top is at y 0, and further down he is already running up a wall. SwipeBy steps two
// frames, press and then release, so the expected speeds and positions depend on that count.
struct standing : ::testing::Test {
  hero_world w;
  scene_object* floor = nullptr;
  player* p = nullptr;
  void SetUp() override {
    w.Camera();
    floor = &w.Box("border0", "", {0, -1.5f}, {40, 3});
    p = &w.Hero({0, 0});
    w.Frames(3);  // lands on the floor
  }
};

// The limit is exclusive: 60 pixels still counts as a tap, 61 jumps. The launch at 16 loses 20 /
// 60 in the release frame, which leaves about 15.67.
TEST_F(standing, SixtyPixelsIsATapAndSixtyOneASwipe) {
  w.SwipeBy({0, 60});
  EXPECT_EQ(p->playerState, "idle");
  EXPECT_NE(Find("projectile"), nullptr) << "a tap with nothing in reach throws";
  w.SwipeBy({0, 61});
  EXPECT_EQ(p->playerState, "falling");
  EXPECT_EQ(p->jumpCount, 1);
  EXPECT_NEAR(p->velocity.y, 16 - 20 * kDt, 1e-3f);  // launched at 16, one frame of gravity since
}

// The launch follows the swipe's direction at a speed of 16. For {200, 10} the sideways share is
// 200 / 200.25, so x comes to about 15.98, just over the bound.
TEST_F(standing, OnlyASwipeWithAnUpwardPartJumpsAStandingHero) {
  w.SwipeBy({0, -200});
  w.SwipeBy({200, 0});
  EXPECT_EQ(p->playerState, "idle");
  EXPECT_EQ(p->jumpCount, 0);
  w.SwipeBy({200, 10});
  EXPECT_EQ(p->playerState, "falling");
  EXPECT_GT(p->velocity.x, 15.9f);
}

TEST_F(standing, ASwipeOnAMovingTruckKeepsTheTrucksSpeed) {
  scene_object& truck = w.Box("truck", "crate", {0, 1.5f}, {12, 3});
  p->transform().SetPosition({0, 3, -1});
  hero_world::StandOn(*p, truck);
  for (int i = 0; i < 5; ++i) {
    truck.transform().MoveBy({10 * kDt, 0, 0});
    w.Frame();
  }
  EXPECT_NEAR(p->parentVelocity.x, 10, 1e-3f);
  // The gesture is written out because the truck has to move before both frames. SwipeBy would
  // step them with the truck at rest, and the measured speed would drop to 0 before the release.
  truck.transform().MoveBy({10 * kDt, 0, 0});
  w.e->input().BeginFrame();
  w.e->input().Press({640, 360});
  w.e->Step(kDt);
  truck.transform().MoveBy({10 * kDt, 0, 0});
  w.e->input().BeginFrame();
  w.e->input().Release({640, 560});
  w.e->Step(kDt);
  EXPECT_NEAR(p->jumpInitialForce.x, 10, 1e-3f);
  EXPECT_NEAR(p->jumpInitialForce.y, 16, 1e-3f);
}

TEST_F(standing, ThreeJumpsBetweenLandingsAndTheFourthDoesNothing) {
  for (int i = 0; i < 3; ++i) w.SwipeBy({0, 200});
  EXPECT_EQ(p->jumpCount, 3);
  EXPECT_EQ(p->flippingFrames.size(), 2u) << "the two jumps in the air each start a somersault";
  const float vy = p->velocity.y;
  w.SwipeBy({0, 200});
  EXPECT_EQ(p->jumpCount, 3);
  // The refused swipe still steps two frames, hence twice the gravity of one.
  EXPECT_NEAR(p->velocity.y, vy - 2 * 20 * kDt, 1e-3f) << "only gravity";
}

TEST_F(standing, ADiveTurnsTheHeroAndSpendsTheJumps) {
  w.SwipeBy({0, 200});
  ASSERT_EQ(p->flip, 1);
  w.SwipeBy({-100, -200});
  EXPECT_TRUE(p->isDiving);
  EXPECT_EQ(p->flip, -1);
  EXPECT_TRUE(p->playerRenderer->mirrorX);
  EXPECT_EQ(p->jumpCount, p->maxJumps);
  EXPECT_LT(p->velocity.y, 0);
}

TEST_F(standing, ReleasesAreIgnoredWhileHurtDeadOrInPhotoModeAndBeforeTheFirstLanding) {
  struct ignored_case {
    const char* name;
    void (*prepare)(player&);
  };
  const ignored_case cases[] = {
      {"hurt",
       [](player& h) {
         // Lifted off the floor and hurt for 5 seconds, he stays hurt through the four frames of
         // the two gestures.
         h.transform().SetParent(nullptr);
         h.transform().SetPosition({0, 30, -1});
         h.playerState = "hurt", h.hurtTime = 5;
       }},
      {"dead", [](player& h) { h.isDead = true; }},
      {"photo mode", [](player&) { game_fix::cameraMode = true; }},
      {"not landed yet", [](player& h) { h.landedFromStartA = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero_world w2;
    w2.Camera();
    w2.Box("border0", "", {0, -1.5f}, {40, 3});
    player& h = w2.Hero({0, 0});
    w2.Frames(3);
    const vec3 before = Pos(h);
    c.prepare(h);
    w2.SwipeBy({0, 200});
    w2.SwipeBy({0, 10});
    EXPECT_EQ(h.jumpCount, 0);
    EXPECT_EQ(Find("projectile"), nullptr);
    // The height is compared just for a hero still idle, since the hurt one is dropping from y 30.
    if (h.playerState == "idle") {
      EXPECT_EQ(Pos(h).y, before.y);
    }
    game_fix::cameraMode = false;
  }
}

struct on_a_wall : ::testing::Test {
  hero_world w;
  player* p = nullptr;
  void SetUp() override {
    w.Camera();
    w.Box("border0", "", {0, -1.5f}, {40, 3});
    // The wall's left face is at 4 - 1.5 = 2.5, within reach of one frame at speed 10 from x 1.5.
    w.Box("crate-wall", "crate", {4, 6}, {3, 12});
    p = &w.Hero({1.5f, 4}, "falling");
    p->velocity = {10, 0, 0};
    w.Frame();  // runs into the wall
    ASSERT_EQ(p->playerState, "wall-run");
    ASSERT_EQ(p->flip, 1);
  }
};

TEST_F(on_a_wall, ASwipeTowardsTheWallJumpsStraightUpAfterASteppingAway) {
  const float x = Pos(*p).x;
  w.SwipeBy({100, 200});
  EXPECT_NEAR(Pos(*p).x, x - 1, 1e-3f);
  EXPECT_NEAR(p->jumpInitialForce.x, 0, 1e-3f);
  EXPECT_NEAR(p->jumpInitialForce.y, 16, 1e-3f);
  EXPECT_TRUE(p->flippingFrames.empty());
}

TEST_F(on_a_wall, ASwipeUpAndAwayJumpsAlongItWithASomersault) {
  w.SwipeBy({-200, 200});
  // A diagonal swipe splits 16 into 16 * 0.707 = 11.3 on both axes.
  EXPECT_LT(p->jumpInitialForce.x, -11);
  EXPECT_GT(p->jumpInitialForce.y, 11);
  ASSERT_EQ(p->flippingFrames.size(), 1u);
  EXPECT_LT(p->flippingFrames[0], 0);
}
}  // namespace
