// The fighters' shared rules, case by case.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/fighter.hpp"

namespace {

// The road runs towards negative x at vehicleSpeed / 1.8, so a body must end near -5.56 for a
// speed of 10, whether it starts slower, faster or in the other direction.
TEST(fighter_rules, ABodyOnTheRoadSettlesAtTheRoadsSpeedWhicheverWayItWasThrown) {
  struct row {
    const char* what;
    float vx, vehicleSpeed;
  } rows[] = {
      {"thrown forwards", 12, 10},
      {"thrown back slower than the road", -2, 10},
      {"thrown back faster than the road", -16, 10},
      {"thrown back much faster", -300, 10},
      {"already at the road's speed", -10 / 1.8f, 10},
  };
  const float dt = 1.0f / 60;
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const float l = r.vehicleSpeed / 1.8f;
    // Speed relative to the road: a body thrown at 12 starts at about 17.56 and has to come down
    // towards 0.
    float vx = r.vx, relative = std::fabs(vx + l);
    for (int i = 0; i < 600; ++i) {
      vx = RoadRelativeSpeed(vx, r.vehicleSpeed, dt);
      // Checked at every step, so overshooting and swinging back with a larger error fails even if
      // the end value is right. The small allowance is for float rounding.
      ASSERT_LE(std::fabs(vx + l), relative + 1e-4f) << "the speed relative to the road never grows, step " << i;
      relative = std::fabs(vx + l);
    }
    EXPECT_NEAR(vx, -l, 0.5f);
  }
}

TEST(fighter_rules, WithTheVehiclesAtRestTheBodyStaysPut) {
  // The -4 is dropped at once rather than slowed, and a negative vehicle speed is treated like
  // rest.
  for (const float vehicleSpeed : {0.0f, -5.0f}) EXPECT_EQ(RoadRelativeSpeed(-4, vehicleSpeed, 1.0f / 60), 0);
}

// Holds the values that Hurt and TakeBlast change. The tests pass the members in a brace list and
// afterwards read the results from this same struct.
struct vitals_values {
  float health, recoveryTime, flickerTime, burnTime;
};

// Each row gives the state before, one blow, and the state and effects after. Health may go below
// zero: 3 less 4 is -1. finishedByFire is expected only when a burning blow takes health from
// above zero to zero or below, so the row starting at 0 expects false.
TEST(fighter_rules, HurtTakesDamageAndSetsTheClocksByKindAndType) {
  struct row {
    const char* what;
    const fighter_kind& kind;
    vitals_values before;
    float damage;
    const char* type;
    // When false, the row expects health and all three clocks unchanged, but still the hit sound.
    bool canLoseHealth;
    vitals_values after;
    // The three flags stand in the order finishedByFire, hitSound, burnSound.
    hurt_effects effects;
  } rows[] = {
      {"a hero's hit starts the recovery",
       kHeroFighter,
       {100, 0, 0, 0},
       20,
       "hit",
       true,
       {80, 1.2f, 1.2f, 0},
       {false, true, false}},
      {"a thug's light slash does not",
       kThugFighter,
       {80, 0, 0, 0},
       10,
       "slash",
       true,
       {70, 0, 1.2f, 0},
       {false, true, false}},
      {"a thug's heavy blow does",
       kThugFighter,
       {80, 0, 0, 0},
       40,
       "slash-heavy",
       true,
       {40, 1.2f, 1.2f, 0},
       {false, true, false}},
      {"a thug plays the hit sound for a star",
       kThugFighter,
       {80, 0, 0, 0},
       10,
       "projectile",
       true,
       {70, 0, 1.2f, 0},
       {false, true, false}},
      {"the hero does not",
       kHeroFighter,
       {100, 0, 0, 0},
       10,
       "projectile",
       true,
       {90, 1.2f, 1.2f, 0},
       {false, false, false}},
      {"a fireball flickers briefly and burns, no recovery",
       kHeroFighter,
       {100, 0, 0, 0},
       4,
       "fireball",
       true,
       {96, 0, 0.8f, 1.2f},
       {false, false, true}},
      {"hit/burn plays both sounds",
       kThugFighter,
       {80, 0, 0, 0},
       40,
       "hit/burn",
       true,
       {40, 0, 1.2f, 1.2f},
       {false, true, true}},
      {"recovering: no damage, the burn and the feedback still",
       kHeroFighter,
       {50, 0.5f, 0.3f, 0},
       30,
       "hit/burn",
       true,
       {50, 0.5f, 0.3f, 1.2f},
       {false, true, true}},
      {"the hero in the tutorial loses nothing",
       kHeroFighter,
       {100, 0, 0, 0},
       20,
       "hit",
       false,
       {100, 0, 0, 0},
       {false, true, false}},
      {"finished by fire", kThugFighter, {3, 0, 0, 0}, 4, "fireball", true, {-1, 0, 0.8f, 1.2f}, {true, false, true}},
      {"finished by a blow is not by fire",
       kThugFighter,
       {3, 0, 0, 0},
       10,
       "slash",
       true,
       {-7, 0, 1.2f, 0},
       {false, true, false}},
      {"already dead is not finished again",
       kHeroFighter,
       {0, 0, 0, 0},
       4,
       "fireball",
       true,
       {-4, 0, 0.8f, 1.2f},
       {false, false, true}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Works on a copy, since Hurt writes its results into the values it is given.
    vitals_values v = r.before;
    const hurt_effects e =
        Hurt(r.kind, {v.health, v.recoveryTime, v.flickerTime, v.burnTime}, r.damage, r.type, r.canLoseHealth);
    EXPECT_FLOAT_EQ(v.health, r.after.health);
    EXPECT_FLOAT_EQ(v.recoveryTime, r.after.recoveryTime);
    EXPECT_FLOAT_EQ(v.flickerTime, r.after.flickerTime);
    EXPECT_FLOAT_EQ(v.burnTime, r.after.burnTime);
    EXPECT_EQ(e.finishedByFire, r.effects.finishedByFire);
    EXPECT_EQ(e.hitSound, r.effects.hitSound);
    EXPECT_EQ(e.burnSound, r.effects.burnSound);
  }
}

// Being reached and losing health are separate results: at distance 4 the loss rounds to 0, yet
// the body flickers. The limit of 4.5 is itself out of reach.
TEST(fighter_rules, AnExplosionHurtsByDistanceAndFrameTimeRounded) {
  struct row {
    float distance, dt, loss;
    bool reached;
  } rows[] = {
      {0, 1.0f / 60, 2, true},      // at the centre, 60 a second: 1.95 rounds to 2
      {4, 1.0f / 60, 0, true},      // flickers, but 0.22 rounds to nothing
      {3, 1.0f / 30, 1, true},      // 1.3 rounds to 1
      {4.5f, 1.0f / 60, 0, false},  // the edge is out of reach
      {10, 1.0f / 60, 0, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.distance);
    vitals_values v{80, 0, 0, 0};
    // The return value says whether the blast reached the body; health and the flicker clock are
    // changed through the argument.
    EXPECT_EQ(TakeBlast({v.health, v.recoveryTime, v.flickerTime, v.burnTime}, r.distance, r.dt), r.reached);
    EXPECT_FLOAT_EQ(v.health, 80 - r.loss);
    // The flicker is 0.5 whenever the body was reached and does not depend on distance or loss.
    EXPECT_FLOAT_EQ(v.flickerTime, r.reached ? 0.5f : 0);
  }
}

// In the third row the push has length 5 and the body speed 10, so the push is doubled to 6, 8. In
// the first row speed 1 is below the push's 4.24 and the push is taken as it is. A zero push has
// no direction to scale, and the result must be zero rather than NaN.
TEST(fighter_rules, KnockBackNeverThrowsAStandingBodyDownAndKeepsAFastBodysSpeed) {
  struct row {
    const char* what;
    vec3 push, velocity;
    bool standing;
    vec3 expected;
  } rows[] = {
      {"a slow body takes the push", {3, -3, 0}, {1, 0, 0}, false, {3, -3, 0}},
      {"standing, it goes up", {3, -3, 0}, {0, 0, 0}, true, {3, 3, 0}},
      {"a fast body keeps its speed in the push's direction", {3, 4, 0}, {0, -10, 0}, false, {6, 8, 0}},
      {"no push leaves a fast body still", {0, 0, 0}, {5, 0, 0}, false, {0, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const vec3 k = KnockBack(r.push, r.velocity, r.standing);
    EXPECT_NEAR(k.x, r.expected.x, 1e-5f);
    EXPECT_NEAR(k.y, r.expected.y, 1e-5f);
    EXPECT_NEAR(k.z, r.expected.z, 1e-5f);
  }
}

// At vehicle speed 18 the road moves at -10, but rolling may stop only once the body has reached
// at least -5.4, which is 0.3 of the vehicle speed.
TEST(fighter_rules, ADeadBodyRollsUntilTheRoadCarriesItThenLies) {
  const float vehicleSpeed = 18, dt = 1.0f / 60;
  road_roll r = RollOnRoad(0, vehicleSpeed, dt);
  EXPECT_TRUE(r.rolling);
  EXPECT_GT(r.turn, 0);
  // Each step feeds the last speed back in. The limit of 600 frames ends the loop even if the body
  // never settles, and the next check then fails.
  for (int frame = 0; frame < 600 && r.rolling; ++frame) r = RollOnRoad(r.vx, vehicleSpeed, dt);
  EXPECT_FALSE(r.rolling) << "settled to the road's speed, it stops rolling";
  EXPECT_EQ(r.turn, 0);
  EXPECT_LE(r.vx, -0.3f * vehicleSpeed);
}

// Starting upwards at 6, the body must turn and settle at -4. Its x goes to the road's -10, which
// is 18 / 1.8, and z must come through exactly unchanged.
TEST(fighter_rules, ADrowningBodySinksAtFourASecond) {
  vec3 v{2, 6, 0.5f};
  for (int i = 0; i < 600; ++i) v = DrownStep(v, 18, 1.0f / 60);
  EXPECT_NEAR(v.y, -4, 1e-3f);
  EXPECT_NEAR(v.x, -10, 0.5f);
  EXPECT_EQ(v.z, 0.5f);
}

// Going past either end wraps: 3.5 + 1 is 4.5, which is 0.5 in a list of four, and 0.5 - 1 comes
// round to 3.5. A step of 9 from 1 gives 10, which wraps more than once to 2. With an empty list
// there is no length to wrap by, so 2 + 1 stays 3.
TEST(fighter_rules, FrameCountersWrapEitherWayOverTheirList) {
  struct row {
    float counter, step;
    size_t frames;
    float expected;
  } rows[] = {
      {3.5f, 1, 4, 0.5f},
      {0.5f, -1, 4, 3.5f},
      {1, 9, 4, 2},
      {2, 1, 0, 3},
  };
  for (const row& r : rows) EXPECT_FLOAT_EQ(CycleFrame(r.counter, r.step, r.frames), r.expected);
}

TEST(fighter_rules, TheFlickerRunsItsClockOnlyWhileFlickeringAndNotCarried) {
  // Carried from call to call: Flicker advances it by the time step or resets it, so the order of
  // the calls below matters.
  float flash = 0;
  EXPECT_FLOAT_EQ(Flicker(flash, 0.5f, false, 0.1f), 0.85f * std::cos(4.0f) + 0.15f);
  EXPECT_FLOAT_EQ(flash, 0.1f);
  EXPECT_EQ(Flicker(flash, 0.5f, true, 0.1f), 1);
  EXPECT_EQ(flash, 0) << "a body carried by the road stops flickering";
  // With no flicker time left the shade is the full 1, even though the body is not carried.
  EXPECT_EQ(Flicker(flash, 0, false, 0.1f), 1);
  EXPECT_EQ(BurnShade(0), 1);
  EXPECT_NEAR(BurnShade(1.2f), 0, 1e-6f);
  // The cosine's angle is a quarter turn here, so the shade is about 0.75. A burn therefore starts
  // dark at 0, brightens to 0.75 as its clock runs down, and jumps to 1 when the clock reaches 0.
  EXPECT_NEAR(BurnShade(0.000001f), 0.75f - 0.75f * std::cos(1.2f * 3.14159265f / 2.4f), 1e-4f);
}

}  // namespace
