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

  void Start() override;
  void Update() override;
  void OnTap() override;
  void OnContact(scene_object& other) override;

  ZANTELO_FIELDS(time, fuseLength, animationFrame, spriteRenderer, animation_bomb, rigidBody, bombCollider, prevVelocity,
                 beeper, hitRoad, inWater, fuse)
};

// What bombs and flame spitters share: lying on the vehicles under physics.
namespace loose_item {
// Left behind on the road; drifting back and sinking in the water.
void DriftOnRoadOrWater(scene_object& self, physics_body& body, bool hitRoad, bool inWater);
// A random flick into the air.
void Flick(physics_body& body);
// The first contact with a road decides road or water; false when the contact is not a road.
bool TouchRoad(scene_object& self, scene_object& other, physics_body* body, component* collider, vec2 prevVelocity,
               bool& hitRoad, bool& inWater);
}  // namespace loose_item

// The blast: tagged "explosion", it plays its frames and removes itself. Everything that can be
// harmed or pushed looks for it on its own.
class explosion : public behaviour {
 public:
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_explosion;

  void Start() override;
  void Update() override;

  ZANTELO_FIELDS(animationFrame, spriteRenderer, animation_explosion)
};
