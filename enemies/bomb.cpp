/*
 * Burns a bomb's fuse down and puts an explosion in its place. One clock drives the blinking, the
 * beeps, the visible fuse and the end, while blasts, road and water act on the body in the same
 * step. The road and water flags are shared between FrameStep and OnContact, which both pass them
 * to the loose_item helpers. The explosion plays its frames once and removes itself.
 */
#include "enemies/bomb.hpp"

#include <cmath>

#include "rules/loose_item.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/surfaces.hpp"
#include "state/picture_shape.hpp"
#include "state/blasts.hpp"

namespace {
// Walks the object and everything below it, parents before children, and keeps the last one tagged
// "fuse". It gives null if there is none, so users of the result check it.
scene_object* LastFuse(scene_object& o, scene_object* found) {
  if (o.HasTag("fuse")) found = &o;
  for (transform* c : o.transform().children()) found = LastFuse(c->object(), found);
  return found;
}
}  // namespace

void bomb::SetUp() {
  spriteRenderer = object().FindBehaviour<sprite_view>();
  animation_bomb = game_fix::animation_bomb;
  rigidBody = object().FindBehaviour<physics_body>();
  bombCollider = object().FindBehaviour<polygon_shape>();
  FitShapeToPicture(bombCollider.get(), spriteRenderer.get(), animation_bomb);
  beeper = object().FindBehaviour<voice>();
  // Gives OnContact a valid speed even if something is touched before the first step.
  if (physics_body* b = rigidBody.get()) prevVelocity = b->velocity;
  // A harder round shortens the fuse: difficulty 1 leaves 5 seconds.
  fuseLength = 8 - 3 * round_record::calcDifficulty;
  fuse = LastFuse(object(), nullptr);
  if (scene_object* f = fuse.get()) f->transform().SetLocalScale({fuseLength - time, 0, 0});
}

void bomb::FrameStep() {
  time += game_fix::myDeltaTime;
  physics_body* body = rigidBody.get();
  // Taken before this step's pushes, so that OnContact can pass on a speed from before the hit.
  if (body) prevVelocity = body->velocity;

  // The lit phases come ever closer: the phase runs as the square of the burnt fraction.
  const float q = 12 * time / fuseLength;
  animationFrame = RoundToInt(0.5 - 0.5 * std::cos(static_cast<double>(q) * q));
  if (sprite_view* v = spriteRenderer.get()) {
    const sprite_ptr lit = animation_bomb.size() > 1 ? animation_bomb[1] : sprite_ptr{};
    // Compared before the new picture is set, so the beep starts once for each change from unlit
    // to lit, not on each lit step.
    if (animationFrame == 1 && v->sprite != lit)
      if (voice* b = beeper.get()) {
        b->Stop();
        b->Play();
      }
    if (static_cast<size_t>(animationFrame) < animation_bomb.size())
      v->sprite = animation_bomb[static_cast<size_t>(animationFrame)];
  }

  // The second test prevents another explosion if a step still runs while the removal is pending.
  if (time >= fuseLength && !object().removing()) {
    CopyTemplate(Resources().Template("prefabs/explosion"), transform().position() + vec3{0, 0, -1});
    Remove(object());
  }
  if (body) {
    PushAwayFromExplosions(object(), *body);
    loose_item::DriftOnRoadOrWater(object(), *body, hitRoad, inWater, round_record::vehicleSpeed);
  }
  if (scene_object* f = fuse.get()) f->transform().SetLocalScale({fuseLength - time, 0, 0});
}

void bomb::OnTap() {
  if (physics_body* body = rigidBody.get()) loose_item::Flick(*body);
}

void bomb::OnContact(scene_object& other) {
  loose_item::TouchRoad(object(), other, rigidBody.get(), bombCollider.get(), prevVelocity, hitRoad, inWater,
                        round_record::vehicleSpeed);
}

void explosion::SetUp() {
  spriteRenderer = object().FindBehaviour<sprite_view>();
  animation_explosion = game_fix::animation_explosion;
}

void explosion::FrameStep() {
  animationFrame += game_fix::myDeltaTime * 10;
  const float n = static_cast<float>(animation_explosion.size());
  if (animationFrame >= n) {
    // The picture is still set below in this last step, so the frame has to go back inside the
    // list. An empty list ends the explosion on its first step.
    animationFrame = n > 0 ? n - 1 : 0;
    Remove(object());
  }
  if (sprite_view* v = spriteRenderer.get())
    if (!animation_explosion.empty()) v->sprite = animation_explosion[static_cast<size_t>(animationFrame)];
}
