// The jump the player aims lands where it was aimed, or is not made.
#include "autoplay/aim.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Where the flight along `dir` comes down through the height `y` (after its top).
float LandingX(vec2 from, vec2 dir, vec2 carry, float y) {
  const vec2 v{carry.x + aim::kJumpSpeed * dir.x, carry.y + aim::kJumpSpeed * dir.y};
  for (float t = 0; t < 4; t += 0.001f) {
    const vec2 p = aim::Flight(from, v, t);
    if (v.y - aim::kGravity * t < 0 && p.y <= y) return p.x;
  }
  return NAN;
}

TEST(aim, AJumpComesDownOnTheSpotAimedAt) {
  struct jump_case {
    const char* what;
    vec2 from, to, carry;
  };
  const jump_case cases[] = {
      {"across a gap", {0, 0}, {6, 0}, {}},
      {"back the other way", {0, 0}, {-8, 0}, {}},
      {"up onto a crate", {0, 0}, {4, 3}, {}},
      {"down onto the floor", {0, 0}, {5, -6}, {}},
      {"from a moving truck", {0, 0}, {6, 0}, {3, 0}},
  };
  for (const jump_case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = aim::JumpTowards(c.from, c.to, c.carry);
    ASSERT_TRUE(dir.has_value());
    EXPECT_NEAR(std::hypot(dir->x, dir->y), 1, 1e-4);
    EXPECT_GT(dir->y, 0) << "a standing hero only jumps upwards";
    EXPECT_NEAR(LandingX(c.from, *dir, c.carry, c.to.y + 0.4f), c.to.x, 0.8f);
  }
}

TEST(aim, NoJumpToWhatIsOutOfReach) {
  EXPECT_FALSE(aim::JumpTowards({0, 0}, {0, 12}, {}).has_value()) << "higher than a jump goes (6.4)";
  EXPECT_FALSE(aim::JumpTowards({0, 0}, {40, 0}, {}).has_value()) << "further than a jump goes";
}
}  // namespace
