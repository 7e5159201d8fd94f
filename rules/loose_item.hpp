#pragma once
// What bombs, flame spitters and the pieces of a broken crate share: lying on the vehicles under
// physics, left behind by the road and sunk by the water.
#include "platform/api.hpp"
#include "platform/physics/physics_components.hpp"

namespace loose_item {
// Left behind on the road; drifting back and sinking in the water.
void DriftOnRoadOrWater(scene_object& self, physics_body& body, bool hitRoad, bool inWater, float vehicleSpeed);
// A random flick into the air.
void Flick(physics_body& body);
// The first contact with a road decides road or water; false when the contact is not a road.
// `drownSound`: whether falling into the water is heard (a crate's pieces fall silently).
bool TouchRoad(scene_object& self, scene_object& other, physics_body* body, component* collider, vec2 prevVelocity,
               bool& hitRoad, bool& inWater, float vehicleSpeed, bool drownSound = true);
}  // namespace loose_item
