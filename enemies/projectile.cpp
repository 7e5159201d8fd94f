#include "enemies/projectile.hpp"

#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "rules/fighter.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"
#include "state/surfaces.hpp"
#include "state/picture_shape.hpp"

void projectile::SetUp() {
  spriteRenderer = object().FindBehaviour<sprite_view>();
  animation_projectile = game_fix::animation_projectile;
  rigidBody = object().FindBehaviour<physics_body>();
  // The star collides by the outline of its picture. A trigger: it reports what it meets and
  // never shoves a crate on its way.
  polygon_shape& outline = object().AddBehaviour<polygon_shape>();
  outline.SetTrigger(true);
  if (physics_body* body = rigidBody.get()) velocity = {body->velocity.x, body->velocity.y, 0};
  if (velocity.x < 0)
    if (sprite_view* v = spriteRenderer.get()) v->mirrorX = true;
  FitShapeToPicture(&outline, spriteRenderer.get(), animation_projectile);
  transform().SetLocalScale({1, 0.5f, 1});
}

void projectile::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  transform().SetPosition(transform().position() + velocity * dt);
  const float n = static_cast<float>(animation_projectile.size());
  animationFrame += dt * 50;
  while (n > 0 && animationFrame >= n) animationFrame -= n;
  if (sprite_view* v = spriteRenderer.get())
    if (n > 0) v->sprite = animation_projectile[static_cast<size_t>(animationFrame)];
}

void projectile::OnContact(scene_object& other) {
  if (object().removing()) return;
  if (IsSolidSurface(other) && !other.HasTag("hopper")) {
    Remove(object());
    return;
  }
  if (IsLiveFighter(other)) {
    // The local position is the knock-back the thug takes.
    SendHit(other, object().name(), {velocity.x * 0.2f, velocity.y * 0.2f, 0});
    Remove(object());
  }
}
