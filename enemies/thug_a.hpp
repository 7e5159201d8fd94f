#pragma once
// An idle thug figure placed in a scene: it breathes, turns once towards a hero on its right, and
// leaves when play starts.
#include <string>

#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"

class thug_a : public behaviour {
 public:
  std::string thugState = "idle";
  float animationFrame = 0;
  component_ref<sprite_view> thugRenderer;
  frame_list animation_idle;
  int thugVariation = 1;
  bool flipped = false;
  object_ref player;

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(thugState, animationFrame, thugRenderer, animation_idle, thugVariation, flipped, player)
};
