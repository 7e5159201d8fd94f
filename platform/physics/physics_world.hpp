#pragma once
#include <limits>
#include <vector>

#include "platform/core/math.hpp"

class scene_object;
class component;

struct raycast_hit {
  scene_object* object = nullptr;
  component* shape = nullptr;
  vec2 point{};
  vec2 normal{};
  float distance = 0;
};

// The 2D physics world (Box2D underneath).
class physics_world {
 public:
  physics_world();
  ~physics_world();
  physics_world(const physics_world&) = delete;
  physics_world& operator=(const physics_world&) = delete;

  // Simulates one frame and writes simulated poses back to their objects.
  void Step(double deltaTime);
  // Calls OnContact on both objects of every pair that began touching during the step.
  void DeliverContacts();
  // The object whose shape lies under the world point (the nearest the camera if several).
  scene_object* Pick(vec2 worldPoint);
  // Every shape along the ray, nearest first, including shapes that contain the origin.
  std::vector<raycast_hit> RayCastAll(vec2 origin, vec2 direction,
                                      float length = std::numeric_limits<float>::infinity());

  vec2 gravity{0, -9.81f};
};
