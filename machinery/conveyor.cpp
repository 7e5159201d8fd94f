/*
 * Steps the belt picture backwards through a frame list taken at set-up, wrapping at the start.
 */
#include "machinery/conveyor.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/sprite_view.hpp"
#include "state/game_fix.hpp"

void conveyor::SetUp() {
  spriteRenderer = object().FindBehaviour<sprite_view>();
  animation_conveyor = game_fix::animation_conveyor;
}

void conveyor::FrameStep() {
  if (animation_conveyor.empty()) return;
  const float count = static_cast<float>(animation_conveyor.size());
  animationFrame -= kFramesPerSecond * game_fix::myDeltaTime;
  while (animationFrame < 0) animationFrame += count;
  // Adding the count to a tiny negative value can round to the count itself, one past the last
  // frame, hence the cap.
  const size_t i = std::min(static_cast<size_t>(std::floor(animationFrame)), animation_conveyor.size() - 1);
  if (sprite_view* view = spriteRenderer.get()) view->sprite = animation_conveyor[i];
}
