// Blows, fire, explosions, the road and the water, the health limit, death and its screen.
#include <gtest/gtest.h>

#include "hero/death_texts.hpp"
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/save_keys.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

struct standing_hero : standing_hero_test {};

// One slash costs 20, so 80 rather than 60 shows that only one of the two was charged.
TEST_F(standing_hero, AThugsSlashKnocksTheHeroUpAndASecondInTheSameFrameCostsNothing) {
  SendHit(p->object(), "slash", {6, -3, 0});
  SendHit(p->object(), "slash", {6, 3, 0});
  w.Frame();
  EXPECT_EQ(p->playerState, "hurt");
  EXPECT_EQ(p->health, 80);
  EXPECT_NEAR(p->jumpInitialForce.x, 6, 1e-4f);
  // The first slash points down at -3, yet the knock must come out as +3, while x keeps its 6.
  EXPECT_NEAR(p->jumpInitialForce.y, 3, 1e-4f) << "a standing hero is always knocked upwards";
  // One hit is used up in the first frame and the other waits. It must still be cleared during
  // recovery, or it could strike once recovery ends.
  EXPECT_EQ(HitsUnder(p->object()).size(), 1u);
  w.Frame();
  EXPECT_EQ(p->health, 80) << "recovering";
  w.Frame();
  EXPECT_TRUE(HitsUnder(p->object()).empty()) << "still removed";
}

TEST_F(standing_hero, FireballsHitEveryFrameWithoutRecovery) {
  for (int i = 0; i < 3; ++i) {
    SendHit(p->object(), "fireball");
    w.Frame();
  }
  // Three fireballs at 4 each take 100 to 88. Recovery time must stay at or below zero, since it
  // is what would shield the hero on the next frame.
  EXPECT_EQ(p->health, 88);
  EXPECT_NEAR(p->flickerTime, 0.8f, 1e-4f);
  EXPECT_NEAR(p->burnTime, 1.2f, 1e-4f);
  EXPECT_LE(p->recoveryTime, 0);
}

TEST(hero_damage, TheTutorialAndTheBonusLevelCostNoHealthButExplosionsStillHurt) {
  for (const bool tutorial : {true, false}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "bonus");
    hero_world w;
    // Exactly one flag is on in each pass, so each has to block the health loss by itself.
    game_control::isTutorial = tutorial;
    game_control::isBonus = !tutorial;
    w.Camera();
    scene_object& floor = w.Box("border0", "", {0, -1.5f}, {60, 3});
    player& p = w.Hero({0, 0});
    hero_world::StandOn(p, floor);
    SendHit(p.object(), "slash", {3, 3, 0});
    w.Frame();
    EXPECT_EQ(p.playerState, "hurt") << "the feedback still shows";
    EXPECT_EQ(p.health, 100);
    // Ends the recovery left by the slash, so that it cannot shield the hero from the explosion.
    p.recoveryTime = 0;
    // The blast is recognised by its tag; the object's name differs on purpose from the one used
    // in the next test.
    CreateObject("boom").SetTag("explosion");
    w.Frame();
    EXPECT_LT(p.health, 100);
  }
}

// Damage is rounded each frame and not over the whole blast, so a distance whose share rounds to 0
// costs nothing however many frames pass. A share of 2 adds up to 120 a second.
TEST(hero_damage, ExplosionDamageIsRoundedPerFrame) {
  struct blast_case {
    float distance;
    float perFrame;  // at 60 frames a second
  };
  // The rows at 3.3 and 3.4 pin the edge where a frame's damage drops from 1 to 0.
  for (const auto& c : {blast_case{0, 2}, blast_case{1, 2}, blast_case{2.2f, 1}, blast_case{3.3f, 1},
                        blast_case{3.4f, 0}, blast_case{4.5f, 0}}) {
    SCOPED_TRACE(c.distance);
    hero_world w;
    w.Camera();
    player& p = w.Hero({0, 30}, "hurt");
    // A long hurt time keeps the hero in the same state throughout the measured frame.
    p.hurtTime = 10;
    scene_object& boom = CreateObject("explosion");
    boom.SetTag("explosion");
    // The blast sits lower by one frame's fall from rest at an acceleration of 20, about 0.006
    // units. The gap is then purely horizontal when the damage is worked out.
    boom.transform().SetPosition({c.distance, 30 - 20 * kDt * kDt, 0});
    w.Frame();
    EXPECT_EQ(p.health, 100 - c.perFrame);
  }
}

TEST_F(standing_hero, DeathSpendsALifeOnceAndStartsTheScreen) {
  Preferences().SetInt(save_keys::lives, 2);
  // Seeded with 1 so that the 0 checked below must have been written by the death.
  Preferences().SetInt(save_keys::wasMidGame, 1);
  p->health = 10;
  // A blow of 30 against 10 health must leave exactly 0, not -20.
  p->PlayerHurt(30, "hit");
  w.Frame();
  EXPECT_TRUE(p->isDead);
  EXPECT_EQ(p->health, 0);
  EXPECT_TRUE(game_control::roundOver);
  EXPECT_EQ(p->playerState, "dead");
  EXPECT_EQ(Preferences().GetInt(save_keys::lives), 1);
  EXPECT_EQ(Preferences().GetInt(save_keys::wasMidGame), 0);
  EXPECT_EQ(game_control::targetSize, 6);
  // Pushes health below zero again to provoke another death while isDead is already set.
  p->health = -5;
  w.Frames(2);
  EXPECT_EQ(Preferences().GetInt(save_keys::lives), 1) << "a second death event spends nothing";
}

TEST(hero_damage, DeathWithNoLivesLeftSpendsNothingAndTakesAnExtraLifeFirst) {
  struct lives_case {
    int lives, extra, livesAfter, extraAfter;
  };
  // With nothing in either store, lives must not go below 0. With two extra lives, one is used and
  // the ordinary count still ends at 0.
  for (const auto& c : {lives_case{0, 0, 0, 0}, lives_case{0, 2, 0, 1}}) {
    hero_world w;
    w.Camera();
    Preferences().SetInt(save_keys::lives, c.lives);
    Preferences().SetInt(save_keys::extraLives, c.extra);
    player& p = w.Hero({0, 30}, "falling");
    // Health is set directly, without PlayerHurt, so the frame update itself has to notice the
    // death.
    p.health = 0;
    w.Frame();
    EXPECT_EQ(Preferences().GetInt(save_keys::lives), c.livesAfter);
    EXPECT_EQ(Preferences().GetInt(save_keys::extraLives), c.extraAfter);
  }
}

TEST(hero_damage, TheDeathScreenWordsTheRoundAndFadesThePanelIn) {
  hero_world w;
  w.Camera();
  scene_object& canvas = CreateObject("canvas");
  for (const char* name : {"deathGoalProgress", "deathTime", "deathCrates"})
    CreateObject(name, &canvas).AddBehaviour<ui_text>();
  material_ptr panel = w.e->resources().Material("materials/deathScreen");
  game_control::orphans = 3;
  // Two minutes with one second, and three orphans with one crate, exercise plural and singular
  // wording in the same run.
  game_control::intMinutes = 2;
  game_control::intSeconds = 1;
  game_control::cratesSmashed = 1;
  player& p = w.Hero({0, 30}, "falling");
  p.health = 0;
  w.Frame();
  EXPECT_EQ(Find("deathTime")->FindBehaviour<ui_text>()->text, "");
  // The lines are due about four seconds after death; the two extra frames are margin.
  w.Frames(4 * 60 + 2);
  EXPECT_EQ(Find("deathGoalProgress")->FindBehaviour<ui_text>()->text, "Well.. at least you saved 3 orphans.");
  EXPECT_EQ(Find("deathTime")->FindBehaviour<ui_text>()->text, "You lasted 2 minutes and 1 second.");
  EXPECT_EQ(Find("deathCrates")->FindBehaviour<ui_text>()->text, "You destroyed 1 crate.");
  // The tint is checked only if the material could be loaded, so the wording is still tested
  // without it. The fade gets 70 more frames to finish.
  if (panel) {
    w.Frames(70);
    EXPECT_EQ(panel->tint, color::white());
  }
}

TEST(hero_death_texts, EachLineByItsCounters) {
  // Here 1 of 1 meets the target just as 12 of 10 does below, yet the line for a single orphan is
  // the one chosen.
  EXPECT_EQ(DeathGoalText(1, 1, false), "Well.. at least you saved 1 orphan.") << "the later rule wins";
  EXPECT_EQ(DeathGoalText(12, 10, false), "You saved the orphans... but not yourself?");
  EXPECT_EQ(DeathGoalText(0, 10, false), "Hello? anyone there?");
  // The true flag decides the line, and the 5 saved go unmentioned.
  EXPECT_EQ(DeathGoalText(5, 10, true), "There's too many of them!");
  EXPECT_EQ(DeathTimeText(0, 1), "You lasted 1 second.");
  // A part that is zero is dropped instead of being read out as "0 seconds"; the tally lines below
  // do the same.
  EXPECT_EQ(DeathTimeText(1, 0), "You lasted 1 minute.");
  EXPECT_EQ(DeathTimeText(3, 40), "You lasted 3 minutes and 40 seconds.");
  EXPECT_EQ(DeathTimeText(0, 0), "The clock didn't even start yet!");
  EXPECT_EQ(DeathTallyText(1, 0), "You destroyed 1 crate.");
  EXPECT_EQ(DeathTallyText(0, 1), "You destroyed 1 bad guy.");
  EXPECT_EQ(DeathTallyText(4, 2), "You destroyed 4 crates and 2 bad guys.");
  EXPECT_EQ(DeathTallyText(0, 0), "You didn't even break anything!");
}

TEST(hero_damage, TheRoadRollsTheBodyAndTheWaterDrownsIt) {
  for (const bool water : {false, true}) {
    SCOPED_TRACE(water ? "water" : "road");
    hero_world w;
    game_control::vehicleSpeed = 10;
    w.Camera();
    // The surface's top is at y -6, two units under the hero, and it reaches 100 units each way.
    // He stays over it while being carried off for the 300 frames below.
    w.Box(water ? "border-road-water" : "border-road", "", {0, -8}, {200, 4});
    player& p = w.Hero({0, -4}, "falling");
    p.velocity = {-16, -10, 0};  // thrown back faster than the road runs: slows down all the same
    for (int i = 0; i < 30 && !p.isDead; ++i) w.Frame();
    EXPECT_TRUE(p.isDead);
    EXPECT_TRUE(game_control::fellFromVehicle);
    EXPECT_EQ(p.playerState, water ? "dead-drowning" : "dead-rolling");
    w.Frames(300);
    EXPECT_EQ(p.playerState, water ? "dead-drowning" : "dead-rolling") << "final";
    // The carrying speed is the vehicle's divided by 1.8, here about 5.56, and it is directed
    // left. The body must slow from 16 to within 1 of that.
    const float l = 10 / 1.8f;
    EXPECT_NEAR(p.velocity.x, -l, 1.0f) << "carried off at the road's speed";
    if (water) {
      EXPECT_NEAR(p.velocity.y, -4, 0.05f) << "sinking";
    }
    EXPECT_EQ(p.health, 0);
  }
}

TEST_F(standing_hero, LosingTheHealthPowerupCutsHealthAtOnce) {
  game_fix::activePowerups = "<health_increase>";
  // The raised limit of 120 has to be in force before health is set to 115, because a frame under
  // the old limit would cut it to 100.
  w.Frame();
  p->health = 115;
  w.Frame();
  EXPECT_EQ(p->healthMax, 120);
  game_fix::activePowerups = "";
  w.Frame();
  EXPECT_EQ(p->healthMax, 100);
  EXPECT_EQ(p->health, 100);
  // The smoothed value must come down in the same frame as well, not glide from above the new
  // limit.
  EXPECT_LE(p->healthSmooth, 100);
}

TEST_F(standing_hero, ABurningCrateUnderfootThrowsTheHeroUp) {
  scene_object& crate = w.Box("crate-burning", "crate", {0, 1.5f}, {3, 3});
  // The crate is 3 high around y 1.5, so its top is at y 3. The hero is placed there before
  // StandOn makes it his support.
  p->transform().SetPosition({0.5f, 3, -1});
  hero_world::StandOn(*p, crate);
  w.Frame();
  EXPECT_EQ(p->playerState, "hurt");
  // Stepping on the burning crate costs 30 in one frame, and the last check wants him already
  // moving up at more than 11.
  EXPECT_EQ(p->health, 70);
  EXPECT_GT(p->burnTime, 1.1f);
  EXPECT_GT(p->velocity.y, 11);
}
}  // namespace
