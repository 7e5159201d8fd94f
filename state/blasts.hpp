#pragma once
// Loose things under physics (bombs, spitters, pick-ups, debris) are pushed away from every
// explosion within 4.5 units, harder the closer: by 1 / distance, away from its centre.
#include "platform/api.hpp"
#include "platform/physics/physics_components.hpp"

void PushAwayFromExplosions(scene_object& self, physics_body& body);
