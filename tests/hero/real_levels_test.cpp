// The hero left standing on the real claw and forklift levels, as a player who stops touching
// leaves it: knocked about by landing crates and driven rows, it never sinks through the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hero/player.hpp"
#include "tests/crates/real_level.hpp"

namespace {

class hero_left_standing : public crate_test::real_level, public ::testing::WithParamInterface<const char*> {};

TEST_P(hero_left_standing, NeverSinksThroughTheFloor) {
  ASSERT_GE(EnterAndStart(GetParam(), /*thugs=*/false), 0);
  scene_object* hero = Find("player");
  ASSERT_NE(hero, nullptr);
  const player& p = *hero->FindBehaviour<player>();
  float lowest = 1e9f;
  int at = -1, airborneHeld = 0;
  for (int f = 0; f < 60 * 60; ++f) {
    Frame();
    const float y = hero->transform().position().y;
    if (y < lowest) {
      lowest = y;
      at = f;
    }
    // Falling while a surface's child: the surface carries the hero down through the floor.
    if (p.playerState == "falling" && hero->parent()) ++airborneHeld;
  }
  // A landing may end one frame's fall below the top before the next sweep sets the feet on it.
  EXPECT_GE(lowest, crate_test::kLevelFloorTop - 0.5f) << "below the floor at frame " << at;
  EXPECT_LE(airborneHeld, 10) << "frames spent falling while held by a surface";
}

INSTANTIATE_TEST_SUITE_P(levels, hero_left_standing,
                         ::testing::Values("factory", "loading-dock", "shipyard", "warehouse"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
