// Loot pick-ups, orphans, particles and indicators.
#include <cmath>

#include "crates/indicator.hpp"
#include "crates/loot.hpp"
#include "crates/orphan.hpp"
#include "crates/particle.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/ui/ui_components.hpp"
#include "tests/crates/crate_world.hpp"

namespace crate_test {
namespace {

// The component's object must carry a physics_body: the result of the lookup is dereferenced
// unchecked.
physics_body& Body(const component& c) { return *c.object().FindBehaviour<physics_body>(); }

// A bare hero with only a name, a tag and a place. It has no player behaviour, so whatever a
// pick-up does beside it comes from the pick-up's own code.
scene_object& Hero(vec3 at) {
  scene_object& hero = CreateObject("player");
  hero.SetTag("Player");
  hero.transform().SetPosition(at);
  return hero;
}

// Each case gets its own surface and coin and runs one frame. With vehicleSpeed at 10 the two road
// surfaces must give the coin a sideways speed of -1, while a crate and a plain floor leave it at
// 0. Only water pulls it down and switches its shape off.
TEST_F(world, LootBobsOnCratesDriftsWithTheRoadAndSinksInWater) {
  game_control::vehicleSpeed = 10;
  struct surface_case {
    const char* name;
    const char* tag;
    float vx, vy;  // the velocity after one frame at rest, from zero
    bool shapeOn;
  };
  for (const surface_case& c :
       {surface_case{"crate-wood", "crate", 0, 0.25f, true}, surface_case{"border-floor", "Untagged", 0, 0.25f, true},
        surface_case{"border-road", "Untagged", -1, 0.25f, true},
        surface_case{"border-road-water", "Untagged", -1, -0.2f, false}}) {
    SCOPED_TRACE(c.name);
    scene_object& s = Floor(0, 0, 12, c.name);
    s.SetTag(c.tag);
    loot& coin = Copy<loot>("prefabs/coin", {0, 0.5f, 0});
    physics_body& body = Body(coin);
    body.gravityScale = 0;  // only what the pick-up does itself
    // Start from zero, so that the velocity read after the frame is exactly what that one frame
    // added.
    body.velocity = {};
    Frame();
    EXPECT_NEAR(body.velocity.x, c.vx, 1e-3f);
    EXPECT_NEAR(body.velocity.y, c.vy, 1e-3f);
    EXPECT_EQ(coin.object().FindBehaviour<polygon_shape>()->enabled(), c.shapeOn);
    // Both go before the next case, with a frame to let the removal through, since the next
    // surface and coin are put in the same place.
    Remove(s);
    Remove(coin.object());
    Frame();
  }
}

// The factory test measures the hero's pull from 1.5 above his position and takes crates nearer
// than 4. At that height a pick-up 3 away is inside the reach and one 10 away is outside.
TEST_F(world, LootIsDrawnToTheHeroNearbyOrEverywhereWithTheMagnet) {
  Hero({0, 0, 0});
  loot& near = Copy<loot>("prefabs/diamond", {3, 1.5f, 0});
  loot& far = Copy<loot>("prefabs/health", {10, 1.5f, 0});
  for (loot* l : {&near, &far}) Body(*l).gravityScale = 0;
  Frame();
  EXPECT_NEAR(Body(near).velocity.x, -0.5f, 1e-3f);
  EXPECT_EQ(Body(far).velocity.x, 0);
  EXPECT_EQ(near.lootName, "diamond");
  EXPECT_EQ(far.sound_loot, game_fix::sound_health);

  game_fix::activePowerups = "<loot_magnet>";
  Body(far).velocity = {};
  // At 1.5 a frame from rest, 13 frames give 19.5 and the 14th meets the limit of 20, so the last
  // frames run at full speed.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(Body(far).velocity.magnitude(), 20, 0.5f);  // 1.5 more each frame, up to 20
  EXPECT_LT(Body(far).velocity.x, 0);
}

TEST_F(world, LootWithoutAValidNameRemovesItselfAndTheHeroTakesItOnContact) {
  scene_object* odd = CopyTemplate(Resources().Template("prefabs/coin"), {0, 0, 0});
  // The rename has to come before FlushStarts, because the name is judged when the behaviour
  // starts.
  odd->SetName("pebble");
  e->scene().FlushStarts();
  EXPECT_TRUE(odd->removing());
  loot& coin = Copy<loot>("prefabs/coin", {0, 0, 0});
  coin.OnContact(Hero({0, 0, 0}));
  EXPECT_TRUE(coin.object().removing());
}

class orphans : public world {
 protected:
  void SetUp() override {
    world::SetUp();
    cam = &CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    // Half a height of 6 makes the view 12 units tall, which is the 12 in the counter's expected
    // place below.
    cam->AddBehaviour<camera>().halfHeight = 6;
    scene_object& canvas = CreateObject("CanvasScreenspace");
    canvas.AddBehaviour<ui_canvas>().scaleFactor = 720.0f / 768 * 1.4f;
    goalPanel = &CreateObject("goalPanel");
    // Any colour but white will do here: the flight test checks that a counted orphan turns the
    // panel white.
    goalPanel->AddBehaviour<ui_image>().color = {1, 0, 0, 1};
  }
  scene_object* cam = nullptr;
  scene_object* goalPanel = nullptr;
};

TEST_F(orphans, LeapTurnIntoAStarAndFlyToTheGoalCounter) {
  orphan& o = Copy<orphan>("prefabs/orphan", {0, -3, 0});
  EXPECT_EQ(Count("orphan"), 1);
  Frame();
  EXPECT_EQ(o.orphanState, "yipee");
  Frames(5);  // no parent: it leaps once past its first frame
  EXPECT_EQ(o.orphanState, "yipee-air");
  // Longer than the 0.44 s or so that the leap takes to slow down, so the change to a star is
  // over.
  Seconds(0.6f);
  EXPECT_EQ(o.orphanState, "star");
  EXPECT_EQ(o.object().parent(), cam);
  object_ref ref = o.object();
  vec3 counter;
  for (int i = 0; i < 600 && ref; ++i) {
    // Read before the frame, because the frame that counts the orphan also destroys it and leaves
    // `o` dangling. The last value kept is the counter's place just before that.
    counter = o.uiPosition;
    Frame();
  }
  EXPECT_FALSE(ref);
  EXPECT_EQ(game_control::orphans, 1);
  EXPECT_EQ(goalPanel->FindBehaviour<ui_image>()->color, color::white());
  // The counter is where the display puts it: 222 right of centre, 78 below the top.
  const float scale = 720.0f / 768 * 1.4f;
  // The scale is 1.3125, so 222 becomes 291.375 pixels of 720, or about 4.856 units. In the same
  // way 360 - 102.375 = 257.625 pixels gives about 4.294 units up.
  EXPECT_NEAR(counter.x, 222 * scale / 720 * 12, 1e-3f);
  EXPECT_NEAR(counter.y, (360 - 78 * scale) / 720 * 12, 1e-3f);
}

TEST_F(orphans, TenCratesOfOrphansMeetTheGoalAndTheEleventhGivesACoin) {
  game_control::lootChances = {0, 0, 0, 100, 0};
  Floor(0, -3, 30);
  for (int i = 0; i < 11; ++i) {
    // The crates take turns at x = -3, 0 and 3. Their centre is 1.5 above the floor's top at -3,
    // half a crate's height, so each one starts at rest.
    crate& k = Crate({-3.0f + 3 * (i % 3), -1.5f, 0}, "crate-wood-weak");
    k.Hit(100, "slash");
    Seconds(0.5f);
  }
  Seconds(5);
  EXPECT_EQ(game_control::orphans, 10);
  EXPECT_GE(game_control::orphans, game_control::orphanGoal);
  EXPECT_EQ(Count("orphan"), 0);
  // No hero exists in this test to collect the coin, so it is still there to be counted.
  EXPECT_EQ(Count("loot"), 1);
  EXPECT_EQ(game_control::cratesSmashed, 11);
}

TEST_F(orphans, AnOrphanOffScreenIsCountedAtThePeakOfItsLeap) {
  orphan& o = Copy<orphan>("prefabs/orphan", {60, 0, 0});
  object_ref ref = o.object();
  Frames(6);
  EXPECT_EQ(o.orphanState, "yipee-air");
  Frames(30);  // rising at 8, slowed by 16 a second: v <= 1 after about 0.44 s
  EXPECT_EQ(game_control::orphans, 1);
  EXPECT_TRUE(Gone(ref));
  // More frames after the count, to catch an orphan that adds itself again.
  Frames(5);
  EXPECT_EQ(game_control::orphans, 1);  // once only
}

TEST_F(world, ParticlesKnowThemselvesByNameAndFadeAway) {
  struct particle_case {
    const char* tmpl;
    const char* name;
    float lifetime;  // seconds, roughly
  };
  for (const particle_case& c :
       {particle_case{"prefabs/smoke", "smoke", 0.8f}, particle_case{"prefabs/flame", "flame", 1.6f},
        particle_case{"prefabs/jump-ring", "jump-ring", 0.8f},
        particle_case{"prefabs/slash-effect", "slash-effect", 0.27f}}) {
    SCOPED_TRACE(c.name);
    particle& p = Copy<particle>(c.tmpl, {0, 0, 0});
    EXPECT_EQ(p.particleName, c.name);
    object_ref ref = p.object();
    // The lifetime is bracketed: still there 0.1 s before it ends, gone 0.1 s after. For the slash
    // effect that means alive at 0.17 s and gone at 0.37 s.
    Seconds(c.lifetime - 0.1f);
    EXPECT_FALSE(Gone(ref));
    Seconds(0.2f);
    EXPECT_TRUE(Gone(ref));
  }
  scene_object* odd = CopyTemplate(Resources().Template("prefabs/smoke"), {0, 0, 0});
  odd->SetName("steam");
  e->scene().FlushStarts();
  EXPECT_TRUE(odd->removing());
}

// The plain slash is made before the power-up is set but checked after it, so the test also shows
// that a particle keeps the look it started with.
TEST_F(world, TheDamagePowerUpChangesSlashesAndRingsMadeWhileItLasts) {
  particle& plain = Copy<particle>("prefabs/slash-effect", {0, 0, 0});
  game_fix::activePowerups = "<damage_increase>";
  particle& super = Copy<particle>("prefabs/slash-effect", {0, 0, 0});
  particle& ring = Copy<particle>("prefabs/jump-ring", {0, 0, 0});
  EXPECT_EQ(plain.animation_particle, game_fix::animation_slashEffect);
  EXPECT_EQ(super.animation_particle, game_fix::animation_slashEffectSuper);
  EXPECT_EQ(ring.animation_particle, game_fix::animation_jumpRingSuper);
  EXPECT_EQ(ring.transform().localScale().x, 0.5f);
  EXPECT_NEAR(super.particleVelocity.x, 8, 1e-4f);  // along its own direction
}

TEST_F(world, IndicatorsByName) {
  struct indicator_case {
    const char* name;
    float scale, rise, fadeTime;
  };
  for (const indicator_case& c : {indicator_case{"coin", 1, 2.5f, 1}, indicator_case{"health", 1, 2.5f, 1},
                                  indicator_case{"diamond", 0.8f, 2.5f, 1}, indicator_case{"death", 0.8f, 2, 1},
                                  indicator_case{"saved", 1, 6, 2}, indicator_case{"roadkill", 1, 6, 2}}) {
    SCOPED_TRACE(c.name);
    indicator& i = Copy<indicator>("prefabs/indicator", {0, 0, 0}, c.name);
    EXPECT_FLOAT_EQ(i.transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(i.velocity.y, c.rise);
    EXPECT_FLOAT_EQ(i.fadeTime, c.fadeTime);
    ASSERT_FALSE(i.indicatorAnimation.empty());
    EXPECT_NE(i.indicatorAnimation[0], nullptr);
    object_ref ref = i.object();
    Seconds(c.fadeTime + 0.05f);
    EXPECT_TRUE(Gone(ref));
  }
  indicator& word = Copy<indicator>("prefabs/indicator", {0, 0, 0}, "tender");
  Seconds(1);
  EXPECT_NEAR(At(word).y, 3, 0.1f);  // a word rises 3 in a second and falls back
  Seconds(0.95f);
  // A path that peaks at 3 after one second is at 3 - 3 * 0.95 * 0.95, about 0.29, after 1.95 s,
  // hence the tolerance of 0.35.
  EXPECT_NEAR(At(word).y, 0, 0.35f);
  EXPECT_TRUE(Copy<indicator>("prefabs/indicator", {0, 0, 0}, "bogus").object().removing());
  // Checked last, so that it covers the pictures of every indicator made above.
  EXPECT_TRUE(e->resources().missing().empty());
}

}  // namespace
}  // namespace crate_test
