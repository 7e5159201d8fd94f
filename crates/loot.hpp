#pragma once
#include <array>
#include <string>

#include "platform/api.hpp"

#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"

// A coin, diamond or health pack thrown out of a breaking crate: it bobs on its support, drifts
// with the road, sinks in water, is drawn to the hero and pushed by blasts, and is gone when the
// hero touches it (the hero credits it).
class loot : public behaviour {
 public:
  std::string lootName;
  std::array<std::string, 3> validNames{"coin", "diamond", "health"};
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_loot;
  component_ref<physics_body> rigidBody;
  component_ref<polygon_shape> lootCollider;
  object_ref player;
  sound_ptr sound_loot;

  static constexpr float kPullRadius = 4.5f;
  static constexpr float kMagnetTopSpeed = 20;

  void SetUp() override;
  void FrameStep() override;
  void OnContact(scene_object& other) override;

  ZANTELO_FIELDS(lootName, validNames, animationFrame, spriteRenderer, animation_loot, rigidBody, lootCollider, player,
                 sound_loot)

 private:
  void Animate();
  void RestOnSurface();
  void PullTowardsHero();
};
