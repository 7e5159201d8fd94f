// A whole new enemy kind made here alone, from the shared fighter rules, the blow kinds, the
// signals and the rays: its behaviour, its template (fixtures/brawler.json) and its registration.
// The hero, the crates, the machinery and the levels know nothing of it, yet the hero strikes it,
// it strikes the hero, a bomb's blast hurts it and the road kills it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/api.hpp"
#include "platform/resources/template_data.hpp"
#include "rules/blows.hpp"
#include "rules/fighter.hpp"
#include "rules/rays.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"
#include "state/surfaces.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {

// Light on its feet: every blow but a fireball makes it recover, like the hero, and explosions
// reach it even then.
constexpr fighter_kind kBrawlerFighter{true, {hurts::hit, blows::slash, blows::projectile}, false};

// A brawler walks up to the hero and punches when in reach; it falls when knocked off its feet.
class brawler : public behaviour {
 public:
  std::string state = "idle";  // idle, hurt, dead, dead-rolling, dead-drowning
  float health = 50;
  float recoveryTime = 0;
  float flickerTime = 0;
  float burnTime = 0;
  float cooldown = 0;
  bool isDead = false;
  vec3 velocity{};
  object_ref hero;

  ZANTELO_FIELDS(state, health, recoveryTime, flickerTime, burnTime, cooldown, isDead, velocity, hero)

  void SetUp() override { hero = Find("player"); }

  void FrameStep() override {
    const float dt = game_fix::myDeltaTime;
    recoveryTime -= dt;
    flickerTime -= dt;
    burnTime -= dt;
    cooldown -= dt;
    fighter_vitals v{health, recoveryTime, flickerTime, burnTime};
    if (state == "dead-rolling" || state == "dead-drowning") return;  // the road has it now
    TakeExplosions(kBrawlerFighter, v, transform().position().xy(), dt);
    TakeBlow(v);
    Fall(dt);
    Punch();
    if (health <= 0) Die();
  }

 private:
  void Die() {
    health = 0;
    if (isDead) return;
    isDead = true;
    object().SetName("brawler-dead");  // no longer a live fighter
  }

  void TakeBlow(fighter_vitals v) {
    scene_object* s = NextHit(object(), [](const std::string& name) {
      return NameContains(name, blows::slash) || name == blows::projectile;
    });
    if (!s) return;
    const blow_kind* b = BlowNamed(s->name());
    velocity = KnockBack(s->transform().positionInParent(), velocity, state == "idle");
    if (b) Hurt(kBrawlerFighter, v, b->thugDamage, b->thugHurt);
    transform().SetParent(nullptr);
    state = "hurt";
    Remove(*s);
  }

  void Fall(float dt) {
    if (state == "idle" || state == "dead") return;
    velocity.y -= 30 * dt;
    const vec3 p = transform().position() + vec3{velocity.x * dt, 0, 0};
    const float drop = std::fabs(velocity.y * dt) + 0.05f;
    const auto ground = FirstHit({p.x, p.y + 0.05f}, {0, -1}, drop, [this](const raycast_hit& h) {
      return h.object && h.object != &object() && NameHas(*h.object, "border");
    });
    if (ground && velocity.y <= 0) {
      if (NameHas(*ground->object, "border-road")) {
        const road_fall fall = FallOnto(*ground->object);
        state = fall.state;
        ShowIndicator(fall.indicator, {p.x, p.y + 2, -8});
        Die();
      } else {
        state = isDead ? "dead" : "idle";
      }
      transform().SetPosition({p.x, ground->point.y, p.z});
      velocity = {};
      return;
    }
    transform().SetPosition(p + vec3{0, velocity.y * dt, 0});
  }

  void Punch() {
    scene_object* h = hero.get();
    if (!h || state != "idle" || cooldown > 0) return;
    const vec3 me = transform().position(), them = h->transform().position();
    if (std::fabs(them.x - me.x) > 2.5f || std::fabs(them.y - me.y) > 1.5f) return;
    const float side = them.x < me.x ? -1.0f : 1.0f;
    SendHit(*h, blows::slash, {3 * side, 3, 0});
    cooldown = 1;
  }
};

template_ptr BrawlerTemplate() {
  const std::filesystem::path file = std::filesystem::path(ENEMY_FIXTURES) / "brawler.json";
  return std::make_shared<template_asset>(template_asset{"tests/brawler", ParseTemplateFile(file, "tests/brawler")});
}

struct a_new_enemy_kind : hero_test::standing_hero_test {
  void SetUp() override {
    register_component<brawler>("brawler");
    standing_hero_test::SetUp();
  }
  brawler& Brawler(vec2 feet, const std::string& state = "idle") {
    const template_ptr t = BrawlerTemplate();
    EXPECT_TRUE(t->data) << "the brawler's template";
    scene_object* o = CopyTemplate(t, {feet.x, feet.y, 0});
    w.e->scene().FlushStarts();
    brawler& b = *o->FindBehaviour<brawler>();
    b.state = state;
    return b;
  }
};

TEST_F(a_new_enemy_kind, IsStruckByTheHerosTap) {
  brawler& b = Brawler({3, 0});
  b.hero = nullptr;  // it does not punch first
  w.TapAt({3, 1.5f});
  w.Frame();
  EXPECT_EQ(b.health, 40) << "a plain slash";
  EXPECT_GT(b.transform().position().x, 3) << "knocked away from the hero";
  EXPECT_NEAR(b.recoveryTime, 1.2f - hero_test::kDt, 1e-4f) << "its own row: every blow makes it recover";
  EXPECT_TRUE(IsLiveFighter(b.object()));
}

TEST_F(a_new_enemy_kind, StrikesTheHeroWhoTakesItAsAThugsSlash) {
  Brawler({2, 0});
  w.Frame();
  w.Frame();
  EXPECT_EQ(p->health, 80);
  EXPECT_EQ(p->playerState, "hurt");
  EXPECT_LT(p->jumpInitialForce.x, 0) << "knocked away from the brawler";
}

TEST_F(a_new_enemy_kind, IsHurtByABombsBlast) {
  brawler& b = Brawler({-20, 0});
  b.hero = nullptr;
  CopyTemplate(w.e->resources().Template("prefabs/explosion"), {-20, 0.5f, 0});
  w.e->scene().FlushStarts();
  w.Frames(5);
  EXPECT_LT(b.health, 50);
  EXPECT_GE(b.health, 50 - 5 * 2) << "at most 2 a frame at the centre";
  EXPECT_GT(b.flickerTime, 0);
}

TEST_F(a_new_enemy_kind, IsKilledByTheRoadOrDrownedInTheWater) {
  struct row {
    const char* road;
    const char* state;
    const char* indicator;
  } rows[] = {{"border-road", "dead-rolling", "roadkill"}, {"border-road-water", "dead-drowning", "shipwrecked"}};
  float x = -40;
  for (const row& r : rows) {
    SCOPED_TRACE(r.road);
    w.Box(r.road, "", {x, -20.5f}, {8, 1});
    brawler& b = Brawler({x, -15}, "hurt");
    b.hero = nullptr;
    w.FramesUntil([&] { return b.health <= 0; }, 120);
    EXPECT_EQ(b.state, r.state);
    EXPECT_EQ(b.health, 0);
    EXPECT_NE(Find(r.indicator), nullptr);
    EXPECT_FALSE(IsLiveFighter(b.object())) << "no longer a target";
    EXPECT_TRUE(IsFighter(b.object())) << "still one of the fighters the crates and trailers act on";
    x -= 20;
  }
}

}  // namespace
