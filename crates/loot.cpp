/*
 * Runs a pick-up from the moment it appears until the hero touches it. SetUp finds its kind in the
 * object's name and loads the matching sound and frames. Each step then changes the body's
 * velocity in turn: first the surface below, then the pull of the hero, then blasts. The steps
 * share that one velocity, so their order matters.
 */
#include "crates/loot.hpp"

#include <algorithm>
#include <cmath>

#include "rules/round_record.hpp"
#include "state/one_shot_sound.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"
#include "state/picture_shape.hpp"
#include "state/blasts.hpp"
#include "rules/road.hpp"

void loot::SetUp() {
  validNames = {"coin", "diamond", "health"};
  player = Find("player");
  // KindInName gives the list's size when no name matches. Otherwise the index also picks from the
  // sound and animation lists, so these must keep the order of validNames.
  const size_t kind = KindInName(object().name(), validNames);
  if (kind == validNames.size()) {
    Remove(object());
    return;
  }
  lootName = validNames[kind];
  if (kind < game_fix::lootSoundList.size()) sound_loot = game_fix::lootSoundList[kind];
  if (kind < game_fix::lootAnimationList.size()) animation_loot = game_fix::lootAnimationList[kind];
  spriteRenderer = object().FindBehaviour<sprite_view>();
  rigidBody = object().FindBehaviour<physics_body>();
  lootCollider = object().FindBehaviour<polygon_shape>();
  FitShapeToPicture(lootCollider.get(), spriteRenderer.get(), animation_loot);
}

void loot::FrameStep() {
  Animate();
  RestOnSurface();
  PullTowardsHero();
  // Last, because the magnet in PullTowardsHero overwrites the direction of the velocity and would
  // turn an earlier push towards the hero.
  if (physics_body* body = rigidBody.get()) PushAwayFromExplosions(object(), *body);
}

void loot::Animate() {
  if (animation_loot.size() <= 1) return;
  const float count = static_cast<float>(animation_loot.size());
  animationFrame += 10 * game_fix::myDeltaTime;
  if (animationFrame >= count) animationFrame -= count;
  if (sprite_view* view = spriteRenderer.get())
    view->sprite = animation_loot[std::min(static_cast<size_t>(std::floor(animationFrame)), animation_loot.size() - 1)];
}

void loot::RestOnSurface() {
  physics_body* body = rigidBody.get();
  if (!body) return;
  const vec2 p = transform().position().xy();
  // Looks one unit straight down and accepts only crates and objects with "border" in their name,
  // so a road counts only if it passes this test too.
  const auto h = Engine().physicsWorld().RayCastFirst(p, {0, -1}, 1, [](const raycast_hit& hit) {
    return hit.object->HasTag("crate") || NameHas(*hit.object, "border");
  });
  if (h) {
    const scene_object& surface = *h->object;
    if (NameHas(surface, "road")) {
      // Carried back with the passing road, up to half its speed.
      if (body->velocity.x > -0.5f * round_record::vehicleSpeed) body->velocity.x -= 1;
      if (NameHas(surface, "-water")) {
        polygon_shape* shape = lootCollider.get();
        // The enabled shape marks the first touch of the water: switching it off makes the splash
        // sound and the loss of gravity happen once, while the sinking speed is set on each step.
        if (shape && shape->enabled()) {
          shape->SetEnabled(false);
          body->gravityScale = 0;
          PlayOneShot(game_fix::sound_playerDrown, transform().position());
        }
        body->velocity.y = SinkingSpeed(body->velocity.y);
        return;
      }
    }
    body->velocity.y += 0.25f;  // a small lift each frame: it bobs on its support
    return;
  }
}

void loot::PullTowardsHero() {
  physics_body* body = rigidBody.get();
  if (!body || !player) return;
  const vec2 target = player->transform().position().xy() + vec2{0, 1.5f};
  const vec2 p = transform().position().xy();
  const float d = Distance(target, p);
  // At the target itself there is no direction, and the division below would be by zero.
  if (d <= 0) return;
  const vec2 towards = (target - p) / d;
  // The magnet works at any distance and replaces the velocity: the speed grows by 1.5 a step up
  // to 20, all of it towards the hero. Without it, a pick-up within 4.5 units only gains 0.5 a
  // step.
  if (game_fix::activePowerups.find("<loot_magnet>") != std::string::npos) {
    const float s = body->velocity.magnitude();
    body->velocity = towards * (s + 1.5f < kMagnetTopSpeed ? s + 1.5f : kMagnetTopSpeed);
  } else if (d < kPullRadius) {
    body->velocity += towards * 0.5f;
  }
}

void loot::OnContact(scene_object& other) {
  // Removal may still be pending at a second contact, which must not play the sound again.
  if (!other.HasTag("Player") || object().removing()) return;
  PlayOneShot(sound_loot, transform().position());
  Remove(object());
}
