// Which frame the hero shows, the lean in the air, the somersaults, the darkening after a burn
// and the flicker after a hit. Only the child "sprite" is moved, turned and tinted; the hero's own
// object and its box are left alone.
#include <cmath>

#include "hero/player.hpp"
#include "platform/draw/sprite_view.hpp"
#include "rules/fighter.hpp"
#include "rules/numbers.hpp"

namespace {
float Length(const frame_list& l) { return static_cast<float>(l.size()); }

// Advances a one-shot counter; -1 once it has run through `end`.
void RunOnce(float& counter, float rate, float dt, float end) {
  if (counter < 0) return;
  counter += rate * dt;
  if (counter >= end) counter = -1;
}
}  // namespace

void player::Show(const frame_list& list, float counter) { ShowFrame(playerRenderer.get(), list, counter); }

void player::Cycle(float rate, const frame_list& list) {
  animationFrame = CycleFrame(animationFrame, rate * dt(), list.size());
}

void player::AdvanceCounters() {
  const float t = dt();
  RunOnce(jumpingFrame, 20, t, Length(animation_jumping));
  for (float& f : flippingFrames) f += SignOrZero(f) * 8 * t;
  std::erase_if(flippingFrames, [](float f) { return std::fabs(f) >= 7; });
  RunOnce(throwFrame, 15, t, Length(animation_throw));
  RunOnce(slashFrame, 10, t, 2);
  RunOnce(slashDiveFrame, 15, t, Length(animation_idleSlashDive));
}

void player::ResetSpritePose() { ResetPose(playerRenderer.get()); }

void player::DrawIdle() {
  if (slashFrame >= 0) {
    const frame_list& list = slashDirection == "up"     ? animation_idleSlashUp
                             : slashDirection == "down" ? animation_idleSlashDown
                                                        : animation_idleSlashAcross;
    Show(list, slashFrame + 2.0f * static_cast<float>(slashVar));
  } else if (throwFrame >= 0) {
    Show(animation_throw, throwFrame);
  } else if (slashDiveFrame >= 0) {
    Show(animation_idleSlashDive, slashDiveFrame);
  } else {
    Show(animation_idle, animationFrame);
  }
}

void player::DrawFalling() {
  if (isDiving) {
    Show(animation_slashDive, animationFrame);
  } else if (throwFrame >= 0) {
    Show(animation_fallingThrow, throwFrame);
  } else if (!flippingFrames.empty()) {
    const float f = std::fabs(flippingFrames.back());
    const float n = Length(animation_flipping);
    Show(animation_flipping, f > 3 ? n * (f - 3) * 0.25f : 0);
    jumpingFrame = -1;  // a somersault cancels the take-off frames
  } else if (jumpingFrame >= 0) {
    Show(animation_jumping, jumpingFrame);
  } else {
    Show(animation_falling, animationFrame);
  }
}

void player::Lean() {
  sprite_view* view = playerRenderer.get();
  if (!view) return;
  // Swings from leaning back at take-off (cos 2 < 0) to forward as the air time grows.
  const float lean =
      (jumpInitialForce.x / 20) * std::cos(2 / (jumpAirTime - jumpInitialForce.y * kPi / 180 + 1)) * 57.29578f;
  if (std::isfinite(lean)) view->transform().SetLocalRotation(lean);
}

void player::Somersault() {
  if (flippingFrames.empty()) return;
  float roll = 0;
  for (float f : flippingFrames) roll += SignOrZero(f) * 360 * std::sin(kPi * (std::fabs(f) - 1) / 12);
  RotateSpriteAbout(roll, 2);
}

// Turns the sprite clockwise by `degrees` about the point `height` above the hero's origin.
void player::RotateSpriteAbout(float degrees, float height) {
  sprite_view* view = playerRenderer.get();
  if (!view) return;
  ::transform& t = view->transform();
  auto up = [&](float sign) {
    const float a = t.localRotation() * kDegToRad;
    t.MoveLocal({-std::sin(a) * height * sign, std::cos(a) * height * sign, 0});
  };
  up(1);
  t.SetLocalRotation(t.localRotation() - degrees);
  up(-1);
}

void player::TintAndFlicker() {
  sprite_view* view = playerRenderer.get();
  const float c = BurnShade(burnTime);
  const float a = Flicker(flashTime, flickerTime, Is("dead-rolling") || Is("dead-drowning"), dt());
  if (view) view->color = {c, c, c, a};
}
