// The level controller's arithmetic, case by case.
#include <gtest/gtest.h>

#include <cmath>

#include "level/level_rules.hpp"

namespace {

TEST(level_rules, DifficultyAndGoalsFollowStoryProgress) {
  struct row {
    int progress;
    float difficulty;
    float calc;
    int orphans, enemies;
  } rows[] = {
      {0, 100, 0, 10, 12},
      {5, 100, 0, 10, 12},
      {6, 101, 1.5f - 75.0f / 51.0f, 10, 12},
      {10, 101, 1.5f - 75.0f / 51.0f, 10, 12},
      {11, 102, 1.5f - 75.0f / 52.0f, 11, 13},
      {138, 125, 0.5f, 22, 24},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.progress);
    const float d = RoundDifficultyFor(r.progress);
    EXPECT_FLOAT_EQ(d, r.difficulty);
    EXPECT_NEAR(CalcDifficultyFor(d), r.calc, 1e-5);
    EXPECT_EQ(OrphanGoalFor(d), r.orphans);
    EXPECT_EQ(EnemyGoalFor(d), r.enemies);
  }
  // The bonus level at progress 10 (difficulty 101) has 50 seconds.
  EXPECT_FLOAT_EQ(BonusTimeLimitFor(101), 50);
  EXPECT_FLOAT_EQ(BonusTimeLimitFor(104), 54);
}

TEST(level_rules, ClockReadsMinutesAndTwoDigitSeconds) {
  struct row {
    float time;
    const char* text;
    int m, s;
  } rows[] = {{65.4f, "Time: 1:05", 1, 5},
              {600, "Time: 10:00", 10, 0},
              {9.99f, "Time: 0:09", 0, 9},
              {0, "Time: 0:00", 0, 0}};
  for (const row& r : rows) {
    int m = -1, s = -1;
    EXPECT_EQ(ClockText(r.time, &m, &s), r.text);
    EXPECT_EQ(m, r.m);
    EXPECT_EQ(s, r.s);
  }
}

TEST(level_rules, CameraAimsByLevelKind) {
  // Centre 51, hero 63: claws halve the offset, forklifts take 20/24 of it, vehicles follow.
  EXPECT_FLOAT_EQ(CameraTargetX(LevelKindNamed("type-a"), 51, 63, 12), 57);
  EXPECT_FLOAT_EQ(CameraTargetX(LevelKindNamed("type-b"), 39, 63, 12), 59);
  EXPECT_FLOAT_EQ(CameraTargetX(LevelKindNamed("type-c"), 0, 63, 12), 63);
  EXPECT_FLOAT_EQ(CameraTargetX(LevelKindNamed("tutorial"), 7.5f, 17.5f, 12), 12.5f);
  EXPECT_FLOAT_EQ(CameraTargetX(LevelKindNamed("bonus"), 0, 6, 12), 7);
}

TEST(level_rules, ParallaxLagsMostAtDepth25) {
  // A claw level (F = 12): the layer at z = 25 moves 12/22 of the camera's offset.
  EXPECT_NEAR(ParallaxX(73, 51, 12, 25), 51 + 22.0f * 12 / 22, 1e-4);
  // Far from z = 25 a layer moves almost with the camera.
  EXPECT_GT(ParallaxX(73, 51, 12, 125) - 51, 21.8f);
  EXPECT_FLOAT_EQ(ParallaxX(51, 51, 12, 33), 51);
}

TEST(level_rules, RoadWrapsByItsClipWidth) {
  // Clip width 60 from x = 0: just below -30 it jumps to just below +30.
  EXPECT_NEAR(WrapRight(-30.01f, -30, 60), 29.99f, 1e-4);
  EXPECT_FLOAT_EQ(WrapRight(-29.9f, -30, 60), -29.9f);
  EXPECT_NEAR(WrapRight(-200, -30, 60), -20, 1e-4);
  // A strip without width never wraps (and never loops forever).
  EXPECT_FLOAT_EQ(WrapRight(-500, -30, 0), -500);
}

TEST(level_rules, FreightTrainSwaysOnlyUpAndDown) {
  const vec3 start{-16, 0, 1};
  for (float distance : {3.0f, 40.0f, 512.5f}) {
    const vec3 p = TrailerSway(start, distance, 0.03f, 0, 1);
    EXPECT_FLOAT_EQ(p.x, start.x);
    EXPECT_LE(std::fabs(p.y - start.y), 0.03f * 1.2f + 1e-6f);
    EXPECT_FLOAT_EQ(p.z, start.z);
  }
  EXPECT_NE(TrailerSway(start, 40, 0.05f, 1, 1).x, start.x);
}

TEST(level_rules, WheelsTurnClockwiseByTheirSpeed) {
  EXPECT_FLOAT_EQ(WheelTurn(1, 0), 0);
  EXPECT_NEAR(WheelTurn(1.0f / 60, 25), -(25.0f / 60 / 1.8f * 180) / 4.712389f, 1e-5);
  // The ship bobs below the water line around y = -0.16 at depth -2.
  EXPECT_FLOAT_EQ(ShipBob(0).y, -0.16f);
  EXPECT_FLOAT_EQ(ShipBob(0).z, -2);
}

}  // namespace
