#pragma once
#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"

// A thrown star: flies straight at the velocity its thrower gave its body, spinning through its
// frames, until it meets something solid or a living thug, which it leaves a hit signal under.
class projectile : public behaviour {
 public:
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_projectile;
  component_ref<physics_body> rigidBody;
  vec3 velocity{};  // copied from the body once, at creation

  void SetUp() override;
  void FrameStep() override;
  void OnContact(scene_object& other) override;

  ZANTELO_FIELDS(animationFrame, spriteRenderer, animation_projectile, rigidBody, velocity)
};
