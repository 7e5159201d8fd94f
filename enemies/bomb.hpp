#pragma once
// A bomb thrown out of a crate: it tumbles under physics, blinks and beeps ever faster as its
// fuse burns down, then becomes an explosion. Explosions push it; a tap flicks it; the road leaves
// it behind and the water sinks it.
#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/sound/voice.hpp"

class bomb : public behaviour {
 public:
  float time = 0;
  float fuseLength = 8;
  int animationFrame = 0;  // 0 unlit, 1 lit
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_bomb;
  component_ref<physics_body> rigidBody;
  component_ref<polygon_shape> bombCollider;
  vec2 prevVelocity{};
  component_ref<voice> beeper;
  bool hitRoad = false;
  bool inWater = false;
  object_ref fuse;

  void SetUp() override;
  void FrameStep() override;
  void OnTap() override;
  void OnContact(scene_object& other) override;

  ZANTELO_FIELDS(time, fuseLength, animationFrame, spriteRenderer, animation_bomb, rigidBody, bombCollider,
                 prevVelocity, beeper, hitRoad, inWater, fuse)
};

// The blast: tagged "explosion", it plays its frames and removes itself. Everything that can be
// harmed or pushed looks for it on its own.
class explosion : public behaviour {
 public:
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_explosion;

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(animationFrame, spriteRenderer, animation_explosion)
};
