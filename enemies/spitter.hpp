#pragma once
// A flame spitter thrown out of a crate: for four seconds it spits two fireballs a second, then
// goes. It lies, tumbles and drifts like a bomb.
#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"

class spitter : public behaviour {
 public:
  float time = 0;
  int flameCount = 0;
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_spitter;
  component_ref<physics_body> rigidBody;
  component_ref<polygon_shape> spitterCollider;
  vec2 prevVelocity{};
  bool hitRoad = false;
  bool inWater = false;

  void SetUp() override;
  void FrameStep() override;
  void OnTap() override;
  void OnContact(scene_object& other) override;

  ZANTELO_FIELDS(time, flameCount, animationFrame, spriteRenderer, animation_spitter, rigidBody, spitterCollider,
                 prevVelocity, hitRoad, inWater)
};

// A fireball: a ballistic arc of its own (no physics gravity), pointing along its path, until it
// touches something solid (gone) or the hero or a thug (burnt).
class fireball : public behaviour {
 public:
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_fireball;
  vec3 velocity{};

  void SetUp() override;
  void FrameStep() override;
  void OnContact(scene_object& other) override;

  ZANTELO_FIELDS(animationFrame, spriteRenderer, animation_fireball, velocity)
};
