#pragma once
#include <array>

#include "platform/api.hpp"

#include "platform/ui/ui_components.hpp"

// Eases a flashed display image (set to white by someone else) back to the colour it had at
// creation: brighter channels come down at up to one unit a second, darker ones snap back.
class ui_flash : public behaviour {
 public:
  component_ref<ui_image> panelRenderer;
  std::array<float, 3> initialColor{};
  std::array<float, 3> currentColor{};

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(panelRenderer, initialColor, currentColor)
};

// One easing step: `current` moved toward `initial` by `dt` along the straight line, never below
// the initial value of a channel.
std::array<float, 3> FlashStep(const std::array<float, 3>& initial, const std::array<float, 3>& current, float dt);
