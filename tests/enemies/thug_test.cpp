// The thug in small yards: set-up, chase and flight, spacing, edges and gaps, landing and riding,
// walls, slashes on the hero, blows, death and its counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies_kit.hpp"
#include "state/signals.hpp"

using namespace enemies_test;

namespace {

TEST(ThugRecord, NameDecidesBossAndCrateLeap) {
  struct row {
    const char* name;
    int healthMax;
    bool leaps;
  };
  for (const row r : {row{"thug", 80, false}, row{"boss-thug", 160, false}, row{"crate-thug", 80, true},
                      row{"boss-crate-thug", 160, true}}) {
    SCOPED_TRACE(r.name);
    yard y;
    y.Hero({-5, 0});
    thug& t = y.Thug({0, 0}, nullptr, r.name);
    EXPECT_EQ(t.healthMax, r.healthMax);
    EXPECT_FLOAT_EQ(t.health, static_cast<float>(r.healthMax));
    EXPECT_EQ(t.jumpingFromCrate, r.leaps);
    if (r.leaps) {
      // Up and towards the hero on its left.
      EXPECT_EQ(t.thugState, "falling");
      EXPECT_EQ(t.flip, -1);
      EXPECT_FLOAT_EQ(t.velocity.x, -2);
      EXPECT_FLOAT_EQ(t.velocity.y, 12);
    }
    EXPECT_GE(t.personalSpace, 0.8f);
    EXPECT_LE(t.personalSpace, 1.2f);
    EXPECT_FALSE(t.animation_idle.empty());
    // A boss stands taller by its picture alone: the thug's own scale and box stay, and the
    // picture keeps its size through the frames that pose it.
    y.Frames(10);
    const bool boss = r.healthMax == 160;
    const vec3 picture = t.thugRenderer->transform().localScale();
    EXPECT_GT(picture.y, boss ? 1.15f : 0.99f);
    EXPECT_LT(picture.y, boss ? 1.35f : 1.01f);
    EXPECT_FLOAT_EQ(picture.x, picture.y);
    EXPECT_EQ(t.transform().localScale(), (vec3{1, 1, 1}));
    EXPECT_EQ(t.thugCollider->size(), (vec2{1.5f, 3}));
    // Its health bar rises with its head.
    const float bar = t.healthCanvas->transform().positionInParent().y;
    EXPECT_NEAR(bar, boss ? 4.4f + 0.22f * 3.6f : 4.4f, 0.01f);
  }
}

TEST(ThugRecord, NewerThugsStandInFront) {
  yard y;
  std::vector<thug*> all;
  for (int i = 0; i < 5; ++i) all.push_back(&y.Thug({static_cast<float>(i) * 3, 0}));
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Pos(*all[i]).z - Pos(*all[i + 1]).z, 0.05f, 1e-4f);
}

TEST(ThugSteering, ChasesTheHeroAndFleesEachThreat) {
  struct row {
    const char* what;
    vec2 at;
    float scaleX;
    float expectSign;  // of runSpeed after half a second; + right
  };
  // Threats near enough that the flight does not carry the thug out of their reach within the run.
  for (const row r : {row{"", {}, 1, 1}, row{"explosion", {5, 0}, 1, -1}, row{"fireball", {6, 0}, 1, -1},
                      row{"fuse", {3, 0}, 0.7f, -1}, row{"fuse", {3, 0}, 0.9f, 1}, row{"explosion", {-7.6f, 0}, 1, 1},
                      row{"fireball", {-9.2f, 0}, 1, 1}}) {
    SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(r.at.x) + " scale " + std::to_string(r.scaleX));
    yard y;
    scene_object& floor = y.Floor(-40, 40);
    y.Hero({10, 0}, &floor);
    thug& t = y.Thug({0, 0}, &floor);
    if (*r.what) y.Marker(r.what, r.at, r.scaleX);
    y.Frames(20);
    EXPECT_EQ(t.thugState, "idle");
    EXPECT_GT(t.runSpeed * r.expectSign, 2.5f);
    EXPECT_EQ(t.lookBack, r.expectSign > 0 ? 1 : -1);
  }
}

TEST(ThugSteering, ChaseReachesTopSpeedAfterTwoThirdsOfASecond) {
  yard y;
  scene_object& floor = y.Floor(-40, 60);
  y.Hero({30, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  y.Frames(38);
  EXPECT_LT(t.runSpeed, 6);
  y.Frames(4);
  EXPECT_FLOAT_EQ(t.runSpeed, 6);
  EXPECT_EQ(t.flip, 1);
}

TEST(ThugSteering, FleesTheNearerOfTwoFireballs) {
  yard y;
  scene_object& floor = y.Floor(-40, 40);
  y.Hero({20, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  y.Marker("fireball", {-8, 0});
  y.Marker("fireball", {5, 0});
  y.Frames(20);
  EXPECT_LT(t.runSpeed, -1);
}

// A threat just inside its reach with the hero beyond it: the thug flees, and then must not turn
// back at the very edge of the reach and hover there, fleeing and chasing by turns.
TEST(ThugSteering, FleesPastTheEdgeOfTheReachWithoutHovering) {
  for (const char* what : {"explosion", "fireball"}) {
    SCOPED_TRACE(what);
    yard y;
    scene_object& floor = y.Floor(-60, 60);
    y.Hero({30, 0}, &floor);
    thug& t = y.Thug({0, 0}, &floor);
    const float reach = std::string(what) == "explosion" ? 7.5f : 9;
    y.Marker(what, {reach - 0.1f, 0});
    int turns = 0;
    for (int f = 0; f < 120; ++f) {
      const int before = t.lookBack;
      y.Frame();
      turns += t.lookBack != before;
      if (f == 14) {
        // Still facing the threat, running away backwards at full speed after about 0.22 s.
        EXPECT_FLOAT_EQ(t.runSpeed, -6);
        EXPECT_FALSE(t.thugRenderer->mirrorX);
      }
    }
    // Into flight, out of it beyond the margin, and at most once more as it comes back.
    EXPECT_LE(turns, 3);
    EXPECT_GE(turns, 1);
  }
}

TEST(ThugSteering, OlderThugYieldsToTheNewerInFront) {
  yard y;
  scene_object& floor = y.Floor(-40, 40);
  y.Hero({-20, 0}, &floor);
  thug& older = y.Thug({0.3f, 0}, &floor);
  thug& newer = y.Thug({0, 0}, &floor);
  older.personalSpace = 1;
  y.Frame();
  // Within personalSpace - 0.4 of a newer thug: backs off at 3.
  EXPECT_FLOAT_EQ(std::fabs(older.runSpeed), 3);
  EXPECT_NE(newer.runSpeed, 0);  // the newer one is not held back by the older
}

TEST(ThugSteering, EdgeStopVersusGapLeap) {
  struct row {
    const char* what;
    float groundFrom, groundTo;  // the far ground beyond the edge at x = 1 (none when equal)
    vec3 jump;
  };
  for (const row r :
       {row{"long leap", 5.5f, 40, {6, 8, 0}}, row{"short hop", 2.5f, 4.5f, {3, 4, 0}}, row{"stop", 0, 0, {}}}) {
    SCOPED_TRACE(r.what);
    yard y;
    scene_object& trailer = y.Floor(-10, 1, 0, "trailer-border");
    if (r.groundTo > r.groundFrom) y.Floor(r.groundFrom, r.groundTo, -1, "far-border");
    y.Hero({30, 5});
    thug& t = y.Thug({-1, 0}, &trailer);
    t.runSpeed = 3;
    const int frames = y.FramesUntil([&] { return t.thugState == "falling" || t.dontRunNextFrame; }, 120);
    ASSERT_LT(frames, 120);
    if (r.jump == vec3{}) {
      EXPECT_TRUE(t.dontRunNextFrame);
      EXPECT_EQ(t.thugState, "idle");
      EXPECT_NEAR(Pos(t).x - 0.5f * static_cast<float>(t.flip * t.lookBack), 1 - 1.5f, 1e-3f);  // 1.5 inside the edge
    } else {
      EXPECT_EQ(t.thugState, "falling");
      EXPECT_FLOAT_EQ(t.jumpInitialForce.x, r.jump.x);
      EXPECT_FLOAT_EQ(t.jumpInitialForce.y, r.jump.y);
    }
  }
}

TEST(ThugSurfaces, LandsOnAFloorAndRidesIt) {
  yard y;
  scene_object& trailer = y.Floor(-10, 10, 0, "trailer-border");
  y.Hero({0, 20});
  thug& t = y.Thug({0, 3});
  t.thugState = "falling";
  const int frames = y.FramesUntil([&] { return t.thugState == "idle"; }, 120);
  ASSERT_LT(frames, 120);
  EXPECT_EQ(t.object().parent(), &trailer);
  EXPECT_NEAR(Pos(t).y, 0, 1e-3f);
  const float x = Pos(t).x;
  trailer.transform().MoveBy({2, 0, 0});
  EXPECT_NEAR(Pos(t).x, x + 2, 1e-3f);  // rides along
  y.Frames(10);
  EXPECT_NEAR(Pos(t).y, 0, 1e-3f);  // neither floats nor sinks
}

TEST(ThugSurfaces, WallAndCeilingWhileFalling) {
  {
    yard y;
    y.Box("wall-border", "", {3, 3}, {1, 20});
    y.Hero({-20, 20});
    thug& t = y.Thug({0, 3});
    t.thugState = "falling";
    t.velocity = {6, 0, 0};
    y.FramesUntil([&] { return t.velocity.x == 0; }, 60);
    EXPECT_FLOAT_EQ(t.velocity.x, 0);
    EXPECT_EQ(t.flip, 1);  // facing the wall on its right
    EXPECT_LT(Pos(t).x, 3);
  }
  {
    yard y;
    scene_object& ceiling = y.Box("roof-border", "", {0, 6}, {20, 1});
    y.Hero({-20, 20});
    thug& t = y.Thug({0, 1});
    t.thugState = "falling";
    t.velocity = {0, 12, 0};
    y.FramesUntil([&] { return t.velocity.y <= 0; }, 60);
    EXPECT_LE(t.velocity.y, 0);
    EXPECT_LE(Pos(t).y, ceiling.transform().position().y - 0.5f - 3 + 1e-3f);
  }
}

TEST(ThugSurfaces, FellThroughTheLevelReappearsOnTop) {
  yard y;
  game_control::groundHeight = -24;
  game_control::ceilingHeight = 20;
  y.Floor(-10, 10, 0);
  y.Hero({-20, 20});
  thug& t = y.Thug({0, -30});
  t.thugState = "falling";
  y.Frame();
  EXPECT_NEAR(Pos(t).y, 0, 1e-3f);  // on the floor's top, popping up
  EXPECT_FLOAT_EQ(t.velocity.y, 12);
}

TEST(ThugSurfaces, LaneLimitsDropAThugOffAForkliftCrate) {
  yard y;
  game_control::levelKind = "type-b";
  forklift_control::lane0 = 31.5f;
  scene_object& floor = y.Floor(-20, 20, -10);
  scene_object& crate = y.Box("crate", "crate", {10, -9}, {3, 2});
  (void)floor;
  y.Hero({30, 20});
  thug& t = y.Thug({10, -8}, &crate);
  crate.transform().SetPosition({31.5f - 21 - 1, -9, 0});
  y.Frame();
  EXPECT_EQ(t.thugState, "falling");
  EXPECT_EQ(t.object().parent(), nullptr);
}

TEST(ThugCombat, SlashStrikesTheHeroOnceASecond) {
  yard y;
  scene_object& floor = y.Floor(-20, 20);
  player& hero = y.Hero({2, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  const float before = hero.health;
  // Counting "slash" signals as they appear under the hero.
  int strikes = 0;
  for (int i = 0; i < 130; ++i) {
    y.Frame();
    for (scene_object* h : HitsUnder(hero.object()))
      if (h->name() == "slash") ++strikes;
  }
  EXPECT_GE(strikes, 2);
  EXPECT_LE(strikes, 3);
  EXPECT_LT(hero.health, before);
  EXPECT_EQ(t.thugState == "idle" || t.thugState == "falling", true);
}

// The strike must land on a hero standing level with the thug, or a little lower or higher, as
// on two trailers swaying out of step; a hero out of reach ahead is not struck.
TEST(ThugCombat, SlashStrikesAHeroStandingNearlyLevel) {
  struct row {
    float heroTop;  // the top of the hero's floor, the thug's at 0
    float heroX;
    bool struck;
  };
  for (const row r :
       {row{0, 2, true}, row{-0.05f, 2, true}, row{-0.3f, 2, true}, row{0.3f, 2, true}, row{0, 5, false}}) {
    SCOPED_TRACE(std::to_string(r.heroTop) + " at " + std::to_string(r.heroX));
    yard y;
    scene_object& floor = y.Floor(-20, 1);
    scene_object& other = y.Floor(1, 20, r.heroTop, "border-other");
    player& hero = y.Hero({r.heroX, r.heroTop}, &other);
    thug& t = y.Thug({0, 0}, &floor);
    t.slashFrame = 0.9f;  // the strike falls in the next frame
    t.cooldown = 5;
    bool struck = false;
    y.Frame();
    for (scene_object* h : HitsUnder(hero.object())) struck = struck || h->name() == "slash";
    EXPECT_EQ(struck, r.struck);
  }
}

// A thug that starts its slash at full speed brakes through it: it does not run into the hero.
TEST(ThugCombat, SlashingThugBrakesShortOfTheHero) {
  yard y;
  scene_object& floor = y.Floor(-40, 40);
  player& hero = y.Hero({8, 0}, &floor);
  hero.recoveryTime = 100;  // stays where it is: no knock-back
  thug& t = y.Thug({0, 0}, &floor);
  t.runSpeed = 6;
  float closest = 100;
  for (int f = 0; f < 120; ++f) {
    y.Frame();
    closest = std::min(closest, Pos(hero).x - Pos(t).x);
  }
  EXPECT_GT(closest, 0.5f);
  EXPECT_LT(Pos(hero).x - Pos(t).x, 3.0f);
}

TEST(ThugCombat, StaggeredThugSwingsWithoutStriking) {
  yard y;
  scene_object& floor = y.Floor(-20, 20);
  player& hero = y.Hero({2, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  t.slashFrame = 0.9f;
  t.hurtTime = 5;
  t.cooldown = 5;
  y.Frame();
  EXPECT_TRUE(HitsUnder(hero.object()).empty());
}

TEST(ThugCombat, HitSignalsDealTheirDamage) {
  struct row {
    const char* name;
    const char* powerups;
    float damage;
    bool knocked;
  };
  for (const row r :
       {row{"slash", "", 10, true}, row{"slash-critical", "", 40, true}, row{"slash-heavy", "", 40, true},
        row{"projectile", "", 10, true}, row{"fireball", "", 4, false}, row{"slash", "<damage_increase>", 15, true},
        row{"slash-critical", "<damage_increase>", 60, true}, row{"destroy", "", 0, false}}) {
    SCOPED_TRACE(std::string(r.name) + r.powerups);
    yard y;
    game_fix::activePowerups = r.powerups;
    scene_object& floor = y.Floor(-20, 20);
    y.Hero({-15, 0}, &floor);
    thug& t = y.Thug({0, 0}, &floor);
    SendHit(t.object(), r.name, {3, -3, 0});
    y.Frame();
    EXPECT_FLOAT_EQ(t.health, 80 - r.damage);
    EXPECT_EQ(t.thugState == "hurt", r.knocked);
    if (r.knocked) {
      EXPECT_GT(t.velocity.y, 0);  // never knocked down off the ground
    }
    if (std::string(r.name) == "fireball") {
      EXPECT_GT(t.burnTime, 1);
    }
  }
}

TEST(ThugCombat, HeavyBlowWithinRecoveryIsDiscardedAndTwoSignalsTakeTwoFrames) {
  yard y;
  scene_object& floor = y.Floor(-20, 20);
  y.Hero({-15, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  SendHit(t.object(), "slash-heavy", {3, 3, 0});
  SendHit(t.object(), "slash-heavy", {3, 3, 0});
  y.Frame();
  EXPECT_FLOAT_EQ(t.health, 40);
  EXPECT_EQ(HitsUnder(t.object()).size(), 1u);
  y.Frame();
  EXPECT_FLOAT_EQ(t.health, 40);  // in recovery: thrown away
  EXPECT_TRUE(HitsUnder(t.object()).empty());
  SendHit(t.object(), "slash", {3, 3, 0});
  y.Frame();
  EXPECT_FLOAT_EQ(t.health, 30);  // a plain slash clears the recovery and hurts in full
}

TEST(ThugCombat, ExplosionDamageRoundsByTheFrame) {
  struct row {
    float distance, dt, perFrame;
  };
  for (const row r : {row{3, 1.0f / 30, 1}, row{4, 1.0f / 60, 0}, row{0, 1.0f / 60, 2}}) {
    yard y;
    scene_object& floor = y.Floor(-20, 20);
    y.Hero({-15, 0}, &floor);
    thug& t = y.Thug({0, 0}, &floor);
    y.Marker("explosion", {r.distance, 0});
    game_fix::myDeltaTime = r.dt;
    y.e->Step(r.dt);
    EXPECT_FLOAT_EQ(t.health, 80 - r.perFrame) << r.distance;
  }
}

TEST(ThugCombat, DeathCountsBossesOnlyAndFadesOut) {
  for (const char* name : {"thug", "boss-thug"}) {
    SCOPED_TRACE(name);
    yard y;
    scene_object& floor = y.Floor(-20, 20);
    y.Hero({-15, 0}, &floor);
    thug& t = y.Thug({0, 0}, &floor, name);
    object_ref ref = &t.object();
    t.health = 1;
    SendHit(t.object(), "slash", {1, 1, 0});
    y.Frame();
    EXPECT_TRUE(t.isDead);
    EXPECT_EQ(t.object().name(), "thug-dead");
    EXPECT_EQ(game_control::enemiesDefeated, 1);
    EXPECT_EQ(game_control::enemyCount, std::string(name) == "boss-thug" ? 1 : 0);
    y.Frames(60 * 7 - 30);
    ASSERT_TRUE(ref);
    EXPECT_LT(t.thugRenderer->color.a, 1);
    y.Frames(90);
    EXPECT_FALSE(ref);  // gone 8 s after death
  }
}

TEST(ThugCombat, RoadRollsAndWaterDrowns) {
  struct row {
    const char* road;
    const char* state;
  };
  for (const row r : {row{"border-road", "dead-rolling"}, row{"border-road-water", "dead-drowning"}}) {
    SCOPED_TRACE(r.road);
    yard y;
    game_control::vehicleSpeed = 10;
    y.Floor(-40, 40, -2.2f, r.road);
    y.Hero({0, 20});
    thug& t = y.Thug({0, 0}, nullptr, "boss-thug");
    t.thugState = "falling";
    y.FramesUntil([&] { return t.isDead; }, 120);
    EXPECT_EQ(t.thugState, r.state);
    EXPECT_EQ(game_control::enemiesDefeated, 1);
    EXPECT_EQ(game_control::enemyCount, 1);
    y.Frames(60);
    EXPECT_EQ(game_control::enemiesDefeated, 1);  // counted once
    EXPECT_LT(t.velocity.x, 0);                   // carried back with the road
  }
}

// A dead thug thrown backwards faster than the road runs slows down relative to the road like the
// hero does, and ends up carried off at the road's speed instead of racing away.
TEST(ThugCombat, ABodyThrownBackOnTheRoadSettlesAtTheRoadsSpeed) {
  for (const char* road : {"border-road", "border-road-water"}) {
    SCOPED_TRACE(road);
    yard y;
    game_control::vehicleSpeed = 10;
    y.Floor(-400, 400, -2.2f, road);
    y.Hero({0, 20});
    thug& t = y.Thug({0, 0}, nullptr, "boss-thug");
    t.thugState = "falling";
    y.FramesUntil([&] { return t.isDead; }, 120);
    t.velocity.x = -16;
    float fastest = 0;
    for (int i = 0; i < 300; ++i) {
      y.Frame();
      fastest = std::max(fastest, std::fabs(t.velocity.x));
    }
    EXPECT_LE(fastest, 16) << "never faster than it was thrown";
    EXPECT_NEAR(t.velocity.x, -10 / 1.8f, 1.0f);
  }
}

TEST(ThugCombat, CrateOnTheHeadVersusBesideIt) {
  for (float dx : {0.0f, 4.0f}) {
    yard y;
    scene_object& floor = y.Floor(-20, 20);
    y.Hero({-15, 0}, &floor);
    thug& t = y.Thug({0, 0}, &floor);
    t.cooldown = 10;
    y.Box("crate", "crate", {-0.5f + dx, 3.6f}, {2, 2});  // its bottom above the obstacle rays
    y.Frame();
    EXPECT_EQ(t.thugState == "hurt", dx == 0) << dx;
    EXPECT_FLOAT_EQ(t.health, dx == 0 ? 40.0f : 80.0f);
  }
}

TEST(ThugCombat, SqueezedBetweenTwoCrates) {
  yard y;
  scene_object& floor = y.Floor(-20, 20);
  y.Hero({-15, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  y.Box("crate", "crate", {-1.2f, 1.5f}, {1, 3});
  y.Box("crate", "crate", {1.2f, 1.5f}, {1, 3});
  y.Frame();
  EXPECT_EQ(t.thugState, "hurt");
  EXPECT_FLOAT_EQ(t.health, 40);
}

TEST(ThugLook, HealthBarTintAndBurnDarkening) {
  yard y;
  scene_object& floor = y.Floor(-20, 20);
  y.Hero({-15, 0}, &floor);
  thug& t = y.Thug({0, 0}, &floor);
  y.Frame();
  EXPECT_NEAR(t.healthBarRenderer->color.r, 0.25f, 1e-4f);
  EXPECT_NEAR(t.healthBarRenderer->color.g, 1, 1e-4f);
  t.health = t.healthSmooth = 40;
  t.burnTime = 1.2f + kDt;  // a fresh burn after this frame's countdown
  y.Frame();
  EXPECT_NEAR(t.healthBarRenderer->color.r, 1, 1e-4f);
  EXPECT_NEAR(t.healthBarRenderer->color.g, 0.75f, 1e-4f);
  EXPECT_NEAR(t.thugRenderer->color.r, 0, 1e-3f);  // a fresh burn starts black
}

}  // namespace

namespace {
// A thug released from a crate near a hero standing still: it lands, runs to the hero and
// slashes; the hero loses the 20 of a thug's slash.
TEST(ThugScenario, ReleasedThugLandsRunsAndSlashes) {
  yard y;
  scene_object& floor = y.Floor(-30, 30);
  player& hero = y.Hero({0, 0}, &floor);
  const float before = hero.health;
  thug& t = y.Thug({-8, 1}, nullptr, "crate-thug");
  bool landed = false, ran = false;
  const int frames = y.FramesUntil(
      [&] {
        landed = landed || (t.thugState == "idle" && t.object().parent() == &floor);
        ran = ran || std::fabs(t.runSpeed) > 3;
        return hero.health < before;
      },
      60 * 6);
  ASSERT_LT(frames, 60 * 6);
  EXPECT_TRUE(landed);
  EXPECT_TRUE(ran);
  EXPECT_EQ(t.object().name(), "thug");  // the crate leap is over
  EXPECT_FLOAT_EQ(hero.health, before - 20);
  EXPECT_LT(std::fabs(Pos(t).x - Pos(hero).x), 4);
}
}  // namespace

namespace {
// What a crate above or below an airborne thug does to it: a hanging crate is a wall, a crate
// met from below while staggered throws the thug over it, and a plain one stops its rise.
TEST(ThugSurfaces, CratesMetInTheAir) {
  {
    yard y;
    y.Hero({-30, 20});
    scene_object& claw = y.Box("claw0", "claw", {0, 10}, {1, 1});
    scene_object& crate = y.Box("crate", "crate", {0.5f, 1}, {3, 2});
    crate.transform().SetParent(&claw.transform());
    thug& t = y.Thug({0, 3});
    t.thugState = "falling";
    t.velocity = {2, -2, 0};
    y.FramesUntil([&] { return t.velocity.x == 0; }, 30);
    EXPECT_FLOAT_EQ(t.velocity.x, 0);  // bounced off as from a wall
    EXPECT_EQ(t.object().parent(), nullptr);
    EXPECT_NE(t.thugState, "idle");
  }
  for (bool staggered : {true, false}) {
    SCOPED_TRACE(staggered);
    yard y;
    y.Hero({-30, 20});
    scene_object& crate = y.Box("crate", "crate", {-0.5f, 6}, {3, 2});
    thug& t = y.Thug({0, 2});  // the crate's underside within this frame's probe
    t.thugState = staggered ? "hurt" : "falling";
    t.hurtTime = staggered ? 5.0f : 0.0f;
    t.velocity = {0, 12, 0};
    y.Frame();
    if (staggered) {
      EXPECT_NEAR(Pos(t).y, 7, 0.3f);  // put on top of the crate
      EXPECT_FLOAT_EQ(t.jumpInitialForce.x, -4.0f * static_cast<float>(t.flip));
    } else {
      EXPECT_LT(t.velocity.y, -8);  // pushed down under it
      EXPECT_LT(Pos(t).y, crate.transform().position().y - 1 - 2.9f);
    }
  }
}
}  // namespace
