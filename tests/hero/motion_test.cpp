// Landing, walls, undersides, special surfaces, loss of footing and the measured surface speed.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

// Frames until the hero has a parent (or the limit).
void UntilAttached(hero_world& w, player& p, int limit = 240) {
  // Running out of frames is not reported here, so callers check the parent themselves. The loop
  // stops in the very frame of contact, which lets them read values as the landing left them.
  for (int i = 0; i < limit && !Parent(p); ++i) w.Frame();
}

TEST(hero_motion, AFallLandsOnTopIdleWithTheJumpsBack) {
  hero_world w;
  w.Camera();
  scene_object& crate = w.Box("crate-a", "crate", {0, 1.5f}, {3, 3});
  player& p = w.Hero({0.5f, 8}, "falling");
  // Starting with the jumps spent makes their return visible.
  p.jumpCount = 3;
  UntilAttached(w, p);
  EXPECT_EQ(Parent(p), &crate);
  EXPECT_EQ(p.playerState, "idle");
  EXPECT_NEAR(Pos(p).y, 3, 1e-4f);
  EXPECT_EQ(p.velocity, vec3{});
  EXPECT_EQ(p.jumpCount, 0);
  EXPECT_EQ(p.parentVelocity, vec2{}) << "measured from the next frame on";
}

TEST(hero_motion, TheFirstContactAfterTheIntroIsALandingWhateverItsSide) {
  hero_world w;
  w.Camera();
  scene_object& wall = w.Box("border-wall", "", {4, 6}, {3, 12});
  // The same approach with landed left true ends in a wall-run, as the next test shows. Only the
  // flag differs, and it turns a side contact into a landing on top at 6 + 6 = 12.
  player& p = w.Hero({1.5f, 4}, "falling", /*landed=*/false);
  p.velocity = {10, 0, 0};
  w.Frame();
  EXPECT_TRUE(p.landedFromStartA);
  EXPECT_EQ(p.playerState, "idle");
  EXPECT_EQ(Parent(p), &wall);
  EXPECT_NEAR(Pos(p).y, 12, 1e-4f) << "put on top of the wall";
}

TEST(hero_motion, SideContactsRunUpTheWallFacingIt) {
  struct side_case {
    const char* name;
    float heroX, vx;
    int facing;
    bool hurt;
    const char* state;
    float x;
  };
  // The crate spans x 2.5 to 5.5, so half a unit outside its faces gives 2 and 6. At speed 10 the
  // hero covers 0.17 in a frame, enough to touch from one unit away because his box reaches ahead
  // of his origin.
  const side_case cases[] = {
      {"from the left", 1.5f, 10, 1, false, "wall-run", 2.0f},
      {"from the right", 6.5f, -10, -1, false, "wall-run", 6.0f},
      {"hurt stays hurt", 1.5f, 10, 1, true, "hurt", 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero_world w;
    w.Camera();
    scene_object& crate = w.Box("crate-tall", "crate", {4, 6}, {3, 12});
    player& p = w.Hero({c.heroX, 4}, c.hurt ? "hurt" : "falling");
    if (c.hurt) p.hurtTime = 0.2f;
    p.velocity = {c.vx, 0, 0};
    p.jumpCount = 2;
    w.Frame();
    EXPECT_EQ(p.playerState, c.state);
    EXPECT_EQ(Parent(p), &crate);
    EXPECT_EQ(p.flip, c.facing);
    EXPECT_NEAR(Pos(p).x, c.x, 1e-4f) << "the origin half a unit outside the face";
    EXPECT_EQ(p.velocity.x, 0);
    if (!c.hurt) {
      EXPECT_EQ(p.velocity.y, 0) << "a hurt hero keeps its gravity";
    }
    EXPECT_EQ(p.jumpCount, 0);
    if (c.hurt) {
      // The hurt time of 0.2 s is 12 frames, so 30 leave ample room.
      for (int f = 0; f < 30 && p.playerState == "hurt"; ++f) w.Frame();
      EXPECT_EQ(p.playerState, "falling") << "falls from the wall when the hurt time runs out";
      w.Frame();
      // In the next frame he may be free, or attached again in another state. What is ruled out is
      // falling with a parent, which would let the wall carry him.
      EXPECT_FALSE(p.playerState == "falling" && Parent(p)) << "falling, yet carried by the wall";
    }
  }
}

// A knock-back into a crate standing on the floor: the hero comes down by the crate's side (or
// runs up it) and never sinks through the floor while it still holds the crate it met.
TEST(hero_motion, AHeroKnockedIntoACrateComesDownOnTheFloor) {
  struct knock_case {
    const char* name;
    float heroX, vx;
    bool dead;
  };
  // The crate covers x 2.5 to 5.5, and in each row the hero is thrown towards its nearer side.
  const knock_case cases[] = {
      {"crate on the right", 1.0f, 3, false},
      {"crate on the left", 7.0f, -3, false},
      {"dead body", 1.0f, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero_world w;
    w.Camera();
    scene_object& floor = w.Box("border-floor", "", {0, -1.5f}, {60, 3});
    w.Box("crate-wood", "crate", {4, 1.5f}, {3, 3});
    player& p = w.Hero({c.heroX, 0.2f}, "hurt");
    p.hurtTime = 0.6f;
    p.velocity = {c.vx, 3, 0};
    if (c.dead) {
      p.isDead = true;
      p.health = 0;
    }
    float lowest = 1e9f;
    for (int f = 0; f < 240; ++f) {
      w.Frame();
      // The lowest point is kept over all 240 frames, because a dip through the floor could be
      // gone again by the end. The floor's top is at y 0.
      lowest = std::min(lowest, Pos(p).y);
    }
    EXPECT_GE(lowest, -0.01f) << "sank below the floor's top";
    EXPECT_NE(Parent(p), nullptr);
    EXPECT_EQ(p.playerState, c.dead ? "dead" : "idle");
    // A living hero may run up the crate and end on top of it, so the floor itself is required
    // just for the body.
    if (c.dead) {
      EXPECT_EQ(Parent(p), &floor);
    }
  }
}

TEST(hero_motion, AClawsCrateIsMetAsAWall) {
  hero_world w;
  w.Camera();
  scene_object& claw = CreateObject("claw");
  // The tag on the parent is what matters. The hero comes down over the crate's top, where a crate
  // without a claw would give a landing, yet he is put at its left side: -1.5 - 0.5 = -2.
  claw.SetTag("claw");
  scene_object& crate = w.Box("crate-held", "crate", {0, 1.5f}, {3, 3}, &claw);
  player& p = w.Hero({-0.5f, 4}, "falling");
  UntilAttached(w, p);
  EXPECT_EQ(Parent(p), &crate);
  EXPECT_EQ(p.playerState, "wall-run");
  EXPECT_EQ(p.flip, 1) << "facing the crate";
  EXPECT_NEAR(Pos(p).x, -2, 1e-4f);
}

TEST(hero_motion, UndersidesHopOntoCratesAndStopTheRiseUnderBorders) {
  struct underside_case {
    const char* name;
    const char* tag;
    bool tutorial;
    bool hop;
  };
  // The box reaches from y 5 to 8. A crate lifts the hero onto its top at 8, while a border, or a
  // crate in the tutorial, puts him at least 3 below its underside and leaves his sideways speed
  // alone.
  for (const auto& c : {underside_case{"crate", "crate", false, true}, underside_case{"border", "", false, false},
                        underside_case{"crate in the tutorial", "crate", true, false}}) {
    SCOPED_TRACE(c.name);
    hero_world w;
    game_control::isTutorial = c.tutorial;
    w.Camera();
    w.Box(std::string(c.tag[0] ? "crate-top" : "border-top"), c.tag, {0.5f, 6.5f}, {3, 3});
    player& p = w.Hero({0, 1}, "falling");
    p.velocity = {2, 16, 0};
    // A hop leaves him rising at 12, so the somersault is what ends the loop there. In the other
    // cases it ends when the rise stops. Gravity alone would need 48 frames to use up 16, so
    // stopping within 30 proves the contact.
    for (int i = 0; i < 30 && p.velocity.y > 0 && p.flippingFrames.empty(); ++i) w.Frame();
    EXPECT_EQ(Parent(p), nullptr);
    EXPECT_EQ(p.playerState, "falling");
    if (c.hop) {
      // The hop's own frame already counts: 8 + 12 / 60 less a trace of gravity is about 8.19.
      EXPECT_NEAR(Pos(p).y, 8 + 12 * kDt - 20 * kDt * kDt, 0.05f) << "on top of the crate";
      EXPECT_NEAR(p.jumpInitialForce.x, -4, 1e-4f);
      EXPECT_NEAR(p.jumpInitialForce.y, 12, 1e-4f);
      ASSERT_FALSE(p.flippingFrames.empty());
      EXPECT_GT(p.flippingFrames.back(), 0) << "one backward somersault";
    } else {
      EXPECT_NEAR(p.velocity.x, 2, 1e-4f);
      EXPECT_LE(p.velocity.y, 0);
      EXPECT_LT(Pos(p).y, 5 - 3 + 0.01f) << "dropped 3 below the underside";
    }
  }
}

TEST(hero_motion, ATiltedFaceIsRiddenWithoutLanding) {
  hero_world w;
  w.Camera();
  // The last argument tilts the box by 30 degrees. Such a face becomes the hero's parent but
  // leaves him falling instead of idle.
  scene_object& crate = w.Box("crate-tilted", "crate", {0, 0}, {3, 3}, nullptr, 30);
  player& p = w.Hero({0.5f, 3}, "falling");
  p.velocity = {0, -5, 0};
  p.isDiving = true;  // the dive ends at any contact, a tilted one too
  // Any value other than 0 would do; it lets the reset at the contact show.
  p.animationFrame = 2.5f;
  UntilAttached(w, p, 30);
  EXPECT_EQ(Parent(p), &crate);
  EXPECT_EQ(p.playerState, "falling");
  EXPECT_FALSE(p.isDiving);
  EXPECT_FLOAT_EQ(p.animationFrame, 15.0f / 60) << "reset at the contact, then one frame of the cycle";
}

TEST(hero_motion, AForkliftsSideHurtsOnceAndBouncesWhileHurt) {
  for (const bool alreadyHurt : {false, true}) {
    SCOPED_TRACE(alreadyHurt ? "already hurt" : "falling");
    hero_world w;
    forklift_control::forkliftSpeed = 9;
    w.Camera();
    w.Box("forklift-newline", "forklift", {4, 3}, {3, 6});
    player& p = w.Hero({1.5f, 1}, alreadyHurt ? "hurt" : "falling");
    p.hurtTime = alreadyHurt ? 0.5f : 0;
    p.velocity = {10, 0, 0};
    w.Frame();
    // His own 10 is replaced by the forklift's speed whether or not he was hurt before.
    EXPECT_NEAR(p.velocity.x, 9, 1e-4f);
    EXPECT_EQ(p.playerState, "hurt");
    // The hit costs 30 health, and a hero who is already hurt is not charged again.
    EXPECT_EQ(p.health, alreadyHurt ? 100 : 70);
  }
}

TEST(hero_motion, LosingFootingFallsAndADeadHeroTumbles) {
  for (const bool dead : {false, true}) {
    hero_world w;
    w.Camera();
    // There is no floor in this world, so an idle hero without a parent has lost his footing at
    // once. The dead one goes to "hurt" for the fall; the knock-back test shows a body reaching
    // "dead" once it lies on the floor.
    player& p = w.Hero({0, 10}, "idle");
    p.isDead = dead;
    p.health = dead ? 0 : 100;
    w.Frame();
    EXPECT_EQ(p.playerState, dead ? "hurt" : "falling");
  }
}

TEST(hero_motion, TheSurfaceSpeedIsMeasuredFromTheFrameAfterLanding) {
  hero_world w;
  w.Camera();
  scene_object& truck = w.Box("truck", "crate", {0, -1.5f}, {20, 3});
  player& p = w.Hero({0, 0.2f}, "falling");
  p.velocity = {0, -5, 0};
  int frames = 0;
  while (!Parent(p) && frames++ < 30) {
    // The truck moves before the frame, so it is already under way when he lands. A speed of zero
    // in that frame thus comes from not measuring yet, not from a truck at rest.
    truck.transform().MoveBy({6 * kDt, 0, 0});
    w.Frame();
  }
  ASSERT_EQ(Parent(p), &truck);
  EXPECT_EQ(p.parentVelocity, vec2{});
  truck.transform().MoveBy({6 * kDt, 0, 0});
  w.Frame();
  // One more step of 6 / 60 = 0.1 over one frame gives the 6.
  EXPECT_NEAR(p.parentVelocity.x, 6, 1e-3f);
}

TEST(hero_motion, TheBoxFollowsTheState) {
  hero_world w;
  w.Camera();
  player& p = w.Hero({0, 10}, "falling");
  w.Frame();
  EXPECT_EQ(p.playerCollider->offset(), (vec2{-0.5f, 2.25f}));
  p.FlipX();
  // Climbing before the level has started shrinks the box to nothing, unlike the falling state
  // checked above.
  p.playerState = "a-climb";
  game_control::gameStarted = false;
  w.Frame();
  EXPECT_EQ(p.playerCollider->size(), vec2{});
}
}  // namespace
