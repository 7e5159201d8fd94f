#pragma once
#include <string>

#include "platform/api.hpp"

#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"

// An orphan freed from a crate: it cheers, leaps, turns into a star at the top of its leap and
// flies to the goal counter, where it is counted. It moves itself (no physics body).
class orphan : public behaviour {
 public:
  std::string orphanState;  // "yipee", "yipee-air" or "star"
  float animationFrame = 0;
  component_ref<sprite_view> orphanRenderer;
  frame_list animation_yipee, animation_yipeeAir, animation_star;
  vec3 velocity{};
  int orphanVariation = 0;
  object_ref mainCamera;
  component_ref<camera> cameraComponent;
  vec3 uiOffset{}, uiPosition{};
  float starTime = 0;

  static constexpr float kLeapSpeed = 8;
  static constexpr float kGravity = 16;
  static constexpr float kPull = 8;  // towards the counter, units a second squared
  static constexpr float kCountedAt = 1.5f;

  void SetUp() override;
  void FrameStep() override;
  // Counts the orphan and removes it.
  void DestroySelf();

  ZANTELO_FIELDS(orphanState, animationFrame, orphanRenderer, animation_yipee, animation_yipeeAir, animation_star,
                 velocity, orphanVariation, mainCamera, cameraComponent, uiOffset, uiPosition, starTime)
  ZANTELO_NOT_FIELDS(counted_)

 private:
  void FindCounter();
  void Cheer();
  void Leap();
  void FlyToCounter();
  void Show(const frame_list& frames);
  bool counted_ = false;
};
