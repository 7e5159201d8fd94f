/*
 * Ages a short-lived flame source and flies the fireballs it throws. FrameStep counts the
 * spitter's age, copies a fireball prefab when that age calls for one more, and removes the
 * spitter at four seconds. Meanwhile loose_item carries it over road and water, sharing hitRoad
 * and inWater between the frame step and the contact handler. A fireball bends its own velocity
 * downwards as it flies, and a contact that counts ends it, with a hit signal sent first if it met
 * the hero or a thug.
 */
#include "enemies/spitter.hpp"

#include <cmath>

#include "rules/round_record.hpp"
#include "rules/blows.hpp"
#include "rules/loose_item.hpp"
#include "rules/fighter.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"
#include "state/surfaces.hpp"
#include "state/picture_shape.hpp"
#include "state/blasts.hpp"

namespace {
// An empty list must stop here: with a length of zero the wrapping loop below would never end.
void Animate(float& frame, float rate, const frame_list& list, sprite_view* view) {
  const float n = static_cast<float>(list.size());
  if (n <= 0) return;
  frame += rate;
  while (frame >= n) frame -= n;
  if (view) view->sprite = list[static_cast<size_t>(frame)];
}
}  // namespace

void spitter::SetUp() {
  spriteRenderer = object().FindBehaviour<sprite_view>();
  animation_spitter = game_fix::animation_spitter;
  rigidBody = object().FindBehaviour<physics_body>();
  spitterCollider = object().FindBehaviour<polygon_shape>();
  FitShapeToPicture(spitterCollider.get(), spriteRenderer.get(), animation_spitter);
  if (physics_body* b = rigidBody.get()) prevVelocity = b->velocity;
}

void spitter::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  time += dt;
  physics_body* body = rigidBody.get();
  // Kept for OnContact, which hands TouchRoad this saved velocity and not the body's current one.
  if (body) prevVelocity = body->velocity;
  // Rounding puts the first shot at about 0.25 seconds and the rest half a second apart: at 0.8
  // seconds, 1.6 rounds to 2, so the second one is due.
  if (flameCount < RoundToInt(2.0 * time)) {  // at most one a frame
    CopyTemplate(Resources().Template("prefabs/fireball"), transform().position() + vec3{0, 1, -1});
    flameCount += 1;
  }
  Animate(animationFrame, dt * 30, animation_spitter, spriteRenderer.get());
  if (time >= 4) Remove(object());
  if (body) {
    PushAwayFromExplosions(object(), *body);
    loose_item::DriftOnRoadOrWater(object(), *body, hitRoad, inWater, round_record::vehicleSpeed);
  }
}

void spitter::OnTap() {
  if (physics_body* body = rigidBody.get()) loose_item::Flick(*body);
}

void spitter::OnContact(scene_object& other) {
  loose_item::TouchRoad(object(), other, rigidBody.get(), spitterCollider.get(), prevVelocity, hitRoad, inWater,
                        round_record::vehicleSpeed);
}

void fireball::SetUp() {
  spriteRenderer = object().FindBehaviour<sprite_view>();
  animation_fireball = game_fix::animation_fireball;
  velocity = {static_cast<float>(Random().IntBelow(-8, 8)), 12, 0};
}

void fireball::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  // Starting at 12 upwards, it peaks after about 1.2 seconds, some 7 units up.
  velocity.y -= 10 * dt;
  transform().SetPosition(transform().position() + velocity * dt);
  transform().SetRotation(std::atan2(velocity.y, velocity.x) * kRadToDeg);
  Animate(animationFrame, dt * 30, animation_fireball, spriteRenderer.get());
}

void fireball::OnContact(scene_object& other) {
  // A contact reported after the one that ended the fireball must not send a second hit.
  if (object().removing()) return;
  if (NameHas(other, "border") || other.HasTag("crate") || other.HasTag("storage-container") || other.HasTag("door")) {
    Remove(object());
    return;
  }
  if (other.HasTag("Player") || IsFighter(other)) {
    SendHit(other, blows::fireball);
    Remove(object());
  }
}
