// The hero's set-up and facing.
#include <gtest/gtest.h>

#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

TEST(hero_record, SetUpFindsItsPartsAndTakesTheHealthPowerup) {
  for (const bool boosted : {false, true}) {
    SCOPED_TRACE(boosted ? "with <health_increase>" : "without");
    hero_world w;
    // Another powerup stands in the list both times, so the health one has to be found inside a
    // longer string. It raises the full health from 100 to 120.
    game_fix::activePowerups = boosted ? "<loot_magnet><health_increase>" : "<loot_magnet>";
    w.Camera();
    player& p = w.Hero({0, 0});
    const float full = boosted ? 120.0f : 100.0f;
    EXPECT_EQ(p.healthMax, full);
    EXPECT_EQ(p.health, full);
    EXPECT_EQ(p.healthSmooth, full);
    ASSERT_TRUE(p.playerRenderer);
    EXPECT_EQ(p.playerRenderer->object().name(), "sprite");
    EXPECT_TRUE(p.playerCollider);
    EXPECT_TRUE(p.mainCamera);
    EXPECT_EQ(p.animation_idle.size(), game_fix::animation_playerIdle.size());
    EXPECT_FALSE(p.animation_idle.empty());
    // The hero's starting place, at depth -1, is what the first parent movement is measured from.
    EXPECT_EQ(p.parentPreviousPosition, (vec3{0, 0, -1}));
  }
}

TEST(hero_record, AHeroWithoutASpriteChildDrawsNothingAndStillRuns) {
  hero_world w;
  w.Camera();
  scene_object& o = CreateObject("player");
  o.SetTag("Player");
  // Only the collider is added and no sprite child, so playerRenderer stays empty. The frames and
  // FlipX must cope with that, and flip still changes.
  o.AddBehaviour<box_shape>();
  player& p = o.AddBehaviour<player>();
  w.Frames(3);
  EXPECT_FALSE(p.playerRenderer);
  p.FlipX();
  EXPECT_EQ(p.flip, -1);
}

TEST(hero_record, FlipXMirrorsTheSpriteAndBack) {
  hero_world w;
  w.Camera();
  player& p = w.Hero({0, 0});
  p.FlipX();
  EXPECT_EQ(p.flip, -1);
  // flip and the sprite's mirrorX have to change together, or the hero would be drawn facing the
  // wrong way.
  EXPECT_TRUE(p.playerRenderer->mirrorX);
  p.FlipX();
  EXPECT_EQ(p.flip, 1);
  EXPECT_FALSE(p.playerRenderer->mirrorX);
}
}  // namespace
