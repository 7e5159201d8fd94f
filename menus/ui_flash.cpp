/*
 * Brings an image's colour back to the one it had at SetUp, a step each frame. The colour is read
 * from the image every time, so a change made elsewhere is picked up without a call.
 */
#include "menus/ui_flash.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"

std::array<float, 3> FlashStep(const std::array<float, 3>& initial, const std::array<float, 3>& current, float dt) {
  std::array<float, 3> d{};
  float m = 0;
  for (size_t i = 0; i < 3; ++i) {
    d[i] = initial[i] - current[i];
    m = std::max(m, std::fabs(d[i]));
  }
  // Already at the initial colour; going on would divide by zero.
  if (m == 0) return current;
  std::array<float, 3> next{};
  // Dividing by the largest gap moves that channel by dt and the others in proportion. From white
  // to (0.2, 0.4, 0.6) with dt 0.1 the result is (0.9, 0.925, 0.95).
  for (size_t i = 0; i < 3; ++i) next[i] = std::max(current[i] + d[i] / m * dt, initial[i]);
  return next;
}

void ui_flash::SetUp() {
  panelRenderer = object().FindBehaviour<ui_image>();
  if (!panelRenderer) return;
  initialColor = {panelRenderer->color.r, panelRenderer->color.g, panelRenderer->color.b};
  currentColor = initialColor;
}

void ui_flash::FrameStep() {
  if (!panelRenderer) return;
  currentColor = {panelRenderer->color.r, panelRenderer->color.g, panelRenderer->color.b};
  const std::array<float, 3> next = FlashStep(initialColor, currentColor, game_fix::myDeltaTime);
  panelRenderer->color = {next[0], next[1], next[2], panelRenderer->color.a};
}
