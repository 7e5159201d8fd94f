// The level intros on the real scenes: from "Touch to Start" until a second after the hero's
// first landing the camera keeps the hero on screen.
#include <gtest/gtest.h>

#include "hero/player.hpp"
#include "platform/draw/camera.hpp"
#include "tests/level/level_fixture.hpp"

namespace {
using level_test::level_world;

class intro_scenes : public level_world, public ::testing::WithParamInterface<const char*> {};

TEST_P(intro_scenes, TheHeroStaysInViewFromTheFirstTouchToItsFirstLanding) {
  Enter(GetParam());
  ASSERT_GE(UntilCanStart(), 0);
  scene_object* hero = Find("player");
  ASSERT_NE(hero, nullptr);
  player& p = *hero->FindBehaviour<player>();
  const camera& cam = *Find("Main Camera")->FindBehaviour<camera>();
  const screen_info& screen = Engine().screen();
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);

  e->input().BeginFrame();
  e->input().Press({640, 360});
  e->Step(1.0 / 60);
  e->input().BeginFrame();
  e->input().Release({640, 360});
  e->Step(1.0 / 60);

  int afterLanding = -1, worstFrame = -1;
  float worst = 1e9f;  // the least room left between the hero's body and an edge of the view
  for (int f = 0; f < 900 && afterLanding < 60; ++f) {
    Frame();
    if (p.landedFromStartA) ++afterLanding;
    const vec3 c = cam.transform().position(), h = hero->transform().position();
    const float hw = cam.halfHeight * aspect, hh = cam.halfHeight;
    // The body: 1.5 wide about its centre line, 2.5 up from the feet.
    const float centre = h.x - 0.5f * static_cast<float>(p.flip);
    const float room =
        std::min({centre - 0.75f - (c.x - hw), c.x + hw - (centre + 0.75f), h.y - (c.y - hh), c.y + hh - (h.y + 2.5f)});
    if (room < worst) {
      worst = room;
      worstFrame = f;
    }
  }
  EXPECT_GE(afterLanding, 60) << "the intro ends in a first landing";
  EXPECT_GE(worst, 0.0f) << "the hero left the view at frame " << worstFrame << " after the touch";
}

INSTANTIATE_TEST_SUITE_P(levels, intro_scenes,
                         ::testing::Values("factory", "loading-dock", "road-train", "freight-yard", "freight-train",
                                           "whaves", "cargo-ship", "shipyard", "semi-trucks", "warehouse"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
