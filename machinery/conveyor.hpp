#pragma once
#include "platform/api.hpp"

#include "platform/draw/sprite_view.hpp"

// The animated belt of the bonus level. Crates resting on an object tagged "conveyor" ride it
// towards -x, or +x when its picture is mirrored; this only runs the belt picture.
class conveyor : public behaviour {
 public:
  float animationFrame = 0;
  component_ref<sprite_view> spriteRenderer;
  frame_list animation_conveyor;

  // The belt runs backwards through its frames at this rate.
  static constexpr float kFramesPerSecond = 115;

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(animationFrame, spriteRenderer, animation_conveyor)
};
