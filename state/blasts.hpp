#pragma once
// Loose things under physics (bombs, spitters, pick-ups, debris) are pushed away from every
// explosion within kBlastRadius, harder the closer: by 1 / distance, away from its centre.
#include "platform/api.hpp"
#include "platform/physics/physics_components.hpp"

// How far an explosion reaches: it hurts the fighters, breaks crates and pushes loose things within it.
inline constexpr float kBlastRadius = 4.5f;

void PushAwayFromExplosions(scene_object& self, physics_body& body);
