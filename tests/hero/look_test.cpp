// Frames per state, somersaults, burn darkening, flicker and the health bar.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_components.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

// Checks what the player sees for a given hero state. The cases write timers and fields straight
// into the hero, step a few fixed frames and read back the renderer, or the health bar's image and
// text. Sprites are compared by pointer with the entries of the hero's own frame lists. Expected
// values are worked out from the frames stepped so far, so changing a frame count means reworking
// the numbers after it.
const sprite* Shown(const player& p) { return p.playerRenderer->sprite.get(); }

TEST(hero_look, AStandingSlashShowsItsVariantsTwoFramesForATenthEach) {
  hero_world w;
  w.Camera();
  scene_object& floor = w.Box("border0", "", {0, -1.5f}, {60, 3});
  player& p = w.Hero({0, 0});
  hero_world::StandOn(p, floor);
  // Variants lie in pairs in the list, so variant 2 starts at index 2 * 2 = 4 and ends at 5.
  p.slashVar = 2;
  p.slashDirection = "up";
  p.slashFrame = 0;
  w.Frame();
  EXPECT_EQ(Shown(p), p.animation_idleSlashUp[4].get());
  w.Frames(5);
  EXPECT_EQ(Shown(p), p.animation_idleSlashUp[5].get());
  // Thirteen frames have now passed, one more than the 12 that two sprites of a tenth of a second
  // take.
  w.Frames(7);
  EXPECT_EQ(p.slashFrame, -1);
  EXPECT_EQ(Shown(p), p.animation_idle[static_cast<size_t>(p.animationFrame)].get());
}

TEST(hero_look, ASomersaultHoldsTheFirstFrameThenRunsTheList) {
  hero_world w;
  w.Camera();
  // He starts high up with no floor, so no landing cuts the roll short.
  player& p = w.Hero({0, 50}, "falling");
  // An entry starts at 1 and grows by 8 a second. After 30 frames it is 1 + 8 * 0.5 = 5, and past
  // 7 it is removed.
  p.flippingFrames = {1};
  const frame_list& flips = p.animation_flipping;
  w.Frame();
  EXPECT_EQ(Shown(p), flips[0].get());
  EXPECT_LT(p.playerRenderer->transform().localRotation(), -10) << "rolling clockwise to the right";
  // |f| reaches 5 after 0.5 s: half way through the list.
  w.Frames(29);
  EXPECT_NEAR(p.flippingFrames[0], 5, 1e-3f);
  EXPECT_EQ(Shown(p), flips[flips.size() / 2].get());
  w.Frames(16);
  EXPECT_TRUE(p.flippingFrames.empty()) << "a roll lasts 0.75 s";
}

TEST(hero_look, TwoSomersaultsRollAtOnceAndAddUp) {
  hero_world w;
  w.Camera();
  player& one = w.Hero({0, 50}, "falling");
  player& two = w.Hero({10, 50}, "falling");
  one.flippingFrames = {2};
  two.flippingFrames = {2, 2};
  w.Frame();
  const float a = one.playerRenderer->transform().localRotation() + 0;
  const float b = two.playerRenderer->transform().localRotation();
  // Both start from the same lean, so the second turns by twice the roll.
  const float lean = a + 360 * std::sin(3.14159265f * (2 + 8 * kDt - 1) / 12);
  // A roll turns by 360 * sin(pi * (f - 1) / 12), which is 0 at f = 1 and a full turn at f = 7.
  // Here f is 2 + 8 / 60, about 105 degrees, so the hero with two entries turns about 210.
  EXPECT_NEAR(b, lean - 2 * 360 * std::sin(3.14159265f * (2 + 8 * kDt - 1) / 12), 1e-2f);
}

TEST(hero_look, AfterABurnTheHeroBrightensToGreyThenSnapsBack) {
  hero_world w;
  w.Camera();
  scene_object& floor = w.Box("border0", "", {0, -1.5f}, {60, 3});
  player& p = w.Hero({0, 0});
  hero_world::StandOn(p, floor);
  // The first frame uses up the extra kDt, so the fade is seen at its very start, with 1.2 s left.
  p.burnTime = 1.2f + kDt;
  w.Frame();
  EXPECT_NEAR(p.playerRenderer->color.r, 0, 1e-3f);
  w.Frames(70);
  // Two frames before the end red is about 0.72, close to the grey of 0.75 from which it jumps to
  // 1.
  EXPECT_NEAR(p.playerRenderer->color.r, 0.75f - 0.75f * std::cos((1.2f - 2 * kDt) * 3.14159265f / 2.4f), 1e-3f);
  w.Frames(3);
  EXPECT_EQ(p.playerRenderer->color.r, 1);
}

TEST(hero_look, AfterAHitTheHeroBlinksUntilTheFlickerRunsOut) {
  hero_world w;
  w.Camera();
  scene_object& floor = w.Box("border0", "", {0, -1.5f}, {60, 3});
  player& p = w.Hero({0, 0});
  hero_world::StandOn(p, floor);
  p.flickerTime = 1.0f;
  int hidden = 0, shownAgain = 0;
  bool wasHidden = false;
  for (int i = 0; i < 60; ++i) {
    w.Frame();
    const bool h = p.playerRenderer->color.a <= 0;
    // Counting changes rather than frames makes a run of hidden frames one blink.
    if (h && !wasHidden) ++hidden;
    if (!h && wasHidden) ++shownAgain;
    wasHidden = h;
  }
  EXPECT_GE(hidden, 5);
  EXPECT_LE(hidden, 7);
  w.Frame();
  EXPECT_EQ(p.playerRenderer->color.a, 1);
  EXPECT_EQ(p.flashTime, 0);
}

TEST(hero_look, TheHealthBarShadesWithHealthAndShowsTheBonus) {
  struct bar_case {
    const char* name;
    bool boosted;
    float health;
    color expected;
    const char* text;
  };
  const float a = 155.0f / 255;
  // Without the bonus the colour goes from green through yellow at half to red. With it, 72 of 120
  // is 60 % and still plain green; above that blue and opacity rise, up to (30 + 155) / 255 at
  // full.
  const bar_case cases[] = {
      {"full", false, 100, {0, 1, 0, a}, ""},
      {"half", false, 50, {1, 1, 0, a}, ""},
      {"empty", false, 0, {1, 0, 0, a}, ""},
      {"boosted full: cyan", true, 120, {0, 1, 1, (0.6f * 50 + 155) / 255}, "+20%"},
      {"boosted at 60 %", true, 72.0001f, {0, 1, 0, 155.0f / 255}, "+20%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero_world w;
    game_fix::activePowerups = c.boosted ? "<health_increase>" : "";
    w.Camera();
    scene_object& canvas = CreateObject("hud");
    scene_object& bar = CreateObject("healthBar", &canvas);
    bar.AddBehaviour<ui_rect>();
    bar.AddBehaviour<ui_image>();
    CreateObject("healthText", &canvas).AddBehaviour<ui_text>();
    player& p = w.Hero({0, 30}, "hurt");
    p.hurtTime = 10;
    // Setting the smoothed value too leaves no gap to ease, so one frame shows the final bar.
    p.health = p.healthSmooth = c.health;
    w.Frame();
    const color got = bar.FindBehaviour<ui_image>()->color;
    EXPECT_NEAR(got.r, c.expected.r, 1e-3f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-3f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-3f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-3f);
    EXPECT_NEAR(bar.transform().localScale().x, c.health / p.healthMax, 1e-3f);
    EXPECT_EQ(Find("healthText")->FindBehaviour<ui_text>()->text, c.text);
  }
}

TEST(hero_look, TheBarEasesAFifthOfTheGapAFrame) {
  hero_world w;
  w.Camera();
  player& p = w.Hero({0, 30}, "hurt");
  p.hurtTime = 10;
  p.health = 70;
  w.Frame();
  // The gap of 30 closes by 6, and the remaining 24 by 4.8 in the next frame.
  EXPECT_NEAR(p.healthSmooth, 94, 1e-3f);
  w.Frame();
  EXPECT_NEAR(p.healthSmooth, 89.2f, 1e-3f);
}
}  // namespace
