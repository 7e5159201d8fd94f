// The fighters' shared rules, case by case.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/fighter.hpp"

namespace {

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
    float vx = r.vx, relative = std::fabs(vx + l);
    for (int i = 0; i < 600; ++i) {
      vx = RoadRelativeSpeed(vx, r.vehicleSpeed, dt);
      ASSERT_LE(std::fabs(vx + l), relative + 1e-4f) << "the speed relative to the road never grows, step " << i;
      relative = std::fabs(vx + l);
    }
    EXPECT_NEAR(vx, -l, 0.5f);
  }
}

TEST(fighter_rules, WithTheVehiclesAtRestTheBodyStaysPut) {
  for (const float vehicleSpeed : {0.0f, -5.0f}) EXPECT_EQ(RoadRelativeSpeed(-4, vehicleSpeed, 1.0f / 60), 0);
}

}  // namespace
