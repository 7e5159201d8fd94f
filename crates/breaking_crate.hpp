#pragma once
#include "platform/api.hpp"

#include "platform/draw/mesh_view.hpp"
#include "platform/physics/physics_components.hpp"

// One flying piece of a broken crate: a textured mesh with a body shaped like it. It fades out in
// one second of game time and removes itself; blasts push it, roads carry it back, water sinks it.
class breaking_crate : public behaviour {
 public:
  float time = 0;
  component_ref<mesh_view> meshRenderer;
  component_ref<physics_body> rigidBody;
  component_ref<polygon_shape> polyCollider;
  vec2 prevVelocity{};
  bool hitRoad = false;
  bool inWater = false;

  static constexpr float kLifetime = 1;

  void SetUp() override;
  void FrameStep() override;
  void OnContact(scene_object& other) override;

  ZANTELO_FIELDS(time, meshRenderer, rigidBody, polyCollider, prevVelocity, hitRoad, inWater)
};
