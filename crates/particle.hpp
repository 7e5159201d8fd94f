#pragma once
#include <array>
#include <string>

#include "platform/api.hpp"

#include "platform/draw/sprite_view.hpp"

// A short-lived animated sprite: smoke, a flame on a burning crate, the ring of a mid-air jump,
// the streak of a slash, or the lid of a crate a thug climbs out of. What it is comes from its
// object's name; it fades and removes itself.
class particle : public behaviour {
 public:
  std::string particleName;
  std::array<std::string, 5> validNames{"smoke", "flame", "jump-ring", "slash-effect", "crate-cover"};
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_particle;
  float particleOpacity = 0.8f;
  int framerate = 10;
  float fadeRate = 1;
  vec3 particleVelocity{};
  bool isSmokestack = false;
  float smokeTime = 0;

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(particleName, validNames, animationFrame, spriteRenderer, animation_particle, particleOpacity,
                 framerate, fadeRate, particleVelocity, isSmokestack, smokeTime)

 private:
  void ShowFrame();
};
