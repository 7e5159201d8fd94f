#include "enemies/bomb.hpp"

#include <cmath>

#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/surfaces.hpp"
#include "state/picture_shape.hpp"
#include "state/blasts.hpp"

namespace {
scene_object* LastFuse(scene_object& o, scene_object* found) {
  if (o.HasTag("fuse")) found = &o;
  for (transform* c : o.transform().children()) found = LastFuse(c->object(), found);
  return found;
}
}  // namespace

namespace loose_item {
void DriftOnRoadOrWater(scene_object& self, physics_body& body, bool hitRoad, bool inWater) {
  const float speed = round_record::vehicleSpeed;
  if (hitRoad) self.transform().MoveBy({-speed * game_fix::myDeltaTime, 0, 0});
  if (inWater) {
    if (body.velocity.x > -0.5f * speed) body.velocity.x -= 1;
    body.velocity = {body.velocity.x, (body.velocity.y + 4) * 0.95f - 4};
  }
}

void Flick(physics_body& body) {
  const float a = static_cast<float>(Random().Range(30, 150)) * kDegToRad;
  body.velocity = vec2{std::cos(a), std::sin(a)} * 2;
  body.angularVelocity = static_cast<float>(Random().Range(-60, 60));
}

bool TouchRoad(scene_object& self, scene_object& other, physics_body* body, component* collider, vec2 prevVelocity,
               bool& hitRoad, bool& inWater) {
  // The first road contact decides road or water, once and for all.
  if (hitRoad || inWater || !NameHas(other, "border-road")) return false;
  if (!NameHas(other, "-water")) {
    hitRoad = true;
    if (body) {
      body->velocity = {0.5f * round_record::vehicleSpeed, 2};
      body->AddTorque(-90);
    }
  } else {
    inWater = true;
    if (body) {
      body->velocity = prevVelocity;
      body->angularVelocity *= 0.5f;
      body->gravityScale = 0;
    }
    if (collider) collider->SetEnabled(false);
    PlayOneShot(game_fix::sound_playerDrown, self.transform().position());
  }
  return true;
}
}  // namespace loose_item

void bomb::Start() {
  spriteRenderer = object().GetComponent<sprite_view>();
  animation_bomb = game_fix::animation_bomb;
  rigidBody = object().GetComponent<physics_body>();
  bombCollider = object().GetComponent<polygon_shape>();
  FitShapeToPicture(bombCollider.get(), spriteRenderer.get(), animation_bomb);
  beeper = object().GetComponent<voice>();
  if (physics_body* b = rigidBody.get()) prevVelocity = b->velocity;
  fuseLength = 8 - 3 * round_record::calcDifficulty;
  fuse = LastFuse(object(), nullptr);
  if (scene_object* f = fuse.get()) f->transform().SetLocalScale({fuseLength - time, 0, 0});
}

void bomb::Update() {
  time += game_fix::myDeltaTime;
  physics_body* body = rigidBody.get();
  if (body) prevVelocity = body->velocity;

  // The lit phases come ever closer: the phase runs as the square of the burnt fraction.
  const float q = 12 * time / fuseLength;
  animationFrame = RoundToInt(0.5 - 0.5 * std::cos(static_cast<double>(q) * q));
  if (sprite_view* v = spriteRenderer.get()) {
    const sprite_ptr lit = animation_bomb.size() > 1 ? animation_bomb[1] : sprite_ptr{};
    if (animationFrame == 1 && v->sprite != lit)
      if (voice* b = beeper.get()) {
        b->Stop();
        b->Play();
      }
    if (static_cast<size_t>(animationFrame) < animation_bomb.size()) v->sprite = animation_bomb[static_cast<size_t>(animationFrame)];
  }

  if (time >= fuseLength && !object().removing()) {
    Instantiate(Resources().Template("prefabs/explosion"), transform().position() + vec3{0, 0, -1});
    Destroy(object());
  }
  if (body) {
    PushAwayFromExplosions(object(), *body);
    loose_item::DriftOnRoadOrWater(object(), *body, hitRoad, inWater);
  }
  if (scene_object* f = fuse.get()) f->transform().SetLocalScale({fuseLength - time, 0, 0});
}

void bomb::OnTap() {
  if (physics_body* body = rigidBody.get()) loose_item::Flick(*body);
}

void bomb::OnContact(scene_object& other) {
  loose_item::TouchRoad(object(), other, rigidBody.get(), bombCollider.get(), prevVelocity, hitRoad, inWater);
}

void explosion::Start() {
  spriteRenderer = object().GetComponent<sprite_view>();
  animation_explosion = game_fix::animation_explosion;
}

void explosion::Update() {
  animationFrame += game_fix::myDeltaTime * 10;
  const float n = static_cast<float>(animation_explosion.size());
  if (animationFrame >= n) {
    animationFrame = n > 0 ? n - 1 : 0;
    Destroy(object());
  }
  if (sprite_view* v = spriteRenderer.get())
    if (!animation_explosion.empty()) v->sprite = animation_explosion[static_cast<size_t>(animationFrame)];
}
