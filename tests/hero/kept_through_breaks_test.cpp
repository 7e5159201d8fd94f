// On every real level, the hero outlives the crate he stands on, lands on, clings to or runs up,
// however it goes: his own star, a landing in the frame it breaks, a glass neighbour's shatter,
// an explosion underneath, or burning out. Only a scene change may take "player" away.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "crates/crate.hpp"
#include "hero/player.hpp"
#include "tests/crates/real_level.hpp"

namespace {

constexpr int kWoodId = 6, kGlassId = 18;

class kept_through_breaks : public crate_test::real_level, public ::testing::WithParamInterface<const char*> {
 protected:
  // The level started and the hero standing on something; the surface he stands on.
  scene_object* StartStanding() {
    if (EnterAndStart(GetParam(), /*thugs=*/false) < 0) return nullptr;
    // The orphans the cases free must not finish the level: only a scene change may take the hero.
    game_control::orphanGoal = 1 << 20;
    camera = Find("Main Camera");
    hero = Find("player");
    if (!hero) return nullptr;
    p = hero->FindBehaviour<player>();
    for (int f = 0; f < 60 * 10; ++f) {
      Frame();
      if (p->playerState != "idle" || !hero->parent()) continue;
      // What carries the crates he may stand on (a floor, a vehicle's bed): crates come and go.
      scene_object* ground = hero->parent();
      while (ground->HasTag("crate") && ground->parent()) ground = ground->parent();
      return ground;
    }
    return nullptr;
  }
  // A crate of the level's own template, of a chosen kind, resting at `at` on `under`.
  crate& Crate(scene_object* under, vec3 at, int id) {
    scene_object* o = CopyTemplate(e->resources().Template("prefabs/crate"), at, under);
    e->scene().FlushStarts();
    crate& k = *o->FindBehaviour<crate>();
    k.StopResumable("SpawnEnemy");
    k.crateId = id;
    k.SetParameters(true);
    o->SetName("crate-" + k.crateType);
    return k;
  }
  // One of the hero's stars, already inside `target` and moving into it.
  void StarInto(const scene_object& target) {
    scene_object* star = CopyTemplate(e->resources().Template("prefabs/projectile"));
    star->SetName(p->projectileName);
    star->transform().SetPosition(target.transform().position() + vec3{0, 1, -1});
    if (physics_body* body = star->FindBehaviour<physics_body>()) body->velocity = {0, -20};
  }
  // The hero placed as a case wants him, unhurt and unhurtable, so that no death ends a case.
  void Place(vec3 at, const char* state, scene_object* parent, vec3 velocity = {}) {
    p->transform().SetParent(nullptr);
    p->transform().SetPosition(at);
    if (parent) p->transform().SetParent(&parent->transform());
    p->playerState = state;
    p->velocity = velocity;
    p->parentPreviousPosition = parent ? parent->transform().position() : vec3{};
    p->health = p->healthMax;
    p->recoveryTime = 1e6f;
    p->hurtTime = 0;
    p->isDiving = false;
    p->jumpCount = 0;
    if (p->flip != 1) p->FlipX();
  }
  // Steps `frames` frames, failing at the first one that ends without the hero.
  ::testing::AssertionResult Watch(int frames, const std::string& what) {
    const object_ref kept(hero);
    for (int f = 0; f < frames; ++f) {
      Frame();
      if (!kept || Find("player") != kept.get())
        return ::testing::AssertionFailure()
               << what << ": the hero left the scene in frame " << f << (camera ? "" : ", in a scene change");
    }
    return ::testing::AssertionSuccess();
  }
  static float Top(const scene_object& c) { return c.transform().position().y + 1.5f; }

  scene_object* hero = nullptr;
  player* p = nullptr;
  object_ref camera;  // gone only with the scene
};

TEST_P(kept_through_breaks, TheHeroOutlivesEveryCrateThatGoesUnderHim) {
  scene_object* ground = StartStanding();
  ASSERT_NE(ground, nullptr) << "the hero never stood on anything";
  const object_ref groundKept(ground);
  const vec3 feet = hero->transform().position();
  // Resting crates stand in a row from the hero's feet, on whatever he stood on.
  auto at = [&](float dx, int row) { return vec3{feet.x + dx, feet.y + 1.5f + 3.0f * row, 1}; };

  struct case_row {
    const char* what;
    int timings;  // the break is tried this many frames apart, so one falls in the meeting frame
    std::function<std::string(int)> run;
  };
  const case_row cases[] = {
      {"his own star breaks the crate underfoot", 1,
       [&](int) {
         crate& c = Crate(ground, at(0, 0), kWoodId);
         c.hitpoints = 1;
         Place({feet.x, Top(c.object()), feet.z}, "idle", &c.object());
         StarInto(c.object());
         return std::string();
       }},
      {"he lands on a crate in the frame it breaks", 10,
       [&](int k) {
         crate& c = Crate(ground, at(0, 0), kWoodId);
         c.hitpoints = 1;
         const object_ref kept(&c.object());
         Place({feet.x, Top(c.object()) + 1.2f, feet.z}, "falling", nullptr, {0, -8, 0});
         Frames(k);
         if (!kept || kept->removing()) return std::string("skip");
         StarInto(*kept);
         return std::string();
       }},
      {"he runs up a column whose bottom crate breaks", 8,
       [&](int k) {
         crate& bottom = Crate(ground, at(3, 0), kWoodId);
         Crate(&bottom.object(), at(3, 1), kWoodId);
         Crate(&bottom.object(), at(3, 2), kWoodId);
         bottom.hitpoints = 1;
         const vec3 b = bottom.object().transform().position();
         const object_ref kept(&bottom.object());
         Place({b.x - 2, b.y - 1.0f, feet.z}, "wall-run", &bottom.object());
         Frames(k);
         if (!kept || kept->removing()) return std::string("skip");
         StarInto(*kept);
         return std::string();
       }},
      {"a glass crate beside him shatters", 1,
       [&](int) {
         crate& wood = Crate(ground, at(0, 0), kWoodId);
         crate& glass = Crate(ground, at(3, 0), kGlassId);
         Place({feet.x, Top(wood.object()), feet.z}, "idle", &wood.object());
         StarInto(glass.object());
         return std::string();
       }},
      {"the glass crate he stands on shatters", 1,
       [&](int) {
         crate& glass = Crate(ground, at(0, 0), kGlassId);
         Crate(ground, at(3, 0), kWoodId);
         Place({feet.x, Top(glass.object()), feet.z}, "idle", &glass.object());
         StarInto(glass.object());
         return std::string();
       }},
      {"an explosion goes off under him", 1,
       [&](int) {
         crate& c = Crate(ground, at(0, 0), kWoodId);
         Place({feet.x, Top(c.object()), feet.z}, "idle", &c.object());
         CopyTemplate(e->resources().Template("prefabs/explosion"),
                      c.object().transform().position() + vec3{0, -1, -1});
         return std::string();
       }},
      {"the crate beneath him burns out", 1,
       [&](int) {
         crate& c = Crate(ground, at(0, 0), kWoodId);
         Place({feet.x, Top(c.object()), feet.z}, "idle", &c.object());
         c.StartResumable("Burning", c.Burning());
         // Nearly burnt down already, so that it goes within the case.
         if (::transform* flames = c.child ? c.child->transform().Find("sprite2") : nullptr)
           flames->SetLocalScale({1, 0.01f, 1});
         return std::string();
       }},
  };
  for (const case_row& c : cases) {
    for (int k = 0; k < c.timings; ++k) {
      SCOPED_TRACE(std::string(c.what) + ", break after " + std::to_string(k) + " frames");
      ASSERT_TRUE(groundKept) << "the ground went";
      const object_ref kept(hero);
      const std::string outcome = c.run(k);
      ASSERT_TRUE(kept && Find("player") == hero) << c.what << ": the hero left while the case was set up";
      if (outcome == "skip") continue;
      ASSERT_TRUE(Watch(60, c.what));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(levels, kept_through_breaks, ::testing::ValuesIn(level_test::kLevelScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
