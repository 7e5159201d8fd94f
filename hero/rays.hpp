#pragma once
// The hero's probes: every shape along a ray through the real physics world, nearest first,
// including a shape the ray starts inside (the hero's own box among them; no filter matches it).
#include <limits>
#include <vector>

#include "platform/api.hpp"
#include "platform/physics/physics_world.hpp"

inline std::vector<raycast_hit> RayHits(vec2 origin, vec2 direction,
                                        float length = std::numeric_limits<float>::infinity()) {
  return Engine().physicsWorld().RayCastAll(origin, direction, length);
}
