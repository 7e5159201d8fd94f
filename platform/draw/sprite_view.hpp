#pragma once
#include <cstddef>

#include "platform/core/component.hpp"
#include "platform/draw/screen.hpp"

class scene;

// Draws a sprite at its object's world pose, sorted far to near by world z.
class sprite_view : public component {
 public:
  sprite_ptr sprite;
  ::color color = ::color::white();  // may leave 0..1 while eased; clamped when drawn
  bool mirrorX = false;
  bool mirrorY = false;
  int drawOrder = 0;  // breaks ties between sprites at the same z (higher draws on top)
  // Multiplies what lies behind it instead of covering it: behind × (colour × picture + 1 − opacity),
  // a tint that shifts the hue of the whole view without hiding it.
  bool multiply = false;

  // Whether any part of it lies inside the view of `world`'s main camera on `screen` (and it is
  // drawn at all). Game code asks IsOnScreen(sprite) in api.hpp.
  bool VisibleIn(const scene& world, const screen_info& screen) const;
  // The four corners of the drawn picture in world units (bottom-left, bottom-right, top-right,
  // top-left of the picture before mirroring). False without a sprite.
  bool WorldCorners(vec2 out[4]) const;

  void OnAttached() override;
  void OnDetached() override;

  ZANTELO_FIELDS(sprite, color, mirrorX, mirrorY, drawOrder, multiply)

  std::size_t drawSlot = static_cast<std::size_t>(-1);  // kept by the draw lists
  ZANTELO_NOT_FIELDS(drawSlot)
};
