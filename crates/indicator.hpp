#pragma once
#include "platform/api.hpp"

#include "platform/draw/sprite_view.hpp"

// A floating icon or word over an event (a pick-up, a burn, a death, "saved", ...). Its creator
// names the copy of "prefabs/indicator"; it rises, fades and removes itself.
class indicator : public behaviour {
 public:
  component_ref<sprite_view> indicatorRenderer;
  frame_list indicatorAnimation;
  float time = 0;
  float animationFrame = 0;
  float fadeTime = 1;
  vec3 velocity{};

  void SetUp() override;
  void FrameStep() override;

  // The word badges, each a picture under "objects/indicators/".
  static bool IsWordBadge(const std::string& name);

  ZANTELO_FIELDS(indicatorRenderer, indicatorAnimation, time, animationFrame, fadeTime, velocity)
  ZANTELO_NOT_FIELDS(isWord_)

 private:
  bool isWord_ = false;
};
