/*
 * Moves things that have come off the vehicles: TouchRoad sets one of the caller's two flags at
 * the first road contact, and DriftOnRoadOrWater reads those flags to choose the motion.
 */
#include "rules/loose_item.hpp"

#include <cmath>

#include "rules/road.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/surfaces.hpp"

namespace loose_item {
void DriftOnRoadOrWater(scene_object& self, physics_body& body, bool hitRoad, bool inWater, float vehicleSpeed) {
  if (hitRoad) self.transform().MoveBy({-vehicleSpeed * game_fix::myDeltaTime, 0, 0});
  if (inWater) {
    // Speeds up backwards by 1 a call until half the vehicle speed is reached: at vehicleSpeed 10,
    // -4.5 becomes -5.5 and then stays.
    if (body.velocity.x > -0.5f * vehicleSpeed) body.velocity.x -= 1;
    body.velocity = {body.velocity.x, SinkingSpeed(body.velocity.y)};
  }
}

void Flick(physics_body& body) {
  // Between 30 and 150 degrees the sine is at least 0.5, so the launch has an upward part of about
  // 1 or more.
  const float a = static_cast<float>(Random().IntBelow(30, 150)) * kDegToRad;
  body.velocity = vec2{std::cos(a), std::sin(a)} * 2;
  body.angularVelocity = static_cast<float>(Random().IntBelow(-60, 60));
}

bool TouchRoad(scene_object& self, scene_object& other, physics_body* body, component* collider, vec2 prevVelocity,
               bool& hitRoad, bool& inWater, float vehicleSpeed, bool drownSound) {
  // The first road contact decides road or water, once and for all.
  if (hitRoad || inWater || !NameHas(other, "border-road")) return false;
  if (!NameHas(other, "-water")) {
    hitRoad = true;
    if (body) {
      body->velocity = {0.5f * vehicleSpeed, 2};
      body->AddTorque(-90);
    }
  } else {
    inWater = true;
    if (body) {
      // Puts back the velocity the caller passed in, so the thing enters the water with that
      // motion.
      body->velocity = prevVelocity;
      body->angularVelocity *= 0.5f;
      body->gravityScale = 0;
    }
    if (collider) collider->SetEnabled(false);
    if (drownSound) PlayOneShot(game_fix::sound_playerDrown, self.transform().position());
  }
  return true;
}
}  // namespace loose_item
